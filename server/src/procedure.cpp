/*
 * Reads procedure declarations and converts values to and from their declared types.
 * parseSqlProcedure collects the "-- params:" header lines and hands the joined text to
 * parseParamList, which turns each comma-separated part into a ParamDecl. coerceArgument converts
 * an incoming argument to a parameter's type, and outputValue converts a variable back for an
 * output parameter. Every failure is a db::DbError whose Turkish message names the procedure.
 */
#include "procedure.h"

#include "platform/db/dberror.h"
#include "platform/db/sqlitevalues.h"

#include <QDateTime>
#include <QRegularExpression>

namespace server {

namespace {

// Trims the name and removes one leading '@' or ':', so " @CARIKOD" becomes "CARIKOD".
QString bareName(const QString &name)
{
    QString bare = name.trimmed();
    if (bare.startsWith(QLatin1Char('@')) || bare.startsWith(QLatin1Char(':')))
        bare.remove(0, 1);
    return bare;
}

bool parseType(const QString &word, ParamType *type)
{
    // The lookup lower-cases the word first, so "NVARCHAR" and "nvarchar" match the same entry. An
    // unknown word returns false and leaves *type untouched.
    static const QHash<QString, ParamType> types = {
        {QStringLiteral("text"), ParamType::Text},
        {QStringLiteral("varchar"), ParamType::Text},
        {QStringLiteral("nvarchar"), ParamType::Text},
        {QStringLiteral("char"), ParamType::Text},
        {QStringLiteral("string"), ParamType::Text},
        {QStringLiteral("integer"), ParamType::Integer},
        {QStringLiteral("int"), ParamType::Integer},
        {QStringLiteral("smallint"), ParamType::Integer},
        {QStringLiteral("bigint"), ParamType::Integer},
        {QStringLiteral("real"), ParamType::Real},
        {QStringLiteral("float"), ParamType::Real},
        {QStringLiteral("money"), ParamType::Real},
        {QStringLiteral("decimal"), ParamType::Real},
        {QStringLiteral("bit"), ParamType::Bit},
        {QStringLiteral("boolean"), ParamType::Bit},
        {QStringLiteral("datetime"), ParamType::DateTime},
        {QStringLiteral("date"), ParamType::DateTime},
        {QStringLiteral("blob"), ParamType::Blob},
        {QStringLiteral("image"), ParamType::Blob},
    };
    const auto found = types.constFind(word.toLower());
    if (found == types.constEnd())
        return false;
    *type = *found;
    return true;
}

// Splits at commas outside quoted texts.
QStringList splitList(const QString &list)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    // A doubled quote toggles twice, so the scan stays inside the text. For example, "'a,b', @X
    // int" splits into "'a,b'" and "@X int".
    for (QChar c : list) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            parts << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // An empty list gives no parts. A trailing comma gives a final empty part, which
    // parseParamList then rejects because the part has no name.
    if (!current.trimmed().isEmpty() || !parts.isEmpty())
        parts << current.trimmed();
    return parts;
}

QVariant parseDefault(const QString &literal, bool *ok)
{
    *ok = true;
    const QString text = literal.trimmed();
    // NULL, in any case, gives an invalid QVariant with *ok still true, matching ParamDecl's rule
    // that a null QVariant is NULL.
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) &&
        text.endsWith(QLatin1Char('\''))) {
        // The outer quotes are removed and each doubled quote becomes a single one, so 'O''Brien'
        // gives O'Brien.
        QString inner = text.mid(1, text.size() - 2);
        return inner.replace(QLatin1String("''"), QLatin1String("'"));
    }
    bool isNumber = false;
    // An integer is tried before a real, so "1" becomes a qlonglong and "1.5" a double. A bare
    // word such as "abc" sets *ok to false.
    const qlonglong whole = text.toLongLong(&isNumber);
    if (isNumber)
        return whole;
    const double real = text.toDouble(&isNumber);
    if (isNumber)
        return real;
    *ok = false;
    return QVariant();
}

// The message carries the procedure, the parameter without '@', the type in the user's words, and
// the rejected value as text.
db::DbError typeError(const QString &procedure, const ParamDecl &param, const QVariant &value)
{
    return db::DbError(
        QStringLiteral("%1: @%2 parametresi %3 bekliyor, verilen değer '%4'.")
            .arg(procedure, param.name, paramTypeName(param.type), value.toString()));
}

