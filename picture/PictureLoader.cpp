#include "picture/PictureLoader.h"

#include "picture/BandedColourConversion.h"
#include "picture/BmpLook.h"
#include "picture/ColourProfile.h"
#include "picture/DecoderWarnings.h"
#include "picture/DeviceRead.h"
#include "picture/FileName.h"
#include "picture/GifDecoder.h"
#include "picture/HeifDecoder.h"
#include "picture/JpegDecoder.h"
#include "picture/JpegFirstScan.h"
#include "picture/PictureFileCheck.h"
#include "picture/PngDecoder.h"
#include "picture/TiffDecoder.h"
#include "picture/TurnedRows.h"
#include "picture/WebpDecoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <memory>
#include <optional>

namespace PictureLoader {

namespace {

QString tooLargeText(QSize size)
{
    return QCoreApplication::translate("PictureLoader", "Deze afbeelding is te groot om te laden (%1 x %2 pixels). "
                                                        "Vellora laadt afbeeldingen tot %3 miljoen pixels.")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPixels / 1'000'000);
}

// The file for the decoder, in memory or read as it goes; reading stops
// once the load is called off, which makes the decoder give up soon after.
template <typename Device> class Cancellable : public Device
{
public:
    template <typename... Args> explicit Cancellable(const std::atomic_bool *cancelled, Args &&...args)
        : Device(std::forward<Args>(args)...), m_cancelled(cancelled)
    {}

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_cancelled && m_cancelled->load())
            return -1;
        return Device::readData(data, qMin<qint64>(maxSize, 64 * 1024));
    }

private:
    const std::atomic_bool *m_cancelled;
};

Result failure(Result::Status status, const QString &text)
{
    Result result;
    result.status = status;
    result.errorString = text;
    return result;
}

QString decoderFailureText(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return QCoreApplication::translate("PictureLoader", "Dit bestand is geen afbeelding die Vellora kan lezen "
                                                            "(Jpg, Png, Gif, Bmp, Heic, WebP of Tiff).");
    case QImageReader::InvalidDataError:
        return QCoreApplication::translate("PictureLoader", "De afbeelding in dit bestand is beschadigd.");
    case QImageReader::DeviceError:
    case QImageReader::FileNotFoundError:
        return QCoreApplication::translate("PictureLoader", "Het bestand kon niet gelezen worden.");
    default:
        return QCoreApplication::translate("PictureLoader",
                                           "De afbeelding in dit bestand is beschadigd of onvolledig.");
    }
}

// Why a file is not read: a pipe or a device would block the reader, and a
// kernel file of size 0 can too.
std::optional<Result> refuseUnlessPlainFile(const QFileInfo &info)
{
    if (!info.exists())
        return failure(Result::Unreadable,
                       FileName::lostBytes(info.filePath())
                           ? FileName::unreadableReason()
                           : QCoreApplication::translate("PictureLoader", "Het bestand bestaat niet (meer)."));
    if (!info.isFile())
        return failure(Result::Unreadable,
                       QCoreApplication::translate("PictureLoader", "Dit is geen gewoon bestand en geen afbeelding."));
    if (info.size() == 0)
        return failure(Result::Unreadable, QCoreApplication::translate("PictureLoader", "Het bestand is leeg."));
    if (info.size() > MaxFileBytes)
        return failure(Result::TooLarge,
                       QCoreApplication::translate("PictureLoader", "Dit bestand is te groot om te laden (%1 MB).")
                           .arg(info.size() / (1024 * 1024)));
    return std::nullopt;
}

// Reads the whole file. A file that can be checked where it lies is not read
// here: the checks and then the decoder read it as they go, and no copy of
// the whole file is made.
std::optional<Result> readFile(const QString &path, QByteArray &bytes, bool &inPlace)
{
    const QFileInfo info(path);
    if (auto refused = refuseUnlessPlainFile(info))
        return refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(Result::Unreadable,
                       QCoreApplication::translate("PictureLoader", "Het bestand kon niet geopend worden: u hebt "
                                                                    "geen toestemming om het te lezen."));
    inPlace = PictureFileCheck::inspectableInPlace(file.peek(PictureFileCheck::HeaderBytes));
    if (inPlace)
        return std::nullopt;
    bytes = file.read(info.size());
    if (bytes.size() != info.size())
        return failure(Result::Unreadable,
                       QCoreApplication::translate("PictureLoader", "Het bestand kon niet helemaal gelezen worden."));
    return std::nullopt;
}

