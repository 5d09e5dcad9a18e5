#pragma once
// Writes designs off the interface thread, one after the other in the order
// asked: the caller only gathers shared copies of the pictures, the writer
// cuts the photo part, encodes and puts the file in place.
#include "stamp/DesignFile.h"

#include <QObject>
#include <QThreadPool>
#include <functional>

class DesignWriter : public QObject
{
    Q_OBJECT
public:
    explicit DesignWriter(QObject *parent = nullptr);
    ~DesignWriter() override; // waits for the writes asked for

    // done, on this object's thread, gets why the write failed (in Dutch),
    // or an empty text when it succeeded.
    void write(DesignFile::Source source, const QString &path, std::function<void(const QString &problem)> done);
    // Blocks until every write asked for has ended; their done calls come later.
    void waitForDone();

private:
    QThreadPool m_pool;
};
