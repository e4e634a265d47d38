/*
 * Copies an account's VW_CARI row into the session user and turns a permission row into
 * TCariYetki. The connection overload does the work; the Session overload only passes the
 * session's dbSirket and ProgramUser.
 */
#include "musteriyukle.h"

#include "datalistemodul.h"
#include "session.h"

#include "platform/db/connection.h"

void MusteriYukle(db::Connection &connection, TProgramUser &user, const QString &cariKodu,
                  int terminalNo)
{
    Q_UNUSED(terminalNo)
    const db::ResultSet rows = connection.query(QStringLiteral("select * from VW_CARI") +
                                                    QStringLiteral(" where cari_kod=:cari_kod"),
                                                {{QStringLiteral("cari_kod"), cariKodu}});
    const bool found = !rows.isEmpty();
    // Without a row, every text field becomes empty instead of keeping its earlier value.
    auto text = [&](const char *column) {
        return found ? rows.value(0, QLatin1String(column)).toString() : QString();
    };
    // Set even when no row was found.
    user.CariKodu = cariKodu;
    user.Cariisim = text("cari_isim");
    user.CariAdres = text("adres1");
    user.CariIl = text("il");
    user.CariIlce = text("ilce");
    user.CariTel = text("tel1");
    user.Durumu = text("cari_durumu");
    user.AyniCari = text("AYNICARI");
    user.KargoLimitAktif = found && rows.value(0, QStringLiteral("IS_KARGOLIMIT")).toBool();
    user.KosulKodu = text("KOSUL_KODU");
}

void MusteriYukle(Session &session, const QString &cariKodu, int terminalNo)
{
    // The session's DataListeModul and ProgramUser are dereferenced, so both must be set.
    MusteriYukle(session.DataListeModul->dbSirket(), *session.ProgramUser, cariKodu, terminalNo);
}

std::optional<TCariYetki> TCariYetki::oku(const db::ResultSet &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    auto bit = [&](const char *column) {
        const QVariant v = rows.value(0, QLatin1String(column));
        // A null column gives false, so a row replaces every default, including those that are
        // true; only an empty result gives nullopt and leaves the defaults to the caller.
        return !v.isNull() && v.toBool();
    };
    TCariYetki yetki;
    yetki.SIPARIS_GECME = bit("SIPARIS_GECME");
    yetki.ARAMA_YAPSIN = bit("ARAMA_YAPSIN");
    yetki.HAREKET_GORME = bit("HAREKET_GORME");
    yetki.YASLANDIRMA_GORME = bit("YASLANDIRMA_GORME");
    yetki.POS_KULLANIM = bit("POS_KULLANIM");
    yetki.BEKLEMEVRAK_GORME = bit("BEKLEMEVRAK_GORME");
    yetki.ENCOKSATAN_GORME = bit("ENCOKSATAN_GORME");
    yetki.REPXPERT_GORME = bit("REPXPERT_GORME");
    yetki.RESIM_GOSTER = bit("RESIM_GOSTER");
    yetki.MUADIL_GOSTER = bit("MUADIL_GOSTER");
    yetki.MIKTAR_GOSTERME = bit("MIKTAR_GOSTERME");
    return yetki;
}