std::optional<Result> refuseBeforeDecoding(QSize size, int decodedBytesPerPixel)
{
    if (!size.isValid())
        return std::nullopt;
    const qint64 pixels = qint64(size.width()) * size.height();
    const qint64 decodeBytes = pixels * decodedBytesPerPixel + (decodedBytesPerPixel != 4 ? pixels * 4 : 0);
    if (pixels > MaxPixels || decodeBytes > MaxDecodeBytes) {
        Result result = failure(Result::TooLarge, tooLargeText(size));
        result.promisedSize = size;
        return result;
    }
    return std::nullopt;
}

} // namespace

namespace {

// JPEG, PNG, plain GIF, WebP and TIFF decode in bands through their own
// libraries, so that a load stops at once and shows its rows as they come;
// HEIF decodes whole, on a thread a load called off leaves behind. Nothing
// when the format is another, or a kind of file the decoder leaves to Qt's
// reader.
std::optional<Result> decodeInBands(const QByteArray &format, QIODevice &device, QImageIOHandler::Transformations turn,
                                    const std::atomic_bool *cancelled, const DecodeProgress &shown, int denominator)
{
    // Photos are converted to sRGB as they decode: the view, the stamp and
    // the print then all hold sRGB.
    BandedColourConversion colours(shown);
    const DecodeProgress &progress = colours.progress();
    BandDecode status = BandDecode::NotHandled;
    Result result;
    QByteArray icc;
    if (format == "jpeg") {
        JpegDecoder::Outcome outcome = JpegDecoder::decode(device, turn, cancelled, progress, denominator);
        status = outcome.status;
        result.image = std::move(outcome.image);
        icc = std::move(outcome.icc);
        result.damaged = outcome.damaged;
    } else if (format == "gif") {
        GifDecoder::Outcome outcome = GifDecoder::decode(device, cancelled, progress);
        status = outcome.status;
        result.image = std::move(outcome.image);
    } else if (format == "png") {
        PngDecoder::Outcome outcome = PngDecoder::decode(device, cancelled, progress);
        status = outcome.status;
        result.image = std::move(outcome.image);
        icc = std::move(outcome.icc);
        result.damaged = outcome.damaged;
    } else if (format == "webp") {
        WebpDecoder::Outcome outcome = WebpDecoder::decode(device, cancelled, progress);
        status = outcome.status;
        result.image = std::move(outcome.image);
        icc = std::move(outcome.icc);
    } else if (format == "heif") {
        // Read whole into memory before it is checked: the device is a buffer.
        auto *buffer = qobject_cast<QBuffer *>(&device);
        HeifDecoder::Outcome outcome = buffer ? HeifDecoder::decode(buffer->data(), cancelled) : HeifDecoder::Outcome();
        status = outcome.status;
        result.image = std::move(outcome.image);
        icc = std::move(outcome.icc);
    } else if (format == "tiff") {
        TiffDecoder::Outcome outcome = TiffDecoder::decode(device, cancelled, progress);
        status = outcome.status;
        result.image = std::move(outcome.image);
        icc = std::move(outcome.icc);
        result.damaged = outcome.damaged;
    }
    switch (status) {
    case BandDecode::NotHandled: return std::nullopt;
    case BandDecode::Cancelled: return failure(Result::Cancelled, QString());
    case BandDecode::Failed: return failure(Result::Unreadable, decoderFailureText(QImageReader::InvalidDataError));
    case BandDecode::Decoded:
        colours.finish(result.image, icc);
        result.status = Result::Loaded;
        return result;
    }
    return std::nullopt;
}

} // namespace

