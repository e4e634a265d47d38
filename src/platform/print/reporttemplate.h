#pragma once

#include "reportdocument.h"

#include <QDateTime>

namespace print {

// Which rows a text of a band sees.
struct RowScope
{
    int masterRow = -1;
    int detailRow = -1;
    int line = 0;       // Line#: 1-based number of the row in its band
    int rangeStart = 0; // master rows totalled by SUM and COUNT
    int rangeEnd = 0;
};

// A text template read once: literal text, values known before layout (variables, Date, Time)
// already formatted, fields and totals looked up per row, page references kept for painting.
class CompiledText
{
public:
    enum class Place { Master, Detail }; // a detail band also sees its detail row

    CompiledText() = default;
    CompiledText(const QString &text, const QString &itemFormat, const Report &report, Place place,
                 const QDateTime &printedAt);

    bool hasPageReference() const { return m_pageReference; }
    bool isConstant() const { return m_constant; }

    QString text(const Report &report, const RowScope &scope) const;
    QList<PageElement::Piece> pieces(const Report &report, const RowScope &scope) const;

private:
    struct Segment
    {
        enum class Kind { Text, MasterField, DetailField, PageNumber, PageCount, Line, Sum, Count };
        Kind kind = Kind::Text;
        QString text; // literal text, or a value formatted in advance
        int column = -1;
        QString format;
    };

    Segment resolve(const QString &reference, const QString &itemFormat, const Report &report,
                    Place place, const QDateTime &printedAt) const;
    QString value(const Segment &segment, const Report &report, const RowScope &scope) const;

    QList<Segment> m_segments;
    bool m_pageReference = false;
    bool m_constant = true;
};

} // namespace print
