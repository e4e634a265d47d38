/*
 * Submits the ticked basket lines as an order. HemenSiparis reloads the account, then runs the
 * permission, minimum, shipping, branch, lock and empty-basket checks in turn. It then asks the
 * server through ap_OdemeyeYonlendir whether payment comes first; otherwise it opens the shipping
 * dialog and stores the order with ap_SiparisKaydetDepo. The checked delivery-point radio button
 * supplies the branch and warehouse codes sent to both procedures. SiparisGonderBagla routes the
 * basket page's signal and button through one QAction and disables both while a submission runs.
 */
#include "siparisgonder.h"

#include "sanalpos.h"
#include "sepetsayfasi.h"
#include "sepetyaz.h"
#include "siparisbilgi.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "finance/finansoturum.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Amounts within half a cent of zero count as zero, so a total of 0.004 is treated as empty while
// 0.01 is not.
bool sifirMi(double tutar)
{
    return qAbs(tutar) < 0.005;
}

} // namespace

SecilenSevkiyatYeri secilenSevkiyatYeri(TfrmListeMain &window)
{
    // With no checked button every field keeps its default: empty caption and code, warehouse 0.
    SecilenSevkiyatYeri yer;
    const QList<QRadioButton *> items =
        sepetSayfasi(window).sevkiyatYeri()->findChildren<QRadioButton *>();
    // The loop does not stop at the first checked button, so the last checked one found is the one
    // returned.
    for (QRadioButton *item : items) {
        if (!item->isChecked())
            continue;
        yer.subeAdi = item->text();
        // Only the first character of the "deger" property becomes the branch code; a value "AB"
        // gives "A".
        yer.subeKodu = item->property("deger").toString().left(1);
        yer.depoKodu = item->property("depoKodu").toInt();
    }
    return yer;
}

