// The design file as data: every kind of stamp saved and read back gives
// the same working picture, recipe and sharp rendition; damaged, truncated,
// foreign and future files are refused with a reason; the photo is known
// again only while it is unchanged.
#include "Fixtures.h"
#include "HostileFiles.h"
#include "filters/EditMenu.h"
#include "picture/ZoomedPicture.h"
#include "stamp/DesignFile.h"
#include "stamp/DesignFirstLook.h"
#include "stamp/Gzip.h"
#include "stamp/SharpStamp.h"
#include "stamp/StampDocument.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <zlib.h>

using namespace Fixtures;

namespace {

// A photo with detail everywhere, so that a shifted or resampled rendition shows.
QImage photo(int width, int height)
{
    // The detail lies over the fixture's pattern in tiles 7 wide and 5 high, in diagonal bands:
    // pixel (0, 0) gives 0 and is painted, (7, 0) gives 1 and keeps the pattern. Inside a tile the
    // colour changes from column to column, so a shift of one pixel already breaks an exact
    // comparison.
    QImage image = pattern(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x / 7 + y / 5) % 3 == 0)
                image.setPixel(x, y, qRgb((x * 13) % 256, 255 - y % 256, (x ^ y) % 256));
    return image;
}

// Encodes into memory: the buffer writes straight into bytes, so nothing has to be closed before
// the array is returned. PNG keeps the pixels exactly, which the comparisons below rely on.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The lossy counterpart of png(), for a picture that has the right size and decodes well but must
// still be refused for its format.
QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Packs JSON without going through DesignFile::encode, so that the tests can put things in a file
// that the writer itself might never produce.
QByteArray packed(const QJsonObject &json)
{
    return Gzip::compress(QJsonDocument(json).toJson());
}

