#include "stamp/DesignFirstLook.h"

#include "stamp/DesignFile.h"
#include "stamp/Gzip.h"

#include <QFile>
#include <QFileInfo>

namespace DesignFile {

namespace {

// As far into the file as a picture written before the photo part can lie.
constexpr qsizetype LookLimit = 16 * 1024 * 1024;

// Follows a JSON text as it grows, looking for the string value of one key
// of its outermost object; nested objects and arrays are stepped over.
class TopLevelString
{
public:
    explicit TopLevelString(QByteArrayView key) : m_key(key) {}

    // Looks on from where it stopped: true once the value is there or it
    // cannot come any more.
    bool scan(QByteArrayView text)
    {
        for (; m_at < text.size() && !m_done; ++m_at) {
            const char c = text[m_at];
            if (m_inString) {
                if (m_escaped)
                    m_escaped = false;
                else if (c == '\\')
                    m_escaped = true;
                else if (c == '"')
                    endString(text.sliced(m_stringStart, m_at - m_stringStart));
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                continue;
            if (m_depth == 0 && c != '{') {
                m_done = true; // not an object
            } else if (c == '"') {
                m_inString = true;
                m_stringStart = m_at + 1;
            } else if (m_wantValue) {
                m_done = true; // the key's value is no string
            } else if (c == '{' || c == '[') {
                ++m_depth;
            } else if (c == '}' || c == ']') {
                m_done = --m_depth == 0; // the object ended without it
            } else if (c == ':' && m_depth == 1) {
                m_wantValue = m_lastString == m_key;
            }
        }
        return m_done;
    }

    const std::optional<QByteArray> &value() const { return m_value; }

private:
    void endString(QByteArrayView string)
    {
        m_inString = false;
        if (m_depth != 1)
            return;
        if (m_wantValue) {
            m_value = string.toByteArray();
            m_done = true;
        } else {
            m_lastString = string.toByteArray();
        }
    }

    QByteArrayView m_key;
    qsizetype m_at = 0;
    int m_depth = 0;
    bool m_inString = false, m_escaped = false, m_wantValue = false, m_done = false;
    qsizetype m_stringStart = 0;
    QByteArray m_lastString;
    std::optional<QByteArray> m_value;
};

} // namespace

std::optional<QImage> firstLook(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TopLevelString picture("picture");
    Gzip::decompressStart(file, LookLimit, [&](QByteArrayView text) { return picture.scan(text); });
    if (!picture.value())
        return std::nullopt;
    return workingPictureOf(QByteArray::fromBase64(*picture.value()));
}

} // namespace DesignFile
