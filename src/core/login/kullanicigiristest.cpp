/*
 * Decides whether a typed user code may log in and fills the session user from the server's
 * answer. KullaniciGirisTest checks the installation's login mode and terminal, opens dbSirket,
 * calls ap_LoginKontrol with the password digest and reads row 0 through LoginRow. fillCustomer or
 * fillRepresentative then copies the columns into TProgramUser, and both end in fillShared. The
 * GirisSonucu helpers turn the returned code into the login window's text and its retry decision.
 */
#include "kullanicigiristest.h"

#include "terminalkimlik.h"

#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/session.h"
#include "platform/db/connection.h"

namespace GirisSonucu {

QString mesaj(int sonuc)
{
    // Tamam (0) and Bilinmeyen (-1) have no case here and fall to default, so they give an empty
    // text.
    switch (sonuc) {
    case BaglantiYok:
        return QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...");
    case TanimProblemi:
        return QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın");
    case AnaMakinaYok:
        return QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol "
                              "edin,yada Satıcı firma ile görüşünüz..");
    case GirisYasak:
        return QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız...");
    case SifreYanlis:
        return QStringLiteral("Şifreniz yanlış tekrar deneyiniz...");
    case TerminalYok:
        return QStringLiteral("Terminal Ayarları bulunamadı...");
    default:
        return QString();
    }
}

bool tekrarDenenir(int sonuc)
{
    // Only a failed connection (1) and a wrong password (7) allow another try; every other code, 0
    // included, gives false.
    return sonuc == BaglantiYok || sonuc == SifreYanlis;
}

} // namespace GirisSonucu

namespace {

// A column of the login row; null when the server left it out.
class LoginRow
{
public:
    // Holds a reference, not a copy: a LoginRow must not outlive the ResultSet it was built on.
    explicit LoginRow(const db::ResultSet &rows)
        : m_rows(rows)
    {
    }
    QVariant value(const QString &column) const
    {
        // columnIndex is negative for a column the procedure did not return, which reads as a null
        // QVariant: text() then gives an empty string and flag() gives false.
        const int index = m_rows.columnIndex(column);
        return index < 0 ? QVariant() : m_rows.value(0, index);
    }
    QString text(const QString &column) const { return value(column).toString(); }
    bool flag(const QString &column) const { return value(column).toBool(); }

private:
    const db::ResultSet &m_rows;
};

// The spare values and the returns right, the same in both modes.
void fillShared(TProgramUser &user, const LoginRow &row)
{
    user.bYedek = row.flag(QStringLiteral("BYEDEK"));
    user.FYedek = row.value(QStringLiteral("FYEDEK")).toDouble();
    user.SYedek = row.text(QStringLiteral("SYEDEK"));
    user.IadeYetki = row.text(QStringLiteral("IADEYETKI"));
}

void fillCustomer(TProgramUser &user, const LoginRow &row)
{
    // The representative fields get fixed values here instead of row columns, so a reused user
    // object keeps no PlasiyerKodu or CepIsk from an earlier representative login.
    user.KullaniciTipi = 0;
    user.Durumu = row.text(QStringLiteral("CARIDURUM"));
    user.Plasiyermi = QStringLiteral("H");
    user.PlasiyerKodu.clear();
    user.CepIsk = false;
    user.CariPlasiyerKodu = row.text(QStringLiteral("PLSKODU"));
    user.KargoLimitAktif = row.flag(QStringLiteral("IS_KARGOLIMIT"));
    fillShared(user, row);
}

void fillRepresentative(TProgramUser &user, const LoginRow &row, const QString &kullaniciKodu)
{
    user.TicarisetUser = row.text(QStringLiteral("NETSISADI"));
    user.TicarisetPassword = KodCoz(row.text(QStringLiteral("NETSISFIFRE")));
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = kullaniciKodu;
    // Terminal 1, whatever the installation's TerminalNo; this runs after the procedure call,
    // which was sent the configured number.
    user.TerninalNo = 1;
    user.KullaniciTipi = row.value(QStringLiteral("KULLANICITIPI")).toInt();
    // The restriction of this login only: an earlier attempt with another code leaves nothing.
    user.PlasiyerCariKisit.clear();
    const QString restriction = row.text(QStringLiteral("PLSKISIT"));
    if (!restriction.isEmpty())
        user.PlasiyerCariKisit.append(restriction);
    user.CariPlasiyerKodu = row.text(QStringLiteral("PLSKODU"));
    user.CepIsk = row.flag(QStringLiteral("ISK_ISACTIVE"));
    user.CepIskKisit = row.flag(QStringLiteral("ISKKISIT_ISACTIVE"));
    fillShared(user, row);
    user.SiparisMessage = row.flag(QStringLiteral("SIPARIS_MESSAGE"));
    user.PosMessage = row.flag(QStringLiteral("POS_MESSAGE"));
    user.IsOzelFiyat = row.flag(QStringLiteral("ISOZELFIYAT"));
    user.SiparisGecebilme = true;
}

} // namespace

int KullaniciGirisTest(TDataListeModul &dataModule, TProgramUser &user,
                       const QString &kullaniciKodu, const QString &sifre, int girisSekli,
                       bool kontrol)
{
    // An installation whose terminal identity is not valid has no terminal to log in from.
    const bool plasiyer = girisSekli == TerminalKimlik::plasiyerGirisi;
    // Example: mode 0 passes without any terminal check; mode 1 with terminal 5 passes; mode 1
    // with terminal 13, or mode 2, returns 8 before a connection is opened.
    if (!plasiyer && (girisSekli != TerminalKimlik::musteriGirisi ||
                      !TerminalKimlik::gecerliTerminal(user.TerninalNo)))
        return GirisSonucu::TerminalYok;
    if (!dataModule.SirketAc(kullaniciKodu, user.TerninalNo))
        return GirisSonucu::BaglantiYok;

    db::ProcParams params = {
        db::ProcParam::in(QStringLiteral("@GIRISKODU"), kullaniciKodu),
        db::ProcParam::in(QStringLiteral("@PASS"), Md5Hex(sifre)),
        db::ProcParam::in(QStringLiteral("@TERMINALNO"), user.TerninalNo),
        db::ProcParam::in(QStringLiteral("@ISPLASIYER"), plasiyer),
        db::ProcParam::in(QStringLiteral("@ISKONTROL"), kontrol),
    };
    const db::ResultSet rows =
        dataModule.dbSirket().callProcedure(QStringLiteral("ap_LoginKontrol"), params);
    if (rows.isEmpty())
        return GirisSonucu::TerminalYok;

    const LoginRow row(rows);
    // A row without a usable SONUC is no permission: it counts as an unknown code.
    const QVariant code = row.value(QStringLiteral("SONUC"));
    bool numeric = false;
    int sonuc = code.toInt(&numeric);
    if (code.isNull() || !numeric)
        sonuc = GirisSonucu::Bilinmeyen;
    // The user is filled even for a failing code; the caller decides from the returned value
    // whether to use it.
    if (plasiyer)
        fillRepresentative(user, row, kullaniciKodu);
    else
        fillCustomer(user, row);
    user.KullaniciKodu = kullaniciKodu;
    return sonuc;
}