// A minimal design written by hand, as the README describes the format.
QJsonObject minimalDesign()
{
    // The three keys here are enough for a file to open; the tests below insert, replace or remove
    // keys to get one deviation at a time. The picture has to be 127 x 163, and its single colour
    // (1, 2, 3) is what later tests look for to know that this picture was read.
    return {{"format", "vellora-design"},
            {"version", 1},
            {"picture", QString::fromLatin1(png(filled(127, 163, qRgb(1, 2, 3))).toBase64())}};
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name without the ending then runs once for each row. The columns are fetched by
// name and type, so QFETCH in a test must agree with addColumn in its table.
class DesignFileTest : public QObject
{
    Q_OBJECT
private slots:
    void everyKindOfStampComesBackTheSame_data();
    void everyKindOfStampComesBackTheSame();
    void damagedFilesAreRefusedWithAReason_data();
    void damagedFilesAreRefusedWithAReason();
    void designsAreHeldToLimitsAsAWhole_data();
    void designsAreHeldToLimitsAsAWhole();
    void newerFilesOpenWhereTheyCan();
    void recipesThatCannotBeReplayedAreLeftOut_data();
    void recipesThatCannotBeReplayedAreLeftOut();
    void trayComesBackWithItsSheet();
    void photoPartIsLosslessUpToOneAndAHalfMebibytes_data();
    void photoPartIsLosslessUpToOneAndAHalfMebibytes();
    void largePhotoPartStaysSmall();
    void photoPartIsDecodedOnlyWhenNeeded();
    void photoIsNamedOnlyWithAllItsMarks_data();
    void photoIsNamedOnlyWithAllItsMarks();
    void photoIsKnownOnlyWhileUnchanged();
    void writingReplacesWholeAndKeepsPermissions();
    void firstLookIsTheDesignsOwnPicture_data();
    void firstLookIsTheDesignsOwnPicture();
};

void DesignFileTest::everyKindOfStampComesBackTheSame_data()
{
    QTest::addColumn<QSize>("photoSize");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<int>("filter"); // index in the Edit menu's entries; -1 for none
    QTest::addColumn<QString>("flips");
    // As large as the working picture itself, so at 100 percent one photo pixel goes to one stamp
    // pixel.
    const QRect frame(40, 30, 127, 163);
    QTest::newRow("plain") << QSize(700, 600) << 100 << QPoint() << frame << false << -1 << "";
    QTest::newRow("turned") << QSize(700, 600) << 100 << QPoint(20, 10) << frame << true << -1 << "";
    QTest::newRow("flipped both ways") << QSize(700, 600) << 100 << QPoint() << frame << false << -1 << "hv";
    // At 30 percent, 151 pixels of the view stand for 151 / 0.3 = 503.33 pixels of the photo. The
    // selection therefore ends inside a pixel, and the part kept in the file has to hold that
    // pixel whole for the renditions to agree.
    QTest::newRow("zoomed out: a fractional selection")
        << QSize(1900, 1500) << 30 << QPoint(33, 17) << QRect(21, 13, 151, 190) << false << -1 << "";
    // The view is scrolled by 20, so the frame covers photo columns 420 up to 547 while the photo
    // ends at 500: 47 columns of the selection have no photo under them.
    QTest::newRow("reaching past the photo's edge")
        << QSize(500, 400) << 100 << QPoint(20, 0) << QRect(400, 100, 127, 163) << false << -1 << "";
    int index = 0;
    for (const Filters::MenuEntry &entry : Filters::EditMenu()) {
        // One row for each entry of the Edit menu, so a filter added there is tested without a
        // change here. The odd rows are turned as well, and all of these are flipped after the
        // filter, which makes the order of the recipe's steps count. The index in the column is
        // the position in EditMenu(), not the entry's own index.
        QTest::addRow("filter %s %d (%s)", entry.array == Filters::MenuArray::EditConvert ? "EditConvert" : "other",
                      entry.index, entry.caption)
            << QSize(900, 800) << 50 << QPoint(10, 10) << frame << (index % 2 == 1) << index << "h";
        ++index;
    }
}

void DesignFileTest::everyKindOfStampComesBackTheSame()
{
    QFETCH(QSize, photoSize);
    QFETCH(int, percent);
    QFETCH(QPoint, scroll);
    QFETCH(QRect, frame);
    QFETCH(bool, turned);
    QFETCH(int, filter);
    QFETCH(QString, flips);
    const QImage picture = photo(photoSize.width(), photoSize.height());
    ZoomedPicture zoomed;
    zoomed.setPicture(picture);
    // The document starts with a plain grey picture, so a selection that failed to replace it
    // would show. select() gets both the zoomed view and the numbers it was made with: the view
    // gives the pixels, the numbers lead back to the place in the photo.
    StampDocument stamp(filled(127, 163, qRgb(9, 9, 9)));
    stamp.select(zoomed.view(percent, scroll, QSize(480, 360)), frame, percent, scroll, turned);
    if (filter >= 0)
        stamp.applyFilter(Filters::EditMenu()[filter]);
    for (QChar flip : flips)
        stamp.flip(flip == 'h');
    // Must hold before going on, since the recipe is dereferenced in the comparisons below.
    QVERIFY(stamp.recipe());

    DesignFile::Source source;
    source.stamp.picture = stamp.picture();
    source.stamp.recipe = stamp.recipe();
    source.stamp.photo = picture;
    source.layerColour = 1;
    // The ë is there to show that text outside ASCII survives the JSON.
    source.printSettings = QJsonObject{{"layout", 3}, {"country", "België"}};
    // 1890 / 1290 is about 1.47, against 163 / 127 or about 1.28 for the stamp.
    const QSizeF personalSheet(1290, 1890); // a box taller than the stamp: more of the photo shows
    // The shapes have to be known when the design is assembled: the part cut from the photo must
    // also cover what such a box shows beyond the selection. Without this line the renditions in
    // the box below could not be expected to match.
    source.boxShapes = {personalSheet};
    const QByteArray bytes = DesignFile::encode(DesignFile::assemble(source));
    const DesignFile::Reading reading = DesignFile::decode(bytes);
    QVERIFY2(reading.design, qPrintable(reading.problem));
    const Design &design = *reading.design;

    QCOMPARE(design.picture.format(), QImage::Format_RGB32);
    QCOMPARE(design.picture, stamp.picture());
    QCOMPARE(design.recipe, stamp.recipe());
    QCOMPARE(design.layerColour, 1);
    QCOMPARE(design.printSettings.value("country").toString(), QStringLiteral("België"));
    // Without the photo, the design's own part gives the very same sharp stamp.
    const std::optional<QImage> part = DesignFile::photoPartOf(design);
    QVERIFY(part);
    // If the part were the whole photo, the comparisons below would say nothing about cutting it
    // out. It is enough that one side is shorter, as a selection may span the photo in the other
    // direction.
    QVERIFY(part->width() < picture.width() || part->height() < picture.height());
    for (double scale : {1.0, 2.5})
        for (QSizeF box : {QSizeF(), personalSheet}) {
            // The same rendition from two sources. The photo goes with the recipe in the photo's
            // coordinates, the part with recipeOnPart(), whose selection counts from the part's
            // own corner. Mixing the two up would shift the stamp. An empty box stands for
            // printing without a box shape, and the comparison is exact, without tolerance.
            const QImage fromPhoto = SharpStamp::render(picture, *stamp.recipe(), scale, box);
            const QImage fromPart = SharpStamp::render(*part, *design.recipeOnPart(), scale, box);
            QCOMPARE(fromPart, fromPhoto);
        }
}

void DesignFileTest::damagedFilesAreRefusedWithAReason_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Fragments of the Dutch messages. The test looks for them inside the reported problem, so the
    // rest of a message may be reworded without touching this table.
    const QString notADesign = "geen Vellora-ontwerp";
    const QString damagedPicture = "afbeelding in dit ontwerp is beschadigd";
    const QByteArray good = packed(minimalDesign());
    // Both helpers start from a fresh minimal design, so changes do not add up from row to row.
    // They return JSON that is still to be packed; the helper of the same name in the limits test
    // below packs it itself.
    const auto without = [](const char *key) {
        QJsonObject json = minimalDesign();
        json.remove(QLatin1String(key));
        return json;
    };
    const auto with = [](const char *key, const QJsonValue &value) {
        QJsonObject json = minimalDesign();
        json.insert(QLatin1String(key), value);
        return json;
    };
    QTest::newRow("empty") << QByteArray() << notADesign;
    QTest::newRow("a JPEG named .vellora") << png(pattern(20, 20)) << notADesign;
    QTest::newRow("JSON that is not packed") << QJsonDocument(minimalDesign()).toJson() << notADesign;
    // Half a gzip stream has lost its end and its trailer, so it has to be refused even where the
    // first half unpacks well.
    QTest::newRow("truncated") << good.left(good.size() / 2) << notADesign;
    QTest::newRow("a byte changed") << QByteArray(good).replace(good.size() / 2, 1, "\xff") << notADesign;
    // The stream itself is whole here. What follows it makes the file no design, so the reader has
    // to check that the data ends where the stream does.
    QTest::newRow("more after the end") << good + "rommel" << notADesign;
    // A small file that unpacks past 64 MiB is refused as too large, even when all of it is
    // JSON and whatever its trailer says; a trailer that lies about a small one is damage.
    const QString tooLarge = "te groot om te openen";
    const QByteArray past = HostileFiles::paddedGzip(QJsonDocument(minimalDesign()).toJson(), 65);
    QTest::newRow("unpacking past 64 MiB") << past << tooLarge;
    // The last four bytes of a gzip file give the unpacked size, lowest byte first, so these say
    // 16. The length is passed to QByteArray because the text holds zero bytes, at which it would
    // otherwise end. The limit must therefore be kept while unpacking and not by believing the
    // trailer.
    QByteArray hidden = past;
    hidden.replace(hidden.size() - 4, 4, QByteArray("\x10\0\0\0", 4));
    QTest::newRow("unpacking past 64 MiB, its trailer saying 16 bytes") << hidden << tooLarge;
    // The opposite lie: 0x40000000 is 1 GiB, while the design unpacks to very little. The expected
    // reason is damage and not size, so the claim alone may not decide that a file is too large.
    QByteArray claiming = good;
    claiming.replace(claiming.size() - 4, 4, QByteArray("\0\0\0\x40", 4)); // 1 GiB
    QTest::newRow("a trailer claiming 1 GiB of a small design") << claiming << notADesign;
    QTest::newRow("packed, but not JSON") << Gzip::compress("<svg/>") << notADesign;
    QTest::newRow("another program's JSON") << packed(with("format", "iets-anders")) << notADesign;
    QTest::newRow("no version") << packed(without("version")) << notADesign;
    QTest::newRow("no picture") << packed(without("picture")) << notADesign;
    // Lacks the picture just as the row above, but a higher version changes the reason: the user
    // is told that the file comes from a newer version instead of that it is no design.
    QTest::newRow("a newer version without the picture") << packed([&] {
        QJsonObject json = without("picture");
        json.insert("version", 7);
        return json;
    }()) << "nieuwere versie";
    QTest::newRow("picture is no PNG") << packed(with("picture", "bm90IGEgcG5n")) << damagedPicture;
    // Size and content are right here, so the format is the one thing to refuse it for.
    QTest::newRow("picture as JPEG: not lossless")
        << packed(with("picture", QString::fromLatin1(jpeg(pattern(127, 163)).toBase64()))) << damagedPicture;
    // Width and height exchanged: the number of pixels is the same as in a good picture, so a
    // check on the area alone would let it through.
    QTest::newRow("picture of the wrong size")
        << packed(with("picture", QString::fromLatin1(png(pattern(163, 127)).toBase64()))) << damagedPicture;
    QTest::newRow("picture smaller than a stamp")
        << packed(with("picture", QString::fromLatin1(png(pattern(100, 100)).toBase64()))) << damagedPicture;
    // The signature and header of a PNG take its first 33 bytes, so after 600 bytes the size still
    // reads as 127 x 163. The loss shows when the pixels are decoded, which the reader therefore
    // has to do for the picture before it accepts the design.
    QTest::newRow("picture cut short") << packed(with("picture",
                                                      QString::fromLatin1(png(pattern(127, 163)).left(600).toBase64())))
                                       << damagedPicture;
    QTest::newRow("photo part is no PNG")
        << packed(with("photoPart", QJsonObject{{"image", "AAAA"}, {"x", 0}, {"y", 0}})) << damagedPicture;
    // A part's place in its photo is a whole number a photo can have.
    const QString partFile = QString::fromLatin1(png(pattern(30, 30)).toBase64());
    // The part's image is good in this row and the next two, so the place decides. A wrong place
    // counts as a file that is no design, a wrong image as a damaged picture.
    QTest::newRow("photo part's place is no number")
        << packed(with("photoPart", QJsonObject{{"image", partFile}, {"x", "links"}, {"y", 0}})) << notADesign;
    QTest::newRow("photo part's place has no y")
        << packed(with("photoPart", QJsonObject{{"image", partFile}, {"x", 0}})) << notADesign;
    // A finite number in JSON, but far outside the range of an int; it has to be checked as a
    // double before it is converted.
    QTest::newRow("photo part far beyond any photo")
        << packed(with("photoPart", QJsonObject{{"image", partFile}, {"x", 0}, {"y", -1e300}})) << notADesign;

    // The tray: each stamp under a number of its own, at most 42, each whole.
    const QJsonObject kept{{"id", 1}, {"picture", minimalDesign().value("picture")}};
    const auto tray = [&](const QJsonArray &stamps) { return packed(with("tray", stamps)); };
    const auto keptWith = [&](const char *key, const QJsonValue &value) {
        QJsonObject stamp = kept;
        stamp.insert(QLatin1String(key), value);
        return stamp;
    };
    // The ids run from 1 to 43 without repeats, so the count is the one rule broken: 42 is the
    // most a tray may hold.
    QJsonArray tooMany;
    for (int id = 1; id <= 43; ++id)
        tooMany.append(keptWith("id", id));
    QTest::newRow("tray is no list") << packed(with("tray", "vol")) << notADesign;
    // QJsonValue() is null, so the key is there but holds no number.
    QTest::newRow("tray stamp without a number") << tray({keptWith("id", QJsonValue())}) << notADesign;
    QTest::newRow("two tray stamps under one number") << tray({kept, kept}) << notADesign;
    QTest::newRow("43 tray stamps") << tray(tooMany) << notADesign;
    QTest::newRow("tray stamp without its picture") << tray({QJsonObject{{"id", 1}}}) << notADesign;
    QTest::newRow("tray stamp's picture of the wrong size")
        << tray({keptWith("picture", QString::fromLatin1(png(pattern(163, 127)).toBase64()))}) << damagedPicture;
    QTest::newRow("tray stamp's part is no PNG")
        << tray({keptWith("photoPart", QJsonObject{{"image", "AAAA"}, {"x", 0}, {"y", 0}})}) << damagedPicture;
}

