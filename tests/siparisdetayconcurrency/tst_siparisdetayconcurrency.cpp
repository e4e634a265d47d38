// Two office users act on one waiting order at once, each in its own process on one embedded
// database through the real detail window: two transfers give one ERP order and the state "E"
// with its number, the other user told the order is transferred; a transfer against a deletion
// has exactly one winner; a transfer whose bridge fails right after the ERP save leaves one ERP
// order and the order waiting, and the next user's transfer completes it without a second one.

#include "tests/fixtures/erpdemo.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const QString aktarildi = QStringLiteral("TAMAM Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
const QString aktarilmis =
    QStringLiteral("UYARI Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
const QString silinemez = QStringLiteral("UYARI Sipariş aktarılmış ya da silinmiş, silinemez..");

struct Istemci
{
    QProcess process;
    QString cikti() { return QString::fromUtf8(process.readAllStandardOutput()).trimmed(); }
};

} // namespace

class tst_SiparisDetayConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoTransfersAtOnce();
    void transferAgainstDeletion();
    void failureAfterTheSaveCompletedByTheNext();

private:
    // Starts one client per action on the order, releases them together and returns what each
    // printed, in the order of the actions.
    QStringList birlikte(int siparisNo, const QStringList &islemler,
                         const QString &erpHatasi = QString());
    int erpSiparisleri(int siparisNo)
    {
        return ErpDemo::deger(m_demo->erp(),
                              QStringLiteral("select count(*) from TBLSIPAMAS where FTIRSIP = '6' "
                                             "and ACIKLAMA = :N"),
                              {{QStringLiteral("N"), QString::number(siparisNo)}})
            .toInt();
    }
    // A waiting order of an account the ERP knows, not locked.
    int bekleyenSiparis(int atla);

    std::unique_ptr<ErpDemo> m_demo;
};

void tst_SiparisDetayConcurrency::initTestCase()
{
    m_demo = std::make_unique<ErpDemo>();
}

int tst_SiparisDetayConcurrency::bekleyenSiparis(int atla)
{
    return ErpDemo::deger(m_demo->db(),
                          QStringLiteral("select s.siparis_no from tb_siparis s where "
                                         "s.onaylanmis = 'H' and s.kilitli <> 'E' and exists "
                                         "(select 1 from tb_siparisdetay d where d.siparis_no = "
                                         "s.siparis_no) and s.kayit_carikodu in (select CARI_KOD "
                                         "from TBLCASABIT) order by s.siparis_no limit 1 offset "
                                         ":A"),
                          {{QStringLiteral("A"), atla}})
        .toInt();
}

QStringList tst_SiparisDetayConcurrency::birlikte(int siparisNo, const QStringList &islemler,
                                                  const QString &erpHatasi)
{
    const QString go = m_demo->klasor() + QStringLiteral("/go%1").arg(siparisNo);
    std::vector<std::unique_ptr<Istemci>> istemciler;
    for (const QString &islem : islemler) {
        auto istemci = std::make_unique<Istemci>();
        if (!erpHatasi.isEmpty()) {
            // The bridge's own switch: the step at which the embedded ERP fails.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ORVENDO_ERP_HATA"), erpHatasi);
            istemci->process.setProcessEnvironment(env);
        }
        istemci->process.start(QStringLiteral(DETAY_CLIENT),
                               {m_demo->klasor(), go, QString::number(siparisNo), islem});
        istemciler.push_back(std::move(istemci));
    }
    for (auto &istemci : istemciler) {
        if (!istemci->process.waitForStarted())
            return {};
        while (!istemci->process.canReadLine()) {
            if (!istemci->process.waitForReadyRead(60000)) {
                qWarning("%s", istemci->process.readAllStandardError().constData());
                return {};
            }
        }
        if (istemci->process.readLine().trimmed() != "HAZIR")
            return {};
    }
    QFile(go).open(QIODevice::WriteOnly);
    QStringList ciktilar;
    for (auto &istemci : istemciler) {
        if (!istemci->process.waitForFinished(120000) || istemci->process.exitCode() != 0) {
            qWarning("%s", istemci->process.readAllStandardError().constData());
            return {};
        }
        ciktilar << istemci->cikti();
    }
    return ciktilar;
}

