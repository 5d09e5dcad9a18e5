#include "print/Printer.h"

#include "picture/AreaResample.h"
#include "platform/Fonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QtMath>

Printer::Printer(QPrinter &printer) : m_device(&printer), m_printer(&printer)
{
    // A fresh job starts from one copy in portrait; the layouts set their own.
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    useWholePrintableArea();
}

void Printer::useWholePrintableArea()
{
    // The layouts measure from the printable area's top-left corner: the
    // printer's own smallest margins, none at all for a PDF.
    m_printer->setFullPage(false);
    const QPageLayout layout = m_printer->pageLayout();
    m_printer->setPageMargins(layout.minimumMargins(), layout.units());
}

Printer::Printer(QImage &page) : m_device(&page) {}

Printer::~Printer()
{
    if (m_painter.isActive())
        m_painter.end();
}

void Printer::setCopies(int copies)
{
    if (!m_printer)
        return;
    // Collated copies come out as separate pages on every queue.
    m_printer->setCollateCopies(true);
    if (m_printer->supportsMultipleCopies()) {
        m_printer->setCopyCount(copies);
        m_pagesToDraw = 1;
    } else {
        m_printer->setCopyCount(1);
        m_pagesToDraw = copies;
    }
}

void Printer::NewPage()
{
    if (begin() && m_printer) {
        m_printer->newPage();
        m_painter.setTransform(m_paperFit);
    }
}

void Printer::fitA4OntoPaper()
{
    const QPageLayout layout = m_printer->pageLayout();
    if (layout.pageSize().id() == QPageSize::A4)
        return;
    // The layouts draw an A4 page, in twips from the printable area's corner;
    // on other paper it is made smaller or larger alike both ways, to fill
    // the printable area, and centred there.
    QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch) * 1440;
    if (layout.orientation() == QPageLayout::Landscape)
        a4.transpose();
    const QSizeF area = layout.paintRect(QPageLayout::Inch).size() * 1440;
    m_paperScale = std::min(area.width() / a4.width(), area.height() / a4.height());
    m_paperName = layout.pageSize().name().section(QStringLiteral(" / "), 0, 0); // "Letter / ANSI A": Letter
    const QPointF offset((area.width() - a4.width() * m_paperScale) / 2,
                         (area.height() - a4.height() * m_paperScale) / 2);
    m_paperFit = QTransform::fromTranslate(toDeviceX(offset.x()), toDeviceY(offset.y()));
    m_paperFit.scale(m_paperScale, m_paperScale);
    m_painter.setTransform(m_paperFit);
}

QString Printer::paperNote() const
{
    if (m_paperScale == 1.0)
        return {};
    return QCoreApplication::translate("Printer", "Geschaald naar %1 (%2 %)")
        .arg(m_paperName)
        .arg(qRound(m_paperScale * 100));
}

void Printer::setOrientation(Orientation orientation)
{
    if (!m_printer)
        return;
    m_printer->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    useWholePrintableArea();
}

void Printer::setFontName(const QString &name)
{
    m_font.setFamilies(Fonts::font(name).families());
}

namespace {

// A colour given as 0x00BBGGRR.
QColor fromColorRef(quint32 colour)
{
    return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

} // namespace

void Printer::setForeColor(quint32 colour)
{
    m_foreColor = fromColorRef(colour);
}

bool Printer::begin()
{
    if (m_begun)
        return m_ok;
    m_begun = true;
    m_ok = m_painter.begin(m_device);
    if (m_ok) {
        m_dpiX = m_device->logicalDpiX();
        m_dpiY = m_device->logicalDpiY();
        // A printer keeps its paint engine from job to job, and QPainter hands
        // the engine only what differs from its own defaults, so the engine
        // would still draw in the last job's colour. Changing every setting
        // twice makes the painter pass the defaults on.
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(Qt::SolidPattern);
        m_painter.setFont(QFont(QStringLiteral("Sans"), 3));
        m_painter.setPen(QPen(Qt::black));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setFont(m_font);
        if (m_printer)
            fitA4OntoPaper();
    }
    return m_ok;
}

void Printer::Print(const QString &text)
{
    if (!begin())
        return;
    const QFont font(m_font, m_device);
    m_painter.setFont(font);
    m_painter.setPen(m_foreColor);
    const QFontMetricsF metrics(font, m_device);
    const QPointF topLeft(toDeviceX(m_currentX), toDeviceY(m_currentY));
    m_painter.drawText(topLeft + QPointF(0, metrics.ascent()), text);
    m_currentX = 0;
    m_currentY += metrics.height() * 1440.0 / m_dpiY;
}

void Printer::Print(int number)
{
    Print(QLatin1Char(' ') + QString::number(number) + QLatin1Char(' '));
}

void Printer::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (!begin() || picture.isNull())
        return;
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setRenderHint(QPainter::LosslessImageRendering, !m_photographicKeys.contains(picture.cacheKey()));
    const QRectF target(toDeviceX(x), toDeviceY(y), toDeviceX(width), toDeviceY(height));
    m_painter.drawImage(target, picture, QRectF(picture.rect()));
}

