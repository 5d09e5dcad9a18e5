#pragma once
// An application that times every event its interface thread handles: the
// longest one is the longest time the window could not answer. Events sent
// from inside another are part of that one.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <utility>

class WatchedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0 || thread() != QThread::currentThread())
            return nested(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool handled = nested(receiver, event);
        m_longest = std::max(m_longest, clock.nsecsElapsed() / 1e6);
        return handled;
    }

    // The longest event since the last call, in milliseconds.
    double takeLongest() { return std::exchange(m_longest, 0.0); }

private:
    bool nested(QObject *receiver, QEvent *event)
    {
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        return handled;
    }

    int m_depth = 0;
    double m_longest = 0;
};
