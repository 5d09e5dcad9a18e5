#include "picture/BackgroundLoad.h"

#include <QThread>

BackgroundLoad::BackgroundLoad(QObject *parent) : QObject(parent) {}

BackgroundLoad::~BackgroundLoad()
{
    abandon();
    // Called off, a decoder stops at its next read of the file.
    for (QThread *thread : std::as_const(m_threads)) {
        thread->wait();
        delete thread;
    }
}

void BackgroundLoad::start(const QString &path, Done done, FirstLook firstLook, QSize firstLookSize, Halved halved)
{
    abandon();
    const quint64 id = ++m_id;
    m_done = std::move(done);
    m_firstLook = std::move(firstLook);
    m_halved = std::move(halved);
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    if (m_firstLook) {
        // The first look decodes on a second thread, so that it neither waits
        // for the whole file to be read and checked nor delays the whole decode.
        startThread([this, id, path, cancelled = m_cancelled, firstLookSize] {
            QImage part = PictureLoader::firstLook(path, firstLookSize, cancelled.get());
            if (!part.isNull())
                QMetaObject::invokeMethod(
                    this, [this, id, part = std::move(part)]() mutable { deliverFirstLook(id, std::move(part)); },
                    Qt::QueuedConnection);
        });
    }
    startThread([this, id, path, cancelled = m_cancelled] {
        Outcome outcome;
        outcome.path = path;
        outcome.result = PictureLoader::load(path, cancelled.get());
        // The picture is only read from here on, on both threads.
        QImage picture;
        if (outcome.result.status == PictureLoader::Result::Loaded && !cancelled->load()) {
            picture = std::move(outcome.result.image);
            outcome.levels.push_back(picture);
        }
        // Queued to this object: dropped with it if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, id, outcome = std::move(outcome)]() mutable { deliver(id, std::move(outcome)); },
            Qt::QueuedConnection);
        if (picture.isNull())
            return;
        ZoomedPicture::Levels halved = ZoomedPicture::halvedLevels(picture, cancelled.get());
        if (!halved.empty())
            QMetaObject::invokeMethod(
                this,
                [this, id, picture, halved = std::move(halved)]() mutable {
                    deliverHalved(id, picture, std::move(halved));
                },
                Qt::QueuedConnection);
    });
}

void BackgroundLoad::startThread(std::function<void()> work)
{
    QThread *thread = QThread::create(std::move(work));
    thread->setObjectName(QStringLiteral("PictureLoad"));
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.removeOne(thread);
        thread->deleteLater();
    });
    m_threads.append(thread);
    thread->start();
}

void BackgroundLoad::abandon()
{
    if (m_cancelled)
        m_cancelled->store(true);
    m_cancelled.reset();
    m_done = nullptr;
    m_firstLook = nullptr;
    m_halved = nullptr;
}

void BackgroundLoad::deliver(quint64 id, Outcome outcome)
{
    if (id != m_id || !m_done)
        return;
    Done done = std::move(m_done);
    m_done = nullptr;
    m_firstLook = nullptr;
    done(std::move(outcome));
}

void BackgroundLoad::deliverFirstLook(quint64 id, QImage part)
{
    if (id == m_id && m_firstLook)
        m_firstLook(std::move(part));
}

void BackgroundLoad::deliverHalved(quint64 id, const QImage &of, ZoomedPicture::Levels halved)
{
    if (id == m_id && m_halved) {
        Halved halvedDone = std::move(m_halved);
        m_halved = nullptr;
        halvedDone(of, std::move(halved));
    }
}
