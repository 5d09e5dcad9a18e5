// Writes the installed icons from the code that paints the window icon:
//   vellora_icons FOLDER
// makes FOLDER/SIZExSIZE/apps/NAME.png for the usual sizes and
// FOLDER/scalable/apps/NAME.svg, laid out as in share/icons/hicolor.
#include "assets/ProgramIcon.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vellora_icons FOLDER NAME\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(sub) || !ProgramIcon::paint(size).save(sub + '/' + name + ".png", "PNG")) {
            std::fprintf(stderr, "vellora_icons: cannot write %s\n", qPrintable(sub));
            return 1;
        }
    }
    const QString scalable = folder + QStringLiteral("/scalable/apps");
    QFile svg(scalable + '/' + name + ".svg");
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly) || svg.write(ProgramIcon::svg()) < 0 ||
        !svg.flush()) {
        std::fprintf(stderr, "vellora_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
