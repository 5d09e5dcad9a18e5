// Start-up to the first painted main window, the program against a bare Qt
// window with a menu bar, started alternately in the same run.
#include "Median.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

static double runOnce(const QString &program)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    process.waitForFinished(30000);
    return clock.nsecsElapsed() / 1e6;
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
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
    std::printf(
        "start-up to first paint (median of %d): bare Qt window %.1f ms, Vellora %.1f ms, ratio %.2f (goal <= 1.5)\n",
        runs, b, m, m / b);
    return 0;
}
