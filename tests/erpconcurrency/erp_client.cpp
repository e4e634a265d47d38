// One client of the ERP concurrency test, on the databases of a demo folder. Waits for the start
// signal (GOFILE), then
//   erp_client FOLDER GOFILE numara N
//       draws N waybill numbers of series A through the ERP bridge and prints them;
//   erp_client FOLDER GOFILE irsaliye CARI 0|1 FISNO:KEY...
//       fetches the customer's open lines in the waybill window (1: the balance-decision
//       variant), selects the named lines, prints "HAZIR" and, on the signal, creates the
//       waybill; prints the messages ("TAMAM text", "UYARI text") or "HATA text".

#include "core/ayarlar.h"
#include "core/datalistemodul.h"
#include "core/erpbaglami.h"
#include "core/listemain.h"
#include "orders/siparisbirlestirme.h"
#include "platform/db/connection.h"
#include "platform/erp/kopru.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

void basla(const QString &goFile)
{
    // Polls for the go file every 5 ms, at most 1000 times, so the wait ends after about five
    // seconds even if the file never appears; callers carry on either way, so a late signal only
    // loses the simultaneous start.
    for (int i = 0; i < 1000 && !QFile::exists(goFile); ++i)
        QThread::msleep(5);
}

// Settings and login are read before the signal, but the kernel, the company and the sales waybill
// are opened only after it, so both clients reach the series at about the same moment; any
// exception goes up to main, which prints it and exits with 5.
int numaralar(const QString &folder, const QString &goFile, int adet)
{
    TProperties properties(folder);
    erp::KopruAyarlari ayarlar = erpKopruAyarlari(properties);
    erp::SirketGirisi giris;
    giris.sirket = QStringLiteral("KESTRAVA");
    giris.vtKullanici = properties.NetsisVtKullanici;
    giris.kullanici = QStringLiteral("NETSIS");
    basla(goFile);
    std::unique_ptr<erp::Kernel> kernel = erp::kernelYarat(ayarlar);
    std::unique_ptr<erp::Sirket> sirket = kernel->sirketAc(giris);
    std::unique_ptr<erp::Belge> belge = kernel->yeniBelge(*sirket, erp::BelgeTipi::SatisIrsaliyesi);
    // adet comes from toInt, so a non-numeric argument gives 0 and nothing is printed.
    for (int i = 0; i < adet; ++i)
        std::printf("%s\n", qPrintable(belge->yeniNumara(QStringLiteral("A"))));
    // Closed in the reverse order of opening, the company before the kernel it came from.
    erp::SirketClose(sirket);
    erp::KernelClose(kernel);
    return 0;
}

// Exit codes: 3 when company MERKEZ cannot be opened, 4 when the requested lines are not exactly
// the selection, otherwise 0, a refused conversion reported as HATA included.
int irsaliye(const QString &folder, const QString &goFile, const QString &cari, bool bakiye,
             const QStringList &satirlar)
{
    TfrmListeMain window(folder, SessionFeatures());
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    if (!dataModule.SirketAc(QStringLiteral("MERKEZ"), 1, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 3;
    }
    Session &session = window.session();
    TProgramUser &user = *session.ProgramUser;
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.PlasiyerKodu = QStringLiteral("00");
    user.Plasiyermi = QStringLiteral("E");
    user.TicarisetUser = QStringLiteral("NETSIS");
    // The company's tb_ayarlar rows are loaded into the session before the merge form is built on
    // that session.
    AyarlariOku(dataModule.dbSirket().query(QStringLiteral("select * from tb_ayarlar")),
                *session.Properties, *session.Ayar);
    session.SessionOpen = true;
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);

    TfrmSiparisBirlestirme form(session);
    form.findChild<QCheckBox *>(QStringLiteral("chkBasim"))->setChecked(false);
    form.setCariKodu(cari);
    form.setBakiyeIslemleri(bakiye);
    form.CariKoduCikis();
    form.StoklariGetir();
    const GridModel &model = *form.grid()->gridModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString ad = model.value(row, QStringLiteral("FISNO")).toString() + QLatin1Char(':') +
                           model.value(row, QStringLiteral("STRA_SIPKONT")).toString();
        if (satirlar.contains(ad)) {
            form.grid()->selectionModel()->select(
                model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Duplicated keys in satirlar, or two grid rows sharing one key, also make the counts differ,
    // so the run stops with 4 before the signal.
    if (form.secimSirasi().size() != satirlar.size()) {
        std::fprintf(stderr, "lines not found among %d:", model.rowCount());
        for (const RecordingPresenter::Message &m : presenter.messages())
            std::fprintf(stderr, " [%s]", qPrintable(m.text));

        std::fprintf(stderr, "\n");
        return 4;
    }
    // Both clients have their lines; the test starts them together.
    std::printf("HAZIR\n");
    // stdout to a pipe is fully buffered, so without the flush the test would never see HAZIR
    // while this client waits for the go file.
    std::fflush(stdout);
    basla(goFile);
    // Only the conversion's exception becomes a HATA line with exit 0; exceptions before this
    // point reach main.
    try {
        form.IrsaliyeOlustur();
    } catch (const std::exception &error) {
        std::printf("HATA %s\n", error.what());
        return 0;
    }
    // Questions are left out; kind 0 prints as TAMAM and every other non-question kind as UYARI.
    for (const RecordingPresenter::Message &m : presenter.messages()) {
        if (m.kind != RecordingPresenter::question)
            std::printf("%s %s\n", m.kind == 0 ? "TAMAM" : "UYARI", qPrintable(m.text));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, so the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: erp_client FOLDER GOFILE numara N | irsaliye CARI 0|1 ...\n");
        return 2;
    }
    server::install();
    try {
        if (args.at(3) == QLatin1String("numara"))
            return numaralar(args.at(1), args.at(2), args.at(4).toInt());
        // args.at(0) is the program, so 7 arguments mean at least one FISNO:KEY after CARI and the
        // flag; anything shorter falls through to exit code 2.
        if (args.at(3) == QLatin1String("irsaliye") && args.size() >= 7) {
            return irsaliye(args.at(1), args.at(2), args.at(4), args.at(5) == QLatin1String("1"),
                            args.mid(6));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 5;
    }
    return 2;
}
