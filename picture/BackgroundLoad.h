#pragma once
// Loads a picture file on a thread of its own, so that the window keeps
// painting and answering while a big or hostile file is decoded. Only the
// newest load reports back; starting another or abandoning calls off the
// running one, whose result is thrown away.
#include "picture/PhotoLoad.h"

#include <QObject>
#include <functional>
#include <memory>

class QThread;

class BackgroundLoad : public QObject, public PhotoLoad
{
    Q_OBJECT
public:
    explicit BackgroundLoad(QObject *parent = nullptr);
    ~BackgroundLoad() override; // calls off every load and waits for its thread

    // done runs on this object's thread, unless the load is abandoned first;
    // so does firstLook, when given, with the picture's top-left
    // firstLookSize pixels and its size where they can be decoded before the
    // whole; and
    // halved, when given, after done with the picture's halved copies, made
    // once the picture is in place so that it is not kept waiting for them.
    // checked, when given, once the file has passed its checks.
    void start(const QString &path, Done done, FirstLook firstLook = {}, QSize firstLookSize = QSize(),
               Halved halved = {}, Checked checked = {}) override;
    void abandon() override;
    bool isRunning() const override { return m_done != nullptr; }
    // After a first look, the whole picture at 1 / denominator of its size
    // for done, while the whole is still decoding; nothing comes once the
    // whole is there.
    void requestReduced(int denominator, Reduced done) override;

    // Loading threads of every BackgroundLoad still running, abandoned ones
    // too: a test waits for them to end instead of guessing how long.
    static int runningThreads();

    // Runs on the loading thread before the whole picture is read: lets a
    // test hold the whole back while it looks at what shows meanwhile.
    static void setBeforeWholeLoad(std::function<void()> hook);
    // Likewise before the halved copies are made, once the whole is delivered.
    static void setBeforeHalved(std::function<void()> hook);
    // Likewise once the whole decode has sent a first look: its first rows or
    // its coarse whole.
    static void setAfterFirstLookSent(std::function<void()> hook);

private:
    void deliver(quint64 id, Outcome outcome);
    void deliverFirstLook(quint64 id, PictureLoader::Look look);
    void deliverHalved(quint64 id, const QImage &of, ZoomedPicture::Levels halved);
    void deliverChecked(quint64 id);
    void startThread(std::function<void()> work);

    quint64 m_id = 0;
    Done m_done;
    FirstLook m_firstLook;
    QString m_path;
    Halved m_halved;
    Checked m_checked;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    std::shared_ptr<std::atomic_bool> m_looksCancelled; // set too once the whole is there
    QList<QThread *> m_threads;                         // every thread not yet finished, abandoned ones too
};
