/*
 * Measures report text in millimetres from font metrics taken on a fixed 1200 dpi image, so layout
 * does not depend on the screen or printer. TextMeasure objects are shared per font through a weak
 * cache, guarded by a mutex. breakLines splits text into paragraphs, wraps each with QTextLayout
 * when allowed, and reports lines that still do not fit.
 */
#include "reportmeasure.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QTextLayout>

namespace print {

namespace {

// Integer pixel metrics at this resolution round to a small fraction of a millimetre; pixelsPerMm
// is about 47.24.
constexpr double referenceDpi = 1200;
constexpr double pixelsPerMm = referenceDpi / 25.4;

QPaintDevice *referenceDevice()
{
    // A 1×1 image serves only as a paint device that carries the resolution; 1200 / 0.0254 rounds
    // to 47244 dots per metre.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(referenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

QFont TextMeasure::reportFont(const QString &family, double points, bool bold, bool italic,
                              bool underline)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Disabling hinting and preferring outlines keeps the measured widths proportional to the font
    // size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

std::shared_ptr<TextMeasure> TextMeasure::forItem(const Item &item)
{
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<TextMeasure>> cache;
    // Items with the same family, size and style flags share one key, and so one measure.
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(item.family())
                            .arg(item.pointSize())
                            .arg(int(item.isBold()))
                            .arg(int(item.isItalic()))
                            .arg(int(item.isUnderline()));
    QMutexLocker lock(&mutex);
    // The cache holds weak pointers, so a measure is freed once no compiled item holds it. An
    // expired entry is replaced by the insert below.
    if (std::shared_ptr<TextMeasure> found = cache.value(key).lock())
        return found;
    auto measure = std::make_shared<TextMeasure>(reportFont(
        item.family(), item.pointSize(), item.isBold(), item.isItalic(), item.isUnderline()));
    cache.insert(key, measure);
    return measure;
}

TextMeasure::TextMeasure(const QFont &font)
    : m_font(font)
    , m_metrics(font, referenceDevice())
    , m_lineHeight(m_metrics.lineSpacing() / pixelsPerMm)
{
}

double TextMeasure::width(const QString &text) const
{
    return m_metrics.horizontalAdvance(text) / pixelsPerMm;
}

QStringList TextMeasure::breakLines(const QString &text, double widthMm, bool wrap,
                                    bool *tooWide) const
{
    *tooWide = false;
    const double widthPx = widthMm * pixelsPerMm;
    QStringList lines;
    // Carriage returns are dropped and each line break starts a paragraph; an empty text yields
    // one empty line.
    const QStringList paragraphs = QString(text).remove(u'\r').split(u'\n');
    for (const QString &paragraph : paragraphs) {
        const double advance = m_metrics.horizontalAdvance(paragraph);
        if (advance <= widthPx) {
            lines.append(paragraph);
            continue;
        }
        if (!wrap) {
            *tooWide = true;
            lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, m_font, referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // Paragraphs wider than the width are broken at word boundaries, or anywhere if a word is
        // too long. Trailing spaces are cut, and a line still wider by more than half a pixel sets
        // tooWide.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (part.endsWith(u' '))
                part.chop(1);
            if (line.naturalTextWidth() > widthPx + 0.5)
                *tooWide = true;
            lines.append(part);
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace print
