#include "kargonerede.h"

#include "platform/web/webbrowser.h"

#include <QShowEvent>
#include <QVBoxLayout>

TfrmKargoNerede::TfrmKargoNerede(const WebAdresAyarlari &ayarlar, QWidget *parent)
    : QDialog(parent)
    , m_ayarlar(ayarlar)
{
    setObjectName(QStringLiteral("frmKargoNerede"));
    setWindowTitle(QStringLiteral("Kargom Nerede"));
    resize(792, 573);
    m_browser = createWebBrowser(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void TfrmKargoNerede::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_browser->navigate(kargoTakipAdresi(m_ayarlar, fKargoNo));
}

void KargoNeredeGoster(const WebAdresAyarlari &ayarlar, const QString &faturaNo,
                       QWidget *parent)
{
    TfrmKargoNerede window(ayarlar, parent);
    window.fKargoNo = kargoNumarasi(faturaNo);
    window.exec();
}
