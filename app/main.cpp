#include "app/BatchPdf.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "stamp/DesignFile.h"

#include <QApplication>
#include <csignal>

int main(int argc, char *argv[])
{
    // A write past a file-size limit (ulimit -f) then fails with EFBIG and is
    // reported as a full disk would be, instead of ending the program and
    // losing the stamp and its history.
    std::signal(SIGXFSZ, SIG_IGN);
    const CommandLine::Request request = readCommandLine(argc, argv);
    if (request.exitStatus) {
        CommandLine::printReply(request);
        return *request.exitStatus;
    }
    // A PDF from a design needs no display: the window system is left out.
    const bool pdfOnly = !request.pdf.isEmpty();
    if (pdfOnly)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    if (pdfOnly)
        return BatchPdf::run(request);
    MainWindow main;
    main.show();
    // "vellora PHOTO" opens the photo as the open dialog would, "vellora DESIGN" the design,
    // "vellora PHOTO PHOTO ..." puts a stamp of each in the tray, once a design recovered is in place.
    main.offerRecovery([&main, files = request.files] {
        if (!files.isEmpty() && DesignFile::hasDesignName(files.constFirst()))
            main.openDesign(files.constFirst());
        else
            main.loadFiles(files);
    });
    return application.exec();
}
