#pragma once

#include "platform/db/connectionsettings.h"

#include <QColor>
#include <QString>

// Build values and settings of this installation. The connection values are settings of
// Ayarlar.ini next to the executable (see src/tools/config/README.md for the file):
//   [Connect] Engine, Host, Host_Local, Port, User, Password, Database, OrderDatabase,
//             ErpDatabase, OdbcDriver
//   [Build]   ProgramKey, DefaultPort, ClientAlias, ZelkorHost, DigerOdemeSistemi
// Host, Host_Local, Port and DefaultPort are enciphered with AyarKodla, User, Password and
// Database with SabitKodla, both under the key text derived from ProgramKey (KeyText()).
class TProperties
{
public:
    // programDir: where Ayarlar.ini lives; empty means the executable's folder.
    explicit TProperties(const QString &programDir = QString());

    // --- Connections -------------------------------------------------------------------
    QString FUserName;   // enciphered SQL Server login
    QString FPassword;   // enciphered SQL Server password
    QString FDatabase;   // enciphered name of the order database
    QString FProgramKey; // 20 characters of the own base-64 coding
    QString FDefaultPort; // enciphered port used when [Connect] Port is missing
    QString FClientAlias; // "address,port" of the SQL Server client alias (Windows only)
    bool FLocalConnection = false;
    bool ZelkorHost = true; // while true the session service is not used
    QString FCompanyBr = QStringLiteral("Kestrava");

    // ERP connection, loaded from tb_ayarlar after login.
    QString vtHostName;
    QString vtUserName;
    QString vtPassword;
    QString AktarimSirketi;
    // The ERP company's database login for the ERP bridge ([Build] NetsisVtKullanici,
    // default "TEMELSET"; NetsisVtSifre in the own base-64 coding, default empty).
    QString NetsisVtKullanici = QStringLiteral("TEMELSET");
    QString NetsisVtSifre; // coded; KodCoz gives the password

    // --- Build values ------------------------------------------------------------------
    QString FEmailPass; // error-report mailbox password, own base-64 coding ([Build] EmailPass)
    QString FCompanyWeb = QStringLiteral("https://www.kestrava.example");
    bool FAracMarka = false;  // vehicle-brand column of the report grids
    bool FGirisResmi = false; // login picture from the web
    int StokDurum = 1;        // number of stock-status columns, 1 to 3
    QString StokDurumCaption = QStringLiteral("Stok Durumu");
    QString StokDurumCaption1;
    QString StokDurumCaption2;
    QString StokDurumCaption3;
    int EuroID = 2;  // DOVIZ_ID of the euro in TB_DOVIZ
    int DolarID = 1; // DOVIZ_ID of the dollar
    // Title on printed statements and receipts ([Build] FirmaUnvan).
    QString FirmaUnvan = QStringLiteral("KESTRAVA OTOMOTİV");
    QString MesajBaslik = QStringLiteral("KESTRAVA OTOMOTİV"); // title of the notification window
    QString MusteriID = QStringLiteral("14"); // customer number at the e-document portal
    QString EkBilgi;                          // appended to the account title in the name bar
    bool OzelYaslandirma = false; // special aging check at start ([Build] OzelYaslandirma)
    // SISTEM_ADI of the second payment system in tb_snlps_DigerOdemeSistemleri
    // ([Build] DigerOdemeSistemi).
    QString FDigerOdemeSistemi = QStringLiteral("SANALPOS2");

    // --- Appearance (build values) -----------------------------------------------------
    QString FP_Skin = QStringLiteral("iMaginary");
    QColor FP_FormColor = QColor(247, 245, 241);
    QColor FP_FormTextColor = Qt::black;
    QColor FP_TopBarColorStart = QColor(27, 136, 201);
    QColor FP_TopBarColorStop = QColor(66, 157, 210);
    QColor FP_TopBarTextColor = Qt::black;
    QColor FP_TopBarButtonColorStart = QColor(255, 237, 191);
    QColor FP_TopBarButtonColorStop = QColor(255, 186, 82);
    QColor FP_NameBarColorStar = Qt::white;
    QColor FP_NameBarColorStop = QColor(200, 200, 200);
    QColor FP_NameBarTextColor = QColor(56, 48, 29);
    QColor FP_HeaderTextColor = Qt::black;
    QColor FP_GridFirstColor = Qt::white;
    QColor FP_GridNextColor = QColor(237, 237, 237);
    QColor FP_GridCostCoulmn = QColor(205, 205, 205);
    QColor FP_GridKmpColor = QColor(198, 255, 198);
    QColor FP_GridActiveColor = QColor(32, 160, 255);
    QColor FP_GridActiveTextColor = Qt::white;
    QColor FP_ComponentsFocusColor = QColor(255, 255, 185);

