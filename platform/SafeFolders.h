#pragma once
// Which folder a file dialog may open in. A folder that holds pipes, device
// files or the kernel's virtual files can block whoever reads its entries,
// so the dialogs never start in one.
#include <QString>

namespace SafeFolders {

bool isSafeToList(const QString &folder);

// The first of candidate, the Pictures folder and the home folder that is safe.
QString startFolder(const QString &candidate);

} // namespace SafeFolders
