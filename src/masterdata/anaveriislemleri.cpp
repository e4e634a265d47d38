#include "anaveriislemleri.h"

#include "robot.h"
#include "stokmuadil.h"
#include "tamamlayici.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton *dugme(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(210, 48);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

void AnaVeriIslemleriniEkle(TfrmListeMain &window)
{
    QWidget *page = window.page(QStringLiteral("tabIslemler"));
    if (!page)
        return;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlAnaVeri"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton *muadil =
        dugme(panel, "btnMuadilUrunTanimlama", QStringLiteral("Muadil Ürün Tanımlama"));
    QPushButton *tamamlayici =
        dugme(panel, "btnTamamlayiciUrunTanimlama", QStringLiteral("Tamamlayıcı Ürün Tanımlama"));
    QPushButton *robot =
        dugme(panel, "btnRobotKelimeKayitlari", QStringLiteral("Robot Kelime Kayıtları"));
    for (QPushButton *button : {muadil, tamamlayici, robot})
        layout->addWidget(button);
    layout->addStretch(1);
    TfrmListeMain::setPageContent(page, panel);
    if (auto *box = qobject_cast<QBoxLayout *>(page->layout()))
        box->addStretch(1);

    QObject::connect(muadil, &QPushButton::clicked, &window, [&window] {
        if (TDataListeModul *dm = window.dataModule()) {
            TfrmStokMuadil dialog(dm->dbSirket(), &window);
            dialog.Ac();
            dialog.exec();
        }
    });
    QObject::connect(tamamlayici, &QPushButton::clicked, &window, [&window] {
        if (TDataListeModul *dm = window.dataModule()) {
            TfrmTamamlayici dialog(dm->dbSirket(), &window);
            dialog.Ac();
            dialog.exec();
        }
    });
    QObject::connect(robot, &QPushButton::clicked, &window, [&window] {
        if (TDataListeModul *dm = window.dataModule()) {
            // The record-editing window frees itself when closed.
            auto *form = new TfrmRobot(dm->dbSirket(), &window);
            form->setWindowModality(Qt::ApplicationModal);
            form->Ac();
            form->show();
        }
    });
}
