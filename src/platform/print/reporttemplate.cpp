/*
 * Turns an item's text with bracketed references, such as "Total: [SUM(AMOUNT)]", into segments,
 * resolving each name once against the report's row sets, variables and print time. Names that
 * give a fixed value are folded into literal text. Field, line, count and sum segments are
 * evaluated per row scope by text and pieces. Page number and page count stay as pieces to be
 * filled in when the page is painted. The constructor sets m_pageReference when a page reference
 * appears and clears m_constant when a row-dependent segment does.
 */
#include "reporttemplate.h"

#include "reportformat.h"

#include <QLoggingCategory>

namespace print {

namespace {

Q_LOGGING_CATEGORY(lcReport, "orvendo.print")

QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'\'')) &&
        name.endsWith(name.at(0)))
        return name.mid(1, name.size() - 2);
    return name;
}

} // namespace

CompiledText::CompiledText(const QString &text, const QString &itemFormat, const Report &report,
                           Place place, const QDateTime &printedAt)
{
    QString literal;
    // Appends literal text to a preceding text segment rather than adding a new one, so a run of
    // literal and resolved text forms a single segment.
    auto flush = [&] {
        if (literal.isEmpty())
            return;
        if (!m_segments.isEmpty() && m_segments.last().kind == Segment::Kind::Text)
            m_segments.last().text += literal;
        else
            m_segments.append({Segment::Kind::Text, literal, -1, {}});
        literal.clear();
    };
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A '[' with no later ']' is kept as a literal character, as is any lone ']'. The
        // reference runs to the first ']', so "[a[b]" refers to "a[b".
        const int close = c == u'[' ? int(text.indexOf(u']', i + 1)) : -1;
        if (close < 0) {
            literal += c;
            ++i;
            continue;
        }
        const QString reference = text.mid(i + 1, close - i - 1);
        Segment segment = resolve(reference, itemFormat, report, place, printedAt);
        if (segment.kind == Segment::Kind::Text) {
            // Resolved constants such as variables and the date join the literal, so "No [X]" with
            // a variable X stays one text segment.
            literal += segment.text;
        } else {
            flush();
            m_segments.append(segment);
            if (segment.kind == Segment::Kind::PageNumber ||
                segment.kind == Segment::Kind::PageCount)
                m_pageReference = true;
            else
                m_constant = false;
        }
        i = close + 1;
    }
    flush();
}

CompiledText::Segment CompiledText::resolve(const QString &reference, const QString &itemFormat,
                                            const Report &report, Place place,
                                            const QDateTime &printedAt) const
{
    using Kind = Segment::Kind;
    // A "|format" part overrides the item's format for this reference only, as in "[NAME|fmt]".
    QString name = reference;
    QString format = itemFormat;
    const int bar = int(reference.indexOf(u'|'));
    if (bar >= 0) {
        name = reference.left(bar);
        format = reference.mid(bar + 1);
    }
    name = name.trimmed();
    const QString lower = name.toLower();

    if (lower == u"page#")
        return {Kind::PageNumber, {}, -1, format};
    if (lower == u"totalpages#")
        return {Kind::PageCount, {}, -1, format};
    if (lower == u"line#")
        return {Kind::Line, {}, -1, format};

    const std::optional<db::ResultSet> &master = report.masterRows();
    const std::optional<db::ResultSet> &detail = report.detailRows();
    // Detail fields are visible only in the detail place. Elsewhere the same names resolve to the
    // master row set or to variables.
    const bool seesDetail = place == Place::Detail && detail;

    // SUM(FIELD) and COUNT() over the master rows of the scope.
    if (lower.endsWith(u')')) {
        const int open = int(lower.indexOf(u'('));
        const QString function = lower.left(open).trimmed();
        // Only COUNT() and SUM of an existing master column are recognised. Any other call falls
        // through and is looked up as a plain name.
        const QString argument = unquoted(name.mid(open + 1, name.size() - open - 2));
        if (function == u"count" && argument.isEmpty())
            return {Kind::Count, {}, -1, format};
        if (function == u"sum" && master && master->hasColumn(argument))
            return {Kind::Sum, {}, master->columnIndex(argument), format};
    }

    // alias.FIELD, alias."FIELD"
    QString field = unquoted(name);
    const int dot = int(name.indexOf(u'.'));
    if (dot > 0) {
        const QString alias = name.left(dot).trimmed();
        const QString aliased = unquoted(name.mid(dot + 1));
        if (seesDetail && !report.detailAlias().isEmpty() &&
            alias.compare(report.detailAlias(), Qt::CaseInsensitive) == 0 &&
            detail->hasColumn(aliased))
            return {Kind::DetailField, {}, detail->columnIndex(aliased), format};
        if (master && !report.masterAlias().isEmpty() &&
            alias.compare(report.masterAlias(), Qt::CaseInsensitive) == 0 &&
            master->hasColumn(aliased))
            return {Kind::MasterField, {}, master->columnIndex(aliased), format};
    }
    // Unaliased names are tried in order: detail, then master, then report variable, then Date and
    // Time. A column therefore hides a variable of the same name.
    if (seesDetail && detail->hasColumn(field))
        return {Kind::DetailField, {}, detail->columnIndex(field), format};
    if (master && master->hasColumn(field))
        return {Kind::MasterField, {}, master->columnIndex(field), format};
    if (const std::optional<QVariant> variable = report.variable(field))
        return {Kind::Text, formatValue(*variable, format), -1, {}};
    // The date and time are the print time, fixed when the text is compiled, so they become
    // literal text.
    if (lower == u"date")
        return {Kind::Text, formatValue(printedAt.date(), format), -1, {}};
    if (lower == u"time") {
        const QString timeFormat = format.isEmpty() ? QStringLiteral("HH:mm:ss") : format;
        return {Kind::Text, formatValue(printedAt, timeFormat), -1, {}};
    }
    qCWarning(lcReport) << "Raporda bilinmeyen ad:" << reference;
    // An unknown name is logged and kept as "[name]", so it shows up on the page instead of
    // disappearing.
    return {Kind::Text, u'[' + reference + u']', -1, {}};
}

