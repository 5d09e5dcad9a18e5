#pragma once
// Notices the warnings that Qt's image decoders log about damaged data
// (a JPEG cut short, a PNG with a bad block) on the thread that decodes.
// The warnings still reach the program's log as before.

class DecoderWarnings
{
public:
    DecoderWarnings();  // starts listening on this thread
    ~DecoderWarnings(); // stops listening
    DecoderWarnings(const DecoderWarnings &) = delete;
    DecoderWarnings &operator=(const DecoderWarnings &) = delete;

    bool seen() const { return m_seen; }

private:
    bool m_seen = false;
    DecoderWarnings *m_outer = nullptr;
};
