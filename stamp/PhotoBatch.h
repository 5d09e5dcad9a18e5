#pragma once
// Many photos into the tray at once, a stamp of each framed for it
// (BatchStamp), made on two threads in the background while the window goes
// on. The stamps arrive in the order the photos were given; a stop keeps
// those that have arrived. The tray's room decides how many are taken.
#include "stamp/BatchStamp.h"
#include "stamp/StampHistory.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

class DesignDocument;

class PhotoBatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int Threads = 2;

    struct Unreadable {
        QString path;
        QString reason; // in the person's language
    };
    struct Outcome {
        int total = 0;   // the photos taken on, within the tray's room
        int kept = 0;    // the stamps put in the tray
        int leftOut = 0; // the photos given beyond the tray's room
        bool stopped = false;
        QList<Unreadable> unreadable;
        int lastId = 0; // the tray's id of the last stamp kept; 0 when none
    };

    PhotoBatch(DesignDocument &design, BatchStamp::Sheets sheets, QObject *parent = nullptr);
    ~PhotoBatch() override; // calls off what runs and waits for it

    // Takes the photos at paths on, as many as the tray has room for; the
    // rest are left out. A batch running is stopped first. With none to take
    // on, finished comes at once.
    void start(const QStringList &paths, bool turned);
    // What has arrived stays in the tray; finished follows at once.
    void stop();
    bool isRunning() const { return m_running; }

    // Runs on a making thread before the photo of index is read: lets a test
    // hold photos back while it looks at what shows meanwhile.
    static void setBeforeEachPhoto(std::function<void(int index)> hook);

signals:
    // After each photo, kept or not: done of total.
    void progressed(int done, int total);
    void finished(const PhotoBatch::Outcome &outcome);

private:
    void arrived(int generation, int index, BatchStamp::Made made);
    void finish();

    DesignDocument &m_design;
    BatchStamp::Sheets m_sheets;
    QStringList m_paths;
    QList<std::optional<BatchStamp::Made>> m_made; // until its turn to enter the tray
    int m_next = 0;                                 // the photo whose stamp enters next
    int m_generation = 0;
    bool m_running = false;
    Outcome m_outcome;
    StampHistory::TrayState m_before;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    QThreadPool m_threads; // last: destroyed first, so that no make outlives the rest
};
