#include "stamp/Recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString Prefix = QStringLiteral("herstel-");
const QString KeptAside = QStringLiteral("bewaard");

QString lockFileOf(const QString &design)
{
    return design + QStringLiteral(".lock");
}

// The copies hold a person's unsaved work, of designs that may be private:
// the folders are the owner's alone, and so is every file in them.
void ownersOnly(const QString &path)
{
    const QFileInfo info(path);
    QFile::setPermissions(path, info.isDir() ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             : QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

Recovery::Recovery(QString folder, QObject *parent) : QObject(parent), m_folder(std::move(folder))
{
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/herstel");
    QDir().mkpath(m_folder);
    ownersOnly(m_folder);
    // The process id keeps programs running at once apart, the start time a
    // later run that is given the same id.
    m_ownFile = QDir(m_folder).filePath(QStringLiteral("%1%2-%3.%4")
                                            .arg(Prefix)
                                            .arg(QCoreApplication::applicationPid())
                                            .arg(QDateTime::currentMSecsSinceEpoch())
                                            .arg(QLatin1String(DesignFile::Suffix)));
    m_lock = std::make_unique<QLockFile>(lockFileOf(m_ownFile));
    m_lock->setStaleLockTime(0); // held as long as the run lives, however long
    if (m_lock->tryLock(0))
        ownersOnly(lockFileOf(m_ownFile));
    m_timer.setObjectName(QStringLiteral("RecoveryTimer"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Recovery::writeNow);
}

Recovery::~Recovery()
{
    m_timer.stop();
    // The write under way must land before the copy is removed, or it would put the file back.
    m_writer.waitForDone();
    if (!m_keepAtExit)
        QFile::remove(m_ownFile);
    m_lock->unlock();
}

QStringList Recovery::leftOvers()
{
    const QDir folder(m_folder);
    for (const QFileInfo &lock : folder.entryInfoList({Prefix + QStringLiteral("*.lock")}, QDir::Files)) {
        const QString copy = lock.absoluteFilePath().chopped(5);
        if (copy == m_ownFile || QFileInfo::exists(copy))
            continue;
        QLockFile ended(lock.absoluteFilePath());
        ended.setStaleLockTime(0);
        if (ended.tryLock(0))
            ended.unlock(); // removes the file of a run that has gone
    }
    const QFileInfoList copies = folder.entryInfoList(
        {Prefix + QStringLiteral("*.") + QLatin1String(DesignFile::Suffix)}, QDir::Files, QDir::Time);
    QStringList left;
    for (const QFileInfo &copy : copies) {
        const QString path = copy.absoluteFilePath();
        if (path == m_ownFile)
            continue;
        // Free to lock only when the run that wrote it is gone.
        QLockFile lock(lockFileOf(path));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        left.append(path);
    }
    return left;
}

void Recovery::keepAside(const QString &path)
{
    const QDir folder(m_folder);
    folder.mkpath(KeptAside);
    ownersOnly(folder.filePath(KeptAside));
    const QString kept = folder.filePath(KeptAside + QLatin1Char('/') + QFileInfo(path).fileName());
    if (QFile::rename(path, kept))
        ownersOnly(kept);
    QFile::remove(lockFileOf(path));
    // Declined copies do not pile up: the newest few of the last weeks stay.
    const QDateTime oldest = QDateTime::currentDateTime().addDays(-KeptAsideDays);
    const QFileInfoList aside =
        QDir(folder.filePath(KeptAside))
            .entryInfoList({QStringLiteral("*.") + QLatin1String(DesignFile::Suffix)}, QDir::Files, QDir::Time);
    for (qsizetype n = 0; n < aside.size(); ++n)
        if (n >= KeptAsideCount || aside.at(n).lastModified() < oldest)
            QFile::remove(aside.at(n).absoluteFilePath());
}

void Recovery::adopt(const QString &path)
{
    m_writer.waitForDone();
    QFile::remove(m_ownFile);
    if (QFile::rename(path, m_ownFile))
        ownersOnly(m_ownFile);
    QFile::remove(lockFileOf(path));
}

void Recovery::changed(std::function<DesignFile::Source()> source)
{
    m_discarded = false;
    m_pending = std::move(source);
    // A running timer is left alone: restarting it at each change would put the copy off for as
    // long as changes keep coming.
    if (m_timer.isActive())
        return;
    // 300 ms after the last write began this waits 700 ms; after 1500 ms, or before a first write,
    // 0.
    const qint64 since = m_sinceLastWrite.isValid() ? m_sinceLastWrite.elapsed() : MinimumGapMs;
    m_timer.start(int(qMax<qint64>(0, MinimumGapMs - since)));
}

void Recovery::writeNow()
{
    // A large design takes longer to write than the gap between copies:
    // the changes meanwhile go into one copy after it, instead of a queue.
    if (!m_pending || m_writing)
        return;
    const DesignFile::Source source = std::exchange(m_pending, {})();
    m_sinceLastWrite.start();
    m_writing = true;
    m_writer.write(source, m_ownFile, [this](const QString &problem) {
        m_writing = false;
        if (m_discarded) {
            QFile::remove(m_ownFile);
            return;
        }
        if (!problem.isEmpty())
            emit writeFailed(problem);
        else
            ownersOnly(m_ownFile);
        if (m_pending && !m_timer.isActive())
            changed(std::exchange(m_pending, {}));
    });
}

void Recovery::discard()
{
    m_timer.stop();
    m_pending = {};
    m_discarded = true;
    // A write under way would put the file back after a removal here, so its answer does the
    // removing.
    if (!m_writing)
        QFile::remove(m_ownFile);
}

QString Recovery::keepForNextStart(const DesignFile::Source &source)
{
    m_timer.stop();
    m_pending = {};
    m_writer.waitForDone();
    const QString problem = DesignFile::write(m_ownFile, DesignFile::assemble(source));
    m_keepAtExit = problem.isEmpty();
    if (m_keepAtExit)
        ownersOnly(m_ownFile);
    return problem;
}
