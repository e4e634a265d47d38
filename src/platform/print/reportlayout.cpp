// Lays a report out on pages in two steps: every band is first rendered once per row into an
// instance (its elements and its height, grown texts included), with the runs of instances
// that must stay on one page noted; the instances are then placed on pages, with the page
// headers and footers around them.

#include "reportdocument.h"
#include "reportformat.h"
#include "reportmeasure.h"
#include "reporttemplate.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <memory>

namespace print {

namespace {

// Tolerance in millimetres for comparing heights and positions, so rounding noise neither makes an
// item grow nor forces a page break.
constexpr double epsilon = 1e-6;

// Per-item data that compile prepares once and render reuses for every row: the text template with
// its shared font measure, a static picture decoded once, or the column to read a picture from on
// each row.
struct CompiledItem
{
    const Item *item = nullptr;
    CompiledText text;
    std::shared_ptr<TextMeasure> measure; // texts only
    QImage image;
    QByteArray svg;
    // Stays -1 for a static picture, or when neither row set has the named field; in that case
    // nothing is printed. pictureFromDetail selects both the row set and which row of the scope is
    // read.
    int pictureColumn = -1;
    bool pictureFromDetail = false;
};

struct CompiledBand
{
    // Null when the report has no such band; every later use tests it first. It points at the band
    // object passed to compile, so that object must outlive the layout.
    const Band *band = nullptr;
    QList<CompiledItem> items;
    // render measures growth against this: the band grows by how far the lowest grown item ends
    // below it.
    double itemsBottom = 0; // lowest item bottom before growing
};

// One rendered occurrence of a band, with element coordinates in millimetres from the instance's
// top. row is the master row shown by page headers and footers; -1 means none.
struct Instance
{
    double height = 0;
    QList<PageElement> elements;
    int row = -1;
    bool newPageBefore = false;
};

struct Entry
{
    Instance instance;
    // Each value is the index of the last entry of a run. keep sorts them in descending order so
    // paginate tries the longest run first.
    QList<int> keepEnds; // runs starting here that should stay on one page, longest first
};

void decodePicture(const QByteArray &data, QImage &image, QByteArray &svg)
{
    // Only the first 256 bytes, trimmed of whitespace, are checked for an SVG or XML start. Such
    // data is kept raw, other data is decoded as a raster image, and empty data leaves both
    // outputs untouched.
    const QByteArray head = data.left(256).trimmed();
    if (head.startsWith("<svg") || head.startsWith("<?xml"))
        svg = data;
    else if (!data.isEmpty())
        image = QImage::fromData(data);
}

// run compiles the bands, collectEntries renders every entry, paginate places the entries on
// pages, and addPageFooters adds the footers last. Footers come last because each needs the final
// row placed on its page.
class Layout
{
public:
    explicit Layout(const Report &report)
        : m_report(report)
        , m_printedAt(QDateTime::currentDateTime())
    {
        const QPageLayout &layout = report.pageLayout();
        // The origin offsets every element onto the page; the height is all the vertical room for
        // title, headers, content and footer.
        const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
        m_origin = paint.topLeft();
        m_contentHeight = paint.height();
    }

    Document run();

private:
    CompiledBand compile(const std::optional<Band> &band, CompiledText::Place place) const;
    Instance render(const CompiledBand &band, const RowScope &scope) const;
    PageElement textElement(const CompiledItem &item, const QRectF &rect, const RowScope &scope,
                            double *neededHeight) const;

    void collectEntries();
    void add(const CompiledBand &band, const RowScope &scope, bool newPage = false);
    void keep(int from, int to);

    void paginate();
    void newPage(int row);
    void place(Instance instance);
    void append(Instance &instance);
    void appendTo(Page &page, Instance &instance, double y) const;
    double freshCapacity() const;
    void addPageFooters();

    const Report &m_report;
    QDateTime m_printedAt;
    QPointF m_origin;
    double m_contentHeight = 0;