namespace {

Result loadAt(const QString &path, const std::atomic_bool *cancelled, const DecodeProgress &progress,
              const std::function<int(QSize)> &denominatorFor)
{
    QByteArray bytes;
    bool inPlace = false;
    if (auto refused = readFile(path, bytes, inPlace))
        return *refused;

    std::unique_ptr<QIODevice> device;
    if (inPlace)
        device = std::make_unique<Cancellable<QFile>>(cancelled, path);
    else
        device = std::make_unique<Cancellable<QBuffer>>(cancelled, &bytes);
    if (!device->open(QIODevice::ReadOnly))
        return failure(Result::Unreadable,
                       QCoreApplication::translate("PictureLoader", "Het bestand kon niet geopend worden."));
    const PictureFileCheck::Inspection inspection =
        inPlace ? PictureFileCheck::inspectInPlace(*device) : PictureFileCheck::inspect(bytes);
    if (!inspection.refusal.isEmpty())
        return failure(Result::Unreadable, inspection.refusal);
    if (auto refused = refuseBeforeDecoding(inspection.claimedSize, inspection.decodedBytesPerPixel))
        return *refused;

    auto reader = std::make_unique<QImageReader>(device.get());
    reader->setDecideFormatFromContent(true);
    // Phone photos carry their orientation in their EXIF data: show them upright.
    reader->setAutoTransform(true);
    const QSize promisedSize = reader->size();
    // Formats not inspected above are held to the same limits by their header.
    if (auto refused = refuseBeforeDecoding(promisedSize, 4))
        return *refused;
    const QImageIOHandler::Transformations turn = reader->transformation();
    reader.reset();
    const QSize upright = (turn & QImageIOHandler::TransformationRotate90) ? promisedSize.transposed() : promisedSize;
    const int denominator = denominatorFor ? denominatorFor(upright) : 1;
    if (progress.checked)
        progress.checked();
    if (!device->seek(0))
        return failure(Result::Unreadable, decoderFailureText(QImageReader::DeviceError));
    if (std::optional<Result> banded =
            decodeInBands(inspection.format, *device, turn, cancelled, progress, denominator)) {
        // Reduced, only a JPEG comes smaller than the whole; the others come whole and upright.
        banded->promisedSize =
            !denominatorFor ? promisedSize : inspection.format == "jpeg" ? upright : banded->image.size();
        banded->damaged = banded->damaged || inspection.incomplete;
        return *banded;
    }
    if (!device->seek(0))
        return failure(Result::Unreadable, decoderFailureText(QImageReader::DeviceError));
    reader = std::make_unique<QImageReader>(device.get());
    reader->setDecideFormatFromContent(true);
    reader->setAutoTransform(true);
    // Room for the largest decode allowed, in the reader's unit of megabytes.
    reader->setAllocationLimit(int(MaxDecodeBytes / (1024 * 1024)) + 64);

    Result result;
    result.promisedSize = promisedSize;
    QImage image;
    bool decoded = false;
    bool warned = false;
    {
        DecoderWarnings warnings;
        decoded = reader->read(&image) && !image.isNull();
        warned = warnings.seen();
    }
    if (cancelled && cancelled->load())
        return failure(Result::Cancelled, QString());
    if (!decoded)
        return failure(Result::Unreadable, decoderFailureText(reader->error()));
    // Qt's own readers give the file's profile as the picture's colour space.
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    if (image.format() != QImage::Format_RGB32) {
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            return failure(Result::TooLarge, tooLargeText(result.promisedSize));
    }
    result.status = Result::Loaded;
    if (denominatorFor) // decoded whole and upright
        result.promisedSize = image.size();
    result.image = std::move(image);
    result.damaged = inspection.incomplete || warned;
    return result;
}

} // namespace

Result load(const QString &path, const std::atomic_bool *cancelled, const DecodeProgress &progress)
{
    return loadAt(path, cancelled, progress, {});
}

Result loadReduced(const QString &path, const std::function<int(QSize)> &denominatorFor,
                   const std::atomic_bool *cancelled)
{
    return loadAt(path, cancelled, {}, denominatorFor);
}