void DesignFileTest::damagedFilesAreRefusedWithAReason()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const DesignFile::Reading reading = DesignFile::decode(bytes);
    // A refused file gives no design at all, not a partial one, and the reason is for the user to
    // read.
    QVERIFY(!reading.design);
    QVERIFY2(reading.problem.contains(reason), qPrintable(reading.problem));
}

void DesignFileTest::designsAreHeldToLimitsAsAWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // empty: it opens
    QTest::addColumn<int>("steps");      // the steps its recipe keeps; -1: it has none
    const QJsonObject design = minimalDesign();
    // Changes one key of the minimal design and returns it packed, ready for a row.
    const auto with = [&](const char *key, const QJsonValue &value) {
        QJsonObject json = design;
        json.insert(QLatin1String(key), value);
        return packed(json);
    };
    // JSON up to 64 MiB unpacked.
    QTest::newRow("63 MiB of JSON") << HostileFiles::paddedGzip(QJsonDocument(design).toJson(), 63) << QString() << -1;
    // The photo's path up to 4096 bytes, as the system's.
    const auto photoAt = [&](qsizetype pathBytes) {
        // The slash and pathBytes - 1 letters make a path of exactly pathBytes bytes, as each
        // letter is one byte. The other marks are well formed, so the length is what decides. Too
        // long a path refuses the whole file, whereas a missing or malformed mark merely leaves
        // the photo out, as photoIsNamedOnlyWithAllItsMarks shows.
        return with("photo", QJsonObject{{"path", "/" + QString(pathBytes - 1, QLatin1Char('a'))},
                                         {"bytes", "1000"},
                                         {"modified", "2026-12-24T10:00:00.000"},
                                         {"sampleHash", "abc"},
                                         {"width", 10},
                                         {"height", 10}});
    };
    QTest::newRow("a path of 4096 bytes") << photoAt(4096) << QString() << -1;
    QTest::newRow("a path of 4097 bytes") << photoAt(4097) << "meer dan 4096 tekens" << -1;
    QTest::newRow("a path of 10 MB") << photoAt(10'000'000) << "meer dan 4096 tekens" << -1;
    // The print window's texts up to a line edit's 32767 characters.
    const auto titled = [&](int length) {
        // One character over the limit refuses the design; the text is not cut to length.
        return with("print", QJsonObject{{"layout", 2}, {"title", QString(length, QLatin1Char('t'))}});
    };
    QTest::newRow("a title of 32767 characters") << titled(32767) << QString() << -1;
    QTest::newRow("a title of 32768 characters") << titled(32768) << "langer dan Vellora toelaat" << -1;
    // All pictures and parts together up to 512 megapixels, counted by their headers: 42
    // parts of 3400 x 3400 and 43 stamps are 486 million, of 3600 x 3600 544 million.
    const auto trayOfParts = [&](int side) {
        QJsonArray tray;
        // The header states the size, but the image data is the single byte x, so this PNG cannot
        // be decoded. That the row of 3400 x 3400 opens shows that the limit is counted from
        // headers and that opening does not decode the parts. It also keeps the test small, where
        // real parts would take gigabytes.
        const QString part =
            QString::fromLatin1((HostileFiles::pngHeader(quint32(side), quint32(side), 8) +
                                 HostileFiles::pngChunk("IDAT", "x") + HostileFiles::pngChunk("IEND", {}))
                                    .toBase64());
        // 42 stamps are as many as a tray may hold, so the number of stamps is not what refuses
        // the larger row.
        for (int id = 1; id <= 42; ++id)
            tray.append(QJsonObject{{"id", id},
                                    {"picture", design.value("picture")},
                                    {"photoPart", QJsonObject{{"image", part}, {"x", 0}, {"y", 0}}}});
        return with("tray", tray);
    };
    QTest::newRow("42 parts of 3400 x 3400") << trayOfParts(3400) << QString() << -1;
    QTest::newRow("42 parts of 3600 x 3600") << trayOfParts(3600) << "tot 512 miljoen beeldpunten" << -1;
    // Up to 10,000 steps a recipe; a longer one is left out, and the stamp opens as it is shown.
    const auto flips = [&](int count) {
        // The steps are valid and the recipe has no "turned" key, which is accepted. The row with
        // 10001 steps has an empty reason and -1 steps: going over this limit costs the recipe,
        // not the design.
        QJsonArray steps;
        for (int i = 0; i < count; ++i)
            steps.append(QJsonObject{{"kind", "flipHorizontal"}});
        return with("recipe", QJsonObject{{"selection", QJsonArray{0, 0, 127, 163}}, {"steps", steps}});
    };
    QTest::newRow("10000 steps") << flips(10'000) << QString() << 10'000;
    QTest::newRow("10001 steps") << flips(10'001) << QString() << -1;
}

void DesignFileTest::designsAreHeldToLimitsAsAWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(int, steps);
    const DesignFile::Reading reading = DesignFile::decode(bytes);
    // A row with a reason ends here, since there is no design to look into.
    if (!reason.isEmpty()) {
        QVERIFY(!reading.design);
        QVERIFY2(reading.problem.contains(reason), qPrintable(reading.problem));
        return;
    }
    QVERIFY2(reading.design, qPrintable(reading.problem));
    // The -1 keeps a design without a recipe apart from one whose recipe has no steps, which would
    // count as 0.
    QCOMPARE(reading.design->recipe ? int(reading.design->recipe->steps.size()) : -1, steps);
}

