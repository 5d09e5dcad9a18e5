#include "stamp/DesignFile.h"

#include "filters/EditMenu.h"
#include "picture/FileReplace.h"
#include "picture/SelectionCopy.h"
#include "stamp/Gzip.h"
#include "stamp/SharpStamp.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace DesignFile {

namespace {

const QString Format = QStringLiteral("vellora-design");
const QString NotADesign = QStringLiteral("Dit bestand is geen Vellora-ontwerp, of het is beschadigd.");
const QString FromTheFuture = QStringLiteral(
    "Dit ontwerp is gemaakt met een nieuwere versie van Vellora en kan met deze versie niet geopend worden.");
constexpr double MaxCoordinate = 1e6; // far beyond any photo a loader accepts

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

// The photo part losslessly where that stays small, else as a JPEG at the
// highest quality short of lossless, which is how most photos come anyway.
QByteArray encodedPart(const QImage &part)
{
    QByteArray lossless = encoded(part, "png");
    if (lossless.size() <= MaxLosslessPartBytes)
        return lossless;
    return encoded(part, "jpeg", 95);
}

// A picture's file in one of formats, at most maxSize, judged by its header.
bool fitsHeader(const QByteArray &file, QSize maxSize, const QList<QByteArray> &formats)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return formats.contains(reader.format()) && size.isValid() && !size.isEmpty() && size.width() <= maxSize.width() &&
           size.height() <= maxSize.height();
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
        case StampStep::Filter:
            steps.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("filter")},
                                     {QStringLiteral("filter"), step.filterNumber},
                                     {QStringLiteral("parameter"), step.parameter},
                                     {QStringLiteral("meanBrightness"), step.meanBrightness}});
            break;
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
    for (const QJsonValue &value : json.value(QStringLiteral("steps")).toArray()) {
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
            recipe.steps.append(StampStep{StampStep::Filter, number, parameter, mean});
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

Design assemble(const Source &source)
{
    if (source.opened) {
        Design design = *source.opened;
        design.picture = source.picture.convertToFormat(QImage::Format_RGB32);
        design.layerColour = source.layerColour;
        design.printSettings = source.printSettings;
        return design;
    }
    Design design;
    design.picture = source.picture.convertToFormat(QImage::Format_RGB32);
    design.layerColour = source.layerColour;
    design.printSettings = source.printSettings;
    design.photo = source.identity;
    if (!design.photo && !source.photoPath.isEmpty())
        design.photo = PhotoIdentity::of(source.photoPath, source.photo.size());
    if (source.recipe && !source.photo.isNull()) {
        // Every photo pixel the selection touches, and what each box shows
        // around it; what reaches past the photo's edges shows grey and needs
        // nothing stored.
        QRect part = source.recipe->selection.toAlignedRect();
        for (QSizeF shape : source.boxShapes)
            part |= SharpStamp::boxedSelection(*source.recipe, shape, source.photo.size()).toAlignedRect();
        part &= source.photo.rect();
        StampRecipe recipe = *source.recipe;
        recipe.selection.translate(QPointF(source.photoOrigin));
        design.recipe = recipe;
        if (!part.isEmpty()) {
            design.photoPart = source.photo.copy(part);
            design.partOrigin = part.topLeft() + source.photoOrigin;
        } else {
            design.partOrigin = source.photoOrigin;
        }
    }
    return design;
}

QByteArray encode(const Design &design)
{
    QJsonObject json{{QStringLiteral("format"), Format},
                     {QStringLiteral("version"), Design::Version},
                     {QStringLiteral("picture"), base64(encoded(design.picture, "png"))},
                     {QStringLiteral("layerColour"), design.layerColour}};
    if (design.recipe)
        json.insert(QStringLiteral("recipe"), recipeJson(*design.recipe));
    if (design.hasPhotoPart())
        json.insert(
            QStringLiteral("photoPart"),
            QJsonObject{{QStringLiteral("image"),
                         base64(design.photoPart.isNull() ? design.photoPartFile : encodedPart(design.photoPart))},
                        {QStringLiteral("x"), design.partOrigin.x()},
                        {QStringLiteral("y"), design.partOrigin.y()}});
    if (design.photo)
        json.insert(QStringLiteral("photo"), identityJson(*design.photo));
    if (!design.printSettings.isEmpty())
        json.insert(QStringLiteral("print"), design.printSettings);
    return Gzip::compress(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

Reading decode(const QByteArray &bytes)
{
    const std::optional<QByteArray> text = Gzip::decompress(bytes, MaxBytes);
    if (!text)
        return {std::nullopt, NotADesign};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    const QJsonObject json = document.object();
    if (error.error != QJsonParseError::NoError || json.value(QStringLiteral("format")).toString() != Format)
        return {std::nullopt, NotADesign};
    const int version = json.value(QStringLiteral("version")).toInt(0);
    if (version < 1)
        return {std::nullopt, NotADesign};
    const QString missing = version > Design::Version ? FromTheFuture : NotADesign;

    Design design;
    const QJsonValue picture = json.value(QStringLiteral("picture"));
    if (!picture.isString())
        return {std::nullopt, missing};
    const QSize workingSize(SelectionCopy::WorkingWidth, SelectionCopy::WorkingHeight);
    const QByteArray workingFile = fromBase64(picture);
    const std::optional<QImage> working =
        fitsHeader(workingFile, workingSize, {"png"}) ? decodedFile(workingFile) : std::nullopt;
    if (!working || working->size() != workingSize)
        return {std::nullopt, damagedPictureReason()};
    design.picture = *working;

    if (const QJsonValue part = json.value(QStringLiteral("photoPart")); part.isObject()) {
        const QJsonObject object = part.toObject();
        // Decoded only when needed (photoPartOf); a file that is no picture is refused now.
        design.photoPartFile = fromBase64(object.value(QStringLiteral("image")));
        if (!fitsHeader(design.photoPartFile, QSize(65535, 65535), {"png", "jpeg"}))
            return {std::nullopt, damagedPictureReason()};
        const double x = object.value(QStringLiteral("x")).toDouble(NAN);
        const double y = object.value(QStringLiteral("y")).toDouble(NAN);
        if (!(std::abs(x) <= MaxCoordinate && std::abs(y) <= MaxCoordinate))
            return {std::nullopt, NotADesign};
        design.partOrigin = QPoint(int(x), int(y));
    }
    if (const QJsonValue recipe = json.value(QStringLiteral("recipe")); recipe.isObject())
        design.recipe = recipeFrom(recipe.toObject());
    if (const QJsonValue photo = json.value(QStringLiteral("photo")); photo.isObject())
        design.photo = identityFrom(photo.toObject());
    const int colour = json.value(QStringLiteral("layerColour")).toInt(-1);
    design.layerColour = colour >= 0 && colour <= 2 ? colour : -1;
    design.printSettings = json.value(QStringLiteral("print")).toObject();
    return {design, {}};
}

Reading read(const QString &path)
{
    // A pipe or a device would never end: only a regular file is read.
    if (!QFileInfo(path).isFile())
        return {std::nullopt, QStringLiteral("Het bestand bestaat niet (meer) of is geen gewoon bestand.")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Het bestand kon niet gelezen worden (%1).").arg(file.errorString())};
    if (file.size() > MaxBytes)
        return {std::nullopt, NotADesign};
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        return {std::nullopt, NotADesign};
    return decode(bytes);
}

QString damagedPictureReason()
{
    return QStringLiteral("De afbeelding in dit ontwerp is beschadigd.");
}

std::optional<QImage> photoPartOf(const Design &design)
{
    if (!design.photoPart.isNull())
        return design.photoPart;
    if (design.photoPartFile.isEmpty())
        return std::nullopt;
    return decodedFile(design.photoPartFile);
}

QString write(const QString &path, const Design &design)
{
    const QByteArray bytes = encode(design);
    if (bytes.isEmpty())
        return QStringLiteral("Het ontwerp kon niet worden samengesteld.");
    return FileReplace::write(path, bytes);
}

} // namespace DesignFile
