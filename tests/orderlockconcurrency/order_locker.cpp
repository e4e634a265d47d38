// One office user of the order-lock concurrency test: logs into the demo folder's databases,
// opens the approval list with the locked orders listed, says it is ready, waits for the start
// signal and then locks or unlocks one order through the list's real lock window, with the
// order's state as the list showed it before the signal. Prints the messages it was given, one
// a line.
//
//   order_locker FOLDER USER ORDER PASSWORD REASON READYFILE GOFILE

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisonay.h"
#include "orders/siparistakipbagla.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QStandardPaths>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the check boxes are remembered per user
    const QStringList args = app.arguments();
    if (args.size() < 8) {
        std::fprintf(stderr,
                     "usage: order_locker FOLDER USER ORDER PASSWORD REASON READYFILE GOFILE\n");
        return 2;
    }
    server::install();
    SessionFeatures features;
    features.GuncellemeAyarla = SiparisTakipBagla;
    TfrmListeMain window(args.at(1), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    if (!dataModule.SirketAc(args.at(2), 1, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 3;
    }
    Session &session = window.session();
    TProgramUser &user = *session.ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = args.at(2);
    user.KullaniciKodu = args.at(2);
    user.KullaniciTipi = 2;
    session.SessionOpen = true;
    RecordingPresenter presenter;

    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    onay.chkKilit()->setChecked(false);
    onay.Ac();
    const GridModel &model = *onay.grid()->gridModel();
    int row = -1;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.value(r, QStringLiteral("siparis_no")).toString() == args.at(3))
            row = r;
    }
    if (row < 0) {
        std::fprintf(stderr, "order %s is not listed\n", qPrintable(args.at(3)));
        return 4;
    }
    onay.grid()->setCurrentIndex(model.index(row, 1));
    QFile(args.at(6)).open(QIODevice::WriteOnly);
    for (int i = 0; i < 3000 && !QFile::exists(args.at(7)); ++i)
        QThread::msleep(10);

    // The user fills the lock window and presses "Tamam"; a window left open after a refusal is
    // closed with "İptal".
    QTimer::singleShot(0, &app, [&args] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        modal->findChild<QLineEdit *>(QStringLiteral("edtSifre"))->setText(args.at(4));
        modal->findChild<QPlainTextEdit *>(QStringLiteral("memKilitSebebi"))
            ->setPlainText(args.at(5));
        modal->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
        if (modal->isVisible())
            modal->findChild<QPushButton *>(QStringLiteral("btnIptal"))->click();
    });
    onay.KilitleAc();
    for (const QString &text : presenter.texts())
        std::printf("%s\n", text.toUtf8().constData());
    return 0;
}
