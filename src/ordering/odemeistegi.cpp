/*
 * Records payment and return requests through stored procedures and builds the addresses of the
 * payment and return sites. Each Kaydet function sends the request fields as input parameters plus
 * one integer output parameter. cikis then reads that output back from the same list after
 * callProcedure, so callProcedure has to write output values into the list it is given.
 */
#include "odemeistegi.h"

#include "sepetyaz.h"

#include "platform/db/connection.h"
#include "platform/web/webbrowser.h"

namespace {

QString kodla(const QString &value)
{
    // Percent-encodes the UTF-8 form of the value so reserved characters cannot break the query;
    // for example, "A B&C" becomes "A%20B%26C".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

int cikis(const db::ProcParams &params, const QString &name)
{
    // Names are matched case-insensitively. A null output and a name missing from the list both
    // give 0, which callers read as "nothing recorded".
    for (const db::ProcParam &p : params) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value.isNull() ? 0 : p.value.toInt();
    }
    return 0;
}

} // namespace

int OdemeIstekKaydet(db::Connection &connection, const OdemeIstegi &istek)
{
    db::ProcParams params = {
        db::ProcParam::in(QStringLiteral("@CARIKOD"), metin(istek.cariKod)),
        db::ProcParam::in(QStringLiteral("@PLASIYERMI"), metin(istek.plasiyermi)),
        db::ProcParam::in(QStringLiteral("@PLASIYERKODU"), metin(istek.plasiyerKodu)),
        db::ProcParam::in(QStringLiteral("@TERMINALNO"), istek.terminalNo),
        db::ProcParam::in(QStringLiteral("@TUMU"), istek.tumu),
        db::ProcParam::in(QStringLiteral("@SIPARISNOT"), metin(istek.siparisNot)),
        db::ProcParam::in(QStringLiteral("@SEVKTIPI"), metin(istek.sevkTipi)),
        db::ProcParam::in(QStringLiteral("@SEVKFIRMA"), metin(istek.sevkFirma)),
        db::ProcParam::in(QStringLiteral("@GONDERENID"), metin(istek.gonderenId)),
        db::ProcParam::in(QStringLiteral("@NAKLIYE"), istek.nakliye),
        db::ProcParam::in(QStringLiteral("@SUBEKODU"), metin(istek.subeKodu)),
        db::ProcParam::in(QStringLiteral("@DEPOKODU"), metin(istek.depoKodu)),
        db::ProcParam::in(QStringLiteral("@TUTAR"), istek.tutar),
        db::ProcParam::out(QStringLiteral("@ODEMENO"), QMetaType(QMetaType::Int)),
    };
    connection.callProcedure(QStringLiteral("ap_OdemeIstekKaydet"), params);
    return cikis(params, QStringLiteral("@ODEMENO"));
}

int IadeIstekKaydet(db::Connection &connection, const IadeIstegi &istek)
{
    db::ProcParams params = {
        db::ProcParam::in(QStringLiteral("@CARIKOD"), metin(istek.cariKod)),
        db::ProcParam::in(QStringLiteral("@ROLE"), metin(istek.role)),
        db::ProcParam::in(QStringLiteral("@KULLID"), metin(istek.kullId)),
        db::ProcParam::in(QStringLiteral("@KULLISIM"), metin(istek.kullIsim)),
        db::ProcParam::in(QStringLiteral("@PLASIYERMI"), istek.plasiyermi),
        db::ProcParam::out(QStringLiteral("@IADENO"), QMetaType(QMetaType::Int)),
    };
    connection.callProcedure(QStringLiteral("ap_IadeIstekKaydet"), params);
    return cikis(params, QStringLiteral("@IADENO"));
}

QUrl odemeSayfasiAdresi(const QString &sanalPosUrl, int odemeNo)
{
    // The setting is joined as it is, with no slash added, so it must already end where "Home/"
    // can follow; for example, number 17 gives ...Home/IndexNewLite?SiparisOnNo=17.
    return webAddress(sanalPosUrl + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") +
                      QString::number(odemeNo));
}

QUrl ikinciOdemeSayfasiAdresi(const QString &url, const QString &kullId, const QString &cariKod)
{
    // Only the user id and the account code are encoded; the URL setting and the fixed query are
    // used as written.
    return webAddress(url + QStringLiteral("sanalpos3?Tutar=0&SabitTutar=false&KullId=") +
                      kodla(kullId) + QStringLiteral("&CariKod=") + kodla(cariKod) +
                      QStringLiteral("&SiparisNo=0"));
}

QUrl iadeSayfasiAdresi(const QString &iadeUrl, int iadeNo)
{
    return webAddress(iadeUrl + QStringLiteral("?iadegirisid=") + QString::number(iadeNo));
}
