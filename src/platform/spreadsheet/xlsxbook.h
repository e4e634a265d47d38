#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringEncoder>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

class QDateTime;

// One XLSX workbook with one sheet, written row after row (constant-memory mode: each row goes
// to disk when the next begins, so a sheet of any size needs little memory). The file is
// written under a temporary name beside the target and put in place only when complete, so a
// failed export never leaves half a file or destroys an older one.
class XlsxBook
{
public:
    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;
    static constexpr int maxTextLength = 32767;

    explicit XlsxBook(const QString &fileName, const QString &sheetName = QStringLiteral("Sayfa1"));
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    bool isOpen() const { return m_sheet != nullptr; }

    // A cell format with a number format in spreadsheet notation (cached); nullptr for none.
    lxw_format *numberFormat(const QString &format);
    lxw_format *headerFormat();
    lxw_format *detailHeaderFormat();

    void setColumnWidth(int column, int pixels);
    void freezeFirstRow();
    // The outline level of a row (detail rows under their master row); before writing it.
    void setRowLevel(int row, int level);

    void writeText(int row, int column, const QString &text, lxw_format *format = nullptr);
    void writeNumber(int row, int column, double value, lxw_format *format = nullptr);
    void writeDateTime(int row, int column, const QDateTime &value, lxw_format *format);
    void writeBoolean(int row, int column, bool value);

    // Texts longer than a cell holds, written cut to its limit.
    int cutTexts() const { return m_cutTexts; }

    // Completes the file; false with the reason, in the program's words, when it failed.
    bool close(QString *error);

private:
    QString m_fileName;
    QString m_partName;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QHash<QString, lxw_format *> m_formats;
    lxw_format *m_header = nullptr;
    lxw_format *m_detailHeader = nullptr;
    QStringEncoder m_encoder;
    QByteArray m_buffer;
    int m_cutTexts = 0;
    int m_firstError = 0;
};
