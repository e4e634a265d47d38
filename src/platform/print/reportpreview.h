#pragma once

#include "report.h"
#include "reportdocument.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace print {

class PageView;

// The preview window of every report: page navigation, zoom, printing through the print
// dialog, PDF export and page setup. Buttons: btnIlkSayfa, btnOncekiSayfa, btnSonrakiSayfa,
// btnSonSayfa, edtSayfa (page number), lblSayfaSayisi, cmbZoom, btnUzaklastir,
// btnYakinlastir, btnYazdir, btnPdf, btnSayfaAyarlari, btnKapat.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    enum class ZoomMode { WholePage, PageWidth, Percent };
    Q_ENUM(ZoomMode)

    explicit ReportPreview(const Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const Document &document() const { return m_document; }
    int pageCount() const { return m_document.pageCount(); }
    int currentPage() const { return m_page + 1; } // 1-based
    void setCurrentPage(int page);                 // 1-based, kept within the pages

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent);
    // The scale the page is shown at, in percent of its real size.
    double zoomPercent() const;

    // Writes the report as a PDF file (".pdf" added when missing); a failure is told to the
    // user. True when written.
    bool exportPdf(const QString &fileName);
    // Prints on a set-up printer. A failure is told to the user.
    bool printTo(QPrinter *printer);
    // Lays the report out again on other paper or margins.
    void setPageLayout(const QPageLayout &layout);

    // The page as shown at the current zoom.
    QImage pageImage() const;

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void print();     // the print dialog, then the printer
    void savePdf();   // the save dialog, then exportPdf
    void pageSetup(); // the page setup dialog, then setPageLayout

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const QString &objectName, const QString &text, const QString &toolTip,
                           const QIcon &icon);
    void buildUi();
    void relayout();
    void refresh();
    void syncZoomCombo();

    Report m_report;
    Document m_document;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::WholePage;
    int m_percent = 100;

    QToolButton *m_btnIlkSayfa = nullptr;
    QToolButton *m_btnOncekiSayfa = nullptr;
    QToolButton *m_btnSonrakiSayfa = nullptr;
    QToolButton *m_btnSonSayfa = nullptr;
    QSpinBox *m_edtSayfa = nullptr;
    QLabel *m_lblSayfaSayisi = nullptr;
    QComboBox *m_cmbZoom = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
};

// Shows the report in the preview window, modally.
void ShowReport(const Report &report, QWidget *parent = nullptr);

// Where the preview's dialogs get their answers. The default opens the program's save, print
// and page setup dialogs; tests install one that answers without a window.
class PreviewDialogs
{
public:
    virtual ~PreviewDialogs() = default;
    // The chosen file name, empty when cancelled.
    virtual QString pdfFileName(QWidget *parent, const QString &suggested) = 0;
    // Sets up the printer; false when cancelled.
    virtual bool choosePrinter(QWidget *parent, QPrinter *printer) = 0;
    // Changes the printer's page layout; false when cancelled.
    virtual bool pageSetup(QWidget *parent, QPrinter *printer) = 0;
};

// Installs dialogs (not owned); nullptr restores the program's own.
void setPreviewDialogs(PreviewDialogs *dialogs);

} // namespace print
