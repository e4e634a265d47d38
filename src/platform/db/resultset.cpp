/*
 * Holds a query result as column names plus rows packed into tagged bytes, so a long result costs
 * little memory. Rows arrive whole through appendRow() or cell by cell through beginRow(), the add
 * functions and endRow(). Both paths fill Rows' scratch buffers cells and offsets, and
 * Rows::endRow() then copies the row into a block. A read finds the row through starts and the
 * cell through the row's offset table, then decodes it back into a QVariant. Values with no byte
 * form live in others and are found by their index.
 */
#include "resultset.h"

#include "dberror.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <vector>

namespace db {

namespace {

// The tag in front of each stored value.
enum Tag : quint8 {
    Invalid,     // QVariant()
    TypedNull,   // a null of a type: the type id (int32)
    False,       // bool
    True,        // bool
    Int32,       // int
    Int64,       // qlonglong
    Double,      // double
    Latin1Short, // QString of Latin-1 letters: length (uint8), the letters
    Latin1Long,  // the same, length (uint32)
    Utf16,       // any other QString: length in code units (uint32), the units
    Bytes,       // QByteArray: length (uint32), the bytes
    LocalTime,   // QDateTime in local time: Julian day (int64), milliseconds of the day (int32)
    UtcTime,     // QDateTime in UTC, the same
    Other,       // any other value: its index among the others (uint32)
};

// Appends a value's raw bytes in the machine's byte order. memcpy is used because cells sit at any
// offset, with no alignment.
template<typename T> void put(std::vector<char> &out, T value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// Reads a value the way put() wrote it and moves the pointer past it, so decode() can read the
// fields of one value in sequence.
template<typename T> T get(const char *&in)
{
    T value;
    std::memcpy(&value, in, sizeof(T));
    in += sizeof(T);
    return value;
}

// A code unit of at most 0xff fits one byte. Surrogate halves are above that, so text containing
// them goes the Utf16 way.
bool isLatin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

// Only a valid date-time in local time or UTC has a byte form. For the rest (an offset, a time
// zone, an invalid value) it returns false, and encode() keeps the value in others with its spec
// intact.
bool putDateTime(std::vector<char> &out, const QDateTime &value)
{
    if (!value.isValid())
        return false;
    Tag tag;
    if (value.timeSpec() == Qt::LocalTime)
        tag = LocalTime;
    else if (value.timeSpec() == Qt::UTC)
        tag = UtcTime;
    else
        return false;
    out.push_back(char(tag));
    put<qint64>(out, value.date().toJulianDay());
    put<qint32>(out, value.time().msecsSinceStartOfDay());
    return true;
}

} // namespace

// Every row is its number of values and a table of their offsets (16 bits when the row is
// shorter than 64 KiB, else 32; the first byte says which), then the values. Rows are written
// into blocks that never move, so a long result grows without copying the rows it holds; the
// blocks grow with the result up to a size where a block more costs nothing noticeable.
struct ResultSet::Rows : QSharedData
{
    // Blocks double from 2 KiB (2, 4, 8 and so on) up to 256 KiB, and stay at that size from then
    // on.
    static constexpr size_t firstBlock = 2 * 1024;
    static constexpr size_t largestBlock = 256 * 1024;

    // blockFor() reserves room before endRow() writes, so no block ever reallocates and pointers
    // from rowAt() stay valid while rows are added.
    std::vector<std::vector<char>> blocks;
    // Example: a row at offset 100 of the fourth block is stored as (3 << 32) | 100.
    std::vector<quint64> starts; // of each row: its block (high 32 bits) and offset in it
    QVariantList others;
    // The row being built: its values and their offsets, kept between rows.
    std::vector<char> cells;
    std::vector<quint32> offsets;