void DesignFileTest::trayComesBackWithItsSheet()
{
    // Two stamps of one photo, one of another, one not cut from a photo.
    const QImage first = photo(900, 700), second = photo(640, 480).mirrored();
    ZoomedPicture zoomed;
    // Makes a tray stamp as a user would: a selection at 50 percent, so 127 pixels of the view
    // stand for 254 of the photo, then at most one filter. The zoomed picture is shared by the
    // calls, so each call sets its photo first. The id is left for the loop below.
    const auto cut = [&](const QImage &from, QRect frame, int filter) {
        zoomed.setPicture(from);
        StampDocument stamp(filled(127, 163, qRgb(9, 9, 9)));
        stamp.select(zoomed.view(50, QPoint(), QSize(480, 360)), frame, 50, QPoint(), false);
        if (filter >= 0)
            stamp.applyFilter(Filters::EditMenu()[filter]);
        KeptStamp kept;
        kept.picture = stamp.picture();
        kept.recipe = stamp.recipe();
        kept.photo = from;
        return kept;
    };
    QList<KeptStamp> tray{cut(first, QRect(10, 10, 127, 163), -1), cut(first, QRect(200, 100, 127, 163), 1),
                          cut(second, QRect(50, 40, 127, 163), 4)};
    // No recipe and no photo, so it takes the early way out of the comparison loop below.
    tray.append(KeptStamp{StampSource::shownAsIs(filled(127, 163, qRgb(200, 10, 10)))});
    // The ids become 2, 5, 8 and 11. A reader that numbered the stamps by position would fail.
    for (int n = 0; n < tray.size(); ++n)
        tray[n].id = 3 * n + 2; // numbers that do not follow the order
    // The entries are ids from the tray. 8 stands there twice, 0 belongs to no stamp, 2 is in the
    // tray but not on the sheet, and key 2 is skipped between 1 and 3. The map must come back with
    // its gaps and zeros in place.
    const QMap<int, QList<int>> sheet{{1, {0, 8, 8, 0, 5}}, {3, {11}}};

    DesignFile::Source source;
    source.stamp.picture = filled(127, 163, qRgb(1, 2, 3));
    source.tray = tray;
    source.sheet = sheet;
    const QSizeF box(1485, 1935);
    source.boxShapes = {box};
    const QByteArray bytes = DesignFile::encode(DesignFile::assemble(source));
    const DesignFile::Reading reading = DesignFile::decode(bytes);
    QVERIFY2(reading.design, qPrintable(reading.problem));
    QCOMPARE(reading.design->sheet, sheet);
    QCOMPARE(reading.design->tray.size(), tray.size());
    for (int n = 0; n < tray.size(); ++n) {
        // Turns the stored form back into the form the program works with. Afterwards the photo is
        // the part from the file and the recipe fits that part, which is why the two can be
        // rendered together below without recipeOnPart().
        const KeptStamp back = DesignFile::keptStampOf(reading.design->tray.at(n));
        QCOMPARE(back.id, tray.at(n).id);
        QCOMPARE(back.picture, tray.at(n).picture);
        QCOMPARE(back.recipe.has_value(), tray.at(n).recipe.has_value());
        if (!back.recipe)
            continue;
        // Its own part prints it as its photo did.
        QVERIFY(back.photo.width() < tray.at(n).photo.width());
        QCOMPARE(SharpStamp::render(back.photo, *back.recipe, 2.0, box),
                 SharpStamp::render(tray.at(n).photo, *tray.at(n).recipe, 2.0, box));
    }

    // Saved again as it came back, nothing changes: no part is encoded twice.
    QList<KeptStamp> again;
    for (const TrayStamp &stamp : reading.design->tray)
        again.append(DesignFile::keptStampOf(stamp));
    // Now the source holds parts instead of photos. Equal bytes mean that assembling did not cut
    // or encode them anew and still wrote the same places in the photo, so saving a design over
    // and over does not wear down a JPEG part. It also means that encoding depends on the design
    // alone, not on the moment of saving.
    source.tray = again;
    QCOMPARE(DesignFile::encode(DesignFile::assemble(source)), bytes);
}

