#pragma once
// Small pictures and dialog answers shared by the tests.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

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

// How far apart two pictures of one size are, on average per channel.
inline double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Answers to windows a test expects, each armed until its window opens.
struct ArmedAnswer {
    QString what;
    QTimer *timer = nullptr;
    bool answered = false;
    std::function<bool(QWidget *)> matches;
};

inline std::vector<std::shared_ptr<ArmedAnswer>> &armedAnswers()
{
    static std::vector<std::shared_ptr<ArmedAnswer>> answers;
    return answers;
}

// The modal windows whose armed answers are running now, innermost last.
inline QList<QPointer<QWidget>> &windowsBeingAnswered()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// Runs answer on the next modal window that matches, from inside that
// window's own event loop. What stays armed when the test ends fails it
// (see checkAnswers), so it never answers a later test's window.
inline void whenModalOpens(const QString &what, std::function<bool(QWidget *)> matches,
                           std::function<void(QWidget *)> answer)
{
    auto armed = std::make_shared<ArmedAnswer>();
    armed->what = what;
    armed->matches = std::move(matches);
    armed->timer = new QTimer(qApp);
    armed->timer->setInterval(5);
    QObject::connect(armed->timer, &QTimer::timeout, [armed, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || armed->answered || !armed->matches(modal))
            return;
        armed->answered = true;
        armed->timer->stop();
        windowsBeingAnswered().append(QPointer<QWidget>(modal));
        answer(modal);
        windowsBeingAnswered().removeLast();
    });
    armed->timer->start();
    armedAnswers().push_back(armed);
}

// The next modal window of any kind: a dialog, a message box.
inline void whenDialogOpens(std::function<void(QWidget *)> answer)
{
    whenModalOpens(
        QStringLiteral("a dialog"), [](QWidget *) { return true; }, std::move(answer));
}

// The next modal window that inherits className or carries it as objectName,
// such as a dialog opened over another modal window.
inline void whenWindowOpens(const char *className, std::function<void(QWidget *)> answer)
{
    whenModalOpens(
        QString::fromLatin1(className),
        [className](QWidget *window) {
            return window->inherits(className) || window->objectName() == QLatin1String(className);
        },
        std::move(answer));
}

inline void whenMessageBoxOpens(std::function<void(QWidget *)> answer)
{
    whenWindowOpens("QMessageBox", std::move(answer));
}

// Fails the running test as soon as a modal window opens that no armed
// answer is waiting for or is answering, or stays open once its answer is
// done, and closes that window: a test whose check fails never sits on a
// window it did not expect. A window gets a short grace (an armed answer
// looks every 5 ms) before it counts as unexpected. Call once, from
// initTestCase().
inline void failOnUnexpectedWindows()
{
    static QTimer *watch = nullptr;
    if (watch)
        return;
    watch = new QTimer(qApp);
    watch->setInterval(20);
    static QPointer<QWidget> seen;
    static int ticks = 0;
    QObject::connect(watch, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        const auto expected = [modal] {
            for (const QPointer<QWidget> &window : windowsBeingAnswered())
                if (window == modal)
                    return true;
            for (const auto &armed : armedAnswers())
                if (!armed->answered && armed->matches(modal))
                    return true;
            return false;
        };
        if (!modal || expected()) {
            seen = nullptr;
            return;
        }
        if (seen != modal) {
            seen = modal;
            ticks = 0;
        }
        if (++ticks < 10)
            return;
        seen = nullptr;
        const QString said = modal->property("text").toString(); // a message box's text; else none
        QTest::qFail(qPrintable(QStringLiteral("an unexpected %1 opened: \"%2\" %3")
                                    .arg(QLatin1String(modal->metaObject()->className()), modal->windowTitle(), said)),
                     __FILE__, __LINE__);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watch->start();
}

// For every test's cleanup(): fails the test when a window it armed an
// answer for never opened, and disarms every answer.
inline void checkAnswers()
{
    QStringList missed;
    for (const auto &armed : armedAnswers()) {
        if (!armed->answered)
            missed << armed->what;
        armed->timer->stop();
        armed->timer->deleteLater();
    }
    armedAnswers().clear();
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("never opened: ") + missed.join(QStringLiteral(", "))));
}

// Fails the running test for a control it could not find, and hands it a
// stand-in so that the rest of the test does not crash on a null pointer.
template <typename T> T *missing(const QString &what)
{
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    static T *standIn = [] {
        if constexpr (std::is_default_constructible_v<T>)
            return new T;
        else
            return new T(QColor()); // a picture surface takes its background colour
    }();
    return standIn;
}

// The control named name inside window; fails the running test when there is none.
template <typename T> T *in(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    return found ? found : missing<T>(QStringLiteral("no %1").arg(QLatin1String(name)));
}

// Types a file name into the file dialog and confirms it.
inline void typeFileName(QWidget *dialog, const QString &name)
{
    auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
    auto *edit = fileDialog ? fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!edit) {
        QTest::qFail(
            qPrintable(QStringLiteral("expected a file dialog, got %1").arg(dialog->metaObject()->className())),
            __FILE__, __LINE__);
        if (auto *other = qobject_cast<QDialog *>(dialog))
            other->reject();
        return;
    }
    edit->setText(name);
    QMetaObject::invokeMethod(fileDialog, "accept");
}

inline void cancel(QWidget *dialog)
{
    qobject_cast<QDialog *>(dialog)->reject();
}

// Clicks the button of a message box that shows caption; fails the test when there is none.
inline void clickButton(QWidget *box, const QString &caption)
{
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
        if (button->text() == caption)
            return button->click();
    QTest::qFail(qPrintable(QStringLiteral("no button \"%1\"").arg(caption)), __FILE__, __LINE__);
    qobject_cast<QDialog *>(box)->reject();
}

// Mouse events as the view receives them while a button is held.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button, buttons, modifiers);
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
