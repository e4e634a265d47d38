/*
 * Paints a laid-out report document onto any QPainter: the preview image, a PDF file or a printer.
 * Every element is placed in millimetres from the paper's top left, and PagePainter turns
 * millimetres into device pixels with one pixels-per-mm scale, choosing drawing by the element's
 * kind. paintPage paints one page inside save/restore. paintAll walks a list of page indices and
 * asks the caller's nextPage callback for a fresh sheet between pages. writePdf and printDocument
 * strip the page margins, build that list and end the painter, reporting failure through their
 * result.
 */
#include "reportdocument.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgRenderer>

#include <functional>

namespace print {

namespace {

// Converts point sizes (frame widths) to millimetres; multiplied by the pixel scale this gives
// pixels.
constexpr double mmPerPoint = 25.4 / 72.0;

class PagePainter
{
public:
    PagePainter(QPainter &painter, double pixelsPerMm)
        : m_painter(painter)
        , m_scale(pixelsPerMm)
        , m_deviceDpi(painter.device()->logicalDpiY())
    {
    }

    void paint(const PageElement &e, int pageNumber, int pageCount);

private:
    QRectF px(const QRectF &mm) const
    {
        return QRectF(mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale,
                      mm.height() * m_scale);
    }
    // Frame widths are in points. For example, 0.5 pt on a 1200 dpi PDF (47.24 px/mm) gives 0.5 ×
    // 0.3528 × 47.24 ≈ 8.3 px. Thinner results are raised to 1 px so hairlines stay visible. Flat
    // caps keep separate edge lines from overshooting the corners.
    QPen pen(const Frame &frame) const
    {
        QPen pen(frame.color, qMax(1.0, frame.width * mmPerPoint * m_scale));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
    // The report's font at its point size on this device at this scale.
    const QFont &deviceFont(const QFont &font);

    void paintBox(const PageElement &e);
    void paintText(const PageElement &e, int pageNumber, int pageCount);
    void paintPicture(const PageElement &e);

    QPainter &m_painter;
    double m_scale;
    int m_deviceDpi;
    QFont m_lastFont;
    QFont m_lastDeviceFont;
};

// Caches the last font so consecutive texts with the same font skip the size conversion. Qt sizes
// a font as points × device dpi / 72 pixels, so the point size is rescaled to make the glyphs
// measure the report size in millimetres at m_scale. At 1200 dpi and 47.24 px/mm, 10 pt stays 10
// pt.
const QFont &PagePainter::deviceFont(const QFont &font)
{
    if (!(font == m_lastFont)) {
        m_lastFont = font;
        m_lastDeviceFont = font;
        // pixels = points / 72 * (pixels per inch at this scale)
        m_lastDeviceFont.setPointSizeF(font.pointSizeF() * m_scale * 25.4 / m_deviceDpi);
    }
    return m_lastDeviceFont;
}

void PagePainter::paintBox(const PageElement &e)
{
    const QRectF r = px(e.rect);
    if (e.fill.isValid())
        m_painter.fillRect(r, e.fill);
    if (!e.frame.sides)
        return;
    m_painter.setPen(pen(e.frame));
    // A closed frame is drawn as one rectangle so its corners join cleanly. Any other set of sides
    // is drawn as separate lines.
    if (e.frame.sides == (Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge)) {
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(r);
        return;
    }
    if (e.frame.sides & Qt::TopEdge)
        m_painter.drawLine(r.topLeft(), r.topRight());
    if (e.frame.sides & Qt::BottomEdge)
        m_painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (e.frame.sides & Qt::LeftEdge)
        m_painter.drawLine(r.topLeft(), r.bottomLeft());
    if (e.frame.sides & Qt::RightEdge)
        m_painter.drawLine(r.topRight(), r.bottomRight());
}

// Lines are already broken at layout time (page references filled in by textLines), so each is
// drawn into its own line-height band. Vertical alignment moves the whole block. For example, 3
// lines of 5 mm centred in a rect spanning 10–40 mm start at 25 − 7.5 = 17.5 mm.
void PagePainter::paintText(const PageElement &e, int pageNumber, int pageCount)
{
    const QStringList lines = e.textLines(pageNumber, pageCount);
    const double total = lines.size() * e.lineHeight;
    double top = e.rect.top() + e.padding;
    if (e.alignment & Qt::AlignVCenter)
        top = e.rect.center().y() - total / 2;
    else if (e.alignment & Qt::AlignBottom)
        top = e.rect.bottom() - e.padding - total;
    // Justify is dropped, leaving left, right or centre for each single-line draw.
    const int horizontal = int(e.alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignJustify);

    if (e.clip) {
        m_painter.save();
        m_painter.setClipRect(px(e.rect));
    }
    m_painter.setFont(deviceFont(e.font));
    m_painter.setPen(e.color);
    const double left = e.rect.left() + e.padding;
    const double width = e.rect.width() - 2 * e.padding;
    for (int i = 0; i < lines.size(); ++i) {
        // Empty lines are skipped but still use their band, because each line's top comes from its
        // index.
        if (lines.at(i).isEmpty())
            continue;
        const QRectF line(left, top + i * e.lineHeight, width, e.lineHeight);
        // TextDontClip lets glyphs overhang their band. Only the element's own clip, when set,
        // limits them.
        m_painter.drawText(px(line), horizontal | Qt::AlignVCenter | Qt::TextDontClip, lines.at(i));
    }
    if (e.clip)
        m_painter.restore();
}

void PagePainter::paintPicture(const PageElement &e)
{
    const QRectF r = px(e.rect);
    // Both SVG and raster pictures are scaled to fit while keeping their aspect, and centred in
    // the rect. An SVG with no intrinsic size takes the rect's size.
    if (!e.svg.isEmpty()) {
        QSvgRenderer renderer(e.svg);
        QSizeF size = renderer.defaultSize();
        if (size.isEmpty())
            size = r.size();
        size.scale(r.size(), Qt::KeepAspectRatio);
        renderer.render(&m_painter,
                        QRectF(r.center() - QPointF(size.width(), size.height()) / 2, size));
        return;
    }
    QSizeF size = e.image.size();
    size.scale(r.size(), Qt::KeepAspectRatio);
    const QRectF target(r.center() - QPointF(size.width(), size.height()) / 2, size);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(target, e.image);
}

void PagePainter::paint(const PageElement &e, int pageNumber, int pageCount)
{
    switch (e.kind) {
    case PageElement::Kind::Box:
        paintBox(e);
        break;
    case PageElement::Kind::Line:
        m_painter.setPen(pen(e.frame));
        // Line endpoints are in millimetres, so scaling both points places the line on the device.
        m_painter.drawLine(QLineF(e.line.p1() * m_scale, e.line.p2() * m_scale));
        break;
    case PageElement::Kind::Text:
        paintText(e, pageNumber, pageCount);
        break;
    case PageElement::Kind::Picture:
        paintPicture(e);
        break;
    }
}

// Calls nextPage before every page except the first. A false answer stops the run without painting
// further pages.
void paintAll(QPainter &painter, const Document &document, const QList<int> &pages,
              double pixelsPerMm, const std::function<bool()> &nextPage)
{
    for (int n = 0; n < pages.size(); ++n) {
        if (n > 0 && !nextPage())
            return;
        paintPage(painter, document, pages.at(n), pixelsPerMm);
    }
}

} // namespace

// Out-of-range pages paint nothing. save/restore keeps the render hints and fonts from leaking
// into the caller's painter. Pages are numbered from 1 for page-number pieces.
void paintPage(QPainter &painter, const Document &document, int page, double pixelsPerMm)
{
    if (page < 0 || page >= document.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PagePainter pagePainter(painter, pixelsPerMm);
    for (const PageElement &e : document.pages.at(page).elements)
        pagePainter.paint(e, page + 1, document.pageCount());
    painter.restore();
}

bool writePdf(const Document &document, const QString &fileName, QString *error)
{
    QPdfWriter writer(fileName);
    QPageLayout layout = document.layout;
    // Elements already include the report's margins, so a writer margin would shift everything
    // twice.
    layout.setMargins(QMarginsF()); // the report places its own margins
    writer.setPageLayout(layout);
    // The layout measures on a 1200 dpi reference device. Painting at the same resolution gives
    // 1200 / 25.4 ≈ 47.24 px/mm.
    writer.setResolution(1200);
    writer.setTitle(document.name);
    writer.setCreator(QStringLiteral("Orvendo"));
    // Sets a message naming only the file, not its folder, and yields false. It serves both a
    // failed begin and a failed end.
    const auto failed = [&] {
        if (error)
            *error = QStringLiteral("%1 dosyası yazılamadı.").arg(QFileInfo(fileName).fileName());
        return false;
    };
    QPainter painter;
    if (!painter.begin(&writer))
        return failed();
    QList<int> pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.append(page);
    paintAll(painter, document, pages, writer.resolution() / 25.4,
             [&writer] { return writer.newPage(); });
    if (!painter.end())
        return failed();
    return true;
}

bool printDocument(const Document &document, QPrinter *printer)
{
    printer->setFullPage(true); // the report places its own margins
    QPageLayout layout = document.layout;
    layout.setMargins(QMarginsF());
    printer->setPageLayout(layout);
    if (printer->docName().isEmpty())
        printer->setDocName(document.name);

    QList<int> pages;
    int from = 1;
    int to = document.pageCount();
    // The dialog's 1-based range is clamped to the document and converted to 0-based indices. For
    // example, a range of 2–3 gives indices 1 and 2.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        from = qMax(1, printer->fromPage());
        to = qMin(to, printer->toPage() > 0 ? printer->toPage() : to);
    }
    // When the driver makes copies itself the page list is sent once. Otherwise the list is
    // repeated: 2 copies of pages 2–3 give [1, 2, 1, 2].
    const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = from; page <= to; ++page)
            pages.append(page - 1);
    }
    // A range that selects no pages, such as a start beyond the last page, counts as success
    // without starting the printer.
    if (pages.isEmpty())
        return true;

    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // The painter's origin is the paper's top left (full page); scale by the resolution.
    paintAll(painter, document, pages, printer->resolution() / 25.4,
             [printer] { return printer->newPage(); });
    return painter.end();
}

} // namespace print
