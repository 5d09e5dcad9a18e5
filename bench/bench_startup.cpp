// Start-up to the first painted main window, the program against a bare Qt
// window with a menu bar, started alternately. Each program reports the
// moment of its first paint; teardown is not counted. Under a real X server:
// DISPLAY if set, else a private Xvfb when there is one, else offscreen.
#include "Median.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from starting the program to its first paint.
double runOnce(const QString &program)
{
    QProcess process;
    const long long start = monotonicNs();
    process.start(program, {});
    process.waitForFinished(30000);
    const long long painted = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toLongLong();
    return painted > start ? (painted - start) / 1e6 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QProcess xvfb;
    QString where = QStringLiteral("DISPLAY ") + qEnvironmentVariable("DISPLAY");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (!server.isEmpty()) {
            xvfb.start(server, {QStringLiteral(":97"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            xvfb.waitForStarted();
            QThread::msleep(500);
            qputenv("DISPLAY", ":97");
            qputenv("QT_QPA_PLATFORM", "xcb");
            where = QStringLiteral("a private Xvfb");
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            where = QStringLiteral("offscreen (no X server here)");
        }
    }
    const QString dir = QCoreApplication::applicationDirPath();
    const int runs = 15;
    std::vector<double> bare, main;
    runOnce(dir + "/startup_bare"); // warm the file cache
    runOnce(dir + "/startup_main");
    for (int i = 0; i < runs; ++i) {
        bare.push_back(runOnce(dir + "/startup_bare"));
        main.push_back(runOnce(dir + "/startup_main"));
    }
    const double b = median(bare), m = median(main);
    std::printf("start-up to first paint on %s (median of %d, teardown not counted): bare Qt window %.1f ms, "
                "Vellora %.1f ms, ratio %.2f (goal <= 1.5); slowest Vellora start %.1f ms\n",
                qPrintable(where), runs, b, m, m / b, *std::max_element(main.begin(), main.end()));
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
    return 0;
}
