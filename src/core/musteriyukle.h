#pragma once

#include <QString>

#include <optional>

struct Session;
struct TProgramUser;

namespace db {
class Connection;
class ResultSet;
} // namespace db

// Loads an account into the session user: "select * from VW_CARI where cari_kod=:cari_kod".
// CariKodu takes the code; a code without a row leaves the other account fields empty. The
// terminal number is not used. The main window's MusteriYukle also shows the account.
void MusteriYukle(db::Connection &connection, TProgramUser &user, const QString &cariKodu,
                  int terminalNo = 0);
// The same on the session's dbSirket.
void MusteriYukle(Session &session, const QString &cariKodu, int terminalNo = 0);

// The permission row of a dealer terminal ("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO").
struct TCariYetki
{
    bool SIPARIS_GECME = true;
    bool ARAMA_YAPSIN = true;
    bool HAREKET_GORME = true;
    bool YASLANDIRMA_GORME = true;
    bool POS_KULLANIM = true;
    bool BEKLEMEVRAK_GORME = true;
    bool ENCOKSATAN_GORME = true;
    bool REPXPERT_GORME = true;
    bool RESIM_GOSTER = true;
    bool MUADIL_GOSTER = true;
    bool MIKTAR_GOSTERME = false;

    // The first row; nothing when there is none.
    static std::optional<TCariYetki> oku(const db::ResultSet &rows);
};
