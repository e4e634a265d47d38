/*
 * Records a return request for the logged-in account and opens the return site in the user's
 * browser with the number the server returns. The page itself shows only an icon and a wait
 * message. It is built on its first showing, which also makes the first request; later showings
 * reach IadeTalebi through the window's pageShown signal.
 */
#include "iadesayfasi.h"

#include "odemeistegi.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "core/shellwidgets.h"
#include "platform/web/webbrowser.h"

#include <QLabel>
#include <QVBoxLayout>

void IadeTalebi(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm || !window.session().SessionOpen)
        return;
    const TProgramUser &user = *window.session().ProgramUser;
    IadeIstegi istek;
    istek.cariKod = user.CariKodu;
    istek.role = user.IadeYetki;
    istek.plasiyermi = user.isRepresentative();
    // A representative is identified by the representative code and sends no name; any other user
    // sends the terminal number as text together with the account name.
    if (istek.plasiyermi) {
        istek.kullId = user.PlasiyerKodu;
    } else {
        istek.kullId = QString::number(user.TerninalNo);
        istek.kullIsim = user.Cariisim;
    }
    const int iadeNo = IadeIstekKaydet(dm->dbSirket(), istek);
    // 0 means the server recorded nothing, so no page is opened; for example, number 42 opens
    // IadeUrl + "?iadegirisid=42".
    if (iadeNo != 0)
        openUrlExternally(iadeSayfasiAdresi(window.properties().IadeUrl, iadeNo));
}

namespace {

// The page's content: the return goes on in the browser.
void iadeSayfasiniKur(TfrmListeMain &window)
{
    QWidget *tab = window.page(QStringLiteral("TabIade"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pnlIade"));
    auto *icon = new QLabel(content);
    icon->setPixmap(shellIcon(QStringLiteral("iade")).pixmap(96, 96));
    icon->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(
        QString::fromUtf8("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."),
        content);
    text->setObjectName(QStringLiteral("lblIadeBilgi"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    QFont large = text->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    large.setBold(true);
    text->setFont(large);
    text->setStyleSheet(QStringLiteral("color: #1F3B57;"));
    auto *layout = new QVBoxLayout(content);
    // Stretches of 2 above and 3 below place the icon and the text a little above the middle of
    // the page.
    layout->addStretch(2);
    layout->addWidget(icon);
    layout->addSpacing(12);
    layout->addWidget(text);
    layout->addStretch(3);
    TfrmListeMain::setPageContent(tab, content);
    QObject::connect(&window, &TfrmListeMain::pageShown, content, [&window, tab](QWidget *shown) {
        if (shown == tab)
            IadeTalebi(window);
    });
}

} // namespace

void IadeSayfasiBagla(TfrmListeMain &window)
{
    sayfaIlkGorunuste(window, QStringLiteral("TabIade"), [&window] {
        iadeSayfasiniKur(window);
        IadeTalebi(window);
    });
}
