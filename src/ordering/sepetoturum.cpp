#include "sepetoturum.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"

// The basket page may count through its own reload instead.
int SepetSatirSayisi(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm)
        return 0;
    const db::ResultSet rows = dm->dbSirket().query(
        QStringLiteral("SELECT COUNT(*) AS ADET FROM tb_sepet WHERE cari_kodu = :CARIKOD"),
        {{QStringLiteral("CARIKOD"), window.session().ProgramUser->CariKodu}});
    return rows.isEmpty() ? 0 : rows.value(0, QStringLiteral("ADET")).toInt();
}

// The second payment system of the build (its active row), remembered with its tab shown.
// Errors are ignored: the tab stays hidden.
void IkinciOdemeSayfasiniBul(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    if (!dm)
        return;
    TProperties &p = window.properties();
    try {
        const db::ResultSet rows = dm->dbSirket().query(
            QStringLiteral("SELECT * FROM tb_snlps_DigerOdemeSistemleri "
                           "WHERE ISAKTIF = 1 AND SISTEM_ADI = :SISTEMADI"),
            {{QStringLiteral("SISTEMADI"), p.FDigerOdemeSistemi}});
        if (rows.isEmpty())
            return;
        p.SanalPOsUrl2 = rows.value(0, QStringLiteral("URL")).toString();
        window.setGorunur(QStringLiteral("tabSanalPos2"), true);
    } catch (const std::exception &) {
    }
}
