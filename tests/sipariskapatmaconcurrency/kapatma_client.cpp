// One client of the order-closing concurrency test, on the databases of a demo folder:
//   kapatma_client FOLDER GOFILE CARI 0|1 FISNO:KEY...
// fetches the customer's open lines in the closing window (1: those with open "IPTAL"
// decisions), selects the named lines, prints "HAZIR" and, on the signal (GOFILE), closes them;
// prints the messages ("TAMAM text", "UYARI text") or "HATA text".

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/sipariskapatma.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/standin.h"
#include "tests/fixtures/istemcisureci.h"
#include "tests/fixtures/merkezoturumu.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: kapatma_client FOLDER GOFILE CARI 0|1 FISNO:KEY...\n");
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
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);

    TfrmSiparisKapatma form(session);
    form.setCariKodu(args.at(3));
    form.setBakiyeIslemleri(args.at(4) == QLatin1String("1"));
    form.StoklariGetir();
    const QStringList satirlar = args.mid(5);
    const GridModel &model = *form.grid()->gridModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString ad = model.value(row, QStringLiteral("FISNO")).toString() + QLatin1Char(':') +
                           model.value(row, QStringLiteral("STRA_SIPKONT")).toString();
        if (satirlar.contains(ad)) {
            form.grid()->selectionModel()->select(
                model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    if (form.secimSirasi().size() != satirlar.size()) {
        std::fprintf(stderr, "lines not found among %d\n", model.rowCount());
        return 4;
    }
    return hazirBekleCalistir(args.at(2), presenter, [&form] { form.SiparisleriKapat(); });
}