    // The group lists are indexed by level, parallel to m_report.groups(), with an empty band
    // where a group has no header or footer.
    CompiledBand m_title, m_pageHeader, m_columnHeader, m_master, m_detail, m_masterFooter,
        m_summary, m_pageFooter;
    QList<CompiledBand> m_groupHeaders, m_groupFooters;

    QList<Entry> m_entries;
    Instance m_titleInstance;
    bool m_hasTitle = false;

    Document m_document;
    // m_y is the current position below the top of the paint area on the current page.
    // m_contentStart is where content began after the headers, less the title's height, so a page
    // holding the title already counts as having content.
    double m_y = 0;
    double m_contentStart = 0;
    bool m_pendingNewPage = false; // a group without header starts on a new page
    int m_lastRow = -1;            // the row of the last instance placed
    QList<int> m_pageRows;         // per page: the row its footer shows
};

// Texts with pieces refer to page numbers and count as content even while their lines are still
// blank; any other text counts only if some line is non-empty.
bool hasText(const PageElement &text)
{
    if (!text.pieces.isEmpty())
        return true;
    return std::any_of(text.lines.cbegin(), text.lines.cend(),
                       [](const QString &line) { return !line.isEmpty(); });
}

// Returns a CompiledBand with a null band for an absent band. itemsBottom covers every item, not
// only texts.
CompiledBand Layout::compile(const std::optional<Band> &band, CompiledText::Place place) const
{
    CompiledBand compiled;
    if (!band)
        return compiled;
    compiled.band = &*band;
    for (const Item &item : band->items()) {
        CompiledItem c;
        c.item = &item;
        compiled.itemsBottom = qMax(compiled.itemsBottom, item.rect().bottom());
        switch (item.kind()) {
        case Item::Kind::Text:
            c.text =
                CompiledText(item.textTemplate(), item.valueFormat(), m_report, place, m_printedAt);
            // Items with the same font share one measure object through the cache in
            // TextMeasure::forItem.
            c.measure = TextMeasure::forItem(item);
            break;
        case Item::Kind::Picture:
            if (!item.pictureFieldName().isEmpty()) {
                const auto &detail = m_report.detailRows();
                const auto &master = m_report.masterRows();
                // The detail row set is tried only for items of the detail band; every other band
                // reads the master rows.
                if (place == CompiledText::Place::Detail && detail &&
                    detail->hasColumn(item.pictureFieldName())) {
                    c.pictureColumn = detail->columnIndex(item.pictureFieldName());
                    c.pictureFromDetail = true;
                } else if (master && master->hasColumn(item.pictureFieldName())) {
                    c.pictureColumn = master->columnIndex(item.pictureFieldName());
                }
            } else {
                decodePicture(item.pictureData(), c.image, c.svg);
            }
            break;
        default:
            break;
        }
        compiled.items.append(c);
    }
    return compiled;
}

// neededHeight receives the line count times the line height plus padding on both sides. For
// example, 3 lines of 4.5 mm with 1 mm padding need 15.5 mm. In a 10 mm rect that text grows by
// 5.5 mm when the item grows, and is clipped otherwise.
PageElement Layout::textElement(const CompiledItem &c, const QRectF &rect, const RowScope &scope,
                                double *neededHeight) const
{
    const Item &item = *c.item;
    PageElement e;
    e.kind = PageElement::Kind::Text;
    e.rect = rect;
    e.font = c.measure->font();
    e.color = item.textColor();
    e.alignment = item.alignment();
    e.lineHeight = c.measure->lineHeight();
    e.padding = item.paddingMm();
    const double innerWidth = rect.width() - 2 * e.padding;
    // Page numbers are unknown until all pages exist, so one line is reserved and clipped;
    // textLines builds the text when the page is painted.
    if (c.text.hasPageReference()) {
        e.pieces = c.text.pieces(m_report, scope);
        e.lines = QStringList(QString()); // one line, filled in when painted
        e.clip = true;
    } else {
        bool tooWide = false;
        e.lines =
            c.measure->breakLines(c.text.text(m_report, scope), innerWidth, item.wraps(), &tooWide);
        // tooWide marks a line that still exceeds the inner width, either because wrapping is off
        // or because the line cannot be broken narrower.
        e.clip = tooWide;
    }
    const double needed = e.lines.size() * e.lineHeight + 2 * e.padding;
    if (needed > rect.height() + epsilon && !item.grows())
        e.clip = true;
    *neededHeight = needed;
    return e;
}

Instance Layout::render(const CompiledBand &band, const RowScope &scope) const
{
    Instance instance;
    instance.row = scope.masterRow;
    const double nominal = band.band->height();
    const int count = int(band.items.size());

    // Contents and growth of each item.
    QList<PageElement> texts(count);
    QList<double> grow(count, 0.0);
    bool anyGrowth = false;
    // Every text is measured before any position is computed, because an item's shift depends on
    // the growth of the items above it.
    for (int i = 0; i < count; ++i) {
        const CompiledItem &c = band.items.at(i);
        if (c.item->kind() != Item::Kind::Text)
            continue;
        double needed = 0;
        texts[i] = textElement(c, c.item->rect(), scope, &needed);
        if (c.item->grows() && needed > c.item->rect().height() + epsilon) {
            grow[i] = needed - c.item->rect().height();
            anyGrowth = true;
        }
    }

    // Items below a grown item move down by its growth (and by what moved it).
    QList<double> shift(count, 0.0);
    double bottom = band.itemsBottom;
    if (anyGrowth) {
        QList<int> order(count);
        for (int i = 0; i < count; ++i)
            order[i] = i;
        // Items are ordered by top edge, and the stable sort keeps the template order among equal
        // tops. Only items earlier in this order can push a later one.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return band.items.at(a).item->rect().top() < band.items.at(b).item->rect().top();
        });
        for (int n = 0; n < count; ++n) {
            const int i = order.at(n);
            const QRectF r = band.items.at(i).item->rect();
            // An item moves by the largest shift-plus-growth of the grown items that end at or
            // above its top. Items beside a grown item are not moved. Example: A spans 0–5 and
            // grows 3; B spans 5–10 and grows 2, so B shifts 3; C starting at 10 shifts max(0+3,
            // 3+2) = 5.
            for (int m = 0; m < n; ++m) {
                const int j = order.at(m);
                if (grow.at(j) > 0 && band.items.at(j).item->rect().bottom() <= r.top() + epsilon)
                    shift[i] = qMax(shift.at(i), shift.at(j) + grow.at(j));
            }
            bottom = qMax(bottom, r.bottom() + shift.at(i) + grow.at(i));
        }
    }
    // The space below the lowest item is kept and the band never shrinks. Example: nominal 20,
    // itemsBottom 15, grown bottom 22 gives height 27 and extra 7.
    instance.height = qMax(nominal, nominal + bottom - band.itemsBottom);
    const double extra = instance.height - nominal;

