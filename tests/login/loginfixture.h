/*
 * Sets up a temporary folder holding the embedded order and ERP databases, writes an Ayarlar.ini
 * there that points at them, and fills in dealer and representative rows. The constructor does
 * this in a fixed order: install, create the databases, write the ini, open both connections, then
 * fill. openSession is kept separate, so a test can edit the ini before a Session and its
 * TDataListeModul are built. The folder is a QTemporaryDir member, so it goes away together with
 * the fixture.
 */
#pragma once

// A fresh embedded database with a few dealers and representatives, an Ayarlar.ini that points
// at it, and a session with its data module, for the tests of the login and the password change.

#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "server/src/schema.h"
#include "server/src/standin.h"
#include "tests/fixtures/erpbaglantisi.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// A control of a window by objectName; a missing one ends the test run.
template<typename T> T *child(QWidget *window, const QString &name)
{
    // qFatal ends the whole test process, not just the current test.
    T *widget = window->findChild<T *>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}

class LoginFixture
{
public:
    LoginFixture()
    {
        server::install();
        // The returned settings serve both the order connection and the ERP connection opened
        // below.
        m_settings = server::createDatabases(m_dir.path());
        IniYaz(iniFile(), QStringLiteral("Connect"), QStringLiteral("Engine"),
               QStringLiteral("Embedded"));
        IniYaz(iniFile(), QStringLiteral("Connect"), QStringLiteral("OrderDatabase"),
               server::orderDatabaseFileName());
        IniYaz(iniFile(), QStringLiteral("Connect"), QStringLiteral("ErpDatabase"),
               server::erpDatabaseFileName());
        m_db = std::make_unique<db::Connection>(m_settings);
        m_db->open();
        m_erp = erpBaglantisi(m_settings);
        fill();
    }

    QString dir() const { return m_dir.path(); }
    QString iniFile() const { return QDir(m_dir.path()).filePath(QStringLiteral("Ayarlar.ini")); }
    QString ini(const QString &section, const QString &key) const
    {
        // "<yok>" is returned for a missing key, so a test can tell an absent key apart from an
        // empty value.
        return IniOku(iniFile(), section, key, QStringLiteral("<yok>"));
    }
    db::Connection &db() { return *m_db; }

    // A session on this folder; call after the ini file holds what the test needs.
    void openSession()
    {
        // The data module was built from the previous session, so it is dropped before that
        // session is replaced.
        m_dataModule.reset();
        m_session = std::make_unique<Session>();
        // The properties are built from the fixture folder, the same folder that holds
        // Ayarlar.ini.
        m_session->Properties = std::make_unique<TProperties>(m_dir.path());
        m_session->ProgramUser = std::make_unique<TProgramUser>();
        m_session->StokBilgi = std::make_unique<TStokBilgi>();
        m_session->Ayar = std::make_unique<TAyar>();
        m_dataModule = std::make_unique<TDataListeModul>(*m_session);
    }
    Session &session() { return *m_session; }
    TDataListeModul &dataModule() { return *m_dataModule; }
    TProgramUser &user() { return *m_session->ProgramUser; }

