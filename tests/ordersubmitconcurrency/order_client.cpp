// One client of the order concurrency test. Logs into the demo folder's databases as the
// account's dealer (terminal 1 or 2) or as a representative working for it, waits for the start
// signal (a file appearing), then either
// - send: presses "Sipariş Gönder" on the whole basket (questions answered yes), prints
//   "shipping" when the shipping window is open, waits there for the second signal, confirms
//   the first method and prints the last message; or
// - add: adds one product through the real add-to-basket dialog and prints 1 when written.
//
//   order_client FOLDER ACCOUNT REPRESENTATIVE|- TERMINAL send GOFILE CONFIRMFILE
//   order_client FOLDER ACCOUNT REPRESENTATIVE|- TERMINAL add GOFILE CODE

#include "app/sessionwiring.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "ordering/sepetsayfasi.h"
#include "ordering/siparisekle.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/standin.h"
#include "tests/fixtures/sevkpenceresi.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fprintf(stderr, "usage: order_client FOLDER ACCOUNT REP|- TERMINAL send|add GO "
                             "CONFIRM|CODE\n");
        return 2;
    }
    server::install();
    SessionFeatures features = oturumOzellikleri();
    features.Giris = nullptr;
    TfrmListeMain window(args.at(1), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    const QString account = args.at(2);
    const int terminal = args.at(4).toInt();
    QString error;
    if (!dataModule.SirketAc(account, terminal, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 3;
    }
    Session &session = window.session();
    TProgramUser &user = *session.ProgramUser;
    user.TerninalNo = terminal;
    user.SiparisGecebilme = true;
    if (args.at(3) != QLatin1String("-")) {
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = args.at(3);
    }
    session.SessionOpen = true;
    window.MusteriYukle(account, terminal);
    window.AyarlariYukle();
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    auto waitFor = [](const QString &file) {
        for (int i = 0; i < 12000 && !QFile::exists(file); ++i)
            QThread::msleep(5);
    };
    const QString confirm = args.value(7);
    SevkPenceresiCevaplayici shipping([&waitFor, confirm](TfrmSiparisBilgi &w) {
        std::printf("shipping\n");
        std::fflush(stdout);
        waitFor(confirm);
        SevkPenceresiCevaplayici::sec(1)(w);
    });
    const bool send = args.at(5) == QLatin1String("send");
    if (send)
        window.showPage(QStringLiteral("tabSepet"));

    waitFor(args.at(6));
    if (send) {
        sepetSayfasi(window).siparisGonderButonu()->click();
        std::printf("%s\n", presenter.messages().isEmpty()
                                ? "-"
                                : presenter.last().text.toUtf8().constData());
        return 0;
    }
    int written = 0;
    if (siparisEkleHazirla(dataModule.dbSirket(), session, args.value(7), gonderimListe)) {
        TfrmSiparisEkle dialog(dataModule.dbSirket(), session, SiparisEkleGorunum());
        dialog.edtMiktar()->setText(QStringLiteral("1"));
        written = dialog.Onayla() ? 1 : 0;
    }
    std::printf("%d\n", written);
    return 0;
}