    instance.elements.reserve(count + 2);
    for (int i = 0; i < count; ++i) {
        const CompiledItem &c = band.items.at(i);
        const Item &item = *c.item;
        QRectF rect = item.rect().translated(0, shift.at(i));
        rect.setHeight(rect.height() + grow.at(i));
        // A stretching item reaches down to its original bottom plus the band's extra height, so
        // frames run to the band's end; it never becomes shorter than its grown rect.
        if (item.stretches())
            rect.setBottom(qMax(rect.bottom(), item.rect().bottom() + extra));

        const bool framed = item.frameStyle().sides || item.fillColor().isValid();
        // A framed or filled text gets a separate box element, appended before the text element.
        if (item.kind() == Item::Kind::Box || (item.kind() == Item::Kind::Text && framed)) {
            PageElement box;
            box.kind = PageElement::Kind::Box;
            box.rect = rect;
            box.fill = item.fillColor();
            box.frame = item.frameStyle();
            instance.elements.append(box);
        }
        switch (item.kind()) {
        case Item::Kind::Text: {
            PageElement &text = texts[i];
            text.rect = rect;
            // A text with nothing to show is dropped, but its box is still printed.
            if (hasText(text))
                instance.elements.append(std::move(text));
            break;
        }
        case Item::Kind::Line: {
            PageElement line;
            line.kind = PageElement::Kind::Line;
            line.line = QLineF(item.lineStart(), item.lineEnd()).translated(0, shift.at(i));
            // Only vertical lines stretch, by moving their second point down by extra. The
            // bounding rect set below is what splitAt uses to divide the line.
            if (item.stretches() && line.line.dx() == 0)
                line.line.setP2(line.line.p2() + QPointF(0, extra));
            line.rect = QRectF(line.line.p1(), line.line.p2()).normalized();
            line.frame = item.frameStyle();
            instance.elements.append(line);
            break;
        }
        case Item::Kind::Picture: {
            PageElement picture;
            picture.kind = PageElement::Kind::Picture;
            picture.rect = rect;
            if (c.pictureColumn >= 0) {
                const db::ResultSet &rows =
                    c.pictureFromDetail ? *m_report.detailRows() : *m_report.masterRows();
                // A picture field of the detail band reads the detail row; any other band reads
                // the master row. A negative row, or data that decodes to nothing, leaves the
                // picture out.
                const int row = c.pictureFromDetail ? scope.detailRow : scope.masterRow;
                if (row >= 0)
                    decodePicture(rows.value(row, c.pictureColumn).toByteArray(), picture.image,
                                  picture.svg);
            } else {
                picture.image = c.image;
                picture.svg = c.svg;
            }
            if (!picture.image.isNull() || !picture.svg.isEmpty())
                instance.elements.append(picture);
            break;
        }
        case Item::Kind::Box:
            break;
        }
    }
    return instance;
}

