/*
 * Shows the prices, seven discount rates and a stock note of one product-grid row in a side panel.
 * The constructor lays out caption and value label pairs. Price labels go into m_degerler and are
 * found again by the object names in fiyatAlanlari, and the rate labels sit in two lists indexed 0
 * to 6. satirGoster fills them from the model row, and the note comes from the m_notOkuyucu
 * callback when one is set.
 */
#include "iskontopaneli.h"
#include "aramakolonlari.h"
#include "urungrid.h"

#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmodel.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// One price display: the label's object name, its caption text and the model field it shows.
struct Alan
{
    const char *name;
    const char *caption;
    const char *field;
};

const Alan fiyatAlanlari[] = {
    {"lblListeFiyati", "Liste Fiyatı", "LISTE_FIAT"},
    {"lblNetMaliyet", "Net Maliyet", "netmaliyet"},
    {"lblKdvliNetMaliyet", "Kdvli Net Maliyet", "KDVNETMALIYET"},
    {"lblSizinFiat", "Sizin Fiyatınız", "sizin_fiat"},
};

// Indexed like m_iskDegerleri, so position i feeds the label lblIsk(i+1).
const char *const oranAlanlari[] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};

const DisplayFormat &paraBicimi()
{
    static const DisplayFormat format(QStringLiteral(",0.00;-,0.00"));
    return format;
}

// An invalid or null value gives an empty text, so a missing field clears the label instead of
// showing a zero.
QString metin(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return paraBicimi().format(value.toDouble());
}

} // namespace

TIskontoPaneli::TIskontoPaneli(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlIskonto"));
    setFrameShape(QFrame::StyledPanel);
    setMinimumWidth(220);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    auto *title = new QLabel(QStringLiteral("Ürün Bilgileri (F12)"), this);
    title->setObjectName(QStringLiteral("lblUrunBilgileri"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(4);
    // The list price comes first, across all three columns in rows 0 and 1; the other prices go
    // below the rates.
    form->addWidget(new QLabel(QString::fromUtf8(fiyatAlanlari[0].caption), this), 0, 0, 1, 3);
    form->addWidget(valueLabel(QString::fromLatin1(fiyatAlanlari[0].name)), 1, 0, 1, 3);
    // Three general rates, three line rates and a seventh: a caption row above a value row.
    for (int i = 0; i < 7; ++i) {
        auto *caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("lblIskBaslik%1").arg(i + 1));
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("lblIsk%1").arg(i + 1));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        m_iskBasliklari << caption;
        m_iskDegerleri << value;
        // For i=4 the group is 1 and the column is 1, so the caption goes in row 4 and the value
        // in row 5; for i=6 it is group 2, column 0, rows 6 and 7.
        const int group = i / 3;
        form->addWidget(caption, 2 + group * 2, i % 3);
        form->addWidget(value, 3 + group * 2, i % 3);
    }
    // Row 8 is the first free row after the last rate pair in rows 6 and 7.
    int row = 8;
    for (int i = 1; i < int(std::size(fiyatAlanlari)); ++i) {
        form->addWidget(new QLabel(QString::fromUtf8(fiyatAlanlari[i].caption), this), row, 0,
                        1, 3);
        form->addWidget(valueLabel(QString::fromLatin1(fiyatAlanlari[i].name)), row + 1, 0, 1,
                        3);
        row += 2;
    }
    layout->addLayout(form);

    m_not = new QPlainTextEdit(this);
    m_not->setObjectName(QStringLiteral("memStokBilgi"));
    m_not->setReadOnly(true);
    m_not->setContextMenuPolicy(Qt::NoContextMenu);
    // The filter sits on the note itself, so its keys reach eventFilter before the editor handles
    // them.
    m_not->installEventFilter(this);
    layout->addWidget(m_not, 1);

    // Captions start from the default grid settings; setIskontoBasliklari can replace them later.
    setIskontoBasliklari(UrunGridAyarlari().iskontoBasliklari);
}

QLabel *TIskontoPaneli::valueLabel(const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    m_degerler << label;
    return label;
}

void TIskontoPaneli::setIskontoBasliklari(const QStringList &captions)
{
    // A short list leaves the remaining captions empty, since QStringList::value returns an empty
    // string past the end.
    for (int i = 0; i < m_iskBasliklari.size(); ++i)
        m_iskBasliklari[i]->setText(captions.value(i));
}

void TIskontoPaneli::duzenUygula(const KolonDuzeni &duzen)
{
    // A row whose three fields are all hidden disappears with its captions.
    for (int i = 0; i < 7; ++i) {
        // Each rate's caption and value are shown or hidden together by that rate's own column,
        // kl_isk1 to kl_isk7.
        const bool shown = duzen.gosterilir(QStringLiteral("kl_isk%1").arg(i + 1));
        m_iskBasliklari[i]->setVisible(shown);
        m_iskDegerleri[i]->setVisible(shown);
    }
}

void TIskontoPaneli::temizle()
{
    for (QLabel *label : std::as_const(m_degerler))
        label->clear();
    for (QLabel *label : std::as_const(m_iskDegerleri))
        label->clear();
    m_not->clear();
}

void TIskontoPaneli::satirGoster(const GridModel &model, int row)
{
    // A row out of range, such as -1 when there is no current row, empties the whole panel.
    if (row < 0 || row >= model.rowCount()) {
        temizle();
        return;
    }
    for (const Alan &alan : fiyatAlanlari) {
        // Labels are looked up by object name on each call; a name with no matching child is
        // skipped.
        if (auto *label = findChild<QLabel *>(QString::fromLatin1(alan.name)))
            label->setText(metin(model.value(row, QString::fromLatin1(alan.field))));
    }
    for (int i = 0; i < 7; ++i) {
        m_iskDegerleri[i]->setText(metin(model.value(row, QString::fromLatin1(oranAlanlari[i]))));
    }
    const QString code = model.value(row, QStringLiteral("stok_kodu")).toString();
    // The note stays empty when no reader is set or the row has no stock code, so the reader is
    // never called with an empty code.
    m_not->setPlainText(m_notOkuyucu && !code.isEmpty() ? m_notOkuyucu(code) : QString());
}

QString TIskontoPaneli::deger(const QString &name) const
{
    const auto *label = findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

QString TIskontoPaneli::baslik(int iskonto) const
{
    return iskonto >= 1 && iskonto <= 7 ? m_iskBasliklari[iskonto - 1]->text() : QString();
}

QString TIskontoPaneli::notMetni() const
{
    return m_not->toPlainText();
}

// Copy protection of the note: its own copy and cut keys do nothing; the clipboard keeps
// whatever was copied elsewhere.
bool TIskontoPaneli::eventFilter(QObject *watched, QEvent *event)
{
    // Both the shortcut stage and the key press are consumed, so the copy keys neither trigger a
    // shortcut nor reach the editor's own copy handling.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool insertCopy = key->key() == Qt::Key_Insert
                                && key->modifiers() == Qt::ControlModifier;
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || insertCopy) {
            event->accept();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
