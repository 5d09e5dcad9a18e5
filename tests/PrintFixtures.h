#pragma once
// Pages rendered for the print tests, and reading back what Qt's PDF holds.
#include "platform/Surface.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace PrintFixtures {

// At 144 dots per inch one page pixel is 10 twips.
constexpr int Dpi = 144;
constexpr int TwipsPerDot = 1440 / Dpi;
constexpr int A4WidthTwips = 11906;
constexpr int A4HeightTwips = 16838;

inline QImage a4Page(bool landscape = false)
{
    const int w = A4WidthTwips / TwipsPerDot, h = A4HeightTwips / TwipsPerDot;
    QImage page(landscape ? h : w, landscape ? w : h, QImage::Format_RGB32);
    page.fill(Qt::white);
    const int dotsPerMeter = qRound(Dpi / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    return page;
}

inline QRgb at(const QImage &page, double xTwips, double yTwips)
{
    return page.pixel(int(xTwips / TwipsPerDot), int(yTwips / TwipsPerDot));
}

// Whether any pixel of the area (in twips) satisfies the test.
template <typename Test> bool anyIn(const QImage &page, double left, double top, double width, double height, Test test)
{
    for (int y = int(top / TwipsPerDot); y < int((top + height) / TwipsPerDot); ++y)
        for (int x = int(left / TwipsPerDot); x < int((left + width) / TwipsPerDot); ++x)
            if (x >= 0 && y >= 0 && x < page.width() && y < page.height() && test(page.pixel(x, y)))
                return true;
    return false;
}

inline QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a PDF page with their boxes, in points from the top-left.
struct Word {
    QString text;
    QRectF box;
};
inline QList<Word> pdfWords(const QString &pdf)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

inline int pdfPages(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

inline QSizeF pdfPageSize(const QString &pdf)
{
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = size.match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// The number of pictures stored in the PDF (not the number of draws): the
// distinct object numbers that pdfimages lists.
inline int pdfStoredImages(const QString &pdf)
{
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QSet<QString> objects;
    for (const QString &line : lines.mid(2)) // two heading lines
        objects.insert(line.simplified().section(QLatin1Char(' '), 10, 11));
    return int(objects.size());
}

// What pdfimages lists of each picture drawn: its size in pixels, how it is
// stored, and its pixels per inch where it is placed.
struct PdfImage {
    int width;
    int height;
    QString encoding; // "image" (lossless), "jpeg", ...
    QString colour;   // "rgb", or "icc" where the page names its colours' profile
    int xPpi;
    int yPpi;
    int object; // the same for every draw of one stored picture
};
inline QList<PdfImage> pdfImageList(const QString &pdf)
{
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<PdfImage> images;
    for (const QString &line : lines.mid(2)) { // two heading lines
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() >= 14)
            images.append({f[3].toInt(), f[4].toInt(), f[8], f[5], f[12].toInt(), f[13].toInt(), f[10].toInt()});
    }
    return images;
}

// A page of the PDF as pdftoppm renders it at dpi dots per inch.
inline QImage pdfPage(const QString &pdf, int dpi, int page = 1)
{
    const QString base = pdf + QStringLiteral(".page");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    QImage image(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

// The area (in pixels at dpi, from the paper's corner) of the first page as pdftoppm renders it.
inline QImage pdfArea(const QString &pdf, int dpi, QRect area)
{
    const QString base = pdf + QStringLiteral(".area");
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"), QString::number(area.x()),
             QStringLiteral("-y"), QString::number(area.y()), QStringLiteral("-W"), QString::number(area.width()),
             QStringLiteral("-H"), QString::number(area.height()), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, base});
    QImage image(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

// The darkest pixel inside box (points) of a page rendered at dpi: the ink of a text.
inline QRgb darkestIn(const QImage &page, const QRectF &box, int dpi)
{
    const double scale = dpi / 72.0;
    QRgb darkest = qRgb(255, 255, 255);
    const QRect area = QRectF(box.topLeft() * scale, box.bottomRight() * scale).toAlignedRect() & page.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(page.pixel(x, y)) < qGray(darkest))
                darkest = page.pixel(x, y);
    return darkest;
}

// The bounds of everything not white on a page.
inline QRect inkBounds(const QImage &page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 250)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The pictures stored in a PDF, as pdfimages writes them out unchanged.
inline QList<QImage> pdfPictures(const QString &pdf)
{
    const QString base = pdf + QStringLiteral(".bild");
    runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, base});
    QList<QImage> pictures;
    for (int i = 0;; ++i) {
        const QString name = base + QStringLiteral("-%1.png").arg(i, 3, 10, QLatin1Char('0'));
        if (!QFile::exists(name))
            break;
        pictures << QImage(name).convertToFormat(QImage::Format_RGB32);
        QFile::remove(name);
    }
    return pictures;
}

inline QString pdfInfo(const QString &pdf, const QString &field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s+(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

} // namespace PrintFixtures