void DesignFileTest::newerFilesOpenWhereTheyCan()
{
    // A higher version is no reason to refuse a file as long as the picture can be read: keys that
    // are not known are passed over, and values that are not known fall back to having none. So
    // layerColour 5 becomes -1, and the recipe is dropped whole rather than replayed without its
    // unknown step, which would print another stamp than the one shown.
    QJsonObject json = minimalDesign();
    json.insert("version", 9);
    json.insert("somethingNew", QJsonObject{{"a", 1}});
    // A recipe with a step this version does not know: the stamp opens as shown, without it.
    json.insert("recipe", QJsonObject{{"selection", QJsonArray{0, 0, 127, 163}},
                                      {"steps", QJsonArray{QJsonObject{{"kind", "hologram"}}}}});
    json.insert("layerColour", 5);
    const DesignFile::Reading reading = DesignFile::decode(packed(json));
    QVERIFY2(reading.design, qPrintable(reading.problem));
    QCOMPARE(reading.design->picture.pixel(0, 0), qRgb(1, 2, 3));
    QVERIFY(!reading.design->recipe);
    QCOMPARE(reading.design->layerColour, -1);

    // Filter numbers and parameters outside the menu's are never replayed.
    json.insert(
        "recipe",
        QJsonObject{{"selection", QJsonArray{0, 0, 127, 163}},
                    {"steps", QJsonArray{QJsonObject{
                                  {"kind", "filter"}, {"filter", 99}, {"parameter", 0}, {"meanBrightness", 0}}}}});
    // insert() has replaced the recipe from before, so here the kind of step is known and the
    // filter's number, 99, is not.
    QVERIFY(!DesignFile::decode(packed(json)).design->recipe);
}

void DesignFileTest::recipesThatCannotBeReplayedAreLeftOut_data()
{
    QTest::addColumn<QJsonObject>("recipe");
    QTest::addColumn<bool>("replayed");
    // Contrast "Positive" is filter 17 with 10; Sharpen is filter 1 with 10.
    const auto contrast = [](const QJsonValue &mean) {
        return QJsonObject{{"kind", "filter"}, {"filter", 17}, {"parameter", 10}, {"meanBrightness", mean}};
    };
    const auto recipe = [](const QJsonArray &selection, const QJsonArray &steps) {
        return QJsonObject{{"selection", selection}, {"turned", false}, {"steps", steps}};
    };
    const QJsonArray frame{10, 20, 127, 163};
    QTest::newRow("Contrast as the menu makes it")
        << recipe(frame, {contrast(128), QJsonObject{{"kind", "flipVertical"}}}) << true;
    QTest::newRow("Contrast on a picture of mean 255") << recipe(frame, {contrast(255)}) << true;
    QTest::newRow("Contrast with a mean above 255") << recipe(frame, {contrast(256)}) << false;
    QTest::newRow("Contrast with a negative mean") << recipe(frame, {contrast(-1)}) << false;
    QTest::newRow("Contrast without its mean")
        << recipe(frame, {QJsonObject{{"kind", "filter"}, {"filter", 17}, {"parameter", 10}}}) << false;
    // Filter 1 does exist, but with 10. A number and a parameter must therefore occur together in
    // the menu; checking them apart would not be enough.
    QTest::newRow("Sharpen with a parameter the menu never gives")
        << recipe(frame, {QJsonObject{{"kind", "filter"}, {"filter", 1}, {"parameter", 11}, {"meanBrightness", 0}}})
        << false;
    // These rows have no steps, so the selection alone decides. It must be four numbers in a
    // photo's range, with a width and height above zero.
    QTest::newRow("a selection that is no number") << recipe({"links", 20, 127, 163}, {}) << false;
    QTest::newRow("a selection far beyond any photo") << recipe({10, 20, 1e300, 163}, {}) << false;
    QTest::newRow("an empty selection") << recipe({10, 20, 0, 163}, {}) << false;
    QTest::newRow("a selection of negative height") << recipe({10, 20, 127, -163}, {}) << false;
    QTest::newRow("a selection of three numbers") << recipe({10, 20, 127}, {}) << false;
}

