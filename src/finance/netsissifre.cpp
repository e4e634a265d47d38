/*
 * A password dialog whose check is injected as a callback, plus a server-side check that returns
 * the same three results. The dialog only maps the callback's result to closing, warning or
 * staying open.
 */
#include "netsissifre.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNetsisSifre::TfrmNetsisSifre(const QString &kullaniciKodu, Kontrol kontrol, QWidget *parent)
    : QDialog(parent)
    , m_kontrol(std::move(kontrol))
{
    setObjectName(QStringLiteral("TfrmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto *kullanici = new QLineEdit(kullaniciKodu, this);
    kullanici->setObjectName(QStringLiteral("edtKullaniciAdi"));
    kullanici->setReadOnly(true);
    form->addRow(QStringLiteral("Kullanıcı Adı"), kullanici);
    m_sifre = new QLineEdit(this);
    m_sifre->setObjectName(QStringLiteral("edtSifre"));
    m_sifre->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Şifre"), m_sifre);
    layout->addLayout(form);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // Default button, so Enter in the password box runs btnTamamClick.
    tamam->setDefault(true);
    layout->addWidget(tamam, 0, Qt::AlignRight);
    connect(tamam, &QPushButton::clicked, this, &TfrmNetsisSifre::btnTamamClick);
    m_sifre->setFocus();
}

void TfrmNetsisSifre::btnTamamClick()
{
    switch (m_kontrol(m_sifre->text())) {
    case Sonuc::Dogru:
        accept();
        break;
    case Sonuc::Yanlis:
        ShowUyari(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), 1);
        break;
    case Sonuc::KayitYok:
        break;
    }
}

TfrmNetsisSifre::Sonuc HesapSifresiKontrol(db::Connection &connection,
                                           const QString &kullaniciKodu, int terminalNo,
                                           const QString &sifre)
{
    // Checked before the statement is built, so only the twelve column names sifre1 to sifre12 can
    // ever be reached.
    if (terminalNo < 1 || terminalNo > 12)
        return TfrmNetsisSifre::Sonuc::Yanlis;
    QString kolonlar;
    // Builds " WHEN 1 THEN sifre1 … WHEN 12 THEN sifre12". It replaces the %1 right after
    // :TERMINAL, and its leading space keeps the parameter name apart, giving "CASE :TERMINAL WHEN
    // 1 THEN sifre1 … END". For terminal 3 the inner CASE yields sifre3.
    for (int n = 1; n <= 12; ++n)
        kolonlar += QStringLiteral(" WHEN %1 THEN sifre%1").arg(n);
    const db::ResultSet rows = connection.query(
        QStringLiteral("SELECT CASE WHEN (CASE :TERMINAL%1 END) = :SIFRE THEN 1 ELSE 0 END "
                       "AS UYUYOR FROM tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod")
            .arg(kolonlar),
        {{QStringLiteral("TERMINAL"), terminalNo},
         {QStringLiteral("SIFRE"), Md5Hex(sifre)},
         {QStringLiteral("cari_kod"), kullaniciKodu}});
    // No row means no account with that code.
    if (rows.isEmpty())
        return TfrmNetsisSifre::Sonuc::KayitYok;
    // UYUYOR is 1 only on an exact match. An empty (NULL) sifreN compares as unknown and falls to
    // ELSE 0, so it reads as a wrong password.
    return rows.value(0, 0).toInt() == 1 ? TfrmNetsisSifre::Sonuc::Dogru
                                         : TfrmNetsisSifre::Sonuc::Yanlis;
}
