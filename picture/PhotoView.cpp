/*
 * Scrolls, zooms and draws the document's picture and turns mouse input on it into selection
 * frames. From the zoom and the bars' values, redraw has the document render into the PictureBox's
 * own image; a change of zoom, picture or view size first sets the bars through setRanges. Mouse
 * signals go to SelectionFrame, and placeLayer copies its frame onto the layer. The place is kept
 * at the document's loadStarted, dropped at loaded and put back at previousRestored.
 */
#include "picture/PhotoView.h"

#include "picture/LayerShape.h"
#include "picture/PhotoDocument.h"
#include "picture/PictureBox.h"
#include "picture/ZoomedPicture.h"
#include "platform/Fonts.h"
#include "platform/GrowingLayout.h"
#include "platform/Surface.h"
#include "platform/WindowLook.h"

#include <QScrollBar>
#include <QWheelEvent>

using Surface::pixelRect;

PhotoView::PhotoView(PhotoDocument &photo, QImage banner, QWidget *parent)
    : QWidget(parent), m_photo(photo), m_banner(std::move(banner))
{
    setObjectName(QStringLiteral("PhotoView"));
    // The view's controls keep the window's coordinates: this widget lies at
    // the window's top left and reaches as far as they do.
    setGeometry(0, 0, Surface::pixels(7560 + 330), Surface::pixels(5760 + 315));
    WindowLook::frameLabel(this, "PicBack", pixelRect(150, 150, 7350, 5550), QColor(64, 64, 64));

    m_pic = new PictureBox(QColor(ZoomedPicture::ViewGrey), this);
    m_pic->setObjectName(QStringLiteral("Pic"));
    m_pic->setGeometry(pixelRect(225, 225, 7200, 5400));
    m_pic->setFont(Fonts::font(QStringLiteral("Comic Sans MS"), 26.25, true));
    m_pic->setImage(m_banner);
    m_pic->installEventFilter(this);
    connect(m_pic, &PictureBox::mousePressed, this, &PhotoView::press);
    connect(m_pic, &PictureBox::mouseMoved, this, &PhotoView::drag);
    connect(m_pic, &PictureBox::mouseReleased, this, &PhotoView::release);

    m_layer = new LayerShape(m_pic);
    m_layer->setObjectName(QStringLiteral("Layer"));
    m_layer->setGeometry(SelectionFrame::StartFrame);
    m_layer->setBorderColor(QColor(255, 255, 255));
    m_layer->hide();

    WindowLook::frameLabel(this, "Label2", pixelRect(7560, 150, 330, 5550));
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_vScroll->setGeometry(pixelRect(7590, 180, 270, 5490));
    WindowLook::frameLabel(this, "Label1", pixelRect(150, 5760, 7350, 315));
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_hScroll->setGeometry(pixelRect(180, 5790, 7290, 255));
    for (QScrollBar *bar : {m_hScroll, m_vScroll}) {
        bar->setEnabled(false);
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, this, &PhotoView::redraw);
    }
    // A larger window shows more of the picture; the scroll bars stay at its edges.
    auto *layout = new GrowingLayout(this, size());
    using Tie = GrowingLayout::Tie;
    // findChild goes by object name, so these must match the names given to the widgets above.
    for (const char *name : {"PicBack", "Pic"})
        layout->tie(findChild<QWidget *>(QLatin1String(name)), Tie::StretchesRight | Tie::StretchesDown);
    for (QWidget *right : {findChild<QWidget *>(QStringLiteral("Label2")), static_cast<QWidget *>(m_vScroll)})
        layout->tie(right, Tie::MovesRight | Tie::StretchesDown);
    for (QWidget *below : {findChild<QWidget *>(QStringLiteral("Label1")), static_cast<QWidget *>(m_hScroll)})
        layout->tie(below, Tie::MovesDown | Tie::StretchesRight);

    // A load that replaces another has given back the place before that one first.
    connect(&m_photo, &PhotoDocument::loadStarted, this, [this] {
        m_placeBeforeLoad = Place{m_percent, scroll(), m_hScroll->isEnabled(), m_selection};
    });
    connect(&m_photo, &PhotoDocument::pictureShown, this, &PhotoView::showNewPicture);
    // Once the load has succeeded there is nothing to go back to; restorePlace without a kept
    // place just redraws.
    connect(&m_photo, &PhotoDocument::loaded, this, [this] { m_placeBeforeLoad.reset(); });
    connect(&m_photo, &PhotoDocument::previousRestored, this, &PhotoView::restorePlace);
    connect(&m_photo, &PhotoDocument::viewChanged, this, &PhotoView::redraw);
}

QPoint PhotoView::scroll() const
{
    return QPoint(m_hScroll->value(), m_vScroll->value());
}

void PhotoView::setLayerColour(QColor colour)
{
    m_layer->setBorderColor(colour);
}

QSize PhotoView::viewSize() const
{
    return m_pic->size();
}

