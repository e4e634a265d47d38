#pragma once

#include "platform/db/resultset.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <optional>

namespace print {

// A report described in code: a page, bands of items, data and variables. Lengths are
// millimetres from the top left of the band (items) or the printable area (bands), font sizes
// and line widths points. See README.md in this folder.

// The lines drawn around an item.
struct Frame
{
    Qt::Edges sides;
    double width = 0.5; // points
    QColor color = Qt::black;
};

// One thing printed in a band: a text, a line, a box or a picture.
//
// A text is a template: "[NAME]" prints a field of the current row, a variable or one of the
// system values Page#, TotalPages#, Date, Time, Line#; "[SUM(FIELD)]" and "[COUNT()]" total the
// rows of the group (in a group footer) or of the whole data (in the master footer and the
// summary). "[NAME|format]" formats that value (see reportformat.h); format() formats every
// value of the text that has no format of its own. Values are printed as they are: brackets or
// quotes inside a field or a variable are never read as names or expressions. A name that is
// neither a field, a variable nor a system value is printed as written, brackets included.
class Item
{
public:
    enum class Kind { Text, Line, Box, Picture };

    static Item text(const QRectF &rect, const QString &text);
    static Item line(const QPointF &from, const QPointF &to, double widthPt = 0.5);
    static Item box(const QRectF &rect); // with frame() and/or fill()
    // PNG, JPEG or SVG bytes (SVG stays vector graphics in a PDF); scaled to fit, centred.
    static Item picture(const QRectF &rect, const QByteArray &data);
    // The picture held by a field of the current row.
    static Item pictureField(const QRectF &rect, const QString &field);

    Item &font(const QString &family);
    Item &size(double points);
    Item &bold(bool on = true);
    Item &italic(bool on = true);
    Item &underline(bool on = true);
    Item &color(const QColor &color);
    // Horizontal (left, right, centre) and vertical (top, centre, bottom) placing of a text.
    Item &align(Qt::Alignment alignment);
    Item &format(const QString &format);
    Item &fill(const QColor &color);
    Item &frame(Qt::Edges sides = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge,
                double widthPt = 0.5, const QColor &color = Qt::black);
    Item &padding(double mm);
    // Breaks a text too long for one line into lines at word boundaries (on by default); the
    // lines that do not fit the item's height are cut off unless it can grow.
    Item &wordWrap(bool on = true);
    // The item grows downwards to hold all its lines, its band with it; items below it in the
    // band move down by as much.
    Item &canGrow(bool on = true);
    // The item's bottom keeps its distance to the band's bottom when the band grows (frames of
    // the neighbours of a growing text).
    Item &stretch(bool on = true);

    Kind kind() const { return m_kind; }
    const QRectF &rect() const { return m_rect; }
    QPointF lineStart() const { return m_lineStart; }
    QPointF lineEnd() const { return m_lineEnd; }
    const QString &textTemplate() const { return m_text; }
    const QString &family() const { return m_family; }
    double pointSize() const { return m_pointSize; }
    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    bool isUnderline() const { return m_underline; }
    const QColor &textColor() const { return m_color; }
    Qt::Alignment alignment() const { return m_alignment; }
    const QString &valueFormat() const { return m_format; }
    const QColor &fillColor() const { return m_fill; }
    const Frame &frameStyle() const { return m_frame; }
    double paddingMm() const { return m_padding; }
    bool wraps() const { return m_wordWrap; }
    bool grows() const { return m_canGrow; }
    bool stretches() const { return m_stretch; }
    const QByteArray &pictureData() const { return m_picture; }
    const QString &pictureFieldName() const { return m_pictureField; }

    static QString defaultFamily() { return QStringLiteral("DejaVu Sans"); }

private:
    explicit Item(Kind kind, const QRectF &rect);

    Kind m_kind;
    QRectF m_rect;
    QPointF m_lineStart;
    QPointF m_lineEnd;
    QString m_text;
    QString m_family = defaultFamily();
    double m_pointSize = 9;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString m_format;
    QColor m_fill; // invalid: no fill
    Frame m_frame;
    double m_padding = 0.5;
    bool m_wordWrap = true;
    bool m_canGrow = false;
    bool m_stretch = false;
    QByteArray m_picture;
    QString m_pictureField;
};

// A horizontal strip of the page holding items: at least its height high, higher when an item
// grows.
class Band
{
public:
    explicit Band(double heightMm = 0);