    // --- Settings of tb_ayarlar (read once after login; see ayarlar.h) -------------------
    QString IskKolon1 = QStringLiteral("İsk1"); // captions of the seven discount columns
    QString IskKolon2 = QStringLiteral("İsk2");
    QString IskKolon3 = QStringLiteral("İsk3");
    QString IskKolon4 = QStringLiteral("İsk4");
    QString IskKolon5 = QStringLiteral("İsk5");
    QString IskKolon6 = QStringLiteral("İsk6");
    QString IskKolon7 = QStringLiteral("İsk7");
    QString KmpIskontosu;
    QString CepIsk;
    bool DovizVisible = false;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool FaturaKilit = false;
    bool IsSepetSorgu = false;
    bool IsPrintCheck = false;
    QString FaturaMesaj;
    bool TumKilit = false;
    QString TumMesaj;
    QString Company; // PRG_BASLIK: main window caption, error report, notification window
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    bool KargoLimitAktif = false;
    QString SiparisLimitMesaj;
    QString KargoLimitMesaj;
    double SiparisLimitTutar = 0;
    double KargoLimitTutar = 0;
    bool Yaslandirma = false;
    bool IrsaliyeOzelBasim = false;
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    bool CokluCari = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    QString AktarimTipi;
    QString DekSeriNo;
    bool AktarimAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false; // dimming behind modal windows; off until settings are read
    bool MuadilUygulama = false;
    bool IsCokluSube = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool MuadilCokluEkleme = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool IadeAktif = false;
    QString IadeUrl;
    bool SanalPos = false;
    QString SanalPosUrl;
    bool MuadilGelsin = false;
    QString SanalPOsUrl2; // second payment page, from tb_snlps_DigerOdemeSistemleri

    // --- Operations --------------------------------------------------------------------
    QString programDir() const { return m_programDir; }
    QString iniFile() const; // full path of Ayarlar.ini

    // The key text both ciphers are keyed with (their key is its 128-bit digest).
    QString KeyText() const;
    static QString KeyText(const QString &programKey);

    // Deciphered [Connect] Host (Host_Local when FLocalConnection); empty when missing or
    // undecipherable. Read from the file on every call.
    QString GetHostName() const;
    // Deciphered [Connect] Port, or the enciphered build default when the key is missing.
    // Throws std::invalid_argument when the value is not a port number.
    int GetPort() const;
    // Host of the session service: the whole host value, or, for the build that needs it,
    // only the part before the first backslash.
    QString GetServisHost() const;
    void SetLocalConnection(bool local);

    // Deciphered database login and name (empty when undecipherable).
    QString userName() const;
    QString password() const;
    QString database() const;

    // [Connect] Engine: "Embedded" selects the embedded database; anything else SQL Server.
    db::Engine engine() const;
    QString orderDatabaseFile() const; // absolute; relative settings are below programDir()
    QString erpDatabaseFile() const;
    QString odbcDriver() const;
    // [Arama] SatirSiniri: the most rows the search and the lookups read (0: all); missing or
    // not a number: 20,000.
    int listeSatirSiniri() const;
    // [Connect] Encryption of SQL Server connections (off, request, require; missing: request)
    // and CAFile, the CA certificate the server's certificate is checked against (absolute;
    // relative settings are below programDir(); empty: not checked).
    QString encryption() const;
    QString caFile() const;
    // [Connect] ErpKopru: "Gomulu" (the embedded ERP) or "NetOpenX" (the vendor's library);
    // empty: the embedded ERP with the embedded engine, the vendor's library otherwise.
    bool gomuluErp() const;

    // The build whose session service host is only the server part of "server\instance".
    static QString servisHostStripBuild() { return QStringLiteral("Dorukan"); }

private:
    QString readConnect(const QString &key) const;
    QString readBuild(const QString &key) const;
    QString resolvedFile(const QString &value) const;
    void writeClientAlias() const;

    QString m_programDir;
};