void Layout::add(const CompiledBand &band, const RowScope &scope, bool newPage)
{
    Entry entry;
    entry.instance = render(band, scope);
    // The band's own new-page flag adds to the one the caller asks for.
    entry.instance.newPageBefore = newPage || band.band->newPageBefore();
    m_entries.append(std::move(entry));
}

void Layout::keep(int from, int to)
{
    // Runs of a single entry, reversed bounds and indices past the last entry are ignored.
    if (from < 0 || to <= from || to >= m_entries.size())
        return;
    QList<int> &ends = m_entries[from].keepEnds;
    ends.append(to);
    std::sort(ends.begin(), ends.end(), std::greater<int>());
}

void Layout::collectEntries()
{
    const auto &rows = m_report.masterRows();
    // Without master rows a master band still prints once, with row -1.
    const int rowCount = rows ? rows->rowCount() : (m_master.band ? 1 : 0);
    // The whole-report scope, used by the master footer and the summary, points at the last row
    // and covers all rows.
    const RowScope whole{rowCount > 0 && rows ? rowCount - 1 : -1, -1, 0, 0, rows ? rowCount : 0};

    if (m_title.band) {
        // The title is rendered once, with the first row, and is placed later by newPage on the
        // first page only.
        const int first = rows && rowCount > 0 ? 0 : -1;
        m_titleInstance = render(m_title, {first, -1, 0, 0, whole.rangeEnd});
        m_hasTitle = true;
    }

    // Group keys per level: a row starts a group of level k when any key up to k changes.
    const QList<Group> &groups = m_report.groups();
    // Groups take effect only when there are master rows.
    const int levels = rows ? int(groups.size()) : 0;
    QList<int> groupColumns;
    for (int k = 0; k < levels; ++k)
        groupColumns.append(rows->columnIndex(groups.at(k).field));
    auto key = [&](int row, int level) {
        const int column = groupColumns.at(level);
        // When the group field is missing every row has an empty key, so that level never changes
        // after the first row.
        return column < 0 ? QString() : rows->value(row, column).toString();
    };
    // Row 0 opens every level, and `levels` means no key changed. Example: keys (A,x) then (A,y)
    // give 1 for the second row, so only the inner group restarts.
    auto firstChangedLevel = [&](int row) {
        if (row == 0)
            return 0;
        for (int k = 0; k < levels; ++k) {
            if (key(row, k) != key(row - 1, k))
                return k;
        }
        return levels;
    };

    // Detail rows by their link value.
    QHash<QString, QList<int>> details;
    int masterLinkColumn = -1;
    const auto &detailRows = m_report.detailRows();
    if (m_detail.band && detailRows && rows) {
        masterLinkColumn = rows->columnIndex(m_report.masterLinkField());
        const int detailLinkColumn = detailRows->columnIndex(m_report.detailLinkField());
        if (masterLinkColumn >= 0 && detailLinkColumn >= 0) {
            for (int d = 0; d < detailRows->rowCount(); ++d)
                details[detailRows->value(d, detailLinkColumn).toString()].append(d);
        }
    }

    QList<int> groupStart(levels, 0), groupFirstEntry(levels, -1);
    for (int r = 0; r < rowCount; ++r) {
        const int changed = levels ? firstChangedLevel(r) : 0;
        if (r > 0) {
            // Groups are closed innermost first. Each footer shows the previous row and the row
            // range of the group it closes.
            for (int k = levels - 1; k >= changed; --k) {
                if (m_groupFooters.at(k).band)
                    add(m_groupFooters.at(k), {r - 1, -1, 0, groupStart.at(k), r});
                // The run spans from the group's first entry up to the footer just added.
                if (groups.at(k).keepTogether)
                    keep(groupFirstEntry.at(k), int(m_entries.size()) - 1);
            }
        }
        QList<int> openedHeaders;
        for (int k = changed; k < levels; ++k) {
            groupStart[k] = r;
            int end = r + 1;
            // end becomes the first row that changes a level at or above k, so the header gets its
            // group's range [r, end).
            while (end < rowCount && firstChangedLevel(end) > k)
                ++end;
            groupFirstEntry[k] = int(m_entries.size());
            // The first group never forces a break, since it already starts the first page.
            const bool newPage = groups.at(k).startNewPage && r > 0;
            if (m_groupHeaders.at(k).band) {
                openedHeaders.append(int(m_entries.size()));
                add(m_groupHeaders.at(k), {r, -1, 0, r, end}, newPage);
            } else if (newPage) {
                // A group without a header passes its page break to the next master band.
                m_pendingNewPage = true;
            }
        }

        // The row's 1-based position within the innermost group, or within all rows when there are
        // no groups. Example: a group starts at row 4, so row 6 gets 3.
        const int line = r - (levels ? groupStart.at(levels - 1) : 0) + 1;
        const int rowEntry = int(m_entries.size());
        if (m_master.band) {
            add(m_master, {rows ? r : -1, -1, line, 0, rowCount}, m_pendingNewPage);
            m_pendingNewPage = false;
        }
        if (masterLinkColumn >= 0) {
            const QList<int> linked = details.value(rows->value(r, masterLinkColumn).toString());
            for (int n = 0; n < linked.size(); ++n)
                add(m_detail, {r, linked.at(n), n + 1, 0, rowCount});
        }
        const int rowLast = int(m_entries.size()) - 1;
        // A master band that keeps together stays on one page with all of its detail entries.
        if (m_master.band && m_master.band->keepsTogether())
            keep(rowEntry, rowLast);
        for (int header : std::as_const(openedHeaders))
            keep(header, rowLast); // a group header never stays alone at a page's end
    }
    // The groups still open after the last row are closed, innermost first.
    for (int k = levels - 1; k >= 0 && rowCount > 0; --k) {
        if (m_groupFooters.at(k).band)
            add(m_groupFooters.at(k), {rowCount - 1, -1, 0, groupStart.at(k), rowCount});
        if (groups.at(k).keepTogether)
            keep(groupFirstEntry.at(k), int(m_entries.size()) - 1);
    }
    if (m_masterFooter.band)
        add(m_masterFooter, whole);
    if (m_summary.band)
        add(m_summary, whole);
}