    void append(const QVariantList &values);
    void beginRow();
    void endRow();
    // The block with room for `size` more bytes, made when the last one has too little.
    std::vector<char> &blockFor(size_t size);
    const char *rowAt(int row) const
    {
        const quint64 start = starts[size_t(row)];
        return blocks[size_t(start >> 32)].data() + quint32(start);
    }
    int count(int row) const;
    const char *cell(int row, int column) const;
    QVariant decode(const char *at) const;
    void encode(std::vector<char> &out, const QVariant &value);
};

// The null check comes before the type switch. So a null int is stored as TypedNull with its type
// id and decodes to a null int, not to 0.
void ResultSet::Rows::encode(std::vector<char> &out, const QVariant &value)
{
    if (!value.isValid()) {
        out.push_back(char(Invalid));
        return;
    }
    if (value.isNull()) {
        out.push_back(char(TypedNull));
        put<qint32>(out, value.typeId());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        out.push_back(char(value.toBool() ? True : False));
        return;
    case QMetaType::Int:
        out.push_back(char(Int32));
        put<qint32>(out, value.toInt());
        return;
    case QMetaType::LongLong:
        out.push_back(char(Int64));
        put<qint64>(out, value.toLongLong());
        return;
    case QMetaType::Double:
        out.push_back(char(Double));
        put<double>(out, value.toDouble());
        return;
    case QMetaType::QString: {
        const QString text = value.toString();
        const auto length = quint32(text.size());
        if (isLatin1(text)) {
            // Example: "abc" is written as Latin1Short, 3, then 'a', 'b', 'c': five bytes in all.
            if (length <= 0xff) {
                out.push_back(char(Latin1Short));
                out.push_back(char(quint8(length)));
            } else {
                out.push_back(char(Latin1Long));
                put<quint32>(out, length);
            }
            const size_t at = out.size();
            out.resize(at + length);
            for (quint32 i = 0; i < length; ++i)
                out[at + i] = char(quint8(text.at(i).unicode()));
        } else {
            out.push_back(char(Utf16));
            put<quint32>(out, length);
            const size_t at = out.size();
            out.resize(at + 2 * size_t(length));
            // The code units are copied as they lie in memory, in the machine's byte order.
            std::memcpy(out.data() + at, text.utf16(), 2 * size_t(length));
        }
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        out.push_back(char(Bytes));
        put<quint32>(out, quint32(bytes.size()));
        out.insert(out.end(), bytes.constData(), bytes.constData() + bytes.size());
        return;
    }
    case QMetaType::QDateTime:
        if (putDateTime(out, value.toDateTime()))
            return;
        break;
    default:
        break;
    }
    // Reached for each type the switch does not store itself, such as QDate or an unsigned int,
    // and for the date-times putDateTime() refuses.
    out.push_back(char(Other));
    put<quint32>(out, quint32(others.size()));
    others.append(value);
}

void ResultSet::Rows::beginRow()
{
    cells.clear();
    offsets.clear();
}

// A new block is at least `size` bytes, so a row longer than 256 KiB gets a block of its own. The
// room left at the end of the previous block stays unused.
std::vector<char> &ResultSet::Rows::blockFor(size_t size)
{
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < size) {
        const size_t grown = blocks.empty() ? firstBlock
                                            : std::min(2 * blocks.back().capacity(), largestBlock);
        blocks.emplace_back().reserve(std::max(size, grown));
    }
    return blocks.back();
}

void ResultSet::Rows::endRow()
{
    // The table's worst case is added to the cells, so that the largest offset written, which
    // includes the table, still fits in 16 bits.
    const bool narrow = cells.size() + 2 * offsets.size() + 3 < 0xffff;
    // The table is one width byte, the value count and one entry per value, each 2 or 4 bytes
    // wide.
    const size_t table = 1 + (offsets.size() + 1) * (narrow ? 2 : 4);
    std::vector<char> &bytes = blockFor(table + cells.size());
    // The start is recorded before writing, because the block's current size is where the row
    // begins.
    starts.push_back((quint64(blocks.size() - 1) << 32) | quint64(bytes.size()));
    bytes.push_back(char(narrow ? 2 : 4));
    if (narrow)
        put<quint16>(bytes, quint16(offsets.size()));
    else
        put<quint32>(bytes, quint32(offsets.size()));
    // Offsets are stored from the row's start, past the table. Example: for two narrow values of 5
    // and 9 bytes, the table is 1 + 3 * 2 = 7 bytes, the entries are 7 and 12, and the row is 21
    // bytes.
    for (quint32 offset : offsets) {
        if (narrow)
            put<quint16>(bytes, quint16(offset + table));
        else
            put<quint32>(bytes, quint32(offset + table));
    }
    bytes.insert(bytes.end(), cells.begin(), cells.end());
}

void ResultSet::Rows::append(const QVariantList &values)
{
    beginRow();
    for (const QVariant &value : values) {
        offsets.push_back(quint32(cells.size()));
        encode(cells, value);
    }
    endRow();
}

int ResultSet::Rows::count(int row) const
{
    const char *at = rowAt(row);
    const bool narrow = *at++ == 2;
    return narrow ? int(get<quint16>(at)) : int(get<quint32>(at));
}

// The entry for column c sits after the width byte and the count, at 1 + (c + 1) * width. The
// column is not checked here.
const char *ResultSet::Rows::cell(int row, int column) const
{
    const char *start = rowAt(row);
    const bool narrow = *start == 2;
    const char *entry = start + 1 + size_t(column + 1) * (narrow ? 2 : 4);
    const quint32 offset = narrow ? quint32(get<quint16>(entry)) : get<quint32>(entry);
    return start + offset;
}

// Mirrors encode(): each tag reads exactly the fields encode() wrote for it.
QVariant ResultSet::Rows::decode(const char *at) const
{
    const auto tag = Tag(quint8(*at++));
    switch (tag) {
    case Invalid:
        return QVariant();
    case TypedNull:
        return QVariant(QMetaType(get<qint32>(at)));
    case False:
        return QVariant(false);
    case True:
        return QVariant(true);
    case Int32:
        return QVariant(get<qint32>(at));
    case Int64:
        return QVariant(qlonglong(get<qint64>(at)));
    case Double:
        return QVariant(get<double>(at));
    case Latin1Short: {
        const quint8 length = quint8(*at++);
        return QVariant(QString::fromLatin1(at, length));
    }
    case Latin1Long: {
        const quint32 length = get<quint32>(at);
        return QVariant(QString::fromLatin1(at, qsizetype(length)));
    }
    case Utf16: {
        const quint32 length = get<quint32>(at);
        QString text(qsizetype(length), Qt::Uninitialized);
        std::memcpy(text.data(), at, 2 * size_t(length));
        return QVariant(text);
    }
    case Bytes: {
        const quint32 length = get<quint32>(at);
        return QVariant(QByteArray(at, qsizetype(length)));
    }
    case LocalTime:
    case UtcTime: {
        const qint64 day = get<qint64>(at);
        const qint32 ms = get<qint32>(at);
        return QVariant(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(ms),
                                  tag == UtcTime ? Qt::UTC : Qt::LocalTime));
    }
    case Other:
        return others.at(qsizetype(get<quint32>(at)));
    }
    return QVariant();
}