QString CompiledText::value(const Segment &segment, const Report &report,
                            const RowScope &scope) const
{
    using Kind = Segment::Kind;
    switch (segment.kind) {
    case Kind::Text:
        return segment.text;
    case Kind::MasterField:
        // A negative row means the scope has no such row, as in a header without a current record,
        // and the field prints empty.
        if (scope.masterRow < 0)
            return QString();
        return formatValue(report.masterRows()->value(scope.masterRow, segment.column),
                           segment.format);
    case Kind::DetailField:
        if (scope.detailRow < 0)
            return QString();
        return formatValue(report.detailRows()->value(scope.detailRow, segment.column),
                           segment.format);
    case Kind::Line:
        return formatValue(scope.line, segment.format);
    case Kind::Count:
        return formatValue(qMax(0, scope.rangeEnd - scope.rangeStart), segment.format);
    case Kind::Sum: {
        double sum = 0;
        // Sums the master rows in [rangeStart, rangeEnd). Values that QVariant cannot convert add
        // 0. An empty or reversed range gives 0, and COUNT floors it at 0 the same way.
        for (int row = scope.rangeStart; row < scope.rangeEnd; ++row)
            sum += report.masterRows()->value(row, segment.column).toDouble();
        return formatValue(sum, segment.format);
    }
    case Kind::PageNumber:
    case Kind::PageCount:
        // Page references depend on the final pagination, so they give nothing here. pieces keeps
        // them as placeholders instead.
        return QString();
    }
    return QString();
}

QString CompiledText::text(const Report &report, const RowScope &scope) const
{
    // A single segment is returned directly, without building a new string.
    if (m_segments.size() == 1)
        return value(m_segments.first(), report, scope);
    QString out;
    for (const Segment &segment : m_segments)
        out += value(segment, report, scope);
    return out;
}

QList<PageElement::Piece> CompiledText::pieces(const Report &report, const RowScope &scope) const
{
    using Piece = PageElement::Piece;
    QList<Piece> out;
    for (const Segment &segment : m_segments) {
        // Page references become pieces carrying their format, to be filled in once the page
        // number and page count are known at paint time.
        if (segment.kind == Segment::Kind::PageNumber)
            out.append({Piece::Kind::PageNumber, segment.format});
        else if (segment.kind == Segment::Kind::PageCount)
            out.append({Piece::Kind::PageCount, segment.format});
        else
            out.append({Piece::Kind::Text, value(segment, report, scope)});
    }
    return out;
}

} // namespace print
