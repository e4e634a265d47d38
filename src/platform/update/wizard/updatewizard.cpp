/*
 * A modal wizard leads one update through five stacked pages: welcome with the connection state,
 * the versions and notes, the components and files, the download, and the outcome. Baslat asks the
 * kit for a check, and its checked signal arrives in Denetlendi. Sonraki and GuncellemeleriAl then
 * start the download, whose progress and end arrive in Ilerleme and Indirildi, and YenidenBaslat
 * hands over to the updater. The offer from the check is kept in m_offer for the file list and the
 * download. Closing while the kit is busy cancels first and sets m_closeWhenStopped, so the kit's
 * next answer closes the window.
 */
#include "updatewizard.h"

#include "platform/ui/windowhelpers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using update::CheckResult;

namespace {

// The picture's size also fixes the dialog's height: setupUi makes the dialog 10 pixels taller
// than this.
const QSize billboardSize(168, 360);

// Two arrows chasing each other round the program's name, on the build's blue.
QPixmap billboard()
{
    // The gradient below covers the whole rectangle, so the pixmap's undefined starting content
    // never shows.
    QPixmap picture(billboardSize);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, billboardSize.height());
    background.setColorAt(0, QColor(27, 136, 201));
    background.setColorAt(1, QColor(14, 62, 104));
    painter.fillRect(picture.rect(), background);

    const QRectF ring(34, 70, 100, 100);
    QPen pen(QColor(255, 186, 82), 9, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // QPainter takes angles in sixteenths of a degree, counterclockwise from three o'clock. The
    // two 150° arcs run from 100° to 250° and from 280° to 70°, leaving two 30° gaps.
    painter.drawArc(ring, 100 * 16, 150 * 16);
    painter.drawArc(ring, 280 * 16, 150 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 186, 82));
    const QPointF c = ring.center();
    QPainterPath head;
    // The ring's radius is 50, so each triangle sits on the ring, at its right and left ends, with
    // its tip pointed the way the ring turns counterclockwise.
    head.moveTo(c.x() + 50, c.y() - 16);
    head.lineTo(c.x() + 64, c.y() + 4);
    head.lineTo(c.x() + 36, c.y() + 4);
    head.closeSubpath();
    painter.drawPath(head);
    QPainterPath tail;
    tail.moveTo(c.x() - 50, c.y() + 16);
    tail.lineTo(c.x() - 64, c.y() - 4);
    tail.lineTo(c.x() - 36, c.y() - 4);
    tail.closeSubpath();
    painter.drawPath(tail);

    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 200, billboardSize.width(), 32), Qt::AlignCenter,
                     QStringLiteral("Orvendo"));
    font.setPixelSize(13);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 234, billboardSize.width(), 40), Qt::AlignCenter,
                     QStringLiteral("Program Güncelleme"));
    return picture;
}

// Every label wraps its words and carries an object name, so any label can be found by objectName.
QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, only the button that showButtons marks takes the Enter key.
    b->setAutoDefault(false);
    return b;
}

