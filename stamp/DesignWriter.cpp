#include "stamp/DesignWriter.h"

#include <QMetaObject>

DesignWriter::DesignWriter(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1); // in order: a later state never lands before an earlier one
    m_pool.setExpiryTimeout(-1);
}

DesignWriter::~DesignWriter()
{
    waitForDone();
}

void DesignWriter::write(DesignFile::Source source, const QString &path,
                         std::function<void(const QString &problem)> done)
{
    // The writer outlives the task (its destructor waits); the answer queued
    // to it is dropped when it is gone before the answer is delivered.
    m_pool.start([this, source = std::move(source), path, done = std::move(done)] {
        const QString problem = DesignFile::write(path, DesignFile::assemble(source));
        if (done)
            QMetaObject::invokeMethod(
                this, [done, problem] { done(problem); }, Qt::QueuedConnection);
    });
}

void DesignWriter::waitForDone()
{
    m_pool.waitForDone();
}
