/*
 * Fills the tool-bar card grpTemsilci with the account representative's name, phone and e-mail
 * from TB_PLSKAYIT, and hides the card when no row matches. The first time the card is needed,
 * kart adds the labels and a drawn chat picture to its layout. ChatClick turns a release on that
 * picture into cxImage2Click, which builds a chat address from the shown phone number and the host
 * in the settings file.
 */
#include "temsilcikarti.h"

#include "mesajadresleri.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/web/webbrowser.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// A green speech bubble: the chat picture.
QPixmap sohbetResmi()
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 120, 60), 1.5));
    painter.setBrush(QColor(46, 184, 92));
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2, 2, 24, 21));
    // The tail is a triangle that starts inside the lower left of the ellipse; simplified() merges
    // it with the ellipse into one outline, so the pen draws no line where they overlap.
    bubble.moveTo(6, 19);
    bubble.lineTo(3, 27);
    bubble.lineTo(12, 22);
    painter.drawPath(bubble.simplified());
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Three white dots run across the middle of the 28-pixel bubble, 5 pixels apart.
    for (int x : {9, 14, 19})
        painter.drawPoint(QPointF(x, 12.5));
    return pixmap;
}

class ChatClick : public QObject
{
public:
    explicit ChatClick(TfrmListeMain &window, QObject *parent)
        : QObject(parent)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Reacts to the release rather than the press, and returns true so the label itself does
        // not see the event.
        if (event->type() == QEvent::MouseButtonRelease) {
            cxImage2Click(m_window);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmListeMain &m_window;
};

QLabel *etiket(QWidget *parent, const char *name, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps names and addresses read from the database from being taken as rich-text
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: #15354F;"));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The card's labels and picture, made on first use.
QFrame *kart(TfrmListeMain &window)
{
    auto *card = window.findChild<QFrame *>(QStringLiteral("grpTemsilci"));
    // The name label doubles as the built-once marker: when it exists, the card is returned
    // untouched, so repeated loads add no second set of labels.
    if (!card || card->findChild<QLabel *>(QStringLiteral("lblTemsilciAdi")))
        return card;
    // The card's layout must be a box layout; the name row and then the two detail labels are
    // appended after whatever it already holds.
    auto *column = qobject_cast<QBoxLayout *>(card->layout());
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(etiket(card, "lblTemsilciAdi", true), 1);
    auto *chat = new QLabel(card);
    chat->setObjectName(QStringLiteral("cxImage2"));
    chat->setPixmap(sohbetResmi());
    chat->setCursor(Qt::PointingHandCursor);
    chat->setToolTip(QStringLiteral("Temsilcinize mesaj gönderin"));
    // The filter is parented to the label, so it is deleted together with it.
    chat->installEventFilter(new ChatClick(window, chat));
    top->addWidget(chat);
    column->addLayout(top);
    column->addWidget(etiket(card, "lblTemsilciTel", false));
    column->addWidget(etiket(card, "lblTemsilciEmail", false));
    return card;
}

} // namespace

void TemsilciKartiYukle(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    QFrame *card = kart(window);
    if (!dm || !card)
        return;
    const db::ResultSet rows =
        dm->dbSirket().query(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"),
                             {{QStringLiteral("KOD"),
                               window.session().ProgramUser->CariPlasiyerKodu}});
    // With no representative row the card is hidden, and the labels keep whatever text they had.
    if (rows.isEmpty()) {
        window.setGorunur(card->objectName(), false);
        return;
    }
    card->findChild<QLabel *>(QStringLiteral("lblTemsilciAdi"))
        ->setText(rows.value(0, QStringLiteral("ACIKLAMA")).toString());
    card->findChild<QLabel *>(QStringLiteral("lblTemsilciTel"))
        ->setText(rows.value(0, QStringLiteral("CEPTEL")).toString());
    card->findChild<QLabel *>(QStringLiteral("lblTemsilciEmail"))
        ->setText(rows.value(0, QStringLiteral("EMAIL")).toString());
    window.setGorunur(card->objectName(), true);
}

void cxImage2Click(TfrmListeMain &window)
{
    auto *phone = window.findChild<QLabel *>(QStringLiteral("lblTemsilciTel"));
    // No number is shown when the card was never filled or the phone field is empty, so there is
    // no address to build.
    if (!phone || phone->text().isEmpty())
        return;
    const QUrl address = sohbetAdresi(sohbetHost(window.properties().iniFile()), phone->text());
    if (address.isValid())
        openUrlExternally(address);
}
