#pragma once

#include "platform/db/procparam.h"

#include <QString>

struct TProgramUser;

// One choice of an image combo of the search panel: the item index (-1 none), the item's value
// (a code) and its description as shown.
struct KodSecimi
{
    int index = -1;
    QString kod;
    QString metin;

    bool secili() const { return index >= 0; }
};

// The criteria of one search, as read from the search panel when the search starts.
struct AramaKriterleri
{
    QString hizliArama;    // edtHizliArama
    QString marka;         // cmbMarka
    KodSecimi ana;         // cmbAna (item 0 is the blank item)
    KodSecimi alt1;        // cmbAlt1
    KodSecimi alt2;        // cmbAlt2
    QString aracMarka;     // cmbAracMarka
    QString aracModel;     // cmbModel
    QString muadil;        // edtMuadil (hidden)
    QString tamamlayici;   // edtTamamlayici (hidden)
    KodSecimi durum;       // cmbDurum
    bool kampanya = false; // chkKmp
    bool yeni = false;     // chkYeni
    QString orjinalKodu;   // edtOrjinalKodu (hidden unless the build shows it)
    QString grupKodu;      // edtGrupKodu (hidden unless the build shows it)
    bool ldYedek = false;  // chkLDYedek (hidden unless the build shows it)
};

// How a distributor build maps its extra search boxes onto the category parameters.
enum class KategoriEslemesi {
    Yok,             // the boxes only count as criteria
    KodVeGrup,       // part number -> ANAGRUP, group code -> ALTGRUP1
    YedekVeGrupKodu, // spare box and a group code -> "E" in ALTGRUP1 and ALTGRUP2
};

// The mapping of a build, by its distributor identifier (no build of ours maps them yet).
KategoriEslemesi kategoriEslemesi(const QString &companyBr);

// The stock-status filter items of cmbDurum: index 0 is the blank item (a single space).
struct StokDurumSecenegi
{
    const char *kod;
    const char *metin;
};
extern const StokDurumSecenegi stokDurumSecenekleri[8];

// At least one criterion is set (the blank stock-status item counts).
bool kriterVar(const AramaKriterleri &k);

// The fourteen parameters of "EXEC ap_Liste :METIN,...,:ISPLASIYER", in the order of the call.
db::Params aramaParametreleri(const AramaKriterleri &k, const TProgramUser &user,
                              KategoriEslemesi esleme = KategoriEslemesi::Yok);

// The statement of a search with the given procedure ("ap_Liste" or "ap_ListeNew").
QString aramaKomutu(const QString &procedure);

// The criteria text of the search log ("[Hızlı Arama]->{FILTRE} [Kampanya]->{x} ").
QString kriterMetni(const AramaKriterleri &k);

// The message of a search that found nothing; empty when the criteria give it nothing to say.
QString bulunamadiMesaji(const AramaKriterleri &k);

// The search log row.
inline constexpr const char *aramaLogKomutu =
    "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) "
    "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)";
db::Params aramaLogParametreleri(const AramaKriterleri &k, const TProgramUser &user, int sonuc,
                                 int aktifDakika);
