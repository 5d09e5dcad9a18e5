#pragma once
// Small pictures and dialog answers shared by the tests.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

namespace Fixtures {

// A picture in which every pixel differs from its neighbours.
inline QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    return image;
}

inline QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Runs answer on the next modal window that opens (a dialog, a message box),
// from inside that window's own event loop.
inline void whenDialogOpens(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// Types a file name into the file dialog and confirms it.
inline void typeFileName(QWidget *dialog, const QString &name)
{
    auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
    Q_ASSERT(fileDialog);
    auto *edit = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    Q_ASSERT(edit);
    edit->setText(name);
    QMetaObject::invokeMethod(fileDialog, "accept");
}

inline void cancel(QWidget *dialog)
{
    qobject_cast<QDialog *>(dialog)->reject();
}

// Mouse events as the view receives them while a button is held.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void drag(QWidget *widget, QPoint from, QPoint to, Qt::MouseButton releaseButton = Qt::LeftButton)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, releaseButton,
              releaseButton == Qt::LeftButton ? Qt::NoButton : Qt::LeftButton);
}

} // namespace Fixtures

namespace Fixtures {

// Like whenDialogOpens, for the next modal window that inherits className
// (or carries it as objectName), such as a dialog opened over another one.
inline void whenWindowOpens(const char *className, std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, className] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && (dialog->inherits(className) || dialog->objectName() == QLatin1String(className))) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// Like whenDialogOpens, for the message box that a dialog opens over itself.
inline void whenMessageBoxOpens(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog->inherits("QMessageBox")) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace Fixtures