void DesignFileTest::recipesThatCannotBeReplayedAreLeftOut()
{
    QFETCH(QJsonObject, recipe);
    QFETCH(bool, replayed);
    QJsonObject json = minimalDesign();
    json.insert("recipe", recipe);
    const DesignFile::Reading reading = DesignFile::decode(packed(json));
    // The stamp opens either way, and prints as it is shown when its recipe cannot be replayed.
    QVERIFY2(reading.design, qPrintable(reading.problem));
    QCOMPARE(reading.design->recipe.has_value(), replayed);
    if (replayed) {
        // Both rows that are replayed use the same selection and begin with the contrast step, so
        // fixed values will do. The mean differs, 128 or 255, and is taken from the row's own
        // JSON. A new row that is replayed has to begin the same way.
        QCOMPARE(reading.design->recipe->selection, QRectF(10, 20, 127, 163));
        const StampStep &first = reading.design->recipe->steps.constFirst();
        QCOMPARE(first.filterNumber, 17);
        QCOMPARE(first.parameter, 10);
        QCOMPARE(first.meanBrightness,
                 recipe.value("steps").toArray().at(0).toObject().value("meanBrightness").toInt());
    }
}

void DesignFileTest::photoPartIsLosslessUpToOneAndAHalfMebibytes_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("lossless");
    // Noise hardly compresses: its PNG is about three bytes a pixel.
    QTest::newRow("1.2 MiB as PNG") << 640 << true;
    QTest::newRow("2 MiB as PNG") << 840 << false;
}

void DesignFileTest::photoPartIsLosslessUpToOneAndAHalfMebibytes()
{
    QFETCH(int, side);
    QFETCH(bool, lossless);
    QImage noise(side, side, QImage::Format_RGB32);
    // A fixed seed gives the same noise on each run, and the unsigned arithmetic simply wraps
    // around. The shift drops the lowest eight bits, which repeat quickly in such a generator, and
    // leaves 24 bits for the colour.
    quint32 state = 7;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, state >> 8);
        }
    const qsizetype pngSize = png(noise).size();
    QCOMPARE(pngSize <= 1536 * 1024, lossless); // the fixture is on the side of the limit it means to be
    DesignFile::Source source;
    source.stamp.picture = filled(127, 163, qRgb(1, 1, 1));
    // The selection is the whole image, so the part has as many pixels as were measured above.
    source.stamp.recipe = StampRecipe{QRectF(0, 0, side, side), false, {}};
    source.stamp.photo = noise;
    const DesignFile::Reading reading = DesignFile::decode(DesignFile::encode(DesignFile::assemble(source)));
    QVERIFY2(reading.design, qPrintable(reading.problem));
    const QByteArray &file = reading.design->photoPartFile;
    // Looks at the first bytes of the stored part: those of a PNG below the limit, those of a JPEG
    // above it. Both are checked, so that a third format would fail too.
    QCOMPARE(file.startsWith("\x89PNG"), lossless);
    QCOMPARE(file.startsWith("\xff\xd8"), !lossless);
    // A part that cannot be decoded becomes a null image, and the comparison of sizes then fails
    // instead of the program crashing.
    const QImage part = DesignFile::photoPartOf(*reading.design).value_or(QImage());
    QCOMPARE(part.size(), noise.size());
    if (lossless)
        QCOMPARE(part, noise);
}

void DesignFileTest::largePhotoPartStaysSmall()
{
    // Noise does not compress: 1600 x 1600 pixels of it are far more than 1.5 MiB as PNG.
    QImage noise(2000, 1800, QImage::Format_RGB32);
    quint32 state = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            // Red and green rise by one every 8 pixels and reach at most 249 and 224, so they
            // never wrap. The noise is in blue alone, with values from 0 to 63. That spoils the
            // PNG while red and green stay predictable enough to compare after JPEG.
            noise.setPixel(x, y, qRgb(x / 8 % 256, y / 8 % 256, int(state >> 26)));
        }
    DesignFile::Source source;
    source.stamp.picture = filled(127, 163, qRgb(1, 1, 1));
    // The selection runs from 100.5 to 1700.5 and from 50.25 to 1650.25. It touches columns 100 to
    // 1700 and rows 50 to 1650, so the part is rounded outward to 1601 pixels each way.
    source.stamp.recipe = StampRecipe{QRectF(100.5, 50.25, 1600, 1600), false, {}};
    source.stamp.photo = noise;
    const QByteArray bytes = DesignFile::encode(DesignFile::assemble(source));
    QVERIFY2(bytes.size() < 2 * 1024 * 1024, qPrintable(QString::number(bytes.size())));
    const DesignFile::Reading reading = DesignFile::decode(bytes);
    QVERIFY(reading.design);
    const QImage part = DesignFile::photoPartOf(*reading.design).value_or(QImage());
    QCOMPARE(part.size(), QSize(1601, 1601)); // every pixel the selection touches
    QCOMPARE(reading.design->partOrigin, QPoint(100, 50));
    // The part begins at (100, 50), so its pixel (800, 800) is (900, 850) in the photo, where red
    // is 112 and green 106. JPEG changes the values a little, hence the margin of 12. Blue is left
    // out because it holds the noise.
    const QRgb seen = part.pixel(800, 800), meant = noise.pixel(900, 850);
    QVERIFY(qAbs(qRed(seen) - qRed(meant)) < 12 && qAbs(qGreen(seen) - qGreen(meant)) < 12);
}

