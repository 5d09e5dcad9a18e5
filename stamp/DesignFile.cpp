#include "stamp/DesignFile.h"

#include "filters/EditMenu.h"
#include "picture/BothCores.h"
#include "picture/FileName.h"
#include "picture/FileReplace.h"
#include "picture/SelectionCopy.h"
#include "stamp/Gzip.h"
#include "stamp/SharpStamp.h"
#include "stamp/StampTray.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSet>
#include <cmath>
#include <cstring>

namespace DesignFile {

namespace {

const QString Format = QStringLiteral("vellora-design");
QString NotADesign()
{
    return QCoreApplication::translate("DesignFile", "Dit bestand is geen Vellora-ontwerp, of het is beschadigd.");
}
QString FromTheFuture()
{
    return QCoreApplication::translate(
        "DesignFile",
        "Dit ontwerp is gemaakt met een nieuwere versie van Vellora en kan met deze versie niet geopend worden.");
}
constexpr double MaxCoordinate = 1e6; // far beyond any photo a loader accepts
QString TooLarge()
{
    return QCoreApplication::translate("DesignFile", "Dit ontwerp is te groot om te openen: uitgepakt is het meer "
                                                     "dan %1 MB.")
        .arg(MaxJsonBytes / (1024 * 1024));
}
QString TooManyPixels()
{
    return QCoreApplication::translate("DesignFile", "Dit ontwerp bevat te veel beeldpunten om te openen: Vellora "
                                                     "opent ontwerpen tot %1 miljoen beeldpunten.")
        .arg(MaxPixels / 1'000'000);
}
QString PathTooLong()
{
    return QCoreApplication::translate("DesignFile", "Dit ontwerp noemt een foto met een pad van meer dan %1 tekens.")
        .arg(MaxPathBytes);
}
QString TextTooLong()
{
    return QCoreApplication::translate("DesignFile",
                                       "Een tekst in dit ontwerp is langer dan Vellora toelaat (%1 tekens).")
        .arg(MaxTextLength);
}

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    writer.write(image.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// How large the part would be as a fast PNG, from four bands of its rows,
// an eighth of them: a photo part far too large to stay lossless is seen
// before a whole PNG is made of it.
qsizetype estimatedFastPng(const QImage &part, int fastPng)
{
    const int bandHeight = std::max(1, part.height() / 32);
    QImage bands(part.width(), 4 * bandHeight, QImage::Format_RGB32);
    for (int band = 0; band < 4; ++band) {
        const int from = std::min(part.height() - bandHeight, band * part.height() / 4);
        for (int row = 0; row < bandHeight; ++row)
            std::memcpy(bands.scanLine(band * bandHeight + row), part.constScanLine(from + row),
                        size_t(part.width()) * 4);
    }
    return encoded(bands, "png", fastPng).size() * part.height() / bands.height();
}

// The photo part losslessly where that stays small, else as a JPEG at the
// highest quality short of lossless, which is how most photos come anyway.
// The slow PNG, several times slower than the fast one, is made only where
// the fast one comes near enough.
constexpr int ReducedPartQuality = 95;

QByteArray encodedPart(const QImage &part)
{
    constexpr int FastPng = 85; // zlib's level 1 in Qt's PNG writer
    const QImage rgb = part.convertToFormat(QImage::Format_RGB32);
    const bool large = qsizetype(rgb.width()) * rgb.height() * 3 > MaxLosslessPartBytes;
    if (!large || estimatedFastPng(rgb, FastPng) <= 2 * MaxLosslessPartBytes) {
        QByteArray lossless = encoded(rgb, "png", FastPng);
        if (lossless.size() > MaxLosslessPartBytes && lossless.size() <= 2 * MaxLosslessPartBytes)
            lossless = encoded(rgb, "png");
        if (lossless.size() <= MaxLosslessPartBytes)
            return lossless;
    }
    return encoded(rgb, "jpeg", 95);
}

// The size a picture's file in one of formats gives in its header, when it
// is at most maxSize; nothing otherwise.
std::optional<QSize> headerSize(const QByteArray &file, QSize maxSize, const QList<QByteArray> &formats)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!formats.contains(reader.format()) || !size.isValid() || size.isEmpty() || size.width() > maxSize.width() ||
        size.height() > maxSize.height())
        return std::nullopt;
    return size;
}

bool fitsHeader(const QByteArray &file, QSize maxSize, const QList<QByteArray> &formats)
{
    return headerSize(file, maxSize, formats).has_value();
}

// The picture a file holds, when it decodes whole to the size its header gives.
std::optional<QImage> decodedFile(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return std::nullopt;
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray fromBase64(const QJsonValue &value)
{
    return value.isString() ? QByteArray::fromBase64(value.toString().toLatin1()) : QByteArray();
}

QJsonObject recipeJson(const StampRecipe &recipe)
{
    QJsonArray steps;
    for (const StampStep &step : recipe.steps) {
        switch (step.kind) {
        case StampStep::Filter: {
            QJsonObject filter{{QStringLiteral("kind"), QStringLiteral("filter")},
                               {QStringLiteral("filter"), step.filterNumber},
                               {QStringLiteral("parameter"), step.parameter},
                               {QStringLiteral("meanBrightness"), step.meanBrightness}};
            if (step.randomState != 0)
                filter.insert(QStringLiteral("random"), qint64(step.randomState));
            steps.append(filter);
            break;
        }
        case StampStep::FlipHorizontal:
            steps.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("flipHorizontal")}});
            break;
        case StampStep::FlipVertical:
            steps.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("flipVertical")}});
            break;
        }
    }
    const QRectF &s = recipe.selection;
    return {{QStringLiteral("selection"), QJsonArray{s.x(), s.y(), s.width(), s.height()}},
            {QStringLiteral("turned"), recipe.turned},
            {QStringLiteral("steps"), steps}};
}

