/*
 * Builds the keyboard-shortcut window from two fixed key tables, each turned into tab-aligned text
 * in a read-only memo. The flag given to the constructor is applied in showEvent. Unless the
 * session is a representative's, the second memo is hidden and the width is fixed to the narrower
 * customer size.
 */
#include "tusbilgi.h"

#include "tamamsatiri.h"

#include "platform/ui/windowhelpers.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// One row of help: the key label and its function, both UTF-8 text.
struct KeyText
{
    const char *key;
    const char *function;
};

const KeyText commonKeys[] = {
    {"Enter", "Bul"},
    {"F3", "Temizle"},
    {"F12", "İskonto Ekranı"},
    {"Ctrl + F", "Hızlı Arama"},
    {"Ctrl + S", "Sepet"},
    {"Ctrl + R", "Resim"},
    {"Ctrl + H", "Hesap Makinası"},
    {"Ctrl + D", "Muadil Stoklar"},
    {"F11", "Banner Ekranı"},
};

const KeyText representativeKeys[] = {
    {"Ctrl + M", "Plasiyer Açık Sepet Rehberi"},
    {"Ctrl + N", "Tüm Plasiyer Açık Sepet\n\t\tRehberi"},
    {"Ctrl + B", "Müşteri Açık Sepet Rehberi"},
    {"Ctrl + 1", "Müşteri Değiştirme Rehberi"},
    {"Ctrl + X", "Müşteri Bilgileri"},
};

// The tab stop in characters; used both for padding in column() and for the memo's tab distance.
const int tabColumns = 8;

// An empty line, then three spaces, the key and tabs up to the function's column.
template<std::size_t N>
QString column(const KeyText (&entries)[N])
{
    QString text;
    for (const KeyText &entry : entries) {
        const QString lead = QStringLiteral("   ") + QString::fromUtf8(entry.key);
        text += QLatin1Char('\n') + lead + QLatin1Char('\t');
        // "   F3" is 5 characters, so two tabs reach column 16; "   Enter" is 8, so one tab also
        // reaches 16.
        if (lead.size() < tabColumns)
            text += QLatin1Char('\t');
        // Each row ends with a newline and the next starts with one, leaving an empty line between
        // rows.
        text += QString::fromUtf8(entry.function) + QLatin1Char('\n');
    }
    return text;
}

QPlainTextEdit *memo(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One tab stop is eight space widths of the memo's own font.
    edit->setTabStopDistance(QFontMetricsF(edit->font()).horizontalAdvance(QLatin1Char(' '))
                             * tabColumns);
    return edit;
}

} // namespace

QString TfrmTusBilgi::ilkSutun()
{
    return column(commonKeys);
}

QString TfrmTusBilgi::ikinciSutun()
{
    return column(representativeKeys);
}

TfrmTusBilgi::TfrmTusBilgi(bool plasiyer, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_plasiyer(plasiyer)
{
    setObjectName(QStringLiteral("frmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));

    auto *group = new QGroupBox(QStringLiteral("Kısa Yollar"), this);
    group->setObjectName(QStringLiteral("grpKisaYollar"));
    m_memo1 = memo(QStringLiteral("Memo1"), ilkSutun(), group);
    m_memo2 = memo(QStringLiteral("Memo2"), ikinciSutun(), group);
    auto *columns = new QHBoxLayout(group);
    columns->addWidget(m_memo1);
    columns->addWidget(m_memo2);

    QHBoxLayout *buttons = tamamSatiri(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    // Initial size only; showEvent fixes the final width.
    resize(musteriGenisligi, 400);
}

void TfrmTusBilgi::showEvent(QShowEvent *event)
{
    // Applied at each show, so the width and the second column follow the flag.
    m_memo2->setVisible(m_plasiyer);
    setFixedWidth(m_plasiyer ? plasiyerGenisligi : musteriGenisligi);
    centreOnDesktop(this);
    QDialog::showEvent(event);
}
