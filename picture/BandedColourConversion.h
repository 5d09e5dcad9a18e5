#pragma once
// Converts a photo to sRGB as it decodes: the rows a decoder finishes are
// converted on a helper thread while the decoder goes on with the next, so
// that what the view is shown on the way is sRGB already and the whole
// costs little more than the decode. A photo whose profile is known only
// at the end (or whose rows are not shown on the way) is converted whole
// then, on both cores.
#include "picture/ColourProfile.h"
#include "picture/DecodeProgress.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class BandedColourConversion
{
public:
    // Passes on to shown what the decoder tells, in sRGB.
    explicit BandedColourConversion(const DecodeProgress &shown);
    // Stops the helper after the rows it is converting.
    ~BandedColourConversion();
    BandedColourConversion(const BandedColourConversion &) = delete;
    BandedColourConversion &operator=(const BandedColourConversion &) = delete;

    // What the decoder is to be given.
    const DecodeProgress &progress() const { return m_progress; }

    // After a whole decode: picture all in sRGB, from the profile the
    // decoder named on the way or else icc.
    void finish(QImage &picture, const QByteArray &icc);

private:
    void rowsDone(const QImage &picture, int rowsDone);
    void startHelper(const QImage &picture);
    void helperRuns();
    // Takes up to a band of rows below limit for the caller to convert;
    // false when there are none.
    bool claim(int limit, int &first, int &count);

    DecodeProgress m_shown;
    DecodeProgress m_progress;
    std::optional<ColourProfile::Conversion> m_conversion;

    // The picture the rows are of: its memory is held while the helper writes it.
    std::shared_ptr<void> m_held;
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_shownRows = 0;

    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_claimed = 0;  // rows handed out for converting
    int m_finished = 0; // rows the helper has converted, in order
    int m_decoded = 0;  // rows the decoder has finished
    int m_working = 0;  // claims not yet done
    bool m_stop = false;
    std::thread m_helper;
};
