/*
 * A login dialog: it lays out a fixed-size form, fills it from the ini settings and the credential
 * store on each show the program makes, and checks the login when the user closes it. done sends
 * every close through FormCloseQuery, which applies the local-connection choice, looks for an
 * update, and calls GirisYap only when there is none; a result that may be retried keeps the
 * dialog open. After the dialog ends, FormClose writes the check boxes back and keeps or removes
 * the password in the store. Only a successful GirisYap marks the session open.
 */
#include "frmgirisekrani.h"

#include "credentialstore.h"
#include "girisaraclari.h"
#include "girisayarlari.h"
#include "girisresmi.h"
#include "guncellemekontrol.h"
#include "kullanicigiristest.h"
#include "uzaktanyardim.h"

#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/frmtransfer.h"
#include "core/session.h"
#include "platform/ui/messages.h"
#include "platform/ui/preloader.h"
#include "platform/ui/windowhelpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

namespace {

// The picture takes 214 of the 463 pixels, leaving 249 for the lower area, since the outer layout
// has no margins or spacing.
constexpr int clientWidth = 370;
constexpr int clientHeight = 463;
constexpr int pictureHeight = 214;

// The remember box shows one of these two hints as its tooltip, depending on kasaVar.
const QString kasaVarIpucu = QStringLiteral("Şifreniz bu bilgisayarın şifre kasasında saklanır.");
const QString kasaYokIpucu = QStringLiteral(
    "Bu bilgisayarda şifre kasası bulunamadı: şifre saklanmaz, yalnızca kullanıcı kodu "
    "hatırlanır.");

// A label holding one anchor: a click emits linkActivated, and the href itself is not used.
QLabel *link(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Only a title bar with a close button; CustomizeWindowHint drops the other window buttons.
TfrmGirisEkrani::TfrmGirisEkrani(Session &session, TDataListeModul &dataModule,
                                 const GirisSecenekleri &secenekler, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_dataModule(dataModule)
    , m_secenekler(secenekler)
{
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Giriş"));
    setModal(true);
    setupUi();

    // Creation: the version, the terminal identity, "Local" for representative installations.
    m_lblVersiyon->setText(QStringLiteral("Versiyon: ") +
                           DosyaVersiyonu(QCoreApplication::applicationFilePath()));
    // Written into the session user before the first show, so FormShow displays the configured
    // terminal.
    m_session.ProgramUser->TerninalNo = m_secenekler.terminal.TerminalNo;
    m_chkLocal->setVisible(m_secenekler.terminal.plasiyerModu());
}

TfrmGirisEkrani::~TfrmGirisEkrani() = default;

void TfrmGirisEkrani::setupUi()
{
    setFixedSize(clientWidth, clientHeight);

    // Upper area: the picture with the maker's name and the version on its lower edge.
    m_imageLogo = new QLabel(this);
    m_imageLogo->setObjectName(QStringLiteral("ImageLogo"));
    m_imageLogo->setFixedSize(clientWidth, pictureHeight);
    m_imageLogo->setScaledContents(true);
    m_imageLogo->setAlignment(Qt::AlignCenter);
    auto *yapimci = new QLabel(QStringLiteral("Zelkor Yazılım"), m_imageLogo);
    yapimci->setObjectName(QStringLiteral("lblYapimci"));
    m_lblVersiyon = new QLabel(m_imageLogo);
    m_lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    m_lblVersiyon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {yapimci, m_lblVersiyon})
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The stretch pushes the band with the two labels to the picture's lower edge, 6 pixels above
    // it.
    auto *pictureLayout = new QVBoxLayout(m_imageLogo);
    pictureLayout->setContentsMargins(12, 0, 12, 6);
    pictureLayout->addStretch();
    auto *band = new QHBoxLayout;
    band->addWidget(yapimci);
    band->addStretch();
    band->addWidget(m_lblVersiyon);
    pictureLayout->addLayout(band);

    // Lower area.
    auto *lower = new QWidget(this);
    lower->setObjectName(QStringLiteral("pnlGiris"));
    // Without autoFillBackground the palette's Window colour would not be painted.
    lower->setAutoFillBackground(true);
    QPalette lowerPalette = lower->palette();
    lowerPalette.setColor(QPalette::Window, m_session.Properties->FP_FormColor);
    lower->setPalette(lowerPalette);

    auto *lnkYardim = link(QStringLiteral("lnkYardim"), QStringLiteral("Yardım"), lower);
    auto *lnkPortKontrol =
        link(QStringLiteral("lnkPortKontrol"), QStringLiteral("Port Kontrol"), lower);
    // The options can replace the actions of both links; without them the built-in help and a
    // modal transfer window are used.
    connect(lnkYardim, &QLabel::linkActivated, this, [this] {
        if (m_secenekler.yardim)
            m_secenekler.yardim();
        else
            uzaktanYardimBaslat();
    });
    connect(lnkPortKontrol, &QLabel::linkActivated, this, [this] {
        if (m_secenekler.portKontrol) {
            m_secenekler.portKontrol();
            return;
        }
        TfrmTransfer window(*m_session.Properties, this);
        window.exec();
    });

    m_lblTerminal = new QLabel(lower);
    m_lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    m_lblTerminal->setAlignment(Qt::AlignCenter);
    QFont terminalFont = m_lblTerminal->font();
    terminalFont.setBold(true);
    m_lblTerminal->setFont(terminalFont);
    m_lblTerminal->setStyleSheet(QStringLiteral("color: #1B88C9;"));

    m_edtKullaniciKodu = new QLineEdit(lower);
    m_edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    m_edtKullaniciSifre = new QLineEdit(lower);
    m_edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    yildizliSifre(m_edtKullaniciSifre);
    m_edtKullaniciKodu->addAction(girisSimgesi(QStringLiteral("kullanici")),
                                  QLineEdit::LeadingPosition);
    m_edtKullaniciSifre->addAction(girisSimgesi(QStringLiteral("kilit")),
                                   QLineEdit::LeadingPosition);
    for (QLineEdit *edit : {m_edtKullaniciKodu, m_edtKullaniciSifre})
        edit->setMinimumHeight(30);

    m_chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), lower);
    m_chkSifre->setObjectName(QStringLiteral("chkSifre"));
    m_chkLocal = new QCheckBox(QStringLiteral("Local"), lower);
    m_chkLocal->setObjectName(QStringLiteral("chkLocal"));