QString sizeText(qint64 bytes)
{
    // Sizes are given in 1024-based units with one decimal, written the Turkish way.
    return QLocale(QLocale::Turkish).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

// This text is also declared in the header, so code outside the wizard can show the same wording.
QString paketYonetimiMetni()
{
    return QStringLiteral("Bu kurulum sistemin paketleriyle güncellenir.\n"
                          "Yeni sürümü sistem paket yöneticisiyle yükleyiniz..");
}

// Both Vazgeç and Çıkış go to the overridden reject(), so a click on either one while a transfer
// runs cancels it instead of closing at once.
TfrmUpdateWizard::TfrmUpdateWizard(update::WebUpdate &kit, QWidget *parent)
    : QDialog(parent)
    , m_kit(kit)
{
    setObjectName(QStringLiteral("WebUpdateWizard"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    setModal(true);
    setupUi();
    connect(&m_kit, &update::WebUpdate::checked, this, &TfrmUpdateWizard::Denetlendi);
    connect(&m_kit, &update::WebUpdate::downloadProgress, this, &TfrmUpdateWizard::Ilerleme);
    connect(&m_kit, &update::WebUpdate::downloadFinished, this, &TfrmUpdateWizard::Indirildi);
    connect(m_btnBaslat, &QPushButton::clicked, this, &TfrmUpdateWizard::Baslat);
    connect(m_btnSonraki, &QPushButton::clicked, this, &TfrmUpdateWizard::Sonraki);
    connect(m_btnGuncellemeleriAl, &QPushButton::clicked, this,
            &TfrmUpdateWizard::GuncellemeleriAl);
    connect(m_btnYenidenBaslat, &QPushButton::clicked, this, &TfrmUpdateWizard::YenidenBaslat);
    connect(m_btnVazgec, &QPushButton::clicked, this, &TfrmUpdateWizard::reject);
    connect(m_btnCikis, &QPushButton::clicked, this, &TfrmUpdateWizard::reject);
    centreOnDesktop(this);
    // The check starts at once.
    QTimer::singleShot(0, this, &TfrmUpdateWizard::Baslat);
}

// The pages are added in a fixed order, and the other methods switch pages by these numbers: 0
// welcome, 1 version, 2 files, 3 download, 4 outcome. Inserting or moving a page would shift every
// index.
void TfrmUpdateWizard::setupUi()
{
    auto *picture = label(this, "imgBillboard");
    picture->setPixmap(billboard());
    picture->setFixedSize(billboardSize);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcSayfalar"));

    // Welcome, and the state of the connection.
    auto *welcome = new QWidget(m_pages);
    welcome->setObjectName(QStringLiteral("pgHosgeldin"));
    auto *welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addWidget(label(welcome, "lblHosgeldin",
                                   QStringLiteral("Mevcut uygulama güncelleştirmelerini\n"
                                                  " kontrol etmek için Başlat'a basın")));
    m_lblDurum = label(welcome, "lblDurum");
    welcomeLayout->addWidget(m_lblDurum);
    welcomeLayout->addStretch();
    m_pages->addWidget(welcome);

    // The versions and what is new.
    auto *version = new QWidget(m_pages);
    version->setObjectName(QStringLiteral("pgSurum"));
    auto *versionLayout = new QVBoxLayout(version);
    m_lblBaslik = label(version, "lblBaslik");
    QFont bold = m_lblBaslik->font();
    bold.setBold(true);
    // This bold font, 1.2 times the size, is used again for the outcome label further down.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_lblBaslik->setFont(bold);
    versionLayout->addWidget(m_lblBaslik);
    auto *form = new QFormLayout;
    m_lblGecerliSurum = label(version, "lblGecerliSurum");
    m_lblYeniSurum = label(version, "lblYeniSurum");
    form->addRow(QStringLiteral("Geçerli sürüm"), m_lblGecerliSurum);
    form->addRow(QStringLiteral("Yeni sürüm"), m_lblYeniSurum);
    versionLayout->addLayout(form);
    m_lblSurumDurumu = label(version, "lblSurumDurumu");
    versionLayout->addWidget(m_lblSurumDurumu);
    auto *notes = new QGroupBox(QStringLiteral("Neler Yeni"), version);
    notes->setObjectName(QStringLiteral("grpNelerYeni"));
    auto *notesLayout = new QVBoxLayout(notes);
    m_memNelerYeni = new QPlainTextEdit(notes);
    m_memNelerYeni->setObjectName(QStringLiteral("memNelerYeni"));
    m_memNelerYeni->setReadOnly(true);
    notesLayout->addWidget(m_memNelerYeni);
    versionLayout->addWidget(notes, 1);
    m_lblPaketYonetimi = label(version, "lblPaketYonetimi", paketYonetimiMetni());
    m_lblPaketYonetimi->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    // The label stays hidden until Denetlendi finds a new version for an installation that the
    // package manager looks after.
    m_lblPaketYonetimi->hide();
    versionLayout->addWidget(m_lblPaketYonetimi);
    m_pages->addWidget(version);

    // The components and the files to load.
    auto *files = new QWidget(m_pages);
    files->setObjectName(QStringLiteral("pgDosyalar"));
    auto *filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(label(files, "lblBilesenler", QStringLiteral("Mevcut uygulama bileşenleri")));
    m_lstBilesenler = new QListWidget(files);
    m_lstBilesenler->setObjectName(QStringLiteral("lstBilesenler"));
    filesLayout->addWidget(m_lstBilesenler);
    filesLayout->addWidget(label(files, "lblDosyalar", QStringLiteral("Yüklenecek dosyalar")));
    m_lstDosyalar = new QListWidget(files);
    m_lstDosyalar->setObjectName(QStringLiteral("lstDosyalar"));
    filesLayout->addWidget(m_lstDosyalar);
    m_pages->addWidget(files);

    // The download.
    auto *download = new QWidget(m_pages);
    download->setObjectName(QStringLiteral("pgIndirme"));
    auto *downloadLayout = new QVBoxLayout(download);
    downloadLayout->addWidget(label(download, "lblYuklenecek", QStringLiteral("Yüklenecek dosyalar")));
    m_lblIndirilen = label(download, "lblIndirilen");
    downloadLayout->addWidget(m_lblIndirilen);
    downloadLayout->addSpacing(12);
    downloadLayout->addWidget(
        label(download, "lblDosyaIlerlemesi", QStringLiteral("Geçerli dosya ilerlemesi")));
    m_pbDosya = new QProgressBar(download);
    m_pbDosya->setObjectName(QStringLiteral("pbDosya"));
    downloadLayout->addWidget(m_pbDosya);
    downloadLayout->addWidget(
        label(download, "lblToplamIlerleme", QStringLiteral("Toplam dosya ilerlemesi")));
    m_pbToplam = new QProgressBar(download);
    m_pbToplam->setObjectName(QStringLiteral("pbToplam"));
    downloadLayout->addWidget(m_pbToplam);
    downloadLayout->addStretch();
    m_pages->addWidget(download);

    // The outcome.
    auto *result = new QWidget(m_pages);
    result->setObjectName(QStringLiteral("pgSonuc"));
    auto *resultLayout = new QVBoxLayout(result);
    m_lblSonuc = label(result, "lblSonuc");
    m_lblSonuc->setFont(bold);
    resultLayout->addWidget(m_lblSonuc);
    m_lblYenidenBaslat = label(result, "lblYenidenBaslat",
                               QStringLiteral("Güncelleştirilmiş uygulamayı yeniden\n"
                                              "başlatmak için Yeniden Başlat'a basın"));
    resultLayout->addWidget(m_lblYenidenBaslat);
    resultLayout->addStretch();
    m_pages->addWidget(result);

    m_btnBaslat = button(this, "btnBaslat", QStringLiteral("Başlat"));
    m_btnSonraki = button(this, "btnSonraki", QStringLiteral("Sonraki"));
    m_btnGuncellemeleriAl = button(this, "btnGuncellemeleriAl", QStringLiteral("Güncellemeleri Al"));
    m_btnYenidenBaslat = button(this, "btnYenidenBaslat", QStringLiteral("Yeniden Başlat"));
    m_btnVazgec = button(this, "btnVazgec", QStringLiteral("Vazgeç"));
    m_btnCikis = button(this, "btnCikis", QStringLiteral("Çıkış"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_btnBaslat, m_btnSonraki, m_btnGuncellemeleriAl, m_btnYenidenBaslat,
                           m_btnVazgec, m_btnCikis})
        buttons->addWidget(b);

    auto *right = new QVBoxLayout;
    right->addWidget(m_pages, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 10);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    // The width is 600 and the height is 370, from the billboard's 360 plus 10.
    setFixedSize(600, billboardSize.height() + 10);
    showButtons({m_btnBaslat, m_btnVazgec});
}

// The buttons that are not named are both hidden and disabled, so no shortcut can trigger them.
// The first button named becomes the default and takes the focus. With an empty list, no button is
// the default.
void TfrmUpdateWizard::showButtons(std::initializer_list<QPushButton *> visible)
{
    for (QPushButton *b : {m_btnBaslat, m_btnSonraki, m_btnGuncellemeleriAl, m_btnYenidenBaslat,
                           m_btnVazgec, m_btnCikis}) {
        const bool shown = std::find(visible.begin(), visible.end(), b) != visible.end();
        b->setVisible(shown);
        b->setEnabled(shown);
        b->setDefault(false);
    }
    if (visible.size() > 0) {
        (*visible.begin())->setDefault(true);
        (*visible.begin())->setFocus();
    }
}

// The guard keeps a second check from starting while one is still running. The constructor's
// zero-delay timer calls this once exec() runs the event loop.
void TfrmUpdateWizard::Baslat()
{
    if (m_kit.busy())
        return;
    m_lblDurum->clear();
    m_pages->setCurrentIndex(0);
    showButtons({m_btnVazgec});
    m_kit.startCheck();
}

void TfrmUpdateWizard::Denetlendi(const CheckResult &result)
{
    // The user asked to close during the check, and reject() cancelled it. Whatever answer comes
    // now, it closes the window instead of being shown.
    if (m_closeWhenStopped) {
        QDialog::reject();
        return;
    }
    m_offer = result.control;
    // Without a connection the wizard stays on the welcome page and offers Başlat again for
    // another try.
    if (result.status == CheckResult::NoConnection) {
        m_lblDurum->setText(QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));
        showButtons({m_btnBaslat, m_btnCikis});
        return;
    }
    m_pages->setCurrentIndex(1);
    m_lblGecerliSurum->setText(m_kit.config().currentVersion);
    m_lblYeniSurum->clear();
    m_memNelerYeni->setPlainText(m_offer.notes);
    // Only Çıkış is offered unless a new version is found further down.
    showButtons({m_btnCikis});
    switch (result.status) {
    case CheckResult::NothingOnServer:
        m_lblBaslik->setText(QStringLiteral("Sunucu da hiç bir güncelleme bulunamadı.."));
        m_lblSurumDurumu->setText(QStringLiteral("Yeni sürüm mevcut değil."));
        return;
    case CheckResult::NoNewVersion:
        m_lblBaslik->setText(QStringLiteral("Yeni sürüm mevcut değil."));
        m_lblYeniSurum->setText(m_offer.version);
        return;
    case CheckResult::NoFiles:
        m_lblBaslik->setText(QStringLiteral("Güncelleştirme için dosya bulunamadı."));
        m_lblYeniSurum->setText(m_offer.version);
        return;
    default:
        break;
    }
    m_lblBaslik->setText(QStringLiteral("Yeni sürümü bulundu"));
    m_lblYeniSurum->setText(QStringLiteral("%1   (%2 %3)").arg(
        m_offer.version, m_offer.date.toString(QStringLiteral("dd/MM/yyyy")),
        m_offer.time.toString(QStringLiteral("hh:mm"))));
    m_lblSurumDurumu->setText(QStringLiteral("Yeni sürüm mevcut."));
    // A package-managed installation shows the version and the notice, but keeps only Çıkış, so no
    // download can start.
    if (m_kit.packageManaged()) {
        // The system's package manager brings this version; nothing here is changed.
        m_lblPaketYonetimi->show();
        return;
    }
    showButtons({m_btnSonraki, m_btnVazgec});
}

void TfrmUpdateWizard::Sonraki()
{
    // Both lists are cleared first, so each call shows exactly one row: the running program with
    // its version, and the offered package with its version and size.
    m_lstBilesenler->clear();
    const QString program = QFileInfo(m_kit.config().programFile).fileName();
    m_lstBilesenler->addItem(QStringLiteral("%1   %2").arg(program, m_kit.config().currentVersion));
    m_lstDosyalar->clear();
    m_lstDosyalar->addItem(QStringLiteral("%1   %2   %3").arg(m_offer.package, m_offer.version,
                                                              sizeText(m_offer.size)));
    m_pages->setCurrentIndex(2);
    showButtons({m_btnGuncellemeleriAl, m_btnVazgec});
}

void TfrmUpdateWizard::GuncellemeleriAl()
{
    m_lblIndirilen->setText(m_offer.package);
    // The bars are reset, because the page may show values left over from before.
    m_pbDosya->setRange(0, 100);
    m_pbDosya->setValue(0);
    m_pbToplam->setRange(0, 100);
    m_pbToplam->setValue(0);
    m_pages->setCurrentIndex(3);
    showButtons({m_btnVazgec});
    m_kit.startDownload(m_offer);
}

void TfrmUpdateWizard::Ilerleme(qint64 received, qint64 total)
{
    // An unknown or zero total gives 0. Otherwise the share is clamped to 0–100: for example, 450
    // of 1000 bytes gives 45 on the file bar and 45*9/10 = 40 on the total bar.
    const int percent = total > 0 ? int(qBound(qint64(0), received * 100 / total, qint64(100))) : 0;
    m_pbDosya->setValue(percent);
    // The download is nine tenths of the whole; the check and unpacking the rest.
    m_pbToplam->setValue(percent * 9 / 10);
}

void TfrmUpdateWizard::Indirildi(bool ok, bool cancelled)
{
    // The base reject() is called directly, so the window closes even if busy() still answers true
    // while the signal is being delivered. The override would only cancel again.
    if (m_closeWhenStopped || cancelled) {
        QDialog::reject();
        return;
    }
    if (!ok) {
        Basarisiz();
        return;
    }
    // Progress stopped the total bar at 90, so both bars are set to full here.
    m_pbDosya->setValue(100);
    m_pbToplam->setValue(100);
    m_pages->setCurrentIndex(4);
    m_lblSonuc->setText(QStringLiteral("Güncelleme tamamlandı ..."));
    m_lblYenidenBaslat->show();
    showButtons({m_btnYenidenBaslat});
}

void TfrmUpdateWizard::YenidenBaslat()
{
    // Accepting is the only way exec() returns Accepted, so runUpdateWizard answers true only
    // after the updater was started.
    if (m_kit.launchUpdater())
        accept();
    else
        Basarisiz();
}

// This shares the outcome page with success, but hides the restart hint and leaves only Çıkış.
void TfrmUpdateWizard::Basarisiz()
{
    m_pages->setCurrentIndex(4);
    m_lblSonuc->setText(QStringLiteral("Güncelleme yüklemesi yapılamadı"));
    m_lblYenidenBaslat->hide();
    showButtons({m_btnCikis});
}

// Esc and the window's close button also arrive here through QDialog. Vazgeç is disabled so that
// the cancel is asked for only once.
void TfrmUpdateWizard::reject()
{
    // A running transfer is stopped first; the window closes when it has ended.
    if (m_kit.busy()) {
        m_closeWhenStopped = true;
        m_btnVazgec->setEnabled(false);
        m_kit.cancel();
        return;
    }
    QDialog::reject();
}

bool runUpdateWizard(update::WebUpdate &kit, QWidget *parent)
{
    // The dialog lives on the stack, and exec() blocks until it is closed.
    TfrmUpdateWizard wizard(kit, parent);
    return wizard.exec() == QDialog::Accepted;
}
