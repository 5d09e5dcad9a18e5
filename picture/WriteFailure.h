#pragma once
// Why a file could not be written, in words for the person who saved it.
#include <QString>

namespace WriteFailure {

// error: the errno of the failing call (0 when unknown); folder: where the
// file was to go; needed: the bytes that were to be written; systemText:
// what the file layer reported, used when nothing better is known.
QString reason(int error, const QString &folder, qint64 needed, const QString &systemText);

} // namespace WriteFailure
