#pragma once
// Places to save into that fail the way full disks do. A small tmpfs is a
// real full file system (it needs the right to mount); a file-size limit on
// the process fails writes past a given size anywhere, for everybody.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <csignal>
#include <sys/resource.h>

namespace SmallDisk {

// A tmpfs of the given size mounted on folder for as long as it lives.
class Tmpfs
{
public:
    Tmpfs(const QString &folder, int kilobytes) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"), folder}) == 0;
    }
    ~Tmpfs()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    bool mounted() const { return m_mounted; }

    // Fills the file system so that only freeBytes stay free.
    bool leaveFree(qint64 freeBytes) const
    {
        QFile filler(m_folder + QStringLiteral("/.vuller"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.resize(std::max<qint64>(0, filler.size() - freeBytes));
        filler.close();
        return QStorageInfo(m_folder).bytesAvailable() == freeBytes;
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// Writes of this process past maxBytes fail (EFBIG) while it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t maxBytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace SmallDisk
