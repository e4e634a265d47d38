/*
 * Shows a report in a modal preview window. The Report is laid out into a Document at construction
 * and again after page setup. Only the current page is rendered, into a QImage at the current
 * zoom, and shown by PageView inside a scroll area. Every change of page, zoom or layout ends in
 * refresh, which syncs the page spin box, count label, navigation buttons and zoom combo, then
 * redraws the image. Printing, PDF export and page setup get their answers through dialogs(),
 * which returns an installed PreviewDialogs or the program's own dialogs, so they can run without
 * windows.
 */
#include "reportpreview.h"

#include "platform/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Outside the namespace, as the resource's initialiser must be.
static void initPrintResources()
{
    Q_INIT_RESOURCE(print);
}

namespace print {

namespace {

// Used both for the view's minimum size and for the space subtracted when fitting the page. The
// two must agree for a fitted page to appear without scroll bars.
constexpr int pageMargin = 16; // pixels of grey around the page
// These steps are shared by the zoom combo (from index 2 on, with the percent as item data) and by
// zoomIn/zoomOut.
const int zoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

class ProgramDialogs : public PreviewDialogs
{
public:
    QString pdfFileName(QWidget *parent, const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF Olarak Kaydet"), suggested,
                                            QStringLiteral("PDF Dosyası (*.pdf)"));
    }
    bool choosePrinter(QWidget *parent, QPrinter *printer) override
    {
        QPrintDialog dialog(printer, parent);
        dialog.setWindowTitle(QStringLiteral("Yazdır"));
        return dialog.exec() == QDialog::Accepted;
    }
    bool pageSetup(QWidget *parent, QPrinter *printer) override
    {
        QPageSetupDialog dialog(printer, parent);
        dialog.setWindowTitle(QStringLiteral("Sayfa Ayarları"));
        return dialog.exec() == QDialog::Accepted;
    }
};

// Not owned. Null means the built-in dialogs are used.
PreviewDialogs *installedDialogs = nullptr;

PreviewDialogs &dialogs()
{
    static ProgramDialogs program;
    return installedDialogs ? *installedDialogs : program;
}

} // namespace

void setPreviewDialogs(PreviewDialogs *dialogs)
{
    installedDialogs = dialogs;
}

// The current page on a grey desk, centred when smaller than the view.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("pnlSayfa"));
        setAutoFillBackground(true);
        QPalette desk = palette();
        desk.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(desk);
    }

    // With a resizable scroll area, the minimum size is what makes scroll bars appear once the
    // page plus its grey margin exceeds the viewport. The device-independent size accounts for the
    // pixel ratio set in pageImage.
    void setImage(const QImage &image)
    {
        m_image = image;
        const QSize size = image.deviceIndependentSize().toSize();
        setMinimumSize(size + QSize(2 * pageMargin, 2 * pageMargin));
        update();
    }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_image.isNull())
            return;
        QPainter painter(this);
        // Centres the page when the view is larger than it. The dark rectangle, offset by 4 px and
        // drawn first, shows as a shadow.
        const QSize size = m_image.deviceIndependentSize().toSize();
        const QPoint at((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.fillRect(QRect(at + QPoint(4, 4), size), QColor(64, 64, 64));
        painter.drawImage(at, m_image);
    }

private:
    QImage m_image;
};

// buildUi must run before refresh, which writes to the widgets. The size is 4/5 of the available
// width and 9/10 of the height, at least 800×600. For example, 1920×1040 available gives 1536×936.
// A fixed area is assumed when no screen is known.
ReportPreview::ReportPreview(const Report &report, QWidget *parent)
    : QDialog(parent)
    , m_report(report)
{
    initPrintResources();
    setObjectName(QStringLiteral("frmOnizleme"));
    setWindowTitle(report.name().isEmpty() ? QStringLiteral("Önizleme")
                                           : QStringLiteral("Önizleme - %1").arg(report.name()));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildUi();
    m_document = layoutReport(m_report);

    const QScreen *screen = parent ? parent->screen() : QApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 900);
    resize(qMax(800, available.width() * 4 / 5), qMax(600, available.height() * 9 / 10));
    refresh();
}

ReportPreview::~ReportPreview() = default;