    Band &add(const Item &item);
    // A data band: kept on one page with its detail rows when they fit on a page.
    // A group: the whole group (header, rows, footer) kept on one page when it fits.
    Band &keepTogether(bool on = true);
    // Page header and footer: printed on the first page too (default: yes). Page footer:
    // printed on the last page too (default: yes).
    Band &printOnFirstPage(bool on);
    Band &printOnLastPage(bool on);
    // Starts a new page before the band (not before the first one on a page).
    Band &startNewPage(bool on = true);

    double height() const { return m_height; }
    const QList<Item> &items() const { return m_items; }
    bool keepsTogether() const { return m_keepTogether; }
    bool onFirstPage() const { return m_firstPage; }
    bool onLastPage() const { return m_lastPage; }
    bool newPageBefore() const { return m_newPage; }

private:
    double m_height;
    QList<Item> m_items;
    bool m_keepTogether = false;
    bool m_firstPage = true;
    bool m_lastPage = true;
    bool m_newPage = false;
};

// A group of consecutive master rows with the same value in a field (the data must come
// sorted by it). Groups nest in the order they are added, the first outermost.
struct Group
{
    QString field;
    std::optional<Band> header;
    std::optional<Band> footer;
    bool keepTogether = false;
    bool startNewPage = false;
};

class Report
{
public:
    Report();

    // Page size, orientation and margins (millimetres); A4 portrait with 10 mm margins unless
    // set.
    void setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                 const QMarginsF &marginsMm = QMarginsF(10, 10, 10, 10));
    void setPageLayout(const QPageLayout &layout);
    const QPageLayout &pageLayout() const { return m_pageLayout; }

    // Shown in the preview's caption and stored as the PDF's title.
    void setName(const QString &name) { m_name = name; }
    const QString &name() const { return m_name; }

    // Variables are values, matched without regard to case.
    void setVariable(const QString &name, const QVariant &value);
    // Every column of one row becomes a variable of the same name.
    void setVariables(const db::ResultSet &rows, int row);
    std::optional<QVariant> variable(const QString &name) const;

    // The rows of the master data band. "alias.FIELD" names a field too. Without data the
    // master band prints once (its texts then show variables only).
    void setData(const db::ResultSet &rows, const QString &alias = QString());
    // The rows of the detail band: those whose detailField equals the master row's masterField.
    void setDetail(const db::ResultSet &rows, const QString &masterField,
                   const QString &detailField, const QString &alias = QString());

    void setReportTitle(const Band &band) { m_reportTitle = band; }
    void setPageHeader(const Band &band) { m_pageHeader = band; }
    void setColumnHeader(const Band &band) { m_columnHeader = band; }
    void setMasterData(const Band &band) { m_masterData = band; }
    void setDetailData(const Band &band) { m_detailData = band; }
    void addGroup(const Group &group) { m_groups.append(group); }
    void setMasterFooter(const Band &band) { m_masterFooter = band; }
    void setSummary(const Band &band) { m_summary = band; }
    void setPageFooter(const Band &band) { m_pageFooter = band; }

    const std::optional<Band> &reportTitle() const { return m_reportTitle; }
    const std::optional<Band> &pageHeader() const { return m_pageHeader; }
    const std::optional<Band> &columnHeader() const { return m_columnHeader; }
    const std::optional<Band> &masterData() const { return m_masterData; }
    const std::optional<Band> &detailData() const { return m_detailData; }
    const QList<Group> &groups() const { return m_groups; }
    const std::optional<Band> &masterFooter() const { return m_masterFooter; }
    const std::optional<Band> &summary() const { return m_summary; }
    const std::optional<Band> &pageFooter() const { return m_pageFooter; }

    const std::optional<db::ResultSet> &masterRows() const { return m_masterRows; }
    const QString &masterAlias() const { return m_masterAlias; }
    const std::optional<db::ResultSet> &detailRows() const { return m_detailRows; }
    const QString &detailAlias() const { return m_detailAlias; }
    const QString &masterLinkField() const { return m_masterLink; }
    const QString &detailLinkField() const { return m_detailLink; }

private:
    QPageLayout m_pageLayout;
    QString m_name;
    QHash<QString, QVariant> m_variables; // by lower-case name
    std::optional<db::ResultSet> m_masterRows;
    QString m_masterAlias;
    std::optional<db::ResultSet> m_detailRows;
    QString m_detailAlias;
    QString m_masterLink;
    QString m_detailLink;
    std::optional<Band> m_reportTitle;
    std::optional<Band> m_pageHeader;
    std::optional<Band> m_columnHeader;
    std::optional<Band> m_masterData;
    std::optional<Band> m_detailData;
    QList<Group> m_groups;
    std::optional<Band> m_masterFooter;
    std::optional<Band> m_summary;
    std::optional<Band> m_pageFooter;
};

} // namespace print