bool isKnownFilter(int filterNumber, int parameter)
{
    for (const Filters::MenuEntry &entry : Filters::EditMenu())
        if (entry.filterNumber == filterNumber && entry.parameter == parameter)
            return true;
    return false;
}

// A recipe this version can replay; none when it holds anything else, so
// that the stamp still opens and prints as it is shown.
std::optional<StampRecipe> recipeFrom(const QJsonObject &json)
{
    const QJsonArray selection = json.value(QStringLiteral("selection")).toArray();
    if (selection.size() != 4)
        return std::nullopt;
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        numbers[i] = selection.at(i).toDouble(NAN);
        if (!std::isfinite(numbers[i]) || std::abs(numbers[i]) > MaxCoordinate)
            return std::nullopt;
    }
    StampRecipe recipe;
    recipe.selection = QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (recipe.selection.width() <= 0 || recipe.selection.height() <= 0)
        return std::nullopt;
    recipe.turned = json.value(QStringLiteral("turned")).toBool(false);
    const QJsonArray steps = json.value(QStringLiteral("steps")).toArray();
    if (steps.size() > MaxRecipeSteps)
        return std::nullopt;
    for (const QJsonValue &value : steps) {
        const QJsonObject step = value.toObject();
        const QString kind = step.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("flipHorizontal")) {
            recipe.steps.append(StampStep{StampStep::FlipHorizontal});
        } else if (kind == QLatin1String("flipVertical")) {
            recipe.steps.append(StampStep{StampStep::FlipVertical});
        } else if (kind == QLatin1String("filter")) {
            const int number = step.value(QStringLiteral("filter")).toInt(-1);
            const int parameter = step.value(QStringLiteral("parameter")).toInt(-1);
            const int mean = step.value(QStringLiteral("meanBrightness")).toInt(-1);
            if (!isKnownFilter(number, parameter) || mean < 0 || mean > 255)
                return std::nullopt;
            // The random generator's state, when the file knows it; a rendition draws afresh without it.
            const double random = step.value(QStringLiteral("random")).toDouble(0);
            const bool knownRandom = random >= 1 && random <= 4294967295.0 && random == std::floor(random);
            recipe.steps.append(
                StampStep{StampStep::Filter, number, parameter, mean, knownRandom ? std::uint32_t(random) : 0u});
        } else {
            return std::nullopt;
        }
    }
    return recipe;
}

QJsonObject identityJson(const PhotoIdentity &identity)
{
    return {{QStringLiteral("path"), identity.path},
            {QStringLiteral("bytes"), QString::number(identity.bytes)},
            {QStringLiteral("modified"), identity.modified.toString(Qt::ISODateWithMs)},
            {QStringLiteral("sampleHash"), QString::fromLatin1(identity.hash)},
            {QStringLiteral("width"), identity.pixels.width()},
            {QStringLiteral("height"), identity.pixels.height()}};
}