// With no text the button shows only its icon, and with no icon only its text. Otherwise the text
// is shown beside the icon.
QToolButton *ReportPreview::addButton(const QString &objectName, const QString &text,
                                      const QString &toolTip, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolButtonStyle(text.isEmpty() || icon.isNull() ? Qt::ToolButtonTextOnly
                                                               : Qt::ToolButtonTextBesideIcon);
    if (text.isEmpty())
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

void ReportPreview::buildUi()
{
    QStyle *s = style();
    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);

    auto *btnYazdir =
        addButton(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"),
                  QStringLiteral("Yazdır (Ctrl+P)"), QIcon(QStringLiteral(":/print/yazdir.svg")));
    auto *btnPdf = addButton(QStringLiteral("btnPdf"), QStringLiteral("PDF"),
                             QStringLiteral("PDF olarak kaydet"),
                             s->standardIcon(QStyle::SP_DialogSaveButton));
    auto *btnSayfaAyarlari =
        addButton(QStringLiteral("btnSayfaAyarlari"), QStringLiteral("Sayfa Ayarları"),
                  QStringLiteral("Kağıt, yön ve kenar boşlukları"),
                  s->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(btnYazdir, &QToolButton::clicked, this, &ReportPreview::print);
    connect(btnPdf, &QToolButton::clicked, this, &ReportPreview::savePdf);
    connect(btnSayfaAyarlari, &QToolButton::clicked, this, &ReportPreview::pageSetup);
    bar->addWidget(btnYazdir);
    bar->addWidget(btnPdf);
    bar->addWidget(btnSayfaAyarlari);
    bar->addSpacing(16);

    m_cmbZoom = new QComboBox(this);
    m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    m_cmbZoom->setToolTip(QStringLiteral("Yakınlaştırma"));
    m_cmbZoom->addItem(QStringLiteral("Tüm Sayfa"));
    m_cmbZoom->addItem(QStringLiteral("Sayfa Genişliği"));
    for (int percent : zoomSteps)
        m_cmbZoom->addItem(QStringLiteral("%%1").arg(percent), percent);
    // activated fires only on user choice, so syncZoomCombo's programmatic index changes cannot
    // loop back into the zoom setters.
    connect(m_cmbZoom, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            setZoomMode(ZoomMode::WholePage);
        else if (index == 1)
            setZoomMode(ZoomMode::PageWidth);
        else
            setZoomPercent(m_cmbZoom->itemData(index).toInt());
    });
    auto *btnUzaklastir = addButton(QStringLiteral("btnUzaklastir"), QStringLiteral("−"),
                                    QStringLiteral("Uzaklaştır"), QIcon());
    auto *btnYakinlastir = addButton(QStringLiteral("btnYakinlastir"), QStringLiteral("+"),
                                     QStringLiteral("Yakınlaştır"), QIcon());
    connect(btnUzaklastir, &QToolButton::clicked, this, &ReportPreview::zoomOut);
    connect(btnYakinlastir, &QToolButton::clicked, this, &ReportPreview::zoomIn);
    bar->addWidget(btnUzaklastir);
    bar->addWidget(m_cmbZoom);
    bar->addWidget(btnYakinlastir);
    bar->addSpacing(16);

    m_btnIlkSayfa = addButton(QStringLiteral("btnIlkSayfa"), QString(), QStringLiteral("İlk Sayfa"),
                              s->standardIcon(QStyle::SP_MediaSkipBackward));
    m_btnOncekiSayfa =
        addButton(QStringLiteral("btnOncekiSayfa"), QString(), QStringLiteral("Önceki Sayfa"),
                  s->standardIcon(QStyle::SP_MediaSeekBackward));
    m_edtSayfa = new QSpinBox(this);
    m_edtSayfa->setObjectName(QStringLiteral("edtSayfa"));
    m_edtSayfa->setToolTip(QStringLiteral("Sayfa"));
    m_edtSayfa->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_edtSayfa->setAlignment(Qt::AlignRight);
    // Without keyboard tracking, valueChanged fires only when typing is finished, so typing "12"
    // does not first jump to page 1.
    m_edtSayfa->setKeyboardTracking(false);
    m_edtSayfa->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_lblSayfaSayisi = new QLabel(this);
    m_lblSayfaSayisi->setObjectName(QStringLiteral("lblSayfaSayisi"));
    m_btnSonrakiSayfa =
        addButton(QStringLiteral("btnSonrakiSayfa"), QString(), QStringLiteral("Sonraki Sayfa"),
                  s->standardIcon(QStyle::SP_MediaSeekForward));
    m_btnSonSayfa = addButton(QStringLiteral("btnSonSayfa"), QString(), QStringLiteral("Son Sayfa"),
                              s->standardIcon(QStyle::SP_MediaSkipForward));
    connect(m_btnIlkSayfa, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(m_btnOncekiSayfa, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(m_btnSonrakiSayfa, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(m_btnSonSayfa, &QToolButton::clicked, this, &ReportPreview::lastPage);
    connect(m_edtSayfa, &QSpinBox::valueChanged, this, &ReportPreview::setCurrentPage);
    bar->addWidget(m_btnIlkSayfa);
    bar->addWidget(m_btnOncekiSayfa);
    bar->addWidget(new QLabel(QStringLiteral("Sayfa"), this));
    bar->addWidget(m_edtSayfa);
    bar->addWidget(m_lblSayfaSayisi);
    bar->addWidget(m_btnSonrakiSayfa);
    bar->addWidget(m_btnSonSayfa);
    bar->addStretch(1);

    auto *btnKapat = addButton(QStringLiteral("btnKapat"), QStringLiteral("Kapat"),
                               QStringLiteral("Önizlemeyi kapat (Esc)"),
                               s->standardIcon(QStyle::SP_DialogCloseButton));
    connect(btnKapat, &QToolButton::clicked, this, &QDialog::accept);
    bar->addWidget(btnKapat);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrSayfa"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    // Ctrl+wheel over the page is caught in eventFilter to zoom instead of scroll.
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
}

void ReportPreview::relayout()
{
    m_document = layoutReport(m_report);
    // A new layout can have fewer pages, so the current page is pulled back into range.
    m_page = qBound(0, m_page, m_document.pageCount() - 1);
    refresh();
}

// The fit modes derive the percent from the viewport each time they are asked, so it changes with
// the window size. Width is reserved for a vertical scroll bar. For A4 at 96 dpi, the page is 210
// × 3.78 ≈ 794 px wide; in a 1000 px area, page width gives about 126%. Whole page takes the
// smaller of the width and height ratios. Both fit modes floor the result at 10%.
double ReportPreview::zoomPercent() const
{
    if (m_zoomMode == ZoomMode::Percent)
        return m_percent;
    const QSizeF pageMm = m_document.pageSizeMm();
    const double pixelsPerMm = logicalDpiX() / 25.4;
    const QSize area =
        m_scroll->maximumViewportSize() -
        QSize(2 * pageMargin + m_scroll->verticalScrollBar()->sizeHint().width(), 2 * pageMargin);
    const double width = area.width() / (pageMm.width() * pixelsPerMm);
    if (m_zoomMode == ZoomMode::PageWidth)
        return qMax(10.0, width * 100);
    const double height = area.height() / (pageMm.height() * pixelsPerMm);
    return qMax(10.0, qMin(width, height) * 100);
}

QImage ReportPreview::pageImage() const
{
    const double ratio = devicePixelRatioF();
    // The pixel ratio is folded in so the page stays sharp on high-density screens. A4 at 100%, 96
    // dpi and ratio 2 gives 7.56 px/mm, a 1587×2245 image shown as about 794×1123 logical pixels.
    const double pixelsPerMm = zoomPercent() / 100.0 * logicalDpiX() / 25.4 * ratio;
    const QSizeF pageMm = m_document.pageSizeMm();
    QImage image(qRound(pageMm.width() * pixelsPerMm), qRound(pageMm.height() * pixelsPerMm),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, m_document, m_page, pixelsPerMm);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void ReportPreview::refresh()
{
    const int count = m_document.pageCount();
    {
        // Blocks the spin box so setting its range and value does not call setCurrentPage again.
        const QSignalBlocker block(m_edtSayfa);
        m_edtSayfa->setRange(1, count);
        m_edtSayfa->setValue(m_page + 1);
    }
    m_lblSayfaSayisi->setText(QStringLiteral("/ %1").arg(count));
    m_btnIlkSayfa->setEnabled(m_page > 0);
    m_btnOncekiSayfa->setEnabled(m_page > 0);
    m_btnSonrakiSayfa->setEnabled(m_page < count - 1);
    m_btnSonSayfa->setEnabled(m_page < count - 1);
    syncZoomCombo();
    m_view->setImage(pageImage());
}

void ReportPreview::syncZoomCombo()
{
    const QSignalBlocker block(m_cmbZoom);
    if (m_zoomMode == ZoomMode::WholePage) {
        m_cmbZoom->setCurrentIndex(0);
    } else if (m_zoomMode == ZoomMode::PageWidth) {
        m_cmbZoom->setCurrentIndex(1);
    } else {
        // Only listed steps have a combo entry. Other percents, such as 110 set through
        // setZoomPercent, show as placeholder text with no item selected.
        const int index = m_cmbZoom->findData(m_percent);
        if (index >= 0) {
            m_cmbZoom->setCurrentIndex(index);
        } else {
            m_cmbZoom->setCurrentIndex(-1);
            m_cmbZoom->setPlaceholderText(QStringLiteral("%%1").arg(m_percent));
        }
    }
}

void ReportPreview::setCurrentPage(int page)
{
    // Out-of-range pages are clamped. The spin-box check still lets a refresh through when the
    // index is unchanged but the box shows another number, so the box is put back in line.
    const int index = qBound(0, page - 1, m_document.pageCount() - 1);
    if (index == m_page && m_edtSayfa->value() == page)
        return;
    m_page = index;
    refresh();
    // Each newly shown page starts scrolled to its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::firstPage()
{
    setCurrentPage(1);
}

void ReportPreview::previousPage()
{
    // m_page is 0-based, so it equals the 1-based number of the previous page. Clamping in
    // setCurrentPage makes this a no-op on the first page.
    setCurrentPage(m_page);
}

void ReportPreview::nextPage()
{
    setCurrentPage(m_page + 2);
}

void ReportPreview::lastPage()
{
    setCurrentPage(m_document.pageCount());
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    refresh();
}

void ReportPreview::setZoomPercent(int percent)
{
    // A direct percent always leaves the fit modes, and is limited to 10–800.
    m_percent = qBound(10, percent, 800);
    m_zoomMode = ZoomMode::Percent;
    refresh();
}

// Starts from the effective zoom, so it also works from the fit modes. The 0.5 tolerance skips a
// step equal to the current zoom. For example, a whole-page zoom of 87.3% goes to 100 here and to
// 75 in zoomOut. At 400 nothing changes.
void ReportPreview::zoomIn()
{
    const double now = zoomPercent();
    for (int step : zoomSteps) {
        if (step > now + 0.5) {
            setZoomPercent(step);
            return;
        }
    }
}

void ReportPreview::zoomOut()
{
    const double now = zoomPercent();
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it) {
        if (*it < now - 0.5) {
            setZoomPercent(*it);
            return;
        }
    }
}

bool ReportPreview::exportPdf(const QString &fileName)
{
    QString name = fileName;
    // The check ignores case, so "x.PDF" is kept as given.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QLatin1String(".pdf");
    QString error;
    if (!writePdf(m_document, name, &error)) {
        ShowUyari(error, 1);
        return false;
    }
    return true;
}

bool ReportPreview::printTo(QPrinter *printer)
{
    if (!printDocument(m_document, printer)) {
        ShowUyari(QStringLiteral("Yazıcı başlatılamadı.."), 1);
        return false;
    }
    return true;
}

void ReportPreview::setPageLayout(const QPageLayout &layout)
{
    // The layout is stored in the report, so relayout and later page setups start from it.
    m_report.setPageLayout(layout);
    relayout();
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.name());
    // The printer starts with the document's paper and the full page range. AllPages makes
    // printDocument print everything unless the user picks a range in the dialog.
    printer.setPageLayout(m_document.layout);
    printer.setFromTo(1, m_document.pageCount());
    printer.setPrintRange(QPrinter::AllPages);
    if (!dialogs().choosePrinter(this, &printer))
        return;
    printTo(&printer);
}

void ReportPreview::savePdf()
{
    QString base = m_report.name().isEmpty() ? QStringLiteral("Rapor") : m_report.name();
    // A slash in the report name would be read as a folder separator in the suggested path.
    base.replace(u'/', u'-');
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen =
        dialogs().pdfFileName(this, QDir(folder).filePath(base + QLatin1String(".pdf")));
    if (!chosen.isEmpty())
        exportPdf(chosen);
}

void ReportPreview::pageSetup()
{
    QPrinter printer(QPrinter::HighResolution);
    // Full page lets the setup dialog's margins be measured from the paper edge, the way the
    // report places its own margins.
    printer.setFullPage(true);
    printer.setPageLayout(m_report.pageLayout());
    if (!dialogs().pageSetup(this, &printer))
        return;
    QPageLayout layout = printer.pageLayout();
    // Converted to millimetres, the unit the layout and pageSizeMm use, before the report is laid
    // out again.
    layout.setUnits(QPageLayout::Millimeter);
    setPageLayout(layout);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Page Up and Page Down always navigate. Home, End and P act only with Ctrl; without it they,
    // and every other key (Esc closing the dialog), go to QDialog.
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_Home:
        if (control) {
            firstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (control) {
            lastPage();
            return;
        }
        break;
    case Qt::Key_P:
        if (control) {
            print();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the fit modes depend on the viewport size, so a fixed percent needs no new image.
    // m_view is checked so a resize arriving before the widgets exist does nothing.
    if (m_zoomMode != ZoomMode::Percent && m_view)
        m_view->setImage(pageImage());
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            // Consumed so the scroll area does not also scroll. A wheel without Ctrl scrolls as
            // usual.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowReport(const Report &report, QWidget *parent)
{
    // exec blocks until the window closes, so the preview can live on the stack.
    ReportPreview preview(report, parent);
    preview.exec();
}

} // namespace print
