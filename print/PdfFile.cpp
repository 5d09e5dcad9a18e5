#include "print/PdfFile.h"

#include "picture/FileReplace.h"
#include "picture/WriteFailure.h"
#include "print/PdfSrgb.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PdfFile::PdfFile(QPrinter &printer, const QString &target) : m_printer(printer), m_target(target)
{
    // The new PDF is renamed into place, which would replace a read-only file too.
    m_problem = FileReplace::refusal(target);
    if (!m_problem.isEmpty())
        return;
    const QFileInfo info(target);
    QTemporaryFile temporary(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    errno = 0;
    if (!temporary.open()) {
        m_problem = WriteFailure::reason(errno, info.absolutePath(), 1, temporary.errorString());
        return;
    }
    m_temporary = temporary.fileName();
    temporary.close();
    // A temporary file is private to its owner; a PDF put in an older one's
    // place keeps that one's permissions, a new one gets those of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat old;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 07777;
    ::chmod(QFile::encodeName(m_temporary).constData(), mode);
    m_printer.setOutputFileName(m_temporary);
}

PdfFile::~PdfFile()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_printer.setOutputFileName(m_target);
}

namespace {

// Appends the mark that the document's colours are sRGB. Where it cannot be
// written whole, the document is left as it was: complete, only unmarked.
void markSrgb(const QByteArray &name, off_t size)
{
    QFile file(QFile::decodeName(name));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const uchar *mapped = file.map(0, size);
    if (!mapped)
        return;
    const QByteArray update =
        PdfSrgb::update(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size)));
    file.unmap(const_cast<uchar *>(mapped));
    if (update.isEmpty())
        return;
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND);
    if (fd < 0)
        return;
    const bool written = ::write(fd, update.constData(), size_t(update.size())) == update.size() && ::fsync(fd) == 0;
    if (!written && ::ftruncate(fd, size) == 0)
        ::fsync(fd);
    ::close(fd);
}

} // namespace

QString PdfFile::commit()
{
    if (m_temporary.isEmpty())
        return m_problem;
    const QString folder = QFileInfo(m_target).absolutePath();
    const QByteArray name = QFile::encodeName(m_temporary);
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0)
        return WriteFailure::reason(errno, folder, 1,
                                    QCoreApplication::translate("PdfFile", "het bestand is verdwenen"));
    // The written size may still be waiting in the system's buffers: a full
    // disk can show only now.
    errno = 0;
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    QByteArray tail(qMin<off_t>(size, 1024), '\0');
    const bool read = size > 0 && ::pread(fd, tail.data(), size_t(tail.size()), size - tail.size()) == tail.size();
    ::close(fd);
    // Qt's PDF writer ends every complete document with this marker.
    if (!synced || !read || !tail.contains("%%EOF"))
        return WriteFailure::reason(synced ? 0 : syncError, folder, qMax<qint64>(size, 1) + 1,
                                    QCoreApplication::translate("PdfFile", "het PDF-bestand is onvolledig"));
    markSrgb(name, size);
    errno = 0;
    if (std::rename(name.constData(), QFile::encodeName(m_target).constData()) != 0)
        return WriteFailure::reason(errno, folder, 1,
                                    QCoreApplication::translate("PdfFile", "het bestand kon geen naam krijgen"));
    m_temporary.clear();
    return QString();
}
