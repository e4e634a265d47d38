/*
 * Builds report descriptions by value: Item and Band setters store one setting and return the
 * object so calls chain, and Report keeps the page, the variables, the data sets and the optional
 * bands for the layout code to read. Nothing here lays out or checks the settings; values are kept
 * as given.
 */
#include "report.h"

namespace print {

Item::Item(Kind kind, const QRectF &rect)
    : m_kind(kind)
    , m_rect(rect)
{
}

Item Item::text(const QRectF &rect, const QString &text)
{
    Item item(Kind::Text, rect);
    item.m_text = text;
    return item;
}

Item Item::line(const QPointF &from, const QPointF &to, double widthPt)
{
    // The rectangle is the normalised box around both points, so a line drawn right to left or
    // upwards still has a positive width and height; the width goes into the frame, which serves
    // as the line's pen.
    Item item(Kind::Line, QRectF(from, to).normalized());
    item.m_lineStart = from;
    item.m_lineEnd = to;
    item.m_frame.width = widthPt;
    return item;
}

Item Item::box(const QRectF &rect)
{
    return Item(Kind::Box, rect);
}

Item Item::picture(const QRectF &rect, const QByteArray &data)
{
    Item item(Kind::Picture, rect);
    item.m_picture = data;
    return item;
}

Item Item::pictureField(const QRectF &rect, const QString &field)
{
    // A picture field has no bytes of its own; the data stays empty and the field name is the only
    // source.
    Item item(Kind::Picture, rect);
    item.m_pictureField = field;
    return item;
}

Item &Item::font(const QString &family)
{
    m_family = family;
    return *this;
}

Item &Item::size(double points)
{
    m_pointSize = points;
    return *this;
}

Item &Item::bold(bool on)
{
    m_bold = on;
    return *this;
}

Item &Item::italic(bool on)
{
    m_italic = on;
    return *this;
}

Item &Item::underline(bool on)
{
    m_underline = on;
    return *this;
}

Item &Item::color(const QColor &color)
{
    m_color = color;
    // A line is drawn with its frame's pen, so its colour goes there too.
    if (m_kind == Kind::Line)
        m_frame.color = color;
    return *this;
}

Item &Item::align(Qt::Alignment alignment)
{
    // A part the call leaves out keeps its earlier value: with the default left and vertical
    // centre, align(Qt::AlignRight) gives right and vertical centre.
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= m_alignment & Qt::AlignHorizontal_Mask;
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= m_alignment & Qt::AlignVertical_Mask;
    m_alignment = alignment;
    return *this;
}

Item &Item::format(const QString &format)
{
    m_format = format;
    return *this;
}

Item &Item::fill(const QColor &color)
{
    m_fill = color;
    return *this;
}

Item &Item::frame(Qt::Edges sides, double widthPt, const QColor &color)
{
    m_frame.sides = sides;
    m_frame.width = widthPt;
    m_frame.color = color;
    return *this;
}

Item &Item::padding(double mm)
{
    m_padding = mm;
    return *this;
}

Item &Item::wordWrap(bool on)
{
    m_wordWrap = on;
    return *this;
}

Item &Item::canGrow(bool on)
{
    m_canGrow = on;
    // Growing needs wrapped lines, so it turns wrapping on; canGrow(false) leaves wrapping as it
    // was.
    if (on)
        m_wordWrap = true;
    return *this;
}

Item &Item::stretch(bool on)
{
    m_stretch = on;
    return *this;
}

Band::Band(double heightMm)
    : m_height(heightMm)
{
}

Band &Band::add(const Item &item)
{
    m_items.append(item);
    return *this;
}

Band &Band::keepTogether(bool on)
{
    m_keepTogether = on;
    return *this;
}

Band &Band::printOnFirstPage(bool on)
{
    m_firstPage = on;
    return *this;
}

Band &Band::printOnLastPage(bool on)
{
    m_lastPage = on;
    return *this;
}

Band &Band::startNewPage(bool on)
{
    m_newPage = on;
    return *this;
}

Report::Report()
    : m_pageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                   QPageLayout::Millimeter)
{
}

void Report::setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                     const QMarginsF &marginsMm)
{
    // Each call builds a fresh layout, so margins not passed go back to 10 mm on every side.
    m_pageLayout = QPageLayout(QPageSize(size), orientation, marginsMm, QPageLayout::Millimeter);
}

void Report::setPageLayout(const QPageLayout &layout)
{
    m_pageLayout = layout;
    // Converted so that the layout's margins and sizes read in millimetres like the rest of the
    // report.
    m_pageLayout.setUnits(QPageLayout::Millimeter);
}

void Report::setVariable(const QString &name, const QVariant &value)
{
    // Keys are folded to lower case; a name that differs only in case replaces the earlier value.
    m_variables.insert(name.toLower(), value);
}

void Report::setVariables(const db::ResultSet &rows, int row)
{
    // Columns are named by rows.columns(); a later column whose name matches an earlier one in any
    // case overwrites it.
    for (int column = 0; column < rows.columnCount(); ++column)
        setVariable(rows.columns().at(column), rows.value(row, column));
}

std::optional<QVariant> Report::variable(const QString &name) const
{
    const auto found = m_variables.constFind(name.toLower());
    // nullopt tells an unknown name apart from a variable set to a null or invalid QVariant.
    if (found == m_variables.constEnd())
        return std::nullopt;
    return *found;
}

void Report::setData(const db::ResultSet &rows, const QString &alias)
{
    m_masterRows = rows;
    m_masterAlias = alias;
}

void Report::setDetail(const db::ResultSet &rows, const QString &masterField,
                       const QString &detailField, const QString &alias)
{
    // Only the link field names are stored; matching detail rows to each master row is left to the
    // layout.
    m_detailRows = rows;
    m_masterLink = masterField;
    m_detailLink = detailField;
    m_detailAlias = alias;
}

} // namespace print