    m_btnGiris = new QPushButton(QStringLiteral("Giriş"), lower);
    m_btnGiris->setObjectName(QStringLiteral("btnGiris"));
    m_btnGiris->setDefault(true);
    m_btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), lower);
    m_btnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    for (QPushButton *button : {m_btnGiris, m_btnVazgec})
        button->setMinimumSize(88, 30);
    // Both buttons end in done, so a cancel also passes through FormCloseQuery.
    connect(m_btnGiris, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnVazgec, &QPushButton::clicked, this, &QDialog::reject);

    auto *links = new QHBoxLayout;
    links->addWidget(lnkYardim);
    links->addStretch();
    links->addWidget(lnkPortKontrol);
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_chkSifre);
    checks->addStretch();
    checks->addWidget(m_chkLocal);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnGiris);
    buttons->addWidget(m_btnVazgec);

    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(28, 8, 28, 16);
    lowerLayout->setSpacing(4);
    lowerLayout->addLayout(links);
    lowerLayout->addWidget(m_lblTerminal);
    lowerLayout->addStretch(1);
    lowerLayout->addWidget(caption(QStringLiteral("Kullanıcı Kodu"), lower));
    lowerLayout->addWidget(m_edtKullaniciKodu);
    lowerLayout->addSpacing(6);
    lowerLayout->addWidget(caption(QStringLiteral("Kullanıcı Şifresi"), lower));
    lowerLayout->addWidget(m_edtKullaniciSifre);
    lowerLayout->addSpacing(6);
    lowerLayout->addLayout(checks);
    lowerLayout->addStretch(2);
    lowerLayout->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_imageLogo);
    layout->addWidget(lower, 1);

    EnterIleIlerle::kur(this, {m_edtKullaniciKodu, m_edtKullaniciSifre, m_chkSifre, m_chkLocal,
                               m_btnGiris, m_btnVazgec});
}

void TfrmGirisEkrani::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, neither
    // recentre the dialog nor refill it.
    if (event->spontaneous())
        return;
    centreOnDesktop(this);
    FormShow();
}

QString TfrmGirisEkrani::sifreAnahtari() const
{
    return GirisAyarlari(m_session.Properties->iniFile()).sifreAnahtari();
}

bool TfrmGirisEkrani::kasaVar() const
{
    // No store given, or a store that does not answer, means no password is read or kept.
    return m_secenekler.sifreKasasi && m_secenekler.sifreKasasi->isAvailable();
}

void TfrmGirisEkrani::FormShow()
{
    m_kontrolCalisiyor = false;
    m_imageLogo->setPixmap(girisResmi(*m_session.Properties, m_imageLogo->size()));

    const GirisAyarlari ayarlar(m_session.Properties->iniFile());
    m_edtKullaniciKodu->setText(ayarlar.bayiKodu());
    m_chkLocal->setChecked(ayarlar.local());
    m_chkSifre->setChecked(ayarlar.passChk());
    m_lblTerminal->setText(QStringLiteral("Terminal : ") +
                           QString::number(m_session.ProgramUser->TerninalNo));
    m_chkSifre->setToolTip(kasaVar() ? kasaVarIpucu : kasaYokIpucu);

    // A password an older version kept in the file is read this once, moved into the store and
    // taken out of the file. One that cannot be taken out is not used: it would stay readable
    // in the file for good.
    QString sifre;
    // clearPass is evaluated first, so a password still in the file leaves it even when the box is
    // not ticked; it is used only when it could be cleared and the box is ticked. Example: a
    // password is in the file and clearPass fails, so sifre stays empty and the field is blank.
    const QString eski = ayarlar.eskiPass();
    if (!eski.isEmpty()) {
        if (ayarlar.clearPass() && m_chkSifre->isChecked()) {
            sifre = eski;
            if (kasaVar())
                m_secenekler.sifreKasasi->write(sifreAnahtari(), eski);
        }
    } else if (m_chkSifre->isChecked() && kasaVar()) {
        // A missing entry or an unreachable store gives an empty field.
        sifre = m_secenekler.sifreKasasi->read(sifreAnahtari()).value_or(QString());
    }
    m_edtKullaniciSifre->setText(m_chkSifre->isChecked() ? sifre : QString());

    // Focus goes to the first field that still needs typing.
    if (m_edtKullaniciKodu->text().isEmpty())
        m_edtKullaniciKodu->setFocus();
    else
        m_edtKullaniciSifre->setFocus();
}