bool isIntegerType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isRealType(const QVariant &value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

QDateTime parseDateText(const QString &text)
{
    return db::fromEmbeddedDateText(QStringView(text).trimmed());
}

} // namespace

int Procedure::indexOf(const QString &paramName) const
{
    const QString bare = bareName(paramName);
    for (int i = 0; i < params.size(); ++i) {
        if (params.at(i).name.compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<ParamDecl> parseParamList(const QString &procedureName, const QString &list)
{
    // The pattern captures the name, the type word, an optional default (a quoted text with ''
    // escapes, or any run of characters without whitespace) and an optional out/output. The whole
    // part must match.
    static const QRegularExpression pattern(
        QStringLiteral(
            "^@(\\w+)\\s+(\\w+)(?:\\s*=\\s*('(?:[^']|'')*'|[^\\s]+))?(?:\\s+(out|output))?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QList<ParamDecl> params;
    for (const QString &part : splitList(list)) {
        const QRegularExpressionMatch match = pattern.match(part);
        ParamDecl param;
        bool defaultOk = true;
        // Without a match or with an unknown type, param.name stays empty, and the check below
        // throws.
        if (match.hasMatch() && parseType(match.captured(2), &param.type)) {
            param.name = match.captured(1);
            param.output = !match.captured(4).isEmpty();
            // The default is only taken when the capture is non-empty. This separates "no default"
            // from a default of NULL.
            if (match.capturedLength(3) > 0) {
                param.hasDefault = true;
                param.defaultValue = parseDefault(match.captured(3), &defaultOk);
            }
        }
        if (param.name.isEmpty() || !defaultOk) {
            throw db::DbError(QStringLiteral("%1: parametre tanımı anlaşılamadı: '%2'.")
                                  .arg(procedureName, part));
        }
        // Names are compared case-insensitively, so "@A int, @a text" is rejected.
        for (const ParamDecl &earlier : std::as_const(params)) {
            if (earlier.name.compare(param.name, Qt::CaseInsensitive) == 0) {
                throw db::DbError(QStringLiteral("%1: @%2 parametresi iki kez tanımlanmış.")
                                      .arg(procedureName, param.name));
            }
        }
        params << param;
    }
    return params;
}

Procedure parseSqlProcedure(const QString &name, const QString &fileText)
{
    static const QRegularExpression paramsLine(QStringLiteral("^--\\s*params:(.*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writes(
        QStringLiteral("\\b(INSERT|UPDATE|DELETE|REPLACE|CREATE|DROP|ALTER)\\b"),
        QRegularExpression::CaseInsensitiveOption);

    Procedure procedure;
    procedure.name = name;
    QString list;
    const QStringList lines = fileText.split(QLatin1Char('\n'));
    int bodyStart = 0;
    // Blank lines are skipped and every comment line is scanned, but only "-- params:" lines add
    // to the list. The first line that is neither blank nor a comment starts the body.
    for (; bodyStart < lines.size(); ++bodyStart) {
        const QString line = lines.at(bodyStart).trimmed();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(QLatin1String("--")))
            break;
        const QRegularExpressionMatch match = paramsLine.match(line);
        if (match.hasMatch()) {
            // A comma is added between header lines unless the previous one already ends with one.
            // So "@A int," followed by "@B text" gives "@A int,@B text", not a doubled comma.
            if (!list.trimmed().isEmpty() && !list.trimmed().endsWith(QLatin1Char(',')))
                list += QLatin1Char(',');
            list += match.captured(1);
        }
    }
    procedure.params = parseParamList(name, list);
    // The body starts at the first code line, so comment lines inside or after the code stay in
    // sqlBody.
    procedure.sqlBody = lines.mid(bodyStart).join(QLatin1Char('\n'));

    // Comments do not count when deciding whether the body writes.
    QString code;
    // Everything after the first "--" on each line is dropped before the keyword search. The
    // search then matches whole words anywhere in what remains, including inside string literals.
    for (const QString &line : lines.mid(bodyStart)) {
        const int comment = line.indexOf(QLatin1String("--"));
        code += (comment >= 0 ? line.left(comment) : line) + QLatin1Char('\n');
    }
    procedure.writes = writes.match(code).hasMatch();
    return procedure;
}

QString paramTypeName(ParamType type)
{
    // These Turkish names appear only in messages. An enum value outside the cases gives an empty
    // string.
    switch (type) {
    case ParamType::Text:
        return QStringLiteral("metin");
    case ParamType::Integer:
        return QStringLiteral("tam sayı");
    case ParamType::Real:
        return QStringLiteral("sayı");
    case ParamType::Bit:
        return QStringLiteral("evet/hayır (bit)");
    case ParamType::DateTime:
        return QStringLiteral("tarih");
    case ParamType::Blob:
        return QStringLiteral("ikili veri");
    }
    return QString();
}

QVariant coerceArgument(const QString &procedureName, const ParamDecl &param, const QVariant &value)
{
    // An invalid or null argument becomes NULL whatever the declared type, and never raises an
    // error.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    // The trimmed text is used only to parse numbers, bits and dates. The Text case returns
    // value.toString() without trimming.
    const QString text = isText ? value.toString().trimmed() : QString();
    switch (param.type) {
    case ParamType::Text:
        if (value.typeId() == QMetaType::QByteArray)
            throw typeError(procedureName, param, value);
        // A QDate becomes midnight of that day. A QDateTime is moved to local time first, then
        // formatted as "yyyy-MM-dd HH:mm:ss".
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
            const QDateTime when = value.typeId() == QMetaType::QDate
                                       ? value.toDate().startOfDay()
                                       : value.toDateTime().toLocalTime();
            return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return value.toString();
    case ParamType::Integer: {
        if (value.typeId() == QMetaType::Bool)
            return qlonglong(value.toBool() ? 1 : 0);
        if (isIntegerType(value))
            return value.toLongLong();
        if (isRealType(value))
            return qlonglong(value.toDouble()); // truncated, as the server converts
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        // Only a string may be parsed here, so " 42 " gives 42. "4.2" or a QDate is rejected.
        if (isText && ok)
            return number;
        throw typeError(procedureName, param, value);
    }
    case ParamType::Real: {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1.0 : 0.0;
        // Integers of any width are widened to double.
        if (isIntegerType(value) || isRealType(value))
            return value.toDouble();
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (isText && ok)
            return number;
        throw typeError(procedureName, param, value);
    }
    case ParamType::Bit: {
        if (value.typeId() == QMetaType::Bool)
            return qlonglong(value.toBool() ? 1 : 0);
        // Any non-zero number is 1, so 0.5 gives 1 and 0.0 gives 0.
        if (isIntegerType(value) || isRealType(value))
            return qlonglong(value.toDouble() != 0 ? 1 : 0);
        if (isText) {
            // Text is accepted only as 1, 0, true or false, with true and false in any case and
            // after trimming. A value such as "yes" throws.
            if (text == QLatin1String("1") ||
                text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return qlonglong(1);
            if (text == QLatin1String("0") ||
                text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return qlonglong(0);
        }
        throw typeError(procedureName, param, value);
    }
    case ParamType::DateTime: {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().startOfDay();
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toLocalTime();
        if (isText) {
            // Text is parsed with db::fromEmbeddedDateText. An invalid result falls through to the
            // type error.
            const QDateTime when = parseDateText(text);
            if (when.isValid())
                return when;
        }
        throw typeError(procedureName, param, value);
    }
    case ParamType::Blob:
        // Only a QByteArray is accepted, so a string is rejected, not encoded.
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        throw typeError(procedureName, param, value);
    }
    // This is reached only for an enum value outside the cases, and returns the argument
    // unchanged.
    return value;
}

QVariant outputValue(const ParamDecl &param, const QVariant &value)
{
    // A null value still becomes a QVariant of the declared type, so the caller sees the
    // parameter's type even when the value is NULL.
    const bool null = !value.isValid() || value.isNull();
    switch (param.type) {
    case ParamType::Text:
        return null ? QVariant(QMetaType::fromType<QString>()) : QVariant(value.toString());
    case ParamType::Integer:
        return null ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(value.toLongLong());
    case ParamType::Real:
        return null ? QVariant(QMetaType::fromType<double>()) : QVariant(value.toDouble());
    case ParamType::Bit:
        // The value is read as a number, so 2 gives true and 0 gives false.
        return null ? QVariant(QMetaType::fromType<bool>()) : QVariant(value.toDouble() != 0);
    case ParamType::DateTime:
        if (null)
            return QVariant(QMetaType::fromType<QDateTime>());
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        // Any other value is read as date text. If that text cannot be parsed, the result holds an
        // invalid QDateTime.
        return QVariant(parseDateText(value.toString()));
    case ParamType::Blob:
        return null ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(value.toByteArray());
    }
    return value;
}

} // namespace server
