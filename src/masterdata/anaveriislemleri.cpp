/*
 * Adds three master-data buttons to the definition group of the İşlemler page and wires each one
 * to its maintenance window. The equivalents and complementary windows are run with exec, so the
 * call blocks until they close. The robot window is shown application-modal and is not waited for.
 */
#include "anaveriislemleri.h"

#include "robot.h"
#include "stokmuadil.h"
#include "tamamlayici.h"

#include "core/datalistemodul.h"
#include "core/islemlersayfasi.h"
#include "core/listemain.h"
#include "core/shellwidgets.h"

#include <QToolButton>

void AnaVeriIslemleriniEkle(TfrmListeMain &window)
{
    // Without an İşlemler page, no buttons are added and nothing is connected.
    if (!window.page(QStringLiteral("tabIslemler")))
        return;
    TIslemlerSayfasi &sayfa = islemlerSayfasi(window);
    const QString grup = TIslemlerSayfasi::tanimGrubu();
    QToolButton *muadil = sayfa.butonEkle(grup, QStringLiteral("btnMuadilUrunTanimlama"),
                                          QStringLiteral("Muadil Ürün Tanımlama"),
                                          QStringLiteral("katalog"));
    QToolButton *tamamlayici =
        sayfa.butonEkle(grup, QStringLiteral("btnTamamlayiciUrunTanimlama"),
                        QStringLiteral("Tamamlayıcı Ürün Tanımlama"), QStringLiteral("stok"));
    QToolButton *robot = sayfa.butonEkle(grup, QStringLiteral("btnRobotKelimeKayitlari"),
                                         QStringLiteral("Robot Kelime Kayıtları"),
                                         QStringLiteral("arama"));

    // Each handler opens its window only when the main window has a data module. The window is
    // built on that module's company connection.
    QObject::connect(muadil, &QToolButton::clicked, &window, [&window] {
        if (TDataListeModul *dm = window.dataModule()) {
            TfrmStokMuadil dialog(dm->dbSirket(), &window);
            dialog.Ac();
            dialog.exec();
        }
    });
    QObject::connect(tamamlayici, &QToolButton::clicked, &window, [&window] {
        if (TDataListeModul *dm = window.dataModule()) {
            TfrmTamamlayici dialog(dm->dbSirket(), &window);
            dialog.Ac();
            dialog.exec();
        }
    });
    // This window is shown instead of run with exec, so the handler returns at once while the
    // window stays application-modal.
    QObject::connect(robot, &QToolButton::clicked, &window, [&window] {
        if (TDataListeModul *dm = window.dataModule()) {
            // The record-editing window frees itself when closed.
            auto *form = new TfrmRobot(dm->dbSirket(), &window);
            form->setWindowModality(Qt::ApplicationModal);
            form->Ac();
            form->show();
        }
    });
}
