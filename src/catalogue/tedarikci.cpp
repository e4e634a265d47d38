/*
 * Shows the distinct non-empty MARKA values of VW_LISTE as a wrapping grid of fixed-size cards and
 * returns the clicked one through secilen. Key presses on the list pass through eventFilter, which
 * sends a single printable character to konumlan to jump to the first card beginning with it. A
 * click on a card stores its text and accepts; İptal rejects and leaves secilen empty.
 */
#include "tedarikci.h"

#include "platform/db/connection.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

TfrmTedarikci::TfrmTedarikci(db::Connection &db, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    resize(660, 420);
    auto *layout = new QVBoxLayout(this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("lstTedarikci"));
    m_liste->setViewMode(QListView::IconMode);
    m_liste->setFlow(QListView::LeftToRight);
    m_liste->setWrapping(true);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setMovement(QListView::Static);
    m_liste->setUniformItemSizes(true);
    // Each grid cell is 4 pixels wider and taller than the 120x40 cards set below and in the style
    // sheet, leaving a gap between cards.
    m_liste->setGridSize(QSize(124, 44));
    m_liste->setSpacing(2);
    m_liste->setStyleSheet(QStringLiteral(
        "QListWidget::item { border: 1px solid #9aaccc; border-radius: 3px;"
        " background: #eef3fb; width: 120px; height: 40px; }"
        "QListWidget::item:selected { background: #ffd980; color: black; }"));
    m_liste->installEventFilter(this);
    layout->addWidget(m_liste, 1);
    auto *iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    butonlar->addWidget(iptal);
    layout->addLayout(butonlar);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    // Only a click chooses; moving with the keys or typing changes the current card without
    // closing the window.
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_secilen = item->text();
        accept();
    });

    // ISNULL drops both null and empty names, GROUP BY leaves each name once, and the order is the
    // database's sort of the names.
    const db::ResultSet rows = db.query(
        QStringLiteral("SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'')<>'' "
                       "GROUP BY MARKA order by MARKA"));
    for (int i = 0; i < rows.rowCount(); ++i) {
        auto *item = new QListWidgetItem(rows.value(i, 0).toString(), m_liste);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(120, 40));
    }
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
}

// Both sides are upper-cased by Turkish rules, so typing "i" finds names starting with "İ" or "i",
// and "ı" finds those starting with "I". The scan always starts at the first card, so pressing the
// same key again stays on the same card.
bool TfrmTedarikci::konumlan(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QLocale turkish(QLocale::Turkish);
    const QString aranan = turkish.toUpper(text);
    for (int i = 0; i < m_liste->count(); ++i) {
        if (turkish.toUpper(m_liste->item(i)->text()).startsWith(aranan)) {
            m_liste->setCurrentRow(i);
            m_liste->scrollToItem(m_liste->item(i));
            return true;
        }
    }
    return false;
}

bool TfrmTedarikci::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_liste && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Space, Enter, arrows and Ctrl or Alt shortcuts pass on to the list. A character that
        // matches no card is consumed all the same, so the list's own keyboard search never runs.
        if (text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            konumlan(text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
