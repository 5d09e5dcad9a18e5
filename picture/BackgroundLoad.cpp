/*
 * Decodes a picture on worker threads and brings each result back to this object's thread as a
 * queued call. start gives a load a new id and new cancel flags; a queued call carries that id and
 * is dropped on arrival if the id is out of date or the callback it needs has been cleared.
 * Workers hold copies and the shared atomic flags, and leave the callbacks to the object's thread.
 * The whole picture is posted before its halved copies, and its arrival ends the looks.
 */
#include "picture/BackgroundLoad.h"

#include "picture/BoxResample.h"

#include <QThread>

#include <atomic>

namespace {

// Raised before a thread starts and lowered once its work has returned, so at zero every result
// has already been posted.
std::atomic_int liveThreads{0};

// Returned by reference so that the setter can assign through it. start copies the hook into the
// worker, so a later change reaches only later loads.
std::function<void()> &beforeWholeLoad()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()> &beforeHalved()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()> &afterFirstLookSent()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

BackgroundLoad::BackgroundLoad(QObject *parent) : QObject(parent) {}

int BackgroundLoad::runningThreads()
{
    return liveThreads.load();
}

void BackgroundLoad::setBeforeWholeLoad(std::function<void()> hook)
{
    beforeWholeLoad() = std::move(hook);
}

void BackgroundLoad::setBeforeHalved(std::function<void()> hook)
{
    beforeHalved() = std::move(hook);
}

void BackgroundLoad::setAfterFirstLookSent(std::function<void()> hook)
{
    afterFirstLookSent() = std::move(hook);
}

BackgroundLoad::~BackgroundLoad()
{
    abandon();
    // Called off, a decoder stops at its next read of the file.
    for (QThread *thread : std::as_const(m_threads)) {
        // Workers call through this object, so none may outlive it. The finished handlers are
        // queued to this thread and cannot run during the loop, so the list holds still.
        thread->wait();
        delete thread;
    }
}

void BackgroundLoad::start(const QString &path, Done done, FirstLook firstLook, QSize firstLookSize, Halved halved,
                           Checked checked)
{
    abandon();
    const quint64 id = ++m_id;
    m_done = std::move(done);
    m_checked = std::move(checked);
    m_firstLook = std::move(firstLook);
    m_halved = std::move(halved);
    m_path = path;
    // Two flags, because the looks end when the whole picture arrives, while the halved copies may
    // still be in the making under m_cancelled.
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    m_looksCancelled = std::make_shared<std::atomic_bool>(false);
    // The first look comes from whichever thread has one first: the look
    // decoder's top left or coarse whole, or the whole decode's first rows.
    auto lookSent = std::make_shared<std::atomic_bool>(false);
    auto sendLook = [this, id, lookSent, looksCancelled = m_looksCancelled](PictureLoader::Look look) {
        if (looksCancelled->load() || lookSent->exchange(true))
            return;
        QMetaObject::invokeMethod(
            this, [this, id, look = std::move(look)]() mutable { deliverFirstLook(id, std::move(look)); },
            Qt::QueuedConnection);
    };
    DecodeProgress progress;
    if (m_checked)
        progress.checked = [this, id] {
            QMetaObject::invokeMethod(
                this, [this, id] { deliverChecked(id); }, Qt::QueuedConnection);
        };
    if (m_firstLook) {
        // The first look decodes on a second thread, so that it neither waits
        // for the whole file to be read and checked nor delays the whole decode.
        startThread([path, cancelled = m_looksCancelled, firstLookSize, sendLook] {
            PictureLoader::Look look = PictureLoader::firstLook(path, firstLookSize, cancelled.get());
            // With neither image nothing is sent and lookSent stays false, so the whole decode can
            // still supply the look.
            if (!look.image.isNull() || !look.coarse.isNull())
                sendLook(std::move(look));
        });
        progress.rows = [firstLookSize, sendLook, lookSent, hook = afterFirstLookSent()](const QImage &picture,
                                                                                         int rowsDone) {
            // For a look 360 rows high and a picture of 1000, 359 rows done are too few, 360 are
            // enough, and 1000 send nothing because the picture is then complete.
            if (lookSent->load() || rowsDone >= picture.height() || rowsDone < firstLookSize.height())
                return;
            sendLook({picture.copy(QRect(QPoint(), firstLookSize).intersected(picture.rect())), picture.size(), {}});
            if (hook)
                hook();
        };
        progress.coarseWanted = [lookSent] { return !lookSent->load(); };
        // A finer look follows the first: the top left as far as the scans
        // have come, and the whole at a quarter of its size.
        progress.refined = [this, id, firstLookSize, looksCancelled = m_looksCancelled](const QImage &picture) {
            if (looksCancelled->load())
                return;
            PictureLoader::Look look{picture.copy(QRect(QPoint(), firstLookSize).intersected(picture.rect())),
                                     picture.size(), BoxResample::sampled(picture, 4, 0)};
            // Posted directly, because sendLook passes only one look per load; m_firstLook can
            // thus be called more than once.
            QMetaObject::invokeMethod(
                this, [this, id, look = std::move(look)]() mutable { deliverFirstLook(id, std::move(look)); },
                Qt::QueuedConnection);
        };
        progress.coarse = [sendLook, lookSent, hook = afterFirstLookSent()](QImage coarse, QSize pictureSize) {
            if (lookSent->load())
                return;
            sendLook({QImage(), pictureSize, std::move(coarse)});
            if (hook)
                hook();
        };
    }
    startThread(
        [this, id, path, cancelled = m_cancelled, progress, hook = beforeWholeLoad(), halvedHook = beforeHalved()] {
            if (hook)
                hook();
            Outcome outcome;
            outcome.path = path;
            outcome.identity = PhotoIdentity::of(path, QSize());
            outcome.result = PictureLoader::load(path, cancelled.get(), progress);
            // Must come before the move below, which leaves result.image null.
            if (outcome.identity)
                outcome.identity->pixels = outcome.result.image.size();
            // The picture is only read from here on, on both threads.
            QImage picture;
            if (outcome.result.status == PictureLoader::Result::Loaded && !cancelled->load()) {
                picture = std::move(outcome.result.image);
                // The loaded picture travels as a level, sharing its pixels with the local copy
                // that the halving reads. A failed load skips this but is posted all the same.
                outcome.levels.push_back(picture);
            }
            // Queued to this object: dropped with it if it is gone by then.
            QMetaObject::invokeMethod(
                this, [this, id, outcome = std::move(outcome)]() mutable { deliver(id, std::move(outcome)); },
                Qt::QueuedConnection);
            if (picture.isNull())
                return;
            if (halvedHook)
                halvedHook();
            // Delivered even when none could be made: the window may be waiting.
            ZoomedPicture::Levels halved = ZoomedPicture::halvedLevels(picture, cancelled.get());
            // Posted after the outcome from the same thread, so deliver runs first.
            if (!cancelled->load())
                QMetaObject::invokeMethod(
                    this,
                    [this, id, picture, halved = std::move(halved)]() mutable {
                        deliverHalved(id, picture, std::move(halved));
                    },
                    Qt::QueuedConnection);
        });
}

void BackgroundLoad::requestReduced(int denominator, Reduced done)
{
    if (!isRunning() || !m_firstLook)
        return;
    startThread([this, id = m_id, path = m_path, cancelled = m_looksCancelled, denominator, done = std::move(done)] {
        QImage reduced = PictureLoader::reducedLook(path, denominator, cancelled.get()).image;
        if (reduced.isNull())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, id, done, reduced = std::move(reduced)]() mutable {
                // Checked again on arrival, since the whole picture or another load may have come
                // in between.
                if (id == m_id && m_firstLook)
                    done(std::move(reduced));
            },
            Qt::QueuedConnection);
    });
}