std::optional<PhotoIdentity> identityFrom(const QJsonObject &json)
{
    PhotoIdentity identity;
    identity.path = json.value(QStringLiteral("path")).toString();
    bool ok = false;
    identity.bytes = json.value(QStringLiteral("bytes")).toString().toLongLong(&ok);
    identity.modified = QDateTime::fromString(json.value(QStringLiteral("modified")).toString(), Qt::ISODateWithMs);
    identity.hash = json.value(QStringLiteral("sampleHash")).toString().toLatin1();
    identity.pixels = QSize(json.value(QStringLiteral("width")).toInt(), json.value(QStringLiteral("height")).toInt());
    if (identity.path.isEmpty() || !ok || !identity.modified.isValid() || identity.hash.isEmpty())
        return std::nullopt;
    return identity;
}

} // namespace

bool hasDesignName(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(Suffix), Qt::CaseInsensitive) == 0;
}

namespace {

// A stamp with every photo pixel its selection touches, and what each box
// shows around it.
void cutPart(DesignStamp &stamp, const std::optional<StampRecipe> &recipe, const QImage &photo, QPoint photoOrigin,
             double photoScale, const QList<QSizeF> &boxShapes)
{
    if (!recipe || photo.isNull())
        return;
    stamp.partScale = photoScale;
    const QRect part = SharpStamp::printedPart(*recipe, boxShapes, photo.size());
    StampRecipe moved = *recipe;
    moved.selection.translate(QPointF(photoOrigin));
    stamp.recipe = moved;
    if (!part.isEmpty()) {
        stamp.photoPart = photo.copy(part);
        stamp.partOrigin = part.topLeft() + photoOrigin;
    } else {
        stamp.partOrigin = photoOrigin;
    }
}

QByteArray entryHeadOf(const TrayStamp &stamp);

TrayStamp trayStampOf(const KeptStamp &kept, const QList<QSizeF> &boxShapes)
{
    const QMutexLocker locked(&kept.fileForm->lock);
    if (!kept.fileForm->stamp) {
        TrayStamp stamp;
        stamp.picture = kept.picture.convertToFormat(QImage::Format_RGB32);
        stamp.photo = kept.identity;
        cutPart(stamp, kept.recipe, kept.photo, kept.photoOrigin, kept.photoScale, boxShapes);
        // A part reduced from its photo is a resampling, not the photo's own
        // pixels: it is kept as a JPEG, as photos come, at a fifth of a
        // lossless part's size (a full tray of them holds some 40 MB less).
        if (!stamp.photoPart.isNull())
            stamp.photoPartFile = stamp.partScale != 1.0
                                      ? encoded(std::exchange(stamp.photoPart, QImage()), "jpeg", ReducedPartQuality)
                                      : encodedPart(std::exchange(stamp.photoPart, QImage()));
        kept.fileForm->stamp = std::move(stamp);
    }
    TrayStamp &made = *kept.fileForm->stamp;
    if (made.id != kept.id || made.entryHead.isEmpty()) {
        made.id = kept.id;
        made.entryHead = entryHeadOf(made);
    }
    return made;
}

} // namespace

Design assemble(const Source &source)
{
    Design design;
    if (source.opened) {
        design = *source.opened;
    } else {
        // The photo as it was when it loaded: a file changed since is not the one the stamp was cut from.
        const StampSource &stamp = source.stamp;
        design.photo = stamp.recipe ? stamp.identity : source.shownPhoto;
        cutPart(design, stamp.recipe, stamp.photo, stamp.photoOrigin, stamp.photoScale, source.boxShapes);
    }
    design.picture = source.stamp.picture.convertToFormat(QImage::Format_RGB32);
    design.layerColour = source.layerColour;
    design.printSettings = source.printSettings;
    // The parts of stamps kept since the last save are encoded on both cores.
    design.tray = QList<TrayStamp>(source.tray.size());
    TrayStamp *const into = design.tray.data(); // taken once: both cores write their own elements
    onBothCoresEach(int(source.tray.size()),
                    [&](int n) { into[n] = trayStampOf(source.tray.at(n), source.boxShapes); });
    design.sheet = source.sheet;
    return design;
}

