/*
 * Shows a print job in a modal window by letting Qt's preview widget call the given paint function
 * whenever it needs the pages. The buttons zoom, fit, close, or accept the dialog with a flag that
 * the caller reads afterwards; no printing is started here. Once onPageClick has been called, an
 * event filter on the preview's inner view turns left clicks into positions on the page. The
 * printer is held by reference and must outlive the window.
 */
#include "print/FullPreview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

FullPreview::FullPreview(QPrinter &printer, std::function<void(QPrinter &)> paint, QWidget *parent)
    : QDialog(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("Afdrukvoorbeeld"));
    setWindowTitle(QCoreApplication::translate("FullPreview", " Afdrukvoorbeeld"));
    setModal(true);
    resize(640, 820);

    m_pages = new QPrintPreviewWidget(&printer, this);
    m_pages->setObjectName(QStringLiteral("Pagina"));
    // The lambda keeps its own copy of paint, because the widget asks for pages again long after
    // the constructor has returned.
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this, [paint](QPrinter *target) { paint(*target); });

    const auto button = [this](const char *name, const QString &caption) {
        auto *push = new QPushButton(caption, this);
        push->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default otherwise, and Enter could then set one off,
        // printing included.
        push->setAutoDefault(false);
        return push;
    };
    QPushButton *fit = button("Passend", QCoreApplication::translate("FullPreview", "Hele pagina"));
    QPushButton *zoomIn = button("Inzoomen", QCoreApplication::translate("FullPreview", "Inzoomen"));
    QPushButton *zoomOut = button("Uitzoomen", QCoreApplication::translate("FullPreview", "Uitzoomen"));
    QPushButton *print = button("Afdrukken", QCoreApplication::translate("FullPreview", "Afdrukken"));
    QPushButton *close = button("Sluiten", QCoreApplication::translate("FullPreview", "Sluiten"));
    connect(fit, &QPushButton::clicked, m_pages, &QPrintPreviewWidget::fitInView);
    // Wrapped in a lambda because zoomIn and zoomOut take a zoom factor: connected directly, the
    // checked flag of clicked would be passed as that factor.
    connect(zoomIn, &QPushButton::clicked, m_pages, [this] { m_pages->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_pages, [this] { m_pages->zoomOut(); });
    connect(print, &QPushButton::clicked, this, [this] {
        // Set before accept ends the dialog, so printAsked is already right when the caller
        // resumes. Closing by reject leaves it false.
        m_printAsked = true;
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *push : {fit, zoomIn, zoomOut})
        buttons->addWidget(push);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pages, 1);
    m_pages->fitInView();
}

void FullPreview::onPageClick(std::function<void(QPointF, QPoint)> clicked)
{
    m_clicked = std::move(clicked);
    // Mouse events arrive at the viewport, not at the view itself, so the filter has to sit there.
    // The view is looked up among the widget's children; if none is found, no clicks are reported.
    if (auto *view = m_pages->findChild<QGraphicsView *>())
        view->viewport()->installEventFilter(this);
}

void FullPreview::refresh()
{
    // Makes the widget emit paintRequested, so the paint function runs again with whatever its
    // data is by then.
    m_pages->updatePreview();
}

bool FullPreview::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = m_pages->findChild<QGraphicsView *>();
    const bool pressed = event->type() == QEvent::MouseButtonPress;
    // Anything but a button press or release on the viewport goes straight on; the test for a null
    // view must come before its viewport is used.
    if (!m_clicked || !view || watched != view->viewport() || (!pressed && event->type() != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (pressed && mouse->button() == Qt::LeftButton)
        m_pressedAt = mouse->position().toPoint();
    // A release counts as a click only when it stayed near the press. With a drag distance of 10,
    // a move of (4, 5) is still a click and one of (6, 4) is a drag.
    if (pressed || mouse->button() != Qt::LeftButton ||
        (mouse->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
        return QDialog::eventFilter(watched, event);
    // The pages are items of paper size in the printer's pixels; the page's
    // drawing starts at the printable area's corner.
    const QPointF scene = view->mapToScene(mouse->position().toPoint());
    // Only the topmost item under the mouse is used, hence the break; a click beside the pages
    // finds none and reports nothing.
    for (QGraphicsItem *page : view->items(mouse->position().toPoint())) {
        // Mapping through the scene into the item takes out zoom and scrolling.
        const QPointF onPaper = page->mapFromScene(scene);
        const QPointF printable = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).topLeft();
        // With the printable corner at (100, 100), a click at (700, 400) on the paper is reported
        // as (600, 300); one in the left or top margin gives a negative coordinate.
        m_clicked(onPaper - printable, mouse->globalPosition().toPoint());
        break;
    }
    // The event is passed on even after a click was reported, so the view still gets the release
    // that ends its own dragging.
    return QDialog::eventFilter(watched, event);
}
