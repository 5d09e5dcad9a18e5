#include "assets/StockPictures.h"

#include "platform/Fonts.h"
#include "platform/Surface.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace StockPictures {

namespace {

QImage paintPlaceholder()
{
    QImage image = Surface::make(127, 163);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 163);
    gradient.setColorAt(0.0, QColor(40, 60, 200));
    gradient.setColorAt(1.0, QColor(150, 60, 200));
    painter.fillRect(image.rect(), gradient);
    // The welcome banner's face and size: start-up loads it once for both.
    painter.setFont(Fonts::font(QStringLiteral("Comic Sans MS"), 22, true));
    painter.setPen(QColor(255, 0, 255));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Orgineel"));
    return image;
}

QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    // A small stamp with a perforated edge and a red picture.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4 * s, 2 * s, 24 * s, 28 * s));
    painter.setBrush(QColor(128, 0, 0));
    painter.drawRect(QRectF(8 * s, 6 * s, 16 * s, 20 * s));
    painter.setBrush(QColor(0, 240, 240));
    painter.drawEllipse(QRectF(12 * s, 10 * s, 8 * s, 8 * s));
    painter.setBrush(QColor(64, 64, 64));
    for (int i = 0; i < 6; ++i) {
        painter.drawEllipse(QPointF(4 * s, (5 + 4.5 * i) * s), 1.2 * s, 1.2 * s);
        painter.drawEllipse(QPointF(28 * s, (5 + 4.5 * i) * s), 1.2 * s, 1.2 * s);
    }
    return image;
}

QImage paintLogo()
{
    QImage image = Surface::make(244, 44, QColor(255, 255, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 244, 0);
    band.setColorAt(0.0, QColor(128, 0, 0));
    band.setColorAt(1.0, QColor(230, 120, 0));
    painter.fillRect(QRect(0, 0, 244, 44), band);
    QFont font = Fonts::font(QStringLiteral("Arial"));
    font.setPixelSize(26);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(240, 240, 0));
    painter.drawText(QRect(0, 0, 244, 44), Qt::AlignCenter, QStringLiteral("Varnhout Software"));
    return image;
}

} // namespace

const QImage &placeholder()
{
    static const QImage image = paintPlaceholder();
    return image;
}

const QImage &programIconImage()
{
    static const QImage image = paintIcon(32);
    return image;
}

const QIcon &programIcon()
{
    static const QIcon icon = [] {
        QIcon result;
        result.addPixmap(QPixmap::fromImage(programIconImage()));
        result.addPixmap(QPixmap::fromImage(paintIcon(16)));
        return result;
    }();
    return icon;
}

const QImage &makerLogo()
{
    static const QImage image = paintLogo();
    return image;
}

} // namespace StockPictures