namespace {

// The keys of one stamp, at the top level for the design's own stamp and
// in each of the tray's entries.
// partImage: with the photo part itself; without it the caller writes it.
void insertStamp(QJsonObject &json, const DesignStamp &stamp, bool partImage = true)
{
    json.insert(QStringLiteral("picture"), base64(encoded(stamp.picture, "png")));
    if (stamp.recipe)
        json.insert(QStringLiteral("recipe"), recipeJson(*stamp.recipe));
    if (stamp.hasPhotoPart() && partImage)
        json.insert(QStringLiteral("photoPart"),
                    QJsonObject{{QStringLiteral("image"),
                                 base64(stamp.photoPart.isNull() ? stamp.photoPartFile : encodedPart(stamp.photoPart))},
                                {QStringLiteral("x"), stamp.partOrigin.x()},
                                {QStringLiteral("y"), stamp.partOrigin.y()}});
    if (stamp.hasPhotoPart() && stamp.partScale != 1.0)
        json.insert(QStringLiteral("partScale"), stamp.partScale);
    if (stamp.photo)
        json.insert(QStringLiteral("photo"), identityJson(*stamp.photo));
}

QByteArray entryHeadOf(const TrayStamp &stamp)
{
    QJsonObject entry{{QStringLiteral("id"), stamp.id}};
    insertStamp(entry, stamp, false);
    return QJsonDocument(entry).toJson(QJsonDocument::Compact);
}

// A tray entry: its head, then its photo part, the part's base64 made a
// piece at a time.
bool addEntry(Gzip::Compressor &out, const TrayStamp &stamp)
{
    const QByteArray head = stamp.entryHead.isEmpty() ? entryHeadOf(stamp) : stamp.entryHead;
    if (!stamp.hasPhotoPart())
        return out.add(head);
    const QByteArray part = stamp.photoPart.isNull() ? stamp.photoPartFile : encodedPart(stamp.photoPart);
    bool ok = out.add(QByteArrayView(head).chopped(1)) && out.add(",\"photoPart\":{\"image\":\"");
    constexpr qsizetype Piece = 3 * 64 * 1024; // whole groups of three bytes: the pieces' base64 joins up
    for (qsizetype at = 0; ok && at < part.size(); at += Piece)
        ok = out.add(QByteArrayView(part).sliced(at, std::min(Piece, part.size() - at)).toByteArray().toBase64());
    return ok && out.add("\",\"x\":" + QByteArray::number(stamp.partOrigin.x()) +
                         ",\"y\":" + QByteArray::number(stamp.partOrigin.y()) + "}}");
}

QJsonObject sheetJson(const QMap<int, QList<int>> &sheet)
{
    QJsonObject json;
    for (auto it = sheet.begin(); it != sheet.end(); ++it) {
        QJsonArray ids;
        for (int id : it.value())
            ids.append(id);
        json.insert(QString::number(it.key()), ids);
    }
    return json;
}

// Empty when the stamp was read, else why not; missing is said when the
// working picture is not there at all. pixels counts the pixels of the
// design's pictures and parts as their headers give them.
QString readStamp(const QJsonObject &json, DesignStamp &stamp, const QString &missing, qint64 &pixels)
{
    // A photo's path is checked before it is kept, and its length is a reason of its own.
    if (const QJsonValue photo = json.value(QStringLiteral("photo"));
        photo.isObject() && photo.toObject().value(QStringLiteral("path")).toString().toUtf8().size() > MaxPathBytes)
        return PathTooLong();
    const QJsonValue picture = json.value(QStringLiteral("picture"));
    if (!picture.isString())
        return missing;
    const std::optional<QImage> working = workingPictureOf(fromBase64(picture));
    if (!working)
        return damagedPictureReason();
    stamp.picture = *working;
    pixels += qint64(working->width()) * working->height();

    if (const QJsonValue part = json.value(QStringLiteral("photoPart")); part.isObject()) {
        const QJsonObject object = part.toObject();
        // Decoded only when needed (photoPartOf); a file that is no picture is refused now.
        stamp.photoPartFile = fromBase64(object.value(QStringLiteral("image")));
        const std::optional<QSize> size = headerSize(stamp.photoPartFile, QSize(65535, 65535), {"png", "jpeg"});
        if (!size)
            return damagedPictureReason();
        pixels += qint64(size->width()) * size->height();
        if (pixels > MaxPixels)
            return TooManyPixels();
        const double x = object.value(QStringLiteral("x")).toDouble(NAN);
        const double y = object.value(QStringLiteral("y")).toDouble(NAN);
        if (!(std::abs(x) <= MaxCoordinate && std::abs(y) <= MaxCoordinate))
            return NotADesign();
        stamp.partOrigin = QPoint(int(x), int(y));
        // A part reduced from its photo; the photo's own resolution when not said.
        const double scale = json.value(QStringLiteral("partScale")).toDouble(1.0);
        if (!(scale > 0.0 && scale <= 1.0))
            return NotADesign();
        stamp.partScale = scale;
    }
    if (const QJsonValue recipe = json.value(QStringLiteral("recipe")); recipe.isObject())
        stamp.recipe = recipeFrom(recipe.toObject());
    if (const QJsonValue photo = json.value(QStringLiteral("photo")); photo.isObject())
        stamp.photo = identityFrom(photo.toObject());
    return {};
}

// The tray's stamps, each under a number of its own; empty when they were read, else why not.
QString readTray(const QJsonValue &value, QList<TrayStamp> &tray, const QString &missing, qint64 &pixels)
{
    if (value.isUndefined())
        return {};
    const QJsonArray entries = value.toArray();
    if (!value.isArray() || entries.size() > StampTray::Capacity)
        return NotADesign();
    QSet<int> ids;
    for (const QJsonValue &entry : entries) {
        TrayStamp stamp;
        stamp.id = entry.toObject().value(QStringLiteral("id")).toInt(0);
        if (stamp.id <= 0 || ids.contains(stamp.id))
            return NotADesign();
        ids.insert(stamp.id);
        if (const QString problem = readStamp(entry.toObject(), stamp, missing, pixels); !problem.isEmpty())
            return problem;
        tray.append(stamp);
    }
    return {};
}

// What the sheets' positions show; a number that names no stamp leaves its position to the tray's order.
QMap<int, QList<int>> readSheet(const QJsonObject &json)
{
    QMap<int, QList<int>> sheet;
    for (int layout = 1; layout <= 3; ++layout) {
        const QJsonArray ids = json.value(QString::number(layout)).toArray();
        if (ids.isEmpty())
            continue;
        QList<int> choice;
        for (qsizetype i = 0; i < std::min<qsizetype>(ids.size(), StampTray::Capacity); ++i)
            choice.append(std::max(0, ids.at(i).toInt(0)));
        sheet.insert(layout, choice);
    }
    return sheet;
}

} // namespace

