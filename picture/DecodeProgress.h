#pragma once
// What a decoder that fills a picture in bands tells as it goes, on its own
// thread, so that a view can show part of the picture before the whole.
#include <QImage>
#include <functional>

struct DecodeProgress {
    // Once the file has passed every check before decoding, as decoding begins.
    std::function<void()> checked;
    // Once, before any rows, where the file embeds a colour profile: its ICC
    // bytes. The rows are in its colours.
    std::function<void(const QByteArray &icc)> profile;
    // After each band: the picture being filled and how many of its top rows
    // are final. Only rows above rowsDone may be read, and only copied
    // deeply: the rows are of the very picture the decoder gives at the end.
    std::function<void(const QImage &picture, int rowsDone)> rows;
    // Once, where a coarse whole is known before the rows are: the picture of
    // pictureSize at 1 / 8 of its size, rounded up.
    std::function<void(QImage coarse, QSize pictureSize)> coarse;
    // Once, for a progressive file, about halfway through it: the whole
    // picture as its scans so far give it, in the picture being filled,
    // readable during the call only.
    std::function<void(const QImage &picture)> refined;
    // Whether the coarse whole is still wanted when it could be made: not
    // when something else has shown the picture already. Always, if not given.
    std::function<bool()> coarseWanted;
};

// How a decoder's work ended.
enum class BandDecode {
    Decoded,   // the picture is whole; parts of the file may have been damaged
    Failed,    // the file could not be decoded
    Cancelled, // called off between two bands or reads
    NotHandled // a kind of file this decoder leaves to another
};
