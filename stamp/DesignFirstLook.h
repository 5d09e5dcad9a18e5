#pragma once
// The working picture of a design file, read before the rest of the file:
// a window shows the stamp while a large tray is still being read.
#include <QImage>
#include <QString>
#include <optional>

namespace DesignFile {

// The design's own 127 x 163 picture, when the file's start holds it whole.
// Only a look: the file as a whole may still turn out unreadable.
std::optional<QImage> firstLook(const QString &path);

} // namespace DesignFile
