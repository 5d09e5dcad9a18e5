#pragma once
// The size of picture a coded stream declares, read from its own headers
// before any decoder sees it: an HEVC sequence parameter set, as an hvcC
// box keeps it, or an AV1 sequence header. A HEIF file's boxes may claim a
// small picture while its stream asks the decoder for a huge one; the
// decoder allocates what the stream says.
#include <QByteArray>
#include <QSize>

namespace CodedPictureSize {

// The one of more pixels; an invalid size counts as none.
QSize larger(QSize a, QSize b);

// The largest picture any sequence parameter set in an hvcC box's contents
// (after its box header) declares; invalid when it holds none that can be read.
QSize ofHevcConfiguration(const QByteArray &hvcC);

// The largest picture any sequence header among the OBUs declares (the
// configOBUs of an av1C box, or the start of an item's data); invalid when
// there is none that can be read.
QSize ofAv1Obus(const QByteArray &obus);

} // namespace CodedPictureSize
