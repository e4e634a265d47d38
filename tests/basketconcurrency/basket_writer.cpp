// One client of the basket concurrency test: logs into the demo folder's databases as a dealer
// or as a representative working for the dealer's account, waits for the start signal and adds
// every product given through the real add-to-basket dialog.
//
//   basket_writer FOLDER ACCOUNT REPRESENTATIVE|- QUANTITY GOFILE CODE...

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "ordering/siparisekle.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fprintf(stderr, "usage: basket_writer FOLDER ACCOUNT REP|- QUANTITY GOFILE CODE...\n");
        return 2;
    }
    server::install();
    SessionFeatures features;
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
    user.CariKodu = args.at(2);
    user.TerninalNo = 1;
    if (args.at(3) != QLatin1String("-")) {
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = args.at(3);
    }
    session.SessionOpen = true;
    RecordingPresenter presenter; // cautions of lines the other client wrote are expected

    for (int i = 0; i < 500 && !QFile::exists(args.at(5)); ++i)
        QThread::msleep(10);
    int written = 0;
    for (const QString &code : args.mid(6)) {
        if (!siparisEkleHazirla(dataModule.dbSirket(), session, code, gonderimListe))
            continue;
        TfrmSiparisEkle dialog(dataModule.dbSirket(), session, SiparisEkleGorunum());
        // The user types while the other client may write the same product.
        QThread::msleep(3);
        dialog.edtMiktar()->setText(args.at(4));
        if (dialog.Onayla())
            ++written;
    }
    std::printf("%d\n", written);
    return 0;
}
