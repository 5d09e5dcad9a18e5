/*
 * Paints each stock picture on the first call that asks for it and keeps it in a function-local
 * static, so later calls return a reference to the same object. The two paint functions draw with
 * gradients and text, while the program icon comes from the ProgramIcon shapes. The icon is
 * assembled from pixmaps, which need a running QGuiApplication, so its first call must come after
 * that is constructed.
 */
#include "assets/StockPictures.h"

#include "assets/ProgramIcon.h"
#include "platform/Fonts.h"
#include "platform/Surface.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace StockPictures {

namespace {

QImage paintPlaceholder()
{
    QImage image = Surface::make(127, 163);
    QPainter painter(&image);
    // Runs down the full height: halfway, the colour is about (95, 60, 200).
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
    // A size in pixels keeps the text in proportion to the 44-pixel band whatever the screen's
    // resolution.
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
    static const QImage image = ProgramIcon::paint(32);
    return image;
}

const QIcon &programIcon()
{
    static const QIcon icon = [] {
        QIcon result;
        result.addPixmap(QPixmap::fromImage(programIconImage()));
        // 32 is absent because the shared image above supplies it; the others are painted at their
        // own size rather than scaled from it.
        for (int size : {16, 48, 64, 256})
            result.addPixmap(QPixmap::fromImage(ProgramIcon::paint(size)));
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
