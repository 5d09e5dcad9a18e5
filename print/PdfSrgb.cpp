/*
 * Reads the cross-reference table and trailer of a finished PDF, finds the resources objects its
 * pages refer to, and builds the bytes that give these a default RGB colour space backed by one
 * shared ICC profile object. update drives it all: objectOffsets gives it a map from object number
 * to byte offset, objectHead cuts an object's text out at such an offset, and xrefEntry formats
 * the new table's entries. Nothing is written here. The offsets in the result count from the start
 * of pdf, so they hold only if the result is appended directly behind those same bytes.
 */
#include "print/PdfSrgb.h"

#include "picture/ColourProfile.h"

#include <QRegularExpression>

#include <map>
#include <optional>
#include <set>

namespace PdfSrgb {

namespace {

// Where each object in use starts, from the cross-reference table that the
// last startxref points at: Qt writes one table, of 20-byte entries.
std::optional<std::map<int, qsizetype>> objectOffsets(const QByteArray &pdf, qsizetype &tableAt)
{
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return std::nullopt;
    bool ok = false;
    // The number stands on the line after the keyword's 9 letters: "startxref\n12345\n%%EOF" gives
    // 12345.
    tableAt = pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || tableAt <= 0 || tableAt >= start || !pdf.mid(tableAt).startsWith("xref"))
        return std::nullopt;
    std::map<int, qsizetype> offsets;
    qsizetype at = pdf.indexOf('\n', tableAt) + 1;
    while (at > 0 && at < start && !pdf.mid(at, 7).startsWith("trailer")) {
        const qsizetype lineEnd = pdf.indexOf('\n', at);
        const QList<QByteArray> heading = pdf.mid(at, lineEnd - at).simplified().split(' ');
        if (lineEnd < 0 || heading.size() != 2)
            return std::nullopt;
        bool firstOk = false, countOk = false;
        const int first = heading[0].toInt(&firstOk), count = heading[1].toInt(&countOk);
        at = lineEnd + 1;
        // Keeps the fixed-width reads below inside the table. The cast makes the product 64-bit
        // where qsizetype is, so a huge count cannot overflow int.
        if (!firstOk || !countOk || count < 0 || at + qsizetype(count) * 20 > start)
            return std::nullopt;
        for (int i = 0; i < count; ++i, at += 20) {
            const QByteArray entry = pdf.mid(at, 20);
            // An entry is a 10-digit offset, a blank, a 5-digit generation and a blank, which puts
            // the letter at index 17. Free entries, marked f, are left out.
            if (entry[17] == 'n')
                offsets[first + i] = entry.left(10).toLongLong();
        }
    }
    return offsets;
}

// The text of object number from its offset up to its stream or its end.
QByteArray objectHead(const QByteArray &pdf, int number, qsizetype offset)
{
    const QByteArray opening = QByteArray::number(number) + " 0 obj";
    if (offset < 0 || !pdf.mid(offset, opening.size()).startsWith(opening))
        return {};
    const QByteArray head = pdf.mid(offset, 64 * 1024);
    qsizetype end = head.indexOf("endobj");
    const qsizetype stream = head.indexOf("stream");
    if (stream >= 0 && (end < 0 || stream < end))
        end = stream;
    // An object whose end lies beyond the 64 KB window gives an empty result, not a truncated
    // dictionary that could be taken for a whole one.
    return end < 0 ? QByteArray() : head.left(end);
}

QByteArray xrefEntry(qsizetype offset)
{
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

} // namespace

QByteArray update(const QByteArray &pdf)
{
    qsizetype tableAt = 0;
    const std::optional<std::map<int, qsizetype>> offsets = objectOffsets(pdf, tableAt);
    if (!offsets)
        return {};
    const qsizetype trailerAt = pdf.indexOf("trailer", tableAt);
    const QByteArray trailer = pdf.mid(trailerAt, pdf.lastIndexOf("startxref") - trailerAt);
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression info(QStringLiteral("/Info\\s+(\\d+\\s+\\d+\\s+R)"));
    const QString trailerText = QString::fromLatin1(trailer);
    const int objects = size.match(trailerText).captured(1).toInt();
    const QString rootReference = root.match(trailerText).captured(1);
    if (trailerAt < 0 || objects <= 0 || rootReference.isEmpty())
        return {};

    // Every page's resources.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    static const QRegularExpression resources(QStringLiteral("/Resources\\s+(\\d+)\\s+0\\s+R"));
    std::set<int> resourceObjects;
    for (const auto &[number, offset] : *offsets) {
        const QString head = QString::fromLatin1(objectHead(pdf, number, offset));
        if (!page.match(head).hasMatch())
            continue;
        const QRegularExpressionMatch named = resources.match(head);
        // One page without such a reference, for example with its resources written inline, stops
        // the whole update, so that a document is not marked on some pages only.
        if (!named.hasMatch())
            return {};
        resourceObjects.insert(named.captured(1).toInt());
    }
    // A document marked before also ends here: its last table lists just the profile and the
    // resources objects, no page.
    if (resourceObjects.empty())
        return {};

    // /Size is one more than the highest object number, so it is the first free one: with /Size 42
    // the profile becomes object 42 and the new trailer says 43.
    const int profileObject = objects;
    const QByteArray defaultRgb = "/DefaultRGB [/ICCBased " + QByteArray::number(profileObject) + " 0 R]\n";
    QByteArray appended = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::map<int, qsizetype> written;
    const QByteArray icc = ColourProfile::srgb();
    if (icc.isEmpty())
        return {};
    // Taken before the object's text is added, so that it points at its first byte.
    written[profileObject] = pdf.size() + appended.size();
    appended += QByteArray::number(profileObject) + " 0 obj\n<<\n/N 3\n/Alternate /DeviceRGB\n/Length " +
                QByteArray::number(icc.size()) + "\n>>\nstream\n" + icc + "\nendstream\nendobj\n";
    for (const int number : resourceObjects) {
        const auto found = offsets->find(number);
        if (found == offsets->end())
            return {};
        const QByteArray opening = QByteArray::number(number) + " 0 obj";
        QByteArray body = objectHead(pdf, number, found->second).mid(opening.size()).trimmed();
        if (!body.startsWith("<<") || !body.endsWith(">>"))
            return {};
        const qsizetype colourSpaces = body.indexOf("/ColorSpace <<");
        // A colour space entry in another form, such as a reference, cannot be extended here, and
        // adding a second one would give the dictionary a duplicate key.
        if (body.contains("/DefaultRGB") || (colourSpaces < 0 && body.contains("/ColorSpace")))
            return {};
        // 14 is the length of "/ColorSpace <<" and 2 that of "<<", so the new entry comes first
        // inside the dictionary concerned.
        if (colourSpaces >= 0)
            body.insert(colourSpaces + 14, "\n" + defaultRgb);
        else
            body.insert(2, "\n/ColorSpace <<\n" + defaultRgb + ">>\n");
        // The object keeps its number, so the pages' references stay valid and now lead to this
        // newer copy.
        written[number] = pdf.size() + appended.size();
        appended += opening + "\n" + body + "\nendobj\n";
    }
    const qsizetype table = pdf.size() + appended.size();
    appended += "xref\n";
    for (const auto &[number, offset] : written)
        appended += QByteArray::number(number) + " 1\n" + xrefEntry(offset);
    appended +=
        "trailer\n<<\n/Size " + QByteArray::number(profileObject + 1) + "\n/Root " + rootReference.toLatin1() + "\n";
    const QString infoReference = info.match(trailerText).captured(1);
    if (!infoReference.isEmpty())
        appended += "/Info " + infoReference.toLatin1() + "\n";
    // /Prev leads a reader to the old table for the objects that are not listed in the new one.
    appended += "/Prev " + QByteArray::number(tableAt) + "\n>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return appended;
}

} // namespace PdfSrgb
