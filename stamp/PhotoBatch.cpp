#include "stamp/PhotoBatch.h"

#include "picture/BackgroundPriority.h"
#include "stamp/DesignDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QMutex>
#include <malloc.h>

namespace {

QMutex hookLock;
std::function<void(int)> hook;

// A copy, so that a test may set another while a making thread runs this one.
std::function<void(int)> beforeEachPhoto()
{
    const QMutexLocker locked(&hookLock);
    return hook;
}

} // namespace

void PhotoBatch::setBeforeEachPhoto(std::function<void(int index)> beforeEach)
{
    const QMutexLocker locked(&hookLock);
    hook = std::move(beforeEach);
}

PhotoBatch::PhotoBatch(DesignDocument &design, BatchStamp::Sheets sheets, QObject *parent)
    : QObject(parent), m_design(design), m_sheets(std::move(sheets))
{
    m_threads.setMaxThreadCount(Threads);
}

PhotoBatch::~PhotoBatch()
{
    if (m_cancelled)
        m_cancelled->store(true);
    m_threads.clear();
    m_threads.waitForDone();
}

void PhotoBatch::start(const QStringList &paths, bool turned)
{
    if (m_running)
        stop();
    const int generation = ++m_generation;
    const int room = StampTray::Capacity - int(m_design.tray().stamps().size());
    m_paths = paths.mid(0, std::max(0, room));
    m_outcome = Outcome();
    m_outcome.total = int(m_paths.size());
    m_outcome.leftOut = int(paths.size() - m_paths.size());
    m_made = QList<std::optional<BatchStamp::Made>>(m_paths.size());
    m_next = 0;
    m_before = m_design.tray().state();
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    m_running = true;
    if (m_paths.isEmpty()) {
        finish();
        return;
    }
    emit progressed(0, m_outcome.total);
    for (int index = 0; index < m_paths.size(); ++index)
        m_threads.start([this, generation, index, path = m_paths.at(index), turned, sheets = m_sheets,
                         cancelled = m_cancelled] {
            if (cancelled->load())
                return;
            BackgroundPriority::lower(); // the window stays quick while both threads decode
            if (const std::function<void(int)> before = beforeEachPhoto())
                before(index);
            BatchStamp::Made made = BatchStamp::make(path, turned, sheets, cancelled.get());
            if (cancelled->load())
                return;
            QMetaObject::invokeMethod(
                this, [this, generation, index, made = std::move(made)]() mutable {
                    arrived(generation, index, std::move(made));
                },
                Qt::QueuedConnection);
        });
}

void PhotoBatch::stop()
{
    if (!m_running)
        return;
    m_cancelled->store(true);
    m_threads.clear(); // the photos not begun are not begun; those running stop at their next check
    m_outcome.stopped = true;
    finish();
}

void PhotoBatch::arrived(int generation, int index, BatchStamp::Made made)
{
    if (generation != m_generation || !m_running)
        return;
    m_made[index] = std::move(made);
    // In the order given: a photo that came early waits for those before it.
    while (m_next < m_made.size() && m_made.at(m_next)) {
        BatchStamp::Made &next = *m_made[m_next];
        if (next.stamp) {
            const int id = m_design.tray().keep(std::move(*next.stamp));
            if (id) {
                ++m_outcome.kept;
                m_outcome.lastId = id;
            } else {
                ++m_outcome.leftOut; // the tray filled meanwhile
            }
        } else {
            m_outcome.unreadable.append({m_paths.at(m_next), next.problem});
        }
        m_made[m_next].reset();
        ++m_next;
        emit progressed(m_next, m_outcome.total);
    }
    if (m_next == m_made.size())
        finish();
}

void PhotoBatch::finish()
{
    m_running = false;
    m_made.clear();
    // The decodes' buffers, freed in the making threads' own heaps, go back
    // to the system rather than stay with threads that are done.
    malloc_trim(0);
    if (m_outcome.kept > 0)
        m_design.recordTrayStep(QCoreApplication::translate("PhotoBatch", "Foto's in de bak"), m_before);
    m_before = {};
    emit finished(m_outcome);
}
