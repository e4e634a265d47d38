// One client of the balance decision concurrency test, on the databases of a demo folder:
//   bakiye_client FOLDER GOFILE bayi CARI   the dealer marks the first two balances of his
//                                           list ("SEVK" with a note, "IPTAL") in the decision
//                                           window and, on the signal, saves them;
//   bakiye_client FOLDER GOFILE merkez      the office user lists the open decisions on the
//                                           decisions tab and, on the signal, dismisses them.
// Prints "HAZIR n" (rows listed) before the signal, then the messages ("TAMAM text",
// "UYARI text") or "HATA text".

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/bakiyeislemsayfasi.h"
#include "orders/siparisbakiyebagla.h"
#include "orders/siparisbakiyeislem.h"
#include "orders/siparisbakiyesayfasi.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/standin.h"
#include "tests/fixtures/istemcisureci.h"
#include "tests/fixtures/merkezoturumu.h"

#include <QApplication>

#include <cstdio>
#include <functional>

namespace {

void karar(TfrmSiparisBakiyeIslem &w, int row, const QString &islem, const QString &not_)
{
    GridModel &m = w.model();
    w.grid()->setCellValue(m.index(row, m.columnIndex(QStringLiteral("grdBakiyeIslemIslem"))),
                           islem);
    w.grid()->setCellValue(m.index(row, m.columnIndex(QStringLiteral("grdBakiyeIslemAciklama"))),
                           not_);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool bayi = args.value(3) == QLatin1String("bayi");
    if (args.size() < (bayi ? 5 : 4)) {
        std::fprintf(stderr, "usage: bakiye_client FOLDER GOFILE bayi CARI | merkez\n");
        return 2;
    }
    server::install();
    TfrmListeMain window(args.at(1), SessionFeatures());
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    Session &session = window.session();
    if (bayi) {
        const QString cari = args.at(4);
        if (!dataModule.SirketAc(cari, 3, &error)) {
            std::fprintf(stderr, "open: %s\n", qPrintable(error));
            return 3;
        }
        TProgramUser &user = *session.ProgramUser;
        user.CariKodu = cari;
        user.Plasiyermi = QStringLiteral("H");
        user.TerninalNo = 3;
        session.SessionOpen = true;
    } else if (!merkezOlarakAc(window, dataModule, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 3;
    }
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);

    std::function<void()> calistir;
    std::unique_ptr<TfrmSiparisBakiyeIslem> pencere;
    int satir = 0;
    if (bayi) {
        TSiparisBakiyeSayfasi &bakiyeler = siparisBakiyeSayfasi(window);
        satir = bakiyeler.Getir();
        if (satir < 2) {
            std::fprintf(stderr, "only %d balances\n", satir);
            return 4;
        }
        pencere = std::make_unique<TfrmSiparisBakiyeIslem>(
            dataModule.dbSirket(), *session.ProgramUser, bakiyeler.model().resultSet(), false);
        karar(*pencere, 0, QStringLiteral("SEVK"), QStringLiteral("Haftaya gönderin"));
        karar(*pencere, 1, QStringLiteral("IPTAL"), QString());
        calistir = [&pencere] {
            pencere->Kaydet();
        };
    } else {
        TSiparisBakiyeIslemSayfasi &kararlar = siparisBakiyeIslemSayfasi(window);
        satir = kararlar.Yenile();
        calistir = [&kararlar] {
            kararlar.IslemleriKapat();
        };
    }
    return hazirBekleCalistir(args.at(2), presenter, calistir, QString::number(satir));
}
