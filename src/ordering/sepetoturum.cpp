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

// Filled by the order submission: the second payment page and its tab.
void IkinciOdemeSayfasiniBul(TfrmListeMain &) {}