namespace {

bool encodeTo(const Design &design, Gzip::Compressor &out)
{
    QJsonObject json{{QStringLiteral("format"), Format},
                     {QStringLiteral("version"), Design::Version},
                     {QStringLiteral("layerColour"), design.layerColour}};
    insertStamp(json, design);
    if (!design.printSettings.isEmpty())
        json.insert(QStringLiteral("print"), design.printSettings);
    if (!design.sheet.isEmpty())
        json.insert(QStringLiteral("sheet"), sheetJson(design.sheet));
    // The working picture first, so that a reader can show the stamp before
    // the photo part and the tray are read (firstLook).
    const QByteArray picture = json.take(QStringLiteral("picture")).toString().toLatin1();
    QByteArray text = "{\"picture\":\"" + picture + "\"," + QJsonDocument(json).toJson(QJsonDocument::Compact).mid(1);
    if (design.tray.isEmpty())
        return out.add(text) && out.finish();
    // The tray's entries, put in before the object's end.
    text.chop(1);
    text += ",\"tray\":[";
    bool ok = out.add(text);
    for (qsizetype n = 0; ok && n < design.tray.size(); ++n)
        ok = (n == 0 || out.add(",")) && addEntry(out, design.tray.at(n));
    return ok && out.add("]}") && out.finish();
}

} // namespace