// A refused check keeps the dialog open; FormClose runs only after QDialog::done, for accepted and
// rejected closes alike.
void TfrmGirisEkrani::done(int result)
{
    if (!FormCloseQuery(result == QDialog::Accepted))
        return;
    QDialog::done(result);
    FormClose();
}

bool TfrmGirisEkrani::FormCloseQuery(bool giris)
{
    // A second close while a check runs (the connection attempt lets queued clicks through)
    // waits for the first one to decide.
    if (m_kontrolCalisiyor)
        return false;
    // The guard clears the flag on every return below, the early ones included.
    m_kontrolCalisiyor = true;
    const auto guardOpen = qScopeGuard([this] { m_kontrolCalisiyor = false; });
    // Closed until GirisYap succeeds, so a cancel, an update or a failed login leaves the session
    // closed.
    m_session.SessionOpen = false;

    int sonuc = GirisSonucu::Tamam;
    bool guncelleme = false;
    {
        // PreloaderGuard lives only for this block, so it ends before any message or the update
        // wizard; the local choice is applied even on cancel.
        const PreloaderGuard wait;
        m_session.Properties->SetLocalConnection(m_chkLocal->isChecked());
        if (!giris)
            return true;
        guncelleme = GuncellemeVarMi(m_session);
        if (!guncelleme)
            sonuc = GirisYap();
    }
    if (guncelleme) {
        // A newer version is run instead of this one: no login.
        GuncellemeSihirbaziniAc(m_session, this);
        // The dialog closes with the session still closed.
        return true;
    }
    // A result with an empty message shows no warning.
    const QString text = GirisSonucu::mesaj(sonuc);
    if (!text.isEmpty())
        ShowUyari(text, 1);
    if (sonuc == GirisSonucu::SifreYanlis) {
        m_edtKullaniciSifre->setFocus();
        m_edtKullaniciSifre->selectAll();
    }
    // A result that may be retried keeps the dialog open; any other result closes it, whether it
    // succeeded or not.
    return !GirisSonucu::tekrarDenenir(sonuc);
}

int TfrmGirisEkrani::GirisYap()
{
    TProgramUser &user = *m_session.ProgramUser;
    const QString kod = m_edtKullaniciKodu->text();
    const QString sifre = m_edtKullaniciSifre->text();
    // Kept in m_sonSonuc, so that FormClose remembers a password only after a successful login.
    m_sonSonuc =
        KullaniciGirisTest(m_dataModule, user, kod, sifre, m_secenekler.terminal.GirisSekli, false);
    if (m_sonSonuc != GirisSonucu::Tamam)
        return m_sonSonuc;

    // The user code and terminal are remembered only after a successful login.
    const GirisAyarlari ayarlar(m_session.Properties->iniFile());
    ayarlar.setBayiKodu(kod);
    ayarlar.setTerminal(user.TerninalNo);
    m_session.SessionOpen = true;
    // Representative-mode terminals load no account here; others load it through musteriYukle when
    // it is given, or else only set CariKodu to the user code.
    if (!m_secenekler.terminal.plasiyerModu()) {
        if (m_secenekler.musteriYukle)
            m_secenekler.musteriYukle(kod, user.TerninalNo);
        else
            user.CariKodu = kod;
    }
    // An empty ilkSifre option never matches, so m_ilkSifre stays false.
    m_ilkSifre = !m_secenekler.ilkSifre.isEmpty() && sifre == m_secenekler.ilkSifre;
    return m_sonSonuc;
}

void TfrmGirisEkrani::FormClose()
{
    // Runs after every close, cancelled ones included.
    const GirisAyarlari ayarlar(m_session.Properties->iniFile());
    ayarlar.setLocal(m_chkLocal->isChecked());
    ayarlar.setPassChk(m_chkSifre->isChecked());
    // The file never keeps the password; the credential store does, while the box is ticked,
    // and only a password that has just logged in: a mistyped one is never remembered.
    ayarlar.clearPass();
    if (!kasaVar())
        return;
    const QString sifre = m_edtKullaniciSifre->text();
    // Unticking removes the stored password; ticking writes only after a successful login with a
    // non-empty password. A cancelled close has just set SessionOpen to false, so it never writes.
    if (!m_chkSifre->isChecked())
        m_secenekler.sifreKasasi->remove(sifreAnahtari());
    else if (m_sonSonuc == GirisSonucu::Tamam && m_session.SessionOpen && !sifre.isEmpty())
        m_secenekler.sifreKasasi->write(sifreAnahtari(), sifre);
}
