// One client of the order detail concurrency test, on the databases of a demo folder:
//   detay_client FOLDER GOFILE ORDER aktar|sil
// opens the order in the detail window as the office user MERKEZ, prints "HAZIR" and, on the
// signal (GOFILE), transfers the order into the ERP ("aktar") or deletes it ("sil"), every
// question answered yes; prints the messages ("TAMAM text", "UYARI text") or "HATA text".

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisdetay.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/standin.h"
#include "tests/fixtures/istemcisureci.h"
#include "tests/fixtures/merkezoturumu.h"

#include <QApplication>
#include <QCheckBox>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: detay_client FOLDER GOFILE ORDER aktar|sil\n");
        return 2;
    }
    server::install();
    TfrmListeMain window(args.at(1), SessionFeatures());
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    if (!merkezOlarakAc(window, dataModule, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 3;
    }
    Session &session = window.session();
    session.Ayar->MuhasebeOnay = false;
    session.Properties->IsIrsaliye = false;
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);

    TFrmSiparisDetay form(session, args.at(3).toInt());
    if (!form.yukle()) {
        std::fprintf(stderr, "order %s not loaded\n", qPrintable(args.at(3)));
        return 4;
    }
    form.findChild<QCheckBox *>(QStringLiteral("chkBasim"))->setChecked(false);
    const bool aktar = args.at(4) == QLatin1String("aktar");
    return hazirBekleCalistir(args.at(2), presenter, [&form, aktar] {
        if (aktar)
            form.NetsiseAktar();
        else
            form.SiparisiSil();
    });
}
