#pragma once
// The recovery design: after every change of the stamp a copy of the design
// is written to the data folder, at most once a second and off the
// interface thread, and removed again when the program closes normally. A
// copy that is still there at the next start comes from a run that ended
// otherwise. Each run writes its own copy beside a lock file that says the
// run is alive, so that programs running at once never take each other's.
#include "stamp/DesignWriter.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class Recovery : public QObject
{
    Q_OBJECT
public:
    // folder: where the copies live; the program's data folder when empty.
    explicit Recovery(QString folder = {}, QObject *parent = nullptr);
    ~Recovery() override; // a normal end: waits for the last write and removes this run's copy

    static constexpr int MinimumGapMs = 1000;

    QString folder() const { return m_folder; }
    QString ownFile() const { return m_ownFile; }

    // The newest copy left by a run that did not close normally; empty when
    // there is none. Older ones are kept aside unasked.
    QString leftOver();
    // Moves a left-over copy to the "bewaard" folder beside, where it is not offered again.
    void keepAside(const QString &path);
    // A left-over copy becomes this run's own, until the next change replaces it.
    void adopt(const QString &path);

    // The stamp has changed: source() gathers the design when the next write is due.
    void changed(std::function<DesignFile::Source()> source);

signals:
    // A copy could not be written; why, in Dutch.
    void writeFailed(const QString &reason);

private:
    void writeNow();

    QString m_folder;
    QString m_ownFile;
    std::unique_ptr<QLockFile> m_lock;
    std::function<DesignFile::Source()> m_pending;
    QTimer m_timer;
    QElapsedTimer m_sinceLastWrite;
    bool m_writing = false; // a copy is on its way: the next waits for it
    DesignWriter m_writer;  // last: destroyed first, so that no write outlives the rest
};