ResultSet::ResultSet()
    : m_rows(new Rows)
{
}

ResultSet::ResultSet(const QStringList &columns)
    : m_columns(columns)
    , m_rows(new Rows)
{
}

ResultSet::ResultSet(const ResultSet &other) = default;
ResultSet::ResultSet(ResultSet &&other) noexcept = default;
ResultSet &ResultSet::operator=(const ResultSet &other) = default;
ResultSet &ResultSet::operator=(ResultSet &&other) noexcept = default;
ResultSet::~ResultSet() = default;

int ResultSet::rowCount() const
{
    // m_rows is null only in a moved-from result, which then reads as empty.
    return m_rows ? int(m_rows->starts.size()) : 0;
}

// When names repeat, the first case-insensitive match wins. Returns -1 when none matches.
int ResultSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ResultSet::checkRow(int row) const
{
    if (row < 0 || row >= rowCount()) {
        throw DbError(
            QStringLiteral("Sonuçta %1. satır yok (%2 satır var).").arg(row + 1).arg(rowCount()));
    }
}

// Returns as many values as the row holds, and nothing ties that number to the number of columns.
QVariantList ResultSet::row(int row) const
{
    checkRow(row);
    QVariantList values;
    const int count = m_rows->count(row);
    values.reserve(count);
    for (int column = 0; column < count; ++column)
        values.append(m_rows->decode(m_rows->cell(row, column)));
    return values;
}

QList<QVariantList> ResultSet::rows() const
{
    QList<QVariantList> all;
    all.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        all.append(row(r));
    return all;
}

QVariant ResultSet::value(int row, int column) const
{
    checkRow(row);
    const int count = m_rows->count(row);
    if (column < 0 || column >= count)
        throw DbError(QStringLiteral("Sonuçta %1. alan yok (%2 alan var).").arg(column + 1).arg(count));
    return m_rows->decode(m_rows->cell(row, column));
}

QVariant ResultSet::value(int row, const QString &column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("Sonuçta '%1' alanı yok.").arg(column));
    return value(row, index);
}