void DesignFileTest::photoPartIsDecodedOnlyWhenNeeded()
{
    DesignFile::Source source;
    source.stamp.picture = filled(127, 163, qRgb(1, 1, 1));
    source.stamp.recipe = StampRecipe{QRectF(10, 10, 300, 200), false, {}};
    source.stamp.photo = photo(400, 300);
    Design design = *DesignFile::decode(DesignFile::encode(DesignFile::assemble(source))).design;
    // Decoding a design leaves the part as bytes in photoPartFile; photoPartOf() makes the image
    // when it is asked for.
    QVERIFY(design.photoPart.isNull()); // still encoded
    QCOMPARE(DesignFile::photoPartOf(design).value_or(QImage()), source.stamp.photo.copy(10, 10, 300, 200));
    // Cut short after its header: the design opens, and its part is found missing when asked for.
    design.photoPartFile.chop(design.photoPartFile.size() / 3);
    const DesignFile::Reading cut = DesignFile::decode(DesignFile::encode(design));
    QVERIFY(cut.design);
    QVERIFY(!DesignFile::photoPartOf(*cut.design));
}

void DesignFileTest::photoIsNamedOnlyWithAllItsMarks_data()
{
    QTest::addColumn<QString>("left");     // the key taken away or changed
    QTest::addColumn<QJsonValue>("value"); // its new value; undefined: taken away
    QTest::addColumn<bool>("named");
    // An empty key means that nothing is changed, so the value in this row is not used.
    QTest::newRow("all there") << "" << QJsonValue() << true;
    QTest::newRow("no path") << "path" << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("a size that is no number") << "bytes" << QJsonValue("veel") << false;
    QTest::newRow("a time that is no time") << "modified" << QJsonValue("gisteren") << false;
    QTest::newRow("no sample hash") << "sampleHash" << QJsonValue(QJsonValue::Undefined) << false;
}

void DesignFileTest::photoIsNamedOnlyWithAllItsMarks()
{
    QFETCH(QString, left);
    QFETCH(QJsonValue, value);
    QFETCH(bool, named);
    // Named photo as its key in the file, which hides the helper photo() inside this test. The
    // size in bytes is written as text, not as a number.
    QJsonObject photo{{"path", "/tmp/foto.jpg"},        {"bytes", "123456"}, {"modified", "2026-12-01T10:00:00.000Z"},
                      {"sampleHash", QString(64, 'a')}, {"width", 900},      {"height", 700}};
    if (!left.isEmpty()) {
        if (value.isUndefined())
            photo.remove(left);
        else
            photo.insert(left, value);
    }
    QJsonObject json = minimalDesign();
    json.insert("photo", photo);
    const DesignFile::Reading reading = DesignFile::decode(packed(json));
    // An incomplete description costs the design its link to the photo, not its opening.
    QVERIFY2(reading.design, qPrintable(reading.problem));
    QCOMPARE(reading.design->photo.has_value(), named);
    if (named) {
        QCOMPARE(reading.design->photo->path, QStringLiteral("/tmp/foto.jpg"));
        QCOMPARE(reading.design->photo->bytes, 123456);
        // The Z at the end of the text makes it a time in UTC, so the result does not depend on
        // the time zone of the machine.
        QCOMPARE(reading.design->photo->modified, QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC));
        QCOMPARE(reading.design->photo->pixels, QSize(900, 700));
    }
}

