/*
 * Lets the user type a request or suggestion and stores it in TB_ISTEKSIKAYET under the user's
 * customer code and session code. Gönder checks the text, inserts it on the shared connection and
 * closes the dialog with accept. İptal and Escape close it with reject. An event filter on the
 * text box swallows Enter.
 */
#include "isteksikayet.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmIstekSikayet::TfrmIstekSikayet(db::Connection &connection, const Session &session,
                                   QWidget *parent)
    : QDialog(parent)
    , m_db(connection)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    resize(480, 300);
    auto *heading = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize "
                                              "ulaştırabilirsiniz..."),
                               this);
    heading->setObjectName(QStringLiteral("lblBaslik"));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    m_memMesaj = new QPlainTextEdit(this);
    m_memMesaj->setObjectName(QStringLiteral("memMesaj"));
    m_memMesaj->installEventFilter(this);
    auto *gonder = new QPushButton(QStringLiteral("Gönder"), this);
    gonder->setObjectName(QStringLiteral("btnGonder"));
    // With autoDefault off neither button becomes the default, so Enter can never send or cancel
    // the message.
    gonder->setAutoDefault(false);
    auto *iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    iptal->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(gonder);
    buttons->addWidget(iptal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_memMesaj, 1);
    layout->addLayout(buttons);
    connect(gonder, &QPushButton::clicked, this, &TfrmIstekSikayet::btnGonderClick);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject); // Escape too
}

bool TfrmIstekSikayet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memMesaj && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Swallowing Return and Enter keeps newlines out of the message and stops the key from
        // reaching the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmIstekSikayet::btnGonderClick()
{
    const QString text = m_memMesaj->toPlainText();
    // Only a completely empty text is refused; a text of spaces or blank lines is sent.
    if (text.isEmpty()) {
        ShowUyari(QStringLiteral("Mesaj Boş geçilemez"), 1);
        return;
    }
    // ProgramUser is dereferenced without a check, so the dialog needs a session with a logged-in
    // user.
    const TProgramUser &user = *m_session.ProgramUser;
    m_db.execute(QStringLiteral("INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) "
                                "VALUES(:CARIKOD,:KAYITID,:MESSAGE)"),
                 {{QStringLiteral("CARIKOD"), user.CariKodu},
                  {QStringLiteral("KAYITID"), user.sessionCode()},
                  {QStringLiteral("MESSAGE"), text}});
    // The dialog is accepted only after execute has returned, so the caller sees Accepted only for
    // a message that was sent.
    accept();
}
