#pragma once
// The recovery design: while the design has unsaved changes, a copy of it is
// written to the data folder after every change, at most once a second and
// off the interface thread. The copy goes when nothing is unsaved any more
// (the design saved, or undone back to its file) and when the program
// closes normally; a copy that is still there at the next start holds work
// of a run that ended before it was saved. Each run writes its own copy
// beside a lock file that says the run is alive, so that programs running
// at once never take each other's.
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
    ~Recovery() override; // waits for the last write; removes this run's copy unless it is to be kept

    static constexpr int MinimumGapMs = 1000;

    QString folder() const { return m_folder; }
    QString ownFile() const { return m_ownFile; }

    // Every copy left by a run that did not close normally, newest first;
    // each is offered until the person answers for it. Lock files of ended
    // runs that left no copy are removed.
    QStringList leftOvers();
    // Moves a left-over copy to the "bewaard" folder beside, where it is not
    // offered again; that folder keeps the newest KeptAsideCount copies of at
    // most KeptAsideDays days.
    void keepAside(const QString &path);
    static constexpr int KeptAsideCount = 10;
    static constexpr int KeptAsideDays = 30;
    // A left-over copy becomes this run's own, until the next change replaces it.
    void adopt(const QString &path);

    // The design has changed: source() gathers it when the next write is due.
    void changed(std::function<DesignFile::Source()> source);
    // Nothing is unsaved: no copy is due, and this run's copy goes.
    void discard();
    // The session ends with unsaved changes: the copy is written now and
    // stays for the next start. Empty when written, else why not.
    QString keepForNextStart(const DesignFile::Source &source);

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
    bool m_writing = false;   // a copy is on its way: the next waits for it
    bool m_discarded = false; // a copy on its way arrived after the design was saved: it goes too
    bool m_keepAtExit = false;
    DesignWriter m_writer; // last: destroyed first, so that no write outlives the rest
};