void BackgroundLoad::startThread(std::function<void()> work)
{
    ++liveThreads;
    QThread *thread = QThread::create([work = std::move(work)] {
        work();
        --liveThreads;
    });
    thread->setObjectName(QStringLiteral("PictureLoad"));
    // With this object as context the handler runs on its thread, so m_threads needs no lock.
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.removeOne(thread);
        thread->deleteLater();
    });
    m_threads.append(thread);
    thread->start();
}

void BackgroundLoad::abandon()
{
    // The workers share ownership of the flags, so they still see true after the resets. Both are
    // null before the first load and after an earlier abandon.
    for (const auto &flag : {m_cancelled, m_looksCancelled})
        if (flag)
            flag->store(true);
    m_cancelled.reset();
    m_looksCancelled.reset();
    m_done = nullptr;
    m_firstLook = nullptr;
    m_halved = nullptr;
    m_checked = nullptr;
}

void BackgroundLoad::deliver(quint64 id, Outcome outcome)
{
    if (id != m_id || !m_done)
        return;
    // Moved out, and the state settled, before the call, so that done may itself start another
    // load. m_halved stays, as its turn comes later.
    Done done = std::move(m_done);
    m_done = nullptr;
    m_firstLook = nullptr;
    m_checked = nullptr;
    m_looksCancelled->store(true); // what they would show is there now
    done(std::move(outcome));
}

void BackgroundLoad::deliverChecked(quint64 id)
{
    // Cleared before it runs, so it is called at most once a load.
    if (id == m_id && m_checked)
        std::exchange(m_checked, nullptr)();
}

void BackgroundLoad::deliverFirstLook(quint64 id, PictureLoader::Look look)
{
    // Kept after the call, because finer looks may follow until deliver clears it.
    if (id == m_id && m_firstLook)
        m_firstLook(std::move(look));
}

void BackgroundLoad::deliverHalved(quint64 id, const QImage &of, ZoomedPicture::Levels halved)
{
    if (id == m_id && m_halved) {
        Halved halvedDone = std::move(m_halved);
        m_halved = nullptr;
        halvedDone(of, std::move(halved));
    }
}