void ResultSet::setColumns(const QStringList &columns)
{
    m_columns = columns;
}

void ResultSet::appendRow(const QVariantList &values)
{
    if (!m_rows)
        m_rows = new Rows; // moved from
    m_rows->append(values);
}

// Like value(), but returns an invalid QVariant for a row or column out of range instead of
// throwing.
QVariant ResultSet::valueOr(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_rows->count(row))
        return QVariant();
    return m_rows->decode(m_rows->cell(row, column));
}

// A bad row throws through row(), and a negative column changes nothing. Missing cells are padded
// with invalid values: setting column 4 of a two-value row gives five values, the third and fourth
// invalid. It uses the scratch buffers, so it must not run while a row is being built.
void ResultSet::setValue(int row, int column, const QVariant &value)
{
    QVariantList values = this->row(row);
    if (column < 0)
        return;
    while (values.size() <= column)
        values.append(QVariant());
    values[column] = value;
    // The row is written anew at the end; its old bytes stay unused.
    Rows &rows = *m_rows;
    rows.append(values);
    // The rewritten row's start takes the old row's slot, and the extra entry appended for it is
    // dropped, so row numbers stay the same.
    rows.starts[size_t(row)] = rows.starts.back();
    rows.starts.pop_back();
}

// Only the row index is shortened; the rows' bytes stay in their blocks. A negative count, or one
// not below rowCount(), does nothing.
void ResultSet::keepFirstRows(int rows)
{
    if (rows >= 0 && rows < rowCount())
        m_rows->starts.resize(size_t(rows));
}

// The cell-by-cell path starts here. The add functions and endRow() assume m_rows exists, so
// beginRow() must come first.
void ResultSet::beginRow()
{
    if (!m_rows)
        m_rows = new Rows; // moved from
    m_rows->beginRow();
}

// Always uses the 64-bit tag, so the value reads back as a qlonglong.
void ResultSet::addInteger(qint64 value)
{
    Rows &rows = *m_rows;
    rows.offsets.push_back(quint32(rows.cells.size()));
    rows.cells.push_back(char(Int64));
    put<qint64>(rows.cells, value);
}

void ResultSet::addReal(double value)
{
    Rows &rows = *m_rows;
    rows.offsets.push_back(quint32(rows.cells.size()));
    rows.cells.push_back(char(Double));
    put<double>(rows.cells, value);
}

void ResultSet::addUtf8Text(const char *text, qsizetype size)
{
    // ASCII is stored as it comes; anything else as its QString would be.
    for (qsizetype i = 0; i < size; ++i) {
        // Example: "Ab" is stored as Latin1Short, 2, 'A', 'b'. Text with any byte of 0x80 or more
        // is decoded from UTF-8 and stored through encode(), as Latin-1 or UTF-16.
        if (quint8(text[i]) >= 0x80) {
            addValue(QVariant(QString::fromUtf8(text, size)));
            return;
        }
    }
    Rows &rows = *m_rows;
    rows.offsets.push_back(quint32(rows.cells.size()));
    if (size <= 0xff) {
        rows.cells.push_back(char(Latin1Short));
        rows.cells.push_back(char(quint8(size)));
    } else {
        rows.cells.push_back(char(Latin1Long));
        put<quint32>(rows.cells, quint32(size));
    }
    rows.cells.insert(rows.cells.end(), text, text + size);
}

void ResultSet::addValue(const QVariant &value)
{
    Rows &rows = *m_rows;
    rows.offsets.push_back(quint32(rows.cells.size()));
    rows.encode(rows.cells, value);
}

void ResultSet::endRow()
{
    m_rows->endRow();
}

// Reserves only the row index, not block space. A negative count counts as 0.
void ResultSet::reserve(int rows)
{
    if (!m_rows)
        m_rows = new Rows;
    m_rows->starts.reserve(size_t(qMax(0, rows)));
}

// Counts capacities, so reserved room and the bytes left behind by setValue() and keepFirstRows()
// are included. The scratch buffers and others are not counted.
qsizetype ResultSet::storageBytes() const
{
    if (!m_rows)
        return 0;
    size_t bytes = m_rows->starts.capacity() * sizeof(quint64);
    for (const std::vector<char> &block : m_rows->blocks)
        bytes += block.capacity();
    return qsizetype(bytes);
}

} // namespace db
