/*
 * Checks the three fields of a password change and stores the new password's digest where the
 * user's kind of login keeps it. musteriSifresi picks the table from KullaniciTipi, and
 * sifreKolonu maps a dealer terminal to its column. SifreDegistir reads the stored digest,
 * compares it with Md5Hex of the old password, and updates only after that check.
 */
#include "sifredegistir.h"

#include "terminalkimlik.h"

#include "core/common/globalnew.h"
#include "core/session.h"
#include "platform/db/connection.h"

#include <array>

namespace {
const QString bosSifre = QStringLiteral("Şifre Boş Bırakılamaz");
} // namespace

std::optional<SifreAlanHatasi> SifreAlanlariKontrol(const QString &eski, const QString &yeni,
                                                    const QString &tekrar)
{
    // Empty fields are checked first, in field order, before any comparison: old "a", new "b" and
    // repeat "" report the repeat field as empty.
    if (eski.isEmpty())
        return SifreAlanHatasi{bosSifre, SifreAlanHatasi::EskiSifre};
    if (yeni.isEmpty())
        return SifreAlanHatasi{bosSifre, SifreAlanHatasi::YeniSifre};
    if (tekrar.isEmpty())
        return SifreAlanHatasi{bosSifre, SifreAlanHatasi::SifreTekrari};
    if (tekrar != yeni)
        return SifreAlanHatasi{QStringLiteral("Şifreler Uyuşmuyor...."),
                               SifreAlanHatasi::SifreTekrari};
    // Comes after the match check, so old "a", new "a" and repeat "a" give the same-password text,
    // with the focus on the new field.
    if (eski == yeni)
        return SifreAlanHatasi{QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."),
                               SifreAlanHatasi::YeniSifre};
    return std::nullopt;
}

bool musteriSifresi(const TProgramUser &user)
{
    return user.KullaniciTipi == 0 || user.KullaniciTipi == 3 || user.KullaniciTipi == 4;
}

QString sifreKolonu(int terminalNo)
{
    // The column name comes from this fixed set only; it is the one part of the statement
    // that cannot be a parameter.
    static const std::array<QString, TerminalKimlik::enBuyukTerminal> columns = {
        QStringLiteral("sifre1"),  QStringLiteral("sifre2"),  QStringLiteral("sifre3"),
        QStringLiteral("sifre4"),  QStringLiteral("sifre5"),  QStringLiteral("sifre6"),
        QStringLiteral("sifre7"),  QStringLiteral("sifre8"),  QStringLiteral("sifre9"),
        QStringLiteral("sifre10"), QStringLiteral("sifre11"), QStringLiteral("sifre12"),
    };
    // Checked before indexing, so at() only sees 0..11: terminal 5 gives index 4 and "sifre5",
    // while 0 or 13 give an empty name.
    if (!TerminalKimlik::gecerliTerminal(terminalNo))
        return QString();
    return columns.at(size_t(terminalNo - 1));
}

SifreDegisimSonucu SifreDegistir(db::Connection &dbSirket, const TProgramUser &user,
                                 const QString &eski, const QString &yeni)
{
    if (!musteriSifresi(user)) {
        const db::Params key = {{QStringLiteral("kodu"), user.KullaniciKodu}};
        const db::ResultSet rows = dbSirket.query(
            QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"), key);
        // A code without a row reads as an empty stored value and goes through the same
        // comparison.
        const QString stored = rows.isEmpty() ? QString() : rows.value(0, 0).toString();
        // The update runs only after this comparison, so a wrong old password writes nothing.
        if (stored != Md5Hex(eski))
            return SifreDegisimSonucu::EskiSifreYanlis;
        dbSirket.execute(
            QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"),
            {{QStringLiteral("sifre"), Md5Hex(yeni)},
             {QStringLiteral("kodu"), user.KullaniciKodu}});
        return SifreDegisimSonucu::Degisti;
    }

    const QString column = sifreKolonu(user.TerninalNo);
    if (column.isEmpty())
        return SifreDegisimSonucu::TerminalGecersiz;
    // All twelve columns are read and the terminal's own column is picked by name below; the
    // account is keyed by CariKodu, not by the login code.
    const db::ResultSet rows = dbSirket.query(
        QStringLiteral("select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,"
                       "sifre10,sifre11,sifre12 from tb_carisabit where cari_kod=:cari_kod"),
        {{QStringLiteral("cari_kod"), user.CariKodu}});
    const QString stored = rows.isEmpty() ? QString() : rows.value(0, column).toString();
    if (stored != Md5Hex(eski))
        return SifreDegisimSonucu::EskiSifreYanlis;
    dbSirket.execute(
        QStringLiteral("update tb_carisabit set ") + column +
            QStringLiteral("=:sifre where cari_kod=:cari_kod"),
        {{QStringLiteral("sifre"), Md5Hex(yeni)}, {QStringLiteral("cari_kod"), user.CariKodu}});
    return SifreDegisimSonucu::Degisti;
}
