#pragma once

#include "report.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QStringList>

class QPainter;
class QPrinter;

namespace print {

// A report laid out on pages: what is printed where, in millimetres from the top left of the
// paper. Page numbers are filled in when a page is painted, so the number of pages is known.
struct PageElement
{
    enum class Kind { Text, Box, Line, Picture };
    // Part of a text whose page number or page count is filled in when painted.
    struct Piece
    {
        enum class Kind { Text, PageNumber, PageCount };
        Kind kind = Kind::Text;
        QString text;
    };

    Kind kind = Kind::Box;
    QRectF rect;

    // Text: the lines as broken at layout, drawn one below the other.
    QStringList lines;
    QList<Piece> pieces; // instead of lines when the text shows Page# or TotalPages#
    QFont font;          // point size as in the report
    QColor color;
    Qt::Alignment alignment;
    double lineHeight = 0; // mm
    double padding = 0;    // mm
    bool clip = false;     // lines wider or taller than the rectangle are cut at its edges

    // Box: fill and frame; line: the pen of the frame.
    QColor fill;
    Frame frame;
    QLineF line;

    // Picture: a decoded image or SVG bytes.
    QImage image;
    QByteArray svg;

    // The text as printed on the given page.
    QStringList textLines(int pageNumber, int pageCount) const;
};

struct Page
{
    QList<PageElement> elements;
};

struct Document
{
    QPageLayout layout; // millimetres
    QString name;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
    QSizeF pageSizeMm() const { return layout.fullRect(QPageLayout::Millimeter).size(); }
    // Every text of a page as printed, one line each, in the order painted (for tests).
    QStringList pageTexts(int page) const;
};

// Lays the report out on pages. Always at least one page.
Document layoutReport(const Report &report);

// Paints one page (0-based) with the paper's top left at the painter's origin, at the given
// scale of device pixels per millimetre.
void paintPage(QPainter &painter, const Document &document, int page, double pixelsPerMm);

// Writes the document as a PDF file (fonts embedded). False with the reason when the file
// cannot be written.
bool writePdf(const Document &document, const QString &fileName, QString *error = nullptr);

// Prints the pages the printer's settings choose (all, or its from/to range) on the document's
// paper. False when the printer cannot be started.
bool printDocument(const Document &document, QPrinter *printer);

} // namespace print
