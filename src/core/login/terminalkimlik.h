#pragma once

#include <QString>

// The terminal identity of an installation: whether its users log in as representatives
// (login mode 0) or as dealers (login mode 1), and the dealer terminal's number (1 to 12).
// Kept in Ayarlar.ini, section [Terminal]:
//   GirisSekli=1   0 representative login, 1 customer login (default 1)
//   TerminalNo=1   1 to 12 (default 1)
struct TerminalKimlik
{
    static constexpr int plasiyerGirisi = 0;
    static constexpr int musteriGirisi = 1;
    static constexpr int enBuyukTerminal = 12;

    int GirisSekli = musteriGirisi;
    int TerminalNo = 1;

    bool plasiyerModu() const { return GirisSekli == plasiyerGirisi; }
    static bool gecerliTerminal(int terminalNo)
    {
        return terminalNo >= 1 && terminalNo <= enBuyukTerminal;
    }
    // Both values in range; otherwise the message that says which one is not.
    bool gecerli(QString *hata = nullptr) const;

    // Reads the section; missing keys give the defaults, values that are not numbers give an
    // identity that gecerli() refuses (the login then finds no terminal).
    static TerminalKimlik oku(const QString &iniFile);
    // Checks and writes both keys; false with the message when a value is out of range or the
    // file cannot be written.
    bool yaz(const QString &iniFile, QString *hata = nullptr) const;
    // "0"/"1" (also "plasiyer"/"musteri") and "1".."12" as typed by an installer; false with the
    // message on anything else.
    static bool ayristir(const QString &girisSekli, const QString &terminalNo,
                         TerminalKimlik *kimlik, QString *hata);
};
