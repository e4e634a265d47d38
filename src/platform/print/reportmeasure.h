#pragma once

#include "report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <memory>

namespace print {

// Text measuring for the layout, on a reference device of 1200 dots per inch with unhinted
// fonts, so that lines break the same way on the screen, in a PDF and on paper.
class TextMeasure
{
public:
    // Shared by every item with the same font.
    static std::shared_ptr<TextMeasure> forItem(const Item &item);

    explicit TextMeasure(const QFont &font);

    const QFont &font() const { return m_font; }
    double lineHeight() const { return m_lineHeight; } // mm
    double width(const QString &text) const;           // mm

    // The lines of a text in the given width (mm): a line per '\n', broken at word
    // boundaries (inside a word when it alone is too wide) when wrap is on. tooWide tells
    // that a line is wider than the width (no wrap, or a word that could not be broken).
    QStringList breakLines(const QString &text, double widthMm, bool wrap, bool *tooWide) const;

    static QFont reportFont(const QString &family, double points, bool bold, bool italic,
                            bool underline);

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_lineHeight = 0;
};

} // namespace print