// Moves what lies below `cut` (millimetres from the instance's top) into a new instance. The
// cut moves up to the top of a text line it would go through; boxes and lines are divided.
Instance splitAt(Instance &instance, double cut)
{
    // Each text the cut crosses can move the cut up to the top of the line it crosses, so no line
    // is printed half on each page. The check lineTop > epsilon prevents a cut at the very top.
    // Example: top 10, padding 1, line height 4, cut 20 gives index 2 and a cut at 19.
    for (const PageElement &e : std::as_const(instance.elements)) {
        if (e.kind != PageElement::Kind::Text || e.rect.top() >= cut || e.rect.bottom() <= cut)
            continue;
        const double first = e.rect.top() + e.padding;
        const int index = int((cut - first) / e.lineHeight);
        const double lineTop = first + index * e.lineHeight;
        if (index >= 0 && index < e.lines.size() && lineTop > epsilon && lineTop < cut)
            cut = qMin(cut, lineTop);
    }

    Instance rest;
    rest.row = instance.row;
    rest.height = instance.height - cut;
    instance.height = cut;
    QList<PageElement> kept;
    for (PageElement &e : instance.elements) {
        // Elements ending above the cut stay; elements starting below it move to the rest, shifted
        // up by the cut.
        if (e.rect.bottom() <= cut + epsilon) {
            kept.append(std::move(e));
            continue;
        }
        // A picture that crosses the cut stays whole in the upper part and overflows it.
        if (e.rect.top() >= cut - epsilon || e.kind == PageElement::Kind::Picture) {
            if (e.kind == PageElement::Kind::Picture && e.rect.top() < cut) {
                kept.append(std::move(e)); // a picture is never divided
                continue;
            }
            e.rect.translate(0, -cut);
            e.line.translate(0, -cut);
            rest.elements.append(std::move(e));
            continue;
        }
        // Every other crossing element is divided: the lower copy begins at 0 in the rest.
        PageElement lower = e;
        lower.rect.setTop(cut);
        lower.rect.translate(0, -cut);
        e.rect.setBottom(cut);
        switch (e.kind) {
        case PageElement::Kind::Text: {
            // Only lines wholly above the cut stay; because the cut was moved to a line top, this
            // count usually divides the text exactly.
            const int keptLines =
                qBound(0, int((cut - e.rect.top() - e.padding) / e.lineHeight + epsilon),
                       int(e.lines.size()));
            lower.lines = e.lines.mid(keptLines);
            e.lines = e.lines.mid(0, keptLines);
            // Both halves are top-aligned so the lines continue in order. The lower half has no
            // padding, so it starts directly at the top of its part.
            e.alignment = (e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            lower.alignment = e.alignment;
            lower.padding = 0;
            break;
        }
        case PageElement::Kind::Box:
            // The edges at the division are removed, so a box divided across pages shows as open
            // there.
            e.frame.sides &= ~Qt::BottomEdge;
            lower.frame.sides &= ~Qt::TopEdge;
            break;
        case PageElement::Kind::Line: {
            const double top = qMin(e.line.y1(), e.line.y2());
            const double bottom = qMax(e.line.y1(), e.line.y2());
            e.line = QLineF(e.line.x1(), top, e.line.x2(), cut);
            lower.line = QLineF(e.line.x1(), 0, e.line.x2(), bottom - cut);
            break;
        }
        case PageElement::Kind::Picture:
            break;
        }
        kept.append(std::move(e));
        rest.elements.append(std::move(lower));
    }
    instance.elements = std::move(kept);
    return rest;
}

// Room for content on a new page after the page header, column header and footer bands. The title
// is not counted.
double Layout::freshCapacity() const
{
    double capacity = m_contentHeight;
    if (m_pageHeader.band)
        capacity -= m_pageHeader.band->height();
    if (m_columnHeader.band)
        capacity -= m_columnHeader.band->height();
    if (m_pageFooter.band)
        capacity -= m_pageFooter.band->height();
    return capacity;
}

void Layout::appendTo(Page &page, Instance &instance, double y) const
{
    // Instance coordinates become page coordinates. The elements are moved out, so the instance
    // cannot be appended again.
    const QPointF offset = m_origin + QPointF(0, y);
    for (PageElement &e : instance.elements) {
        e.rect.translate(offset);
        if (e.kind == PageElement::Kind::Line)
            e.line.translate(offset);
        page.elements.append(std::move(e));
    }
}

void Layout::append(Instance &instance)
{
    // The page's footer row becomes the row of the last instance placed on that page.
    appendTo(m_document.pages.last(), instance, m_y);
    m_y += instance.height;
    if (instance.row >= 0) {
        m_lastRow = instance.row;
        m_pageRows.last() = instance.row;
    }
}

// Starts a page; its headers show the given row (the first placed on it).
void Layout::newPage(int row)
{
    // A page started without a row of its own shows the last row placed.
    if (row < 0)
        row = m_lastRow;
    m_document.pages.append(Page());
    m_pageRows.append(row);
    m_y = 0;
    const bool first = m_document.pages.size() == 1;
    double title = 0; // the title is content: a page with it is not an empty page
    // Only the first page carries the title, above its headers. The page header appears on the
    // first page only when onFirstPage is set; the column header appears on every page.
    if (first && m_hasTitle) {
        title = m_titleInstance.height;
        append(m_titleInstance);
    }
    if (m_pageHeader.band && (!first || m_pageHeader.band->onFirstPage())) {
        Instance header = render(m_pageHeader, {row, -1, 0, 0, 0});
        append(header);
    }
    if (m_columnHeader.band) {
        Instance header = render(m_columnHeader, {row, -1, 0, 0, 0});
        append(header);
    }
    m_contentStart = m_y - title;
}

void Layout::place(Instance instance)
{
    // The footer's height is reserved at the bottom of every page.
    const double limit = m_contentHeight - (m_pageFooter.band ? m_pageFooter.band->height() : 0.0);
    for (;;) {
        const double available = limit - m_y;
        const bool pageHasContent = m_y > m_contentStart + epsilon;
        if (instance.height <= available + epsilon) {
            append(instance);
            return;
        }
        // An instance that would fit a whole new page moves there rather than being divided. So
        // does any instance when less than 1 mm remains.
        if (pageHasContent && (instance.height <= freshCapacity() + epsilon || available < 1)) {
            newPage(instance.row);
            continue;
        }
        if (available <= epsilon) { // headers fill the page: nothing more can be done
            append(instance);
            return;
        }
        // Otherwise the part that fits stays here. Example: with 30 mm available on a page with
        // content, a 50 mm instance and a fresh capacity of 40, it is split at 30 and the
        // remaining 20 go on the next page.
        Instance rest = splitAt(instance, available);
        // An empty upper part on an empty page means the first line alone is taller than the space
        // left.
        if (!pageHasContent && instance.elements.isEmpty()) {
            // Nothing fits even a fresh page (a line taller than the page): let it overflow.
            append(rest);
            return;
        }
        append(instance);
        newPage(rest.row);
        instance = std::move(rest);
    }
}

void Layout::paginate()
{
    const int count = int(m_entries.size());
    // Prefix sums of heights, so a run from i to end measures before[end+1] - before[i]. For
    // heights 10, 20 and 30, the run 0..2 is 60.
    QList<double> before(count + 1, 0.0); // heights of the entries before each one
    for (int i = 0; i < count; ++i)
        before[i + 1] = before.at(i) + m_entries.at(i).instance.height;
    const double limit = m_contentHeight - (m_pageFooter.band ? m_pageFooter.band->height() : 0.0);

    newPage(count > 0 ? m_entries.first().instance.row : -1);
    for (int i = 0; i < count; ++i) {
        Entry &entry = m_entries[i];
        bool breakBefore = entry.instance.newPageBefore;
        // A run that fits on the current page needs no break. The first run, longest first, that
        // would fit a fresh page forces one. Runs taller than a fresh page are dropped for shorter
        // ones, and when none fits anywhere no break is made.
        for (int end : std::as_const(entry.keepEnds)) {
            const double height = before.at(end + 1) - before.at(i);
            if (height <= limit - m_y + epsilon)
                break;
            if (height <= freshCapacity() + epsilon) {
                breakBefore = true;
                break;
            }
        }
        // A page that has no content yet is used as is, so no blank pages appear.
        if (breakBefore && m_y > m_contentStart + epsilon)
            newPage(entry.instance.row);
        place(std::move(entry.instance));
    }
    m_entries.clear();
}

void Layout::addPageFooters()
{
    if (!m_pageFooter.band)
        return;
    // A one-page document is treated as its first page, so onLastPage is consulted only when there
    // are two or more pages.
    const int count = m_document.pageCount();
    for (int page = 0; page < count; ++page) {
        if ((page == 0 && !m_pageFooter.band->onFirstPage()) ||
            (page == count - 1 && count > 1 && !m_pageFooter.band->onLastPage()))
            continue;
        Instance footer = render(m_pageFooter, {m_pageRows.at(page), -1, 0, 0, 0});
        // Each footer is rendered with the last row placed on its page and aligned to the bottom
        // of the paint area.
        appendTo(m_document.pages[page], footer, m_contentHeight - footer.height);
    }
}

Document Layout::run()
{
    m_document.layout = m_report.pageLayout();
    m_document.layout.setUnits(QPageLayout::Millimeter);
    m_document.name = m_report.name();

    using Place = CompiledText::Place;
    m_title = compile(m_report.reportTitle(), Place::Master);
    m_pageHeader = compile(m_report.pageHeader(), Place::Master);
    m_columnHeader = compile(m_report.columnHeader(), Place::Master);
    m_master = compile(m_report.masterData(), Place::Master);
    // Only the detail band is compiled for detail rows.
    m_detail = compile(m_report.detailData(), Place::Detail);
    m_masterFooter = compile(m_report.masterFooter(), Place::Master);
    m_summary = compile(m_report.summary(), Place::Master);
    m_pageFooter = compile(m_report.pageFooter(), Place::Master);
    for (const Group &group : m_report.groups()) {
        m_groupHeaders.append(compile(group.header, Place::Master));
        m_groupFooters.append(compile(group.footer, Place::Master));
    }

    collectEntries();
    paginate();
    addPageFooters();
    // m_document is moved out, so a Layout object serves for one run.
    return std::move(m_document);
}

} // namespace

Document layoutReport(const Report &report)
{
    // Builds a fresh Layout for each call; the report is only read.
    return Layout(report).run();
}

QStringList PageElement::textLines(int pageNumber, int pageCount) const
{
    // Texts without page references already hold their final lines.
    if (pieces.isEmpty())
        return lines;
    QString text;
    for (const Piece &piece : pieces) {
        switch (piece.kind) {
        case Piece::Kind::Text:
            text += piece.text;
            break;
        case Piece::Kind::PageNumber:
            text += formatValue(pageNumber, piece.text);
            break;
        case Piece::Kind::PageCount:
            text += formatValue(pageCount, piece.text);
            break;
        }
    }
    // Joins the text pieces with the page number and page count formatted by each piece's format,
    // then splits the result at line breaks.
    return text.split(u'\n');
}

QStringList Document::pageTexts(int page) const
{
    QStringList texts;
    for (const PageElement &e : pages.at(page).elements) {
        if (e.kind == PageElement::Kind::Text)
            texts += e.textLines(page + 1, pageCount());
    }
    return texts;
}

} // namespace print
