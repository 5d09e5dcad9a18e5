#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    prepareApplication(application);
    // "vellora PHOTO" opens the photo as the open dialog would.
    const QString photo = CommandLine::photoToOpen(QApplication::arguments());
    MainWindow main;
    main.show();
    if (!photo.isEmpty())
        main.loadFile(photo);
    return application.exec();
}
