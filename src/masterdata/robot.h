#pragma once

#include "platform/db/procparam.h"
#include "platform/ui/baseform.h"

class DataGrid;
class QLineEdit;

// The stored form of the search's words: upper case, and the Turkish letters "İĞŞıÇÖÜ"
// written "IGSICOU" ("şişli" and "ŞİŞLİ" both give "SISLI").
QString RobotKatla(const QString &text);

// "Robot Kelime Kayıtları": the search's word corrections (tb_robot), one correct word
// ("Doğru Kelime") and its wrong spellings ("Yanlış Kelimeler") each, with the list of every
// entry below. Leaving "Doğru Kelime" opens the entry of that word (typed in any form of the
// Turkish letters) or starts a new one; a double click on the list opens an entry. "Kaydet"
// stores both words folded and writes nothing unless both are filled.
class TfrmRobot : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfrmRobot(db::Connection &connection, QWidget *parent = nullptr);

    // Opens the list and starts a new entry. Throws db::DbError.
    void Ac();

    QLineEdit *edtDogruKelime() const { return m_edtDogruKelime; }
    QLineEdit *edtYanlisKelimeler() const { return m_edtYanlisKelimeler; }
    DataGrid *liste() const { return m_grdRobot; }

    // Leaving "Doğru Kelime".
    void DogruKelimeyiBul();
    // A double click on the list: the entry of that row.
    void ListedenAc(int row);
    void ListeyiYukle();

private:
    void setupUi();
    void kaydiAc(const QString &sql, const db::Params &params);
    void basaDon();
    void yanlisKelimeleriGoster();

    QLineEdit *m_edtDogruKelime = nullptr;
    QLineEdit *m_edtYanlisKelimeler = nullptr;
    DataGrid *m_grdRobot = nullptr;
};