void PhotoView::setRanges(QSize zoomed, bool keepPlace)
{
    for (QScrollBar *bar : {m_hScroll, m_vScroll}) {
        const bool across = bar == m_hScroll;
        const int viewSize = across ? m_pic->width() : m_pic->height();
        // Without the blocker, setRange and setValue could emit valueChanged and redraw while the
        // other bar still had its old range. The callers redraw afterwards themselves.
        const QSignalBlocker quiet(bar);
        const int value = keepPlace ? bar->value() : 0;
        // The largest value puts the picture's far edge at the view's: a zoomed width of 1000 in a
        // view of 480 gives 0 to 520, with a page step of 480 and a single step of 48. A picture
        // smaller than the view gives 0 to 0.
        bar->setRange(0, std::max(0, (across ? zoomed.width() : zoomed.height()) - viewSize));
        bar->setValue(value); // kept within the range
        bar->setPageStep(viewSize);
        bar->setSingleStep(std::max(1, viewSize / 10));
    }
}

bool PhotoView::setZoom(int percent)
{
    // Asked before anything changes, so that a refused zoom leaves percentage, bars and view
    // alone.
    const std::optional<QSize> zoomed = m_photo.zoomedSize(percent);
    if (!zoomed)
        return false;
    m_percent = percent;
    setRanges(*zoomed);
    redraw();
    return true;
}

void PhotoView::showNewPicture()
{
    m_percent = 100;
    // A new picture starts with the frame at its first place, not where it was on the last.
    m_selection = SelectionFrame();
    m_selection.show();
    placeLayer();
    m_hScroll->setEnabled(true);
    m_vScroll->setEnabled(true);
    setRanges(m_photo.shownSize());
    redraw();
}

void PhotoView::showSelection(QRectF area)
{
    // From picture to view pixels: at 200 % and scrolled to (150, 0), an area at (100, 50) of 40 x
    // 30 becomes a frame at (50, 100) of 80 x 60.
    const double scale = m_percent / 100.0;
    const QRectF shown(area.topLeft() * scale - QPointF(scroll()), area.size() * scale);
    // Fractions are rounded outwards, and what lies beyond the view is cut off.
    m_selection.place(shown.toAlignedRect().intersected(QRect(QPoint(), viewSize())));
    placeLayer();
}

void PhotoView::restorePlace()
{
    // Taking the place out leaves m_placeBeforeLoad empty, so a kept place is restored at most
    // once.
    if (const std::optional<Place> before = std::exchange(m_placeBeforeLoad, std::nullopt)) {
        m_percent = before->percent;
        m_selection = before->selection;
        placeLayer();
        // The ranges must come before the values, as a bar clamps its value to its range. Without
        // a photo the invalid size makes both ranges 0 to 0.
        setRanges(m_photo.hasPhoto() ? m_photo.zoomedSize(m_percent).value_or(QSize()) : QSize());
        for (QScrollBar *bar : {m_hScroll, m_vScroll}) {
            const QSignalBlocker quiet(bar);
            bar->setValue(bar == m_hScroll ? before->scroll.x() : before->scroll.y());
            bar->setEnabled(before->scrollable);
        }
    }
    redraw();
}

void PhotoView::viewResized()
{
    if (m_photo.hasPicture())
        setRanges(m_photo.zoomedSize(m_percent).value_or(QSize()), true);
    redraw();
}

void PhotoView::redraw()
{
    // The picture is rendered into an image of exactly the view's size, so one of another size,
    // such as after a resize, is replaced first.
    if (m_pic->image().size() != m_pic->size() && m_photo.hasPicture())
        m_pic->setImage(QImage(m_pic->size(), QImage::Format_RGB32));
    if (m_photo.render(m_percent, scroll(), m_pic->image()))
        m_pic->refresh();
    else
        m_pic->setImage(m_banner);
}

void PhotoView::placeLayer()
{
    m_layer->setGeometry(m_selection.frame());
    m_layer->setVisible(m_selection.isVisible());
}

void PhotoView::press(Qt::MouseButton button, QPointF position)
{
    m_selection.press(button, position);
    placeLayer();
}

void PhotoView::drag(Qt::MouseButtons buttons, QPointF position, Qt::KeyboardModifiers modifiers)
{
    // With Shift the frame keeps the stamp's shape, so the stamp is not squeezed.
    const QSize shape = modifiers & Qt::ShiftModifier && m_stampShape ? m_stampShape() : QSize();
    if (m_selection.drag(buttons, position, m_photo.hasPicture(), shape)) {
        placeLayer();
        emit selectionDragged(m_selection.frame());
    }
}

void PhotoView::release(Qt::MouseButton button, QPointF position)
{
    if (!m_selection.release(button, position, m_photo.hasPicture()))
        return;
    placeLayer();
    emit selectionMade(m_selection.frame());
}

bool PhotoView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pic && event->type() == QEvent::Resize)
        viewResized();
    // The mouse wheel scrolls the view; with Shift, across.
    if (watched == m_pic && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // An event with no vertical movement also scrolls across, so sideways wheels and touchpads
        // work without Shift.
        const bool across = wheel->modifiers() & Qt::ShiftModifier || wheel->angleDelta().y() == 0;
        QScrollBar *bar = across ? m_hScroll : m_vScroll;
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        // A positive delta lowers the value: with a single step of 48, a notch of 120 scrolls 48
        // pixels up or left, and setValue stops at the ends of the range.
        if (bar->isEnabled())
            bar->setValue(bar->value() - delta * bar->singleStep() / 120);
        // The wheel event is consumed even when the bar is disabled, whereas a resize goes on to
        // the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