void tst_SiparisDetayConcurrency::twoTransfersAtOnce()
{
    const int no = bekleyenSiparis(0);
    QVERIFY(no > 0);
    const QStringList ciktilar = birlikte(no, {QStringLiteral("aktar"), QStringLiteral("aktar")});
    QCOMPARE(ciktilar.size(), 2);
    QVERIFY2(ciktilar.contains(aktarildi), qPrintable(ciktilar.join(u'|')));
    QVERIFY2(ciktilar.contains(aktarilmis), qPrintable(ciktilar.join(u'|')));
    QCOMPARE(erpSiparisleri(no), 1);
    const QString belge = ErpDemo::deger(m_demo->erp(),
                                         QStringLiteral("select FATIRS_NO from TBLSIPAMAS where "
                                                        "FTIRSIP = '6' and ACIKLAMA = :N"),
                                         {{QStringLiteral("N"), QString::number(no)}})
                              .toString();
    QCOMPARE(belge.size(), 15);
    QCOMPARE(ErpDemo::deger(m_demo->db(),
                            QStringLiteral("select onaylanmis || entegre || entegre_no from "
                                           "tb_siparis where siparis_no = :N"),
                            {{QStringLiteral("N"), no}})
                 .toString(),
             QStringLiteral("EE") + belge);
}

void tst_SiparisDetayConcurrency::transferAgainstDeletion()
{
    const int no = bekleyenSiparis(1);
    QVERIFY(no > 0);
    const QStringList ciktilar = birlikte(no, {QStringLiteral("aktar"), QStringLiteral("sil")});
    QCOMPARE(ciktilar.size(), 2);
    const QString durum = ErpDemo::deger(m_demo->db(),
                                         QStringLiteral("select onaylanmis from tb_siparis "
                                                        "where siparis_no = :N"),
                                         {{QStringLiteral("N"), no}})
                              .toString();
    if (durum == QLatin1String("E")) {
        // The transfer won: the deletion changed nothing and said so.
        QCOMPARE(ciktilar.at(0), aktarildi);
        QCOMPARE(ciktilar.at(1), silinemez);
        QCOMPARE(erpSiparisleri(no), 1);
    } else {
        // The deletion won: nothing reached the ERP.
        QCOMPARE(durum, QStringLiteral("S"));
        QCOMPARE(ciktilar.at(0), aktarilmis);
        QCOMPARE(ciktilar.at(1), QString());
        QCOMPARE(erpSiparisleri(no), 0);
    }
}

void tst_SiparisDetayConcurrency::failureAfterTheSaveCompletedByTheNext()
{
    const int no = bekleyenSiparis(2);
    QVERIFY(no > 0);
    const QStringList ilk =
        birlikte(no, {QStringLiteral("aktar")}, QStringLiteral("kayitsonrasi:1"));
    QCOMPARE(ilk.size(), 1);
    QVERIFY2(ilk.at(0).startsWith(QStringLiteral("HATA Netsis Uyari Mesajı: ")),
             qPrintable(ilk.at(0)));
    QCOMPARE(erpSiparisleri(no), 1);
    const db::Params n{{QStringLiteral("N"), no}};
    QCOMPARE(
        ErpDemo::deger(m_demo->db(),
                       QStringLiteral("select onaylanmis from tb_siparis where siparis_no = :N"), n)
            .toString(),
        QStringLiteral("H"));

    // Another user's transfer finds the saved document and completes the order with it.
    const QString belge = ErpDemo::deger(m_demo->erp(),
                                         QStringLiteral("select FATIRS_NO from TBLSIPAMAS where "
                                                        "FTIRSIP = '6' and ACIKLAMA = :N"),
                                         {{QStringLiteral("N"), QString::number(no)}})
                              .toString();
    const QStringList ikinci = birlikte(no, {QStringLiteral("aktar")});
    QCOMPARE(ikinci.size(), 1);
    QVERIFY2(ikinci.at(0).startsWith(QStringLiteral("TAMAM ")) && ikinci.at(0).contains(belge),
             qPrintable(ikinci.at(0)));
    QCOMPARE(erpSiparisleri(no), 1);
    QCOMPARE(ErpDemo::deger(m_demo->db(),
                            QStringLiteral("select onaylanmis || entegre || entegre_no from "
                                           "tb_siparis where siparis_no = :N"),
                            n)
                 .toString(),
             QStringLiteral("EE") + belge);
}

QTEST_MAIN(tst_SiparisDetayConcurrency)
#include "tst_siparisdetayconcurrency.moc"