QByteArray encode(const Design &design)
{
    QByteArray bytes;
    Gzip::Compressor out([&bytes](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    return encodeTo(design, out) ? bytes : QByteArray();
}

namespace {

// Whether every text of the print settings is one the print window can hold.
bool textsFit(const QJsonObject &settings)
{
    for (const QJsonValue &value : settings)
        if (value.isString() && value.toString().size() > MaxTextLength)
            return false;
    return true;
}

} // namespace

Reading decode(const QByteArray &bytes)
{
    bool tooLarge = false;
    const std::optional<QByteArray> text = Gzip::decompress(bytes, MaxJsonBytes, &tooLarge);
    if (!text)
        return {std::nullopt, tooLarge ? TooLarge() : NotADesign()};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    const QJsonObject json = document.object();
    if (error.error != QJsonParseError::NoError || json.value(QStringLiteral("format")).toString() != Format)
        return {std::nullopt, NotADesign()};
    const int version = json.value(QStringLiteral("version")).toInt(0);
    if (version < 1)
        return {std::nullopt, NotADesign()};
    const QString missing = version > Design::Version ? FromTheFuture() : NotADesign();

    Design design;
    qint64 pixels = 0;
    if (const QString problem = readStamp(json, design, missing, pixels); !problem.isEmpty())
        return {std::nullopt, problem};
    if (const QString problem = readTray(json.value(QStringLiteral("tray")), design.tray, missing, pixels);
        !problem.isEmpty())
        return {std::nullopt, problem};
    if (!textsFit(json.value(QStringLiteral("print")).toObject()))
        return {std::nullopt, TextTooLong()};
    design.sheet = readSheet(json.value(QStringLiteral("sheet")).toObject());
    const int colour = json.value(QStringLiteral("layerColour")).toInt(-1);
    design.layerColour = colour >= 0 && colour <= 2 ? colour : -1;
    design.printSettings = json.value(QStringLiteral("print")).toObject();
    return {design, {}};
}

Reading read(const QString &path)
{
    // A pipe or a device would never end: only a regular file is read.
    if (!QFileInfo(path).exists() && FileName::lostBytes(path))
        return {std::nullopt, FileName::unreadableReason()};
    if (!QFileInfo(path).isFile())
        return {std::nullopt, QCoreApplication::translate(
                                  "DesignFile", "Het bestand bestaat niet (meer) of is geen gewoon bestand.")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QCoreApplication::translate("DesignFile", "Het bestand kon niet gelezen worden (%1).")
                                  .arg(file.errorString())};
    if (file.size() > MaxBytes)
        return {std::nullopt, NotADesign()};
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        return {std::nullopt, NotADesign()};
    return decode(bytes);
}

QString damagedPictureReason()
{
    return QCoreApplication::translate("DesignFile", "De afbeelding in dit ontwerp is beschadigd.");
}

std::optional<QImage> workingPictureOf(const QByteArray &png)
{
    const QSize workingSize(SelectionCopy::WorkingWidth, SelectionCopy::WorkingHeight);
    std::optional<QImage> working = fitsHeader(png, workingSize, {"png"}) ? decodedFile(png) : std::nullopt;
    if (!working || working->size() != workingSize)
        return std::nullopt;
    return working;
}

std::optional<QImage> photoPartOf(const DesignStamp &stamp)
{
    if (!stamp.photoPart.isNull())
        return stamp.photoPart;
    if (stamp.photoPartFile.isEmpty())
        return std::nullopt;
    return decodedFile(stamp.photoPartFile);
}

KeptStamp keptStampOf(const TrayStamp &stamp)
{
    KeptStamp kept;
    kept.id = stamp.id;
    kept.picture = stamp.picture;
    kept.identity = stamp.photo;
    if (const std::optional<QImage> part = photoPartOf(stamp)) {
        kept.photo = *part;
        kept.recipe = stamp.recipeOnPart();
        kept.photoOrigin = stamp.partOrigin;
        kept.photoScale = stamp.partScale;
    }
    // Saved again as it came: its part is not encoded a second time.
    TrayStamp asRead = stamp;
    if (asRead.photoPartFile.isEmpty() && !asRead.photoPart.isNull())
        asRead.photoPartFile = encodedPart(asRead.photoPart);
    asRead.photoPart = QImage();
    kept.fileForm->stamp = asRead;
    return kept;
}

QList<KeptStamp> keptStampsOf(const QList<TrayStamp> &tray)
{
    QList<KeptStamp> kept(tray.size());
    KeptStamp *const into = kept.data(); // taken once: both cores write their own elements
    onBothCoresEach(int(tray.size()), [&](int n) { into[n] = keptStampOf(tray.at(n)); });
    return kept;
}

QString write(const QString &path, const Design &design)
{
    // Packed straight into the file: a large tray is never held whole in memory.
    return FileReplace::write(
        path,
        [&design](QIODevice &file) {
            Gzip::Compressor out([&file](QByteArrayView piece) { return file.write(piece.data(), piece.size()) == piece.size(); });
            return encodeTo(design, out);
        },
        QCoreApplication::translate("DesignFile", "Het ontwerp kon niet worden samengesteld."));
}

} // namespace DesignFile