void Printer::PaintDrawing(QSizeF pictureSize, double x, double y, double width, double height,
                           const std::function<void(QPainter &)> &draw)
{
    if (!begin() || pictureSize.isEmpty())
        return;
    m_painter.save();
    m_painter.translate(toDeviceX(x), toDeviceY(y));
    m_painter.scale(toDeviceX(width) / pictureSize.width(), toDeviceY(height) / pictureSize.height());
    m_painter.setClipRect(QRectF(QPointF(0, 0), pictureSize));
    draw(m_painter);
    m_painter.restore();
}

int Printer::photoReduction(QSize partSize, double width, double height)
{
    const int most = PhotoPixelsPerInch;
    const QSize largest(qMax(1, qCeil(width / 1440.0 * most)), qMax(1, qCeil(height / 1440.0 * most)));
    // Whole blocks of pixels averaged: one fast pass, and never more than allowed.
    return qMax(1, qMax((partSize.width() + largest.width() - 1) / largest.width(),
                        (partSize.height() + largest.height() - 1) / largest.height()));
}

void Printer::PaintPhoto(const QImage &photo, QRect part, double x, double y, double width, double height)
{
    part &= photo.rect();
    if (!begin() || part.isEmpty())
        return;
    QImage reduced = photo;
    QRect source = part;
    if (m_printer) {
        const int factor = photoReduction(part.size(), width, height);
        // Only the part is kept: a PDF stores no more than it shows. A
        // reduced one is averaged straight from the photo, on both cores.
        QImage kept;
        if (factor > 1)
            kept = AreaResample::average(
                photo.convertToFormat(QImage::Format_RGB32), QRectF(part),
                QSize((part.width() + factor - 1) / factor, (part.height() + factor - 1) / factor), qRgb(0, 0, 0));
        else if (part != photo.rect())
            kept = photo.copy(part);
        if (!kept.isNull()) {
            reduced = std::move(kept);
            source = reduced.rect();
        }
    }
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setRenderHint(QPainter::LosslessImageRendering, false);
    const QRectF target(toDeviceX(x), toDeviceY(y), toDeviceX(width), toDeviceY(height));
    m_painter.drawImage(target, reduced, QRectF(source));
}

void Printer::Line(double x1, double y1, double x2, double y2, quint32 colour, bool box)
{
    if (!begin())
        return;
    QPen pen(fromColorRef(colour));
    pen.setWidth(0); // the thinnest line the device can draw
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    const QPointF from(toDeviceX(x1), toDeviceY(y1));
    const QPointF to(toDeviceX(x2), toDeviceY(y2));
    if (box)
        m_painter.drawRect(QRectF(from, to).normalized());
    else
        m_painter.drawLine(from, to);
}

QTransform Printer::twipsToDevice() const
{
    return QTransform::fromScale(m_dpiX / 1440.0, m_dpiY / 1440.0) * m_paperFit;
}

bool Printer::EndDoc()
{
    if (!begin())
        return false;
    m_painter.end();
    if (m_printer && m_printer->printerState() == QPrinter::Error)
        m_ok = false;
    return m_ok;
}
