#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    prepareApplication(application);
    MainWindow main;
    main.show();
    // "vellora PHOTO" opens the photo as the open dialog would; of several names, the first.
    const QStringList names = application.arguments().mid(1);
    if (!names.isEmpty())
        main.loadFile(names.constFirst());
    return application.exec();
}