namespace {

// How much of a progressive JPEG is read for its first scan.
constexpr qint64 FirstScanBytes = 16LL * 1024 * 1024;

// A reader of a file that looks may be decoded from (see firstLook), with
// the picture's size and the colour profile it embeds; no reader otherwise.
std::unique_ptr<QImageReader> lookReader(QIODevice &file, const QString &path, QSize larger, QSize &size,
                                         QByteArray &icc)
{
    // It reads the file as it goes rather than whole, and only a plain file:
    // a pipe or a device would block it.
    if (refuseUnlessPlainFile(QFileInfo(path)) || !file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray head = file.peek(256 * 1024);
    if (!PictureFileCheck::sequentialJpeg(head))
        return nullptr;
    icc = ColourProfile::inJpeg(head);
    auto reader = std::make_unique<QImageReader>(&file, "jpeg");
    size = reader->size();
    if (reader->transformation() != QImageIOHandler::TransformationNone || size.width() <= larger.width() ||
        size.height() <= larger.height() || refuseBeforeDecoding(size, 4))
        return nullptr;
    return reader;
}

// A HEIF file's stored thumbnail, as the coarse whole.
Look heifLook(QFile &file, const std::atomic_bool *cancelled)
{
    const QByteArray bytes = file.readAll();
    const QSize size = HeifDecoder::claimedSize(bytes);
    if (!size.isValid() || refuseBeforeDecoding(size, 4) || (cancelled && cancelled->load()))
        return {};
    const QImage small = HeifDecoder::thumbnail(bytes);
    if (small.isNull() || (cancelled && cancelled->load()))
        return {};
    const QSize eighth((size.width() + 7) / 8, (size.height() + 7) / 8);
    return {
        QImage(), size,
        small.scaled(eighth, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32)};
}

} // namespace

Look firstLook(const QString &path, QSize wanted, const std::atomic_bool *cancelled)
{
    QFile file(path);
    QSize size;
    QByteArray icc;
    if (const std::unique_ptr<QImageReader> reader = lookReader(file, path, wanted, size, icc)) {
        // A margin beyond the wanted part gives its last row and column the
        // colours the whole decode gives them.
        constexpr int Margin = 16;
        reader->setClipRect(QRect(QPoint(), wanted + QSize(Margin, Margin)).intersected(QRect(QPoint(), size)));
        QImage part;
        if (!reader->read(&part) || part.isNull() || (cancelled && cancelled->load()))
            return {};
        QImage look = part.copy(QRect(QPoint(), wanted)).convertToFormat(QImage::Format_RGB32);
        ColourProfile::toSrgb(look, icc);
        return {std::move(look), size, {}};
    }
    if (!refuseUnlessPlainFile(QFileInfo(path)) && file.isOpen() && file.seek(0)) {
        QImage part = BmpLook::topLeft(file, wanted, size);
        if (part.isNull() && file.seek(0) && file.peek(3) == "GIF")
            part = GifDecoder::topLeft(file, wanted, MaxPixels, size, cancelled);
        if (!part.isNull() && !refuseBeforeDecoding(size, 4) && !(cancelled && cancelled->load()))
            return {std::move(part), size, {}};
        if (file.seek(0) && HeifDecoder::isHeif(file.peek(PictureFileCheck::HeaderBytes)))
            return heifLook(file, cancelled);
    }
    return coarseLook(path, cancelled);
}

Look coarseLook(const QString &path, const std::atomic_bool *cancelled)
{
    // A JPEG whose top-left rows do not come first: a sequential one the
    // camera stored turned, or a progressive one. The first scan of a
    // progressive one is read here too, far sooner than its whole decode
    // can show it.
    Cancellable<QFile> file(cancelled, path);
    if (refuseUnlessPlainFile(QFileInfo(path)) || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.peek(256 * 1024);
    if (!head.startsWith("\xFF\xD8"))
        return {};
    QImageReader reader(&file, "jpeg");
    const QSize stored = reader.size();
    const QImageIOHandler::Transformations turn = reader.transformation();
    const bool sequential = PictureFileCheck::sequentialJpeg(head);
    if (!stored.isValid() || refuseBeforeDecoding(stored, 4) ||
        (sequential && turn == QImageIOHandler::TransformationNone) || !file.seek(0))
        return {};
    QImage coarse;
    if (sequential) {
        coarse = JpegDecoder::coarseLook(file, turn, cancelled);
    } else {
        // The first scan of a camera photo lies within the file's first
        // megabyte; a larger one, within its first megabytes.
        QByteArray start;
        for (const qint64 limit : {FirstScanBytes / 16, FirstScanBytes}) {
            const qint64 had = start.size();
            start.resize(qMin(file.size(), limit));
            start.truncate(had + DeviceRead::fully(file, start.data() + had, start.size() - had));
            coarse = JpegFirstScan::blockAverages(start, cancelled);
            if (!coarse.isNull() || start.size() >= file.size())
                break;
        }
        coarse = JpegDecoder::turned(std::move(coarse), turn);
    }
    if (coarse.isNull())
        return {};
    ColourProfile::toSrgb(coarse, ColourProfile::inJpeg(head));
    return {QImage(), TurnedRows::uprightSize(stored, turn), std::move(coarse)};
}

Look reducedLook(const QString &path, int denominator, const std::atomic_bool *cancelled)
{
    Cancellable<QFile> file(cancelled, path);
    QSize size;
    QByteArray icc;
    const std::unique_ptr<QImageReader> reader = lookReader(file, path, QSize(denominator, denominator), size, icc);
    if (!reader)
        return {};
    // The reader asks the decoder for the largest reduction that still gives
    // this size, which is exactly 1 / denominator when the size divides.
    reader->setScaledSize(QSize(std::max(1, size.width() / denominator), std::max(1, size.height() / denominator)));
    QImage reduced;
    if (!reader->read(&reduced) || reduced.isNull() || (cancelled && cancelled->load()))
        return {};
    reduced = std::move(reduced).convertToFormat(QImage::Format_RGB32);
    ColourProfile::toSrgb(reduced, icc);
    return {std::move(reduced), size, {}};
}

} // namespace PictureLoader