void DesignFileTest::photoIsKnownOnlyWhileUnchanged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("foto.bmp");
    QVERIFY(photo(800, 600).save(path, "BMP")); // larger than the hash's two samples together
    // Takes the marks of the file as it is now. The identity is not renewed below, so each later
    // check compares the file with this moment.
    const std::optional<PhotoIdentity> identity = PhotoIdentity::of(path, QSize(800, 600));
    QVERIFY(identity);
    QVERIFY(identity->foundUnchanged());

    // The same size and time, one byte changed at the start, in the middle and at the end.
    for (qint64 at : {qint64(100), qint64(700'000), identity->bytes - 1}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(at);
        // peek() does not move the position, so the write lands on the byte just read. Flipping
        // bits with 0x55 always gives another value than the old one.
        const char old = file.peek(1).at(0);
        file.write(QByteArray(1, char(old ^ 0x55)));
        // Flushed before the time is set: bytes still waiting in the buffer would be written on
        // closing and give the file a new time, and then the time and not the content would
        // decide.
        file.flush();
        file.setFileTime(identity->modified, QFileDevice::FileModificationTime);
        file.close();
        QCOMPARE(identity->foundUnchanged(), at == 700'000); // the middle is not sampled: size and time hold
        // Puts the old byte and time back, so that each round starts from the original file.
        // ReadWrite does not empty the file. The file closes when the object goes out of scope,
        // with nothing left to write.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(at);
        file.write(QByteArray(1, old));
        file.flush();
        file.setFileTime(identity->modified, QFileDevice::FileModificationTime);
    }
    // Shows that the rounds above left no trace, so the next failure comes from the changed time
    // alone.
    QVERIFY(identity->foundUnchanged());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.setFileTime(identity->modified.addSecs(60), QFileDevice::FileModificationTime);
    }
    QVERIFY(!identity->foundUnchanged());
    QVERIFY(QFile::rename(path, dir.filePath("verplaatst.bmp")));
    QVERIFY(!identity->foundUnchanged());
}

void DesignFileTest::writingReplacesWholeAndKeepsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ontwerp.vellora");
    Design design;
    design.picture = filled(127, 163, qRgb(5, 6, 7));
    // A new file gets the usual permissions: readable by all, under the usual umask.
    const mode_t umaskBefore = ::umask(022);
    // The umask belongs to the whole process. It is put back before the first check, because a
    // failing QVERIFY leaves the function at once and would take the changed umask into the tests
    // after this one.
    const QString written = DesignFile::write(path, design);
    ::umask(umaskBefore);
    QVERIFY(written.isEmpty());
    // A mask for the nine-bit rights that matter here. Qt also reports the rights of the current
    // user as separate flags, which would upset a direct comparison. Under umask 022 a new file
    // gets 0666 without 0022, which is 0644.
    const QFile::Permissions seen = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                    QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile(path).permissions() & seen,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Narrowed to 0600 by the user, as it were. Replacing the file must keep that and not go back
    // to the 0644 of a new one, or a private design would become readable by others on saving.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    design.picture = filled(127, 163, qRgb(50, 60, 70));
    QVERIFY(DesignFile::write(path, design).isEmpty());
    QCOMPARE(QFile(path).permissions() & seen, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(DesignFile::read(path).design->picture.pixel(3, 3), qRgb(50, 60, 70));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ontwerp.vellora"}); // no temporary left

    // A folder of that name, or one the file cannot go into: a reason, and nothing else changed.
    QVERIFY(QDir(dir.path()).mkdir("map.vellora"));
    // write() returns the reason as text, and an empty text means that it succeeded. A folder
    // under the name of the file must give a reason, and so must a place under /proc, where no
    // file can be made.
    QVERIFY(!DesignFile::write(dir.filePath("map.vellora"), design).isEmpty());
    QVERIFY(!DesignFile::write("/proc/vellora/ontwerp.vellora", design).isEmpty());
    QVERIFY(!DesignFile::read(dir.filePath("map.vellora")).design);
}

void DesignFileTest::firstLookIsTheDesignsOwnPicture_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("seen"); // the own picture, (1, 2, 3), is the look
    // Two pictures that differ in colour alone. The other one is put where a careless search would
    // find it first, so the colour of the look tells which was taken.
    const QByteArray own = png(filled(127, 163, qRgb(1, 2, 3))).toBase64();
    const QByteArray other = png(filled(127, 163, qRgb(200, 0, 0))).toBase64();
    const QByteArray head = "\"format\":\"vellora-design\",\"version\":1";

    // As this program writes it: a large tray and photo part after the picture.
    Design design;
    design.picture = filled(127, 163, qRgb(1, 2, 3));
    design.photoPart = photo(900, 700);
    // The tray's pictures have the other colour, so a look taken from the tray fails the test.
    for (int id = 1; id <= 3; ++id) {
        TrayStamp kept;
        kept.id = id;
        kept.picture = filled(127, 163, qRgb(200, 0, 0));
        kept.photoPart = photo(600, 500);
        design.tray.append(kept);
    }
    QTest::newRow("written by this program") << DesignFile::encode(design) << true;
    // Other writers may order the keys as they like.
    QTest::newRow("tray and a nested picture key first")
        << Gzip::compress("{\"tray\":[{\"id\":1,\"picture\":\"" + other + "\"}],\"print\":{\"picture\":\"" + other +
                          "\"}," + head + ",\"picture\":\"" + own + "\"}")
        << true;
    // Spaces around the colons and commas and a line break are allowed in JSON, so a search for
    // fixed text such as "picture":" would miss this one.
    QTest::newRow("keys in alphabetical order, spaced out")
        << Gzip::compress("{ \"format\" : \"vellora-design\" ,\n \"picture\" : \"" + own + "\", \"version\": 1 }")
        << true;
    // Here picture is a value and the image belongs to the key x. Keys and values must be told
    // apart.
    QTest::newRow("a key's string that merely says picture")
        << Gzip::compress("{\"title\":\"picture\",\"x\":\"" + own + "\"}") << false;
    QTest::newRow("picture only in the tray")
        << Gzip::compress("{" + head + ",\"tray\":[{\"id\":1,\"picture\":\"" + own + "\"}]}") << false;
    QTest::newRow("picture is no string") << Gzip::compress("{\"picture\":[\"" + own + "\"]}") << false;
    QTest::newRow("not an object") << Gzip::compress("[\"picture\",\"" + own + "\"]") << false;
    const QByteArray whole = Gzip::compress("{\"picture\":\"" + own + "\"," + head + "}");
    // Half of an image is not shown as a look: there is either the whole picture or nothing.
    QTest::newRow("cut off inside the picture") << whole.left(whole.size() / 2) << false;
    QTest::newRow("not gzip") << QByteArray("{\"picture\":\"" + own + "\"}") << false;
    // One column too wide. The first look keeps to the size of 127 x 163 as the full reading does.
    QTest::newRow("a picture that is no working picture")
        << Gzip::compress("{\"picture\":\"" + png(filled(128, 163, qRgb(1, 2, 3))).toBase64() + "\"}") << false;
}

void DesignFileTest::firstLookIsTheDesignsOwnPicture()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, seen);
    QTemporaryDir dir;
    QFile out(dir.filePath("ontwerp.vellora"));
    // Written directly and not with DesignFile::write, as several rows are no valid design. The
    // count is checked so that a short write is not taken for a row's own damage.
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    // Closed before looking, since firstLook() opens the file by its name and must find all the
    // bytes there.
    out.close();
    const std::optional<QImage> look = DesignFile::firstLook(out.fileName());
    QCOMPARE(look.has_value(), seen);
    // A pixel near the middle of the picture, so one that was decoded for a few rows and left
    // blank after them would not pass.
    if (seen)
        QCOMPARE(look->pixel(60, 80), qRgb(1, 2, 3));
}

// Makes the program's main(), which sets up the application and runs the slots. The class is
// declared in this source file and not in a header, so its moc output has to be included after it.
QTEST_MAIN(DesignFileTest)
#include "tst_designfile.moc"
