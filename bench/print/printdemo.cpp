// The preview window on the sample receipt (or, with --ekstre, the sample statement), for a
// look or a screenshot:
//   xvfb-run -a -s '-screen 0 1600x1000x24' build/release/bin/print-demo [--ekstre] [OUT.png]
// With OUT.png the window is saved there and the program ends.

#include "samplereports.h"

#include "platform/print/reportpreview.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool statement = arguments.contains(u"--ekstre"_qs);
    QString output;
    for (const QString &argument : arguments) {
        if (argument.endsWith(u".png"_qs))
            output = argument;
    }
    const print::Report report =
        statement ? sampleStatement(1000) : makbuzRaporu(sampleReceipts(), 0, sampleFirm());
    print::ReportPreview preview(report);
    if (statement)
        preview.setCurrentPage(2);
    preview.show();
    if (!output.isEmpty()) {
        QTimer::singleShot(800, &preview, [&] {
            preview.grab().save(output);
            preview.close();
        });
    }
    return app.exec();
}