void HemenSiparis(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    Session &session = window.session();
    // Without a data module or an open session nothing happens and no message is shown.
    if (!dm || !session.SessionOpen)
        return;
    db::Connection &db = dm->dbSirket();
    TSepetSayfasi &sepet = sepetSayfasi(window);
    TProgramUser &user = *session.ProgramUser;
    const TProperties &p = *session.Properties;

    // 1. The account's state and limits as they are now; the basket reopens with it.
    if (window.currentPageName() != QLatin1String("tabSepet"))
        window.showPage(QStringLiteral("tabSepet"));
    window.MusteriYukle(user.CariKodu, user.TerninalNo);

    // 2.
    if (!user.SiparisGecebilme) {
        ShowUyari(s("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız "
                    "bulunmamaktadır.."),
                  1);
        return;
    }
    // The grand total is read after the reload, and every later check and both procedure calls use
    // this one value.
    const double toplam = sepet.toplamlar().genelToplam();
    // 3. Representatives are never held by the minimum.
    if (!user.isRepresentative() && p.SiparisLimitAktif && toplam < p.SiparisLimitTutar) {
        ShowUyari(p.SiparisLimitMesaj, 1);
        return;
    }
    // 4.
    bool nakliye = false;
    // The switch comes from the user record while the threshold and question come from the
    // properties; "no" cancels, "yes" sets nakliye, which both procedures receive.
    if (user.KargoLimitAktif && toplam < p.KargoLimitTutar) {
        nakliye = true;
        if (!ShowSorgu(p.KargoLimitMesaj))
            return;
    }
    // 5.
    const SecilenSevkiyatYeri yer = secilenSevkiyatYeri(window);
    // The confirmation is asked only when several delivery points exist, and it names the checked
    // point's caption.
    if (p.IsCokluSube && !ShowSorgu(s("Sipariş ") + yer.subeAdi + s(" geçilecek eminmisiniz?")))
        return;
    // 6. Ticks are written as they are clicked: nothing is pending.
    // 7.
    VadeKontrol(window);
    // 8.
    if (p.FaturaKilit && user.Durumu == QLatin1String("B")) {
        ShowUyari(p.FaturaMesaj, 1);
        return;
    }
    // Status "B" blocks only when FaturaKilit is set and status "C" only when TumKilit is set; any
    // other status passes both.
    if (p.TumKilit && user.Durumu == QLatin1String("C")) {
        ShowUyari(p.TumMesaj, 1);
        return;
    }
    // 9.
    if (sifirMi(toplam)) {
        ShowUyari(s("Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."), 1);
        return;
    }
    const QString siparisNot = sepet.notlar()->toPlainText();
    // 10.
    const db::ResultSet odeme =
        db.query(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE"),
                 {{QStringLiteral("CARIKOD"), metin(user.CariKodu)},
                  {QStringLiteral("TUTAR"), toplam},
                  {QStringLiteral("NAKLIYE"), nakliye ? 1.0 : 0.0}});
    // An empty result or a false first column means no payment redirect. A true flag builds a
    // payment request whose amount is the second column returned by the server, not the local
    // total, and the function ends without storing an order.
    if (!odeme.isEmpty() && odeme.value(0, 0).toBool()) {
        OdemeIstegi istek;
        istek.cariKod = user.CariKodu;
        istek.plasiyermi = user.Plasiyermi;
        istek.plasiyerKodu = user.PlasiyerKodu;
        istek.terminalNo = user.TerninalNo;
        istek.tumu = sepet.tumSepet();
        istek.siparisNot = siparisNot;
        istek.gonderenId = user.sessionCode();
        istek.nakliye = nakliye ? 1.0 : 0.0;
        istek.subeKodu = yer.subeKodu;
        istek.depoKodu = QString::number(yer.depoKodu);
        istek.tutar = odeme.value(0, 1).toDouble();
        sanalPos(window).OdemeyeYonlendir(istek);
        return;
    }
    // 11.
    if (sepet.model()->rowCount() == 0)
        return;
    TfrmSiparisBilgi bilgi(db, session, &window);
    // The dialog's shipping type and carrier are read in the execute below, so it is kept in scope
    // until then.
    if (bilgi.exec() != QDialog::Accepted)
        return;
    // 12.
    try {
        // NAKLIYE is passed here as a bool but as 1.0 or 0.0 to ap_OdemeyeYonlendir; TUMU is
        // sepet.tumSepet() read again at this point.
        db.execute(QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,"
                                  ":TERMINALNO,:TUMU,:SIPARISNOT,\n"
                                  ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU"),
                   {{QStringLiteral("CARIKOD"), metin(user.CariKodu)},
                    {QStringLiteral("PLASIYERMI"), metin(user.Plasiyermi)},
                    {QStringLiteral("PLASIYERKODU"), metin(user.PlasiyerKodu)},
                    {QStringLiteral("TERMINALNO"), user.TerninalNo},
                    {QStringLiteral("TUMU"), sepet.tumSepet()},
                    {QStringLiteral("SIPARISNOT"), metin(siparisNot)},
                    {QStringLiteral("SEVKTIPI"), metin(bilgi.sevkTipi())},
                    {QStringLiteral("SEVKFIRMA"), metin(bilgi.sevkFirma())},
                    {QStringLiteral("GONDERENID"), metin(user.sessionCode())},
                    {QStringLiteral("NAKLIYE"), nakliye},
                    {QStringLiteral("SUBEKODU"), metin(yer.subeKodu)},
                    {QStringLiteral("DEPOKODU"), yer.depoKodu}});
    } catch (const std::exception &) {
        // Only std::exception is caught here; on failure the note is left in place so the user can
        // send again.
        ShowUyari(s("Sipariş Kaydedilemedi"), 1);
        // Nothing was written; the basket shows what the database holds now.
        sepet.Ac();
        return;
    }
    ShowUyari(s("Sipariş Başarıyla Kaydedildi"), 0);
    // The note is cleared only after a successful save.
    sepet.notlar()->clear();
    sepet.Ac();
}

void SiparisGonderBagla(TfrmListeMain &window)
{
    // Runs once the basket page exists; the action is parented to the page and so lives as long as
    // it does.
    sepetKurulunca(window, [&window](TSepetSayfasi &sepet) {
        auto *action = new QAction(s("Sipariş Gönder"), &sepet);
        action->setObjectName(QStringLiteral("actHemenSiparis"));
        QPushButton *button = sepet.siparisGonderButonu();
        // The page's signal and the button both end in this action, so the disabling below covers
        // both paths.
        QObject::connect(&sepet, &TSepetSayfasi::siparisGonder, action, &QAction::trigger);
        QObject::connect(action, &QAction::triggered, &window, [&window, action, button] {
            // One submission at a time: the windows it opens must not start another.
            action->setEnabled(false);
            button->setEnabled(false);
            // The guard re-enables both when HemenSiparis returns, whether through an early return
            // or an exception.
            const auto again = qScopeGuard([action, button] {
                action->setEnabled(true);
                button->setEnabled(true);
            });
            HemenSiparis(window);
        });
        // The button becomes usable only once this wiring is in place.
        button->setEnabled(true);
    });
}
