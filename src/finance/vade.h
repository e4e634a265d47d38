#pragma once

#include "vadehesabi.h"

#include <QDialog>

class DataGrid;
class QAction;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class TarihKutusu;
class TutarKutusu;

// "Vade Tarihi Hesaplama": the amount-weighted average due date of payments entered as due
// date and amount against a base date. Leaving the amount box adds an entry; the list lives
// only while the window is open. Enter moves on as Tab does.
class TFrmVade : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmVade(QWidget *parent = nullptr);

    // Adds the entry of the boxes (an amount above 0), then resets the entry boxes, locks the
    // base date and focuses the due date.
    void numTutarExit();
    // "Satır Sil": the focused row deleted and every row recalculated; nothing on an empty list.
    void SatrSil1Click();
    // "Baz Tarih Değiştir": the base date may be changed; leaving it recalculates every row.
    void btnAdatDegistirClick();
    void dtBAZExit();
    // "Temizle": the list emptied, the base date editable again; the numbering goes on.
    void cxButton1Click();

    const VadeHesabi &hesap() const { return m_hesap; }
    DataGrid *grdVadeView() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void FormShow();
    void tabloyuGoster(int currentRow);
    void sonuclariGoster();
    void girisiSifirla();

    VadeHesabi m_hesap;
    bool m_bazDegisiyor = false;
    bool m_gosterildi = false;

    TarihKutusu *m_dtBAZ = nullptr;
    TarihKutusu *m_dtVade = nullptr;
    TutarKutusu *m_numTutar = nullptr;
    DataGrid *m_grid = nullptr;
    QAction *m_satirSil = nullptr;
    QLineEdit *m_numOrtGun = nullptr;
    QLineEdit *m_dtOrtVade = nullptr;
    QLineEdit *m_numToplam = nullptr;
    QPushButton *m_btnAdatDegistir = nullptr;
    QPushButton *m_btnTemizle = nullptr;
    QPushButton *m_btnKapat = nullptr;
};

// The window from the main window's button btnVade, modally; freed when closed.
void VadeHesabiAc(QWidget *parent);