    // Returns the stored sifreN column for the terminal; fill stores Md5Hex of the plain
    // passwords, so tests compare against hashes.
    QString dealerPassword(const QString &code, int terminal)
    {
        return m_db
            ->query(QStringLiteral("SELECT sifre%1 FROM tb_carisabit WHERE CARI_KOD = :k")
                        .arg(terminal),
                    {{QStringLiteral("k"), code}})
            .value(0, 0)
            .toString();
    }

private:
    // Inserts the row with fixed extra fields, then stores password n in column sifre(n+1), so the
    // fourth entry lands in sifre4. Empty entries are skipped and leave that column as inserted.
    // With inErp, the account is also written into the ERP's TBLCASABIT.
    void account(const QString &code, const QString &representative, int loginState, bool inErp,
                 const QStringList &passwords, const QString &status = QString())
    {
        m_db->execute(QStringLiteral("INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, "
                                     "PLASIYER_KODU, GIRIS_AKTIF, CARI_DURUMU, IS_KARGOLIMIT, "
                                     "BYEDEK, FYEDEK, SYEDEK, IADEYETKI) VALUES (:k, :i, :p, :g, "
                                     ":d, 1, 1, 2.5, 'S', 'Y')"),
                      {{QStringLiteral("k"), code},
                       {QStringLiteral("i"), QStringLiteral("HESAP ") + code},
                       {QStringLiteral("p"), representative},
                       {QStringLiteral("g"), loginState},
                       {QStringLiteral("d"), status}});
        for (int n = 0; n < passwords.size(); ++n) {
            if (passwords.at(n).isEmpty())
                continue;
            m_db->execute(
                QStringLiteral("UPDATE tb_carisabit SET sifre%1 = :s WHERE CARI_KOD = :k")
                    .arg(n + 1),
                {{QStringLiteral("s"), Md5Hex(passwords.at(n))}, {QStringLiteral("k"), code}});
        }
        if (inErp) {
            m_erp->execute(QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, "
                                          "PLASIYER_KODU) VALUES (:k, :i, :p)"),
                           {{QStringLiteral("k"), code},
                            {QStringLiteral("i"), QStringLiteral("HESAP ") + code},
                            {QStringLiteral("p"), representative}});
        }
    }

    // An empty password is stored as NULL and any other is hashed; NETSISFIFRE holds the Kodla
    // form of a fixed text.
    void representative(const QString &login, const QString &code, int type, int loginState,
                        const QString &password)
    {
        m_db->execute(
            QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, sifre, "
                           "KULLANICI_TIPI, GIRIS_AKTIF, NETSISADI, NETSISFIFRE, ISK_ISACTIVE, "
                           "ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, "
                           "IADEYETKI, BYEDEK, FYEDEK, SYEDEK) VALUES (:l, :c, :s, :t, :g, "
                           "'NETSIS1', :n, 1, 0, 1, 0, 1, 'P', 0, 7.25, 'R')"),
            {{QStringLiteral("l"), login},
             {QStringLiteral("c"), code},
             {QStringLiteral("s"), password.isEmpty() ? QVariant() : QVariant(Md5Hex(password))},
             {QStringLiteral("t"), type},
             {QStringLiteral("g"), loginState},
             {QStringLiteral("n"), Kodla(QStringLiteral("erp-şifre"))}});
    }

    // The dealers differ in one respect each: 120.34.001 has status B, 002 has another
    // representative, 901 and 902 have login states 0 and 2, 903 has no representative, and 904 is
    // absent from the ERP.
    void fill()
    {
        // Dealers: terminals 1 to 3 with passwords, 4 with the initial password.
        const QStringList passwords = {QStringLiteral("bayi1"), QStringLiteral("bayi2"),
                                       QStringLiteral("bayi3"), QStringLiteral("abc")};
        account(QStringLiteral("120.34.001"), QStringLiteral("01"), 1, true, passwords,
                QStringLiteral("B"));
        account(QStringLiteral("120.34.002"), QStringLiteral("02"), 1, true, passwords);
        account(QStringLiteral("120.34.901"), QStringLiteral("01"), 0, true, passwords);
        account(QStringLiteral("120.34.902"), QStringLiteral("01"), 2, true, passwords);
        account(QStringLiteral("120.34.903"), QString(), 1, true, passwords);
        account(QStringLiteral("120.34.904"), QStringLiteral("01"), 1, false, passwords);

        // The representatives likewise vary by one field each: type 2, login states 0 and 2, an
        // empty code, no password, and type 3.
        representative(QStringLiteral("PLS01"), QStringLiteral("01"), 1, 1,
                       QStringLiteral("plasiyer"));
        representative(QStringLiteral("MERKEZ"), QStringLiteral("00"), 2, 1,
                       QStringLiteral("merkez"));
        representative(QStringLiteral("KAPALI"), QStringLiteral("03"), 1, 0,
                       QStringLiteral("plasiyer"));
        representative(QStringLiteral("UZAK"), QStringLiteral("03"), 1, 2,
                       QStringLiteral("plasiyer"));
        representative(QStringLiteral("KODSUZ"), QStringLiteral(""), 1, 1,
                       QStringLiteral("plasiyer"));
        representative(QStringLiteral("SIFRESIZ"), QStringLiteral("03"), 1, 1, QString());
        representative(QStringLiteral("TIP3"), QStringLiteral("04"), 3, 1,
                       QStringLiteral("plasiyer"));
        // PLS01 gets two tb_plasiyerkisit rows, one of whose codes contains a quote; it is bound
        // as a value.
        for (const auto &[login, code] : {std::pair{"PLS01", "01"}, std::pair{"PLS01", "O'2"}}) {
            m_db->execute(QStringLiteral("INSERT INTO tb_plasiyerkisit (plasiyer_giris_kodu, "
                                         "PLASIYER_KODU) VALUES (:l, :c)"),
                          {{QStringLiteral("l"), QString::fromLatin1(login)},
                           {QStringLiteral("c"), QString::fromLatin1(code)}});
        }
    }

    // Declared first, so the folder exists before the databases are created in it and is removed
    // only after the connections and session are destroyed.
    QTemporaryDir m_dir;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_db;
    std::unique_ptr<db::Connection> m_erp; // ERP rows go through the ERP's own connection
    std::unique_ptr<Session> m_session;
    // Declared after m_session, so it is destroyed before the session it was built from.
    std::unique_ptr<TDataListeModul> m_dataModule;
};
