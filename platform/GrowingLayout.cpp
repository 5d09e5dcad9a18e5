/*
 * Keeps each control's first rectangle and, at every resize of the container, works out its place
 * from that and the growth since the first size.
 */
#include "platform/GrowingLayout.h"

#include <QEvent>

GrowingLayout::GrowingLayout(QWidget *container, QSize firstSize)
    : QObject(container), m_container(container), m_firstSize(firstSize)
{
    container->installEventFilter(this);
}

void GrowingLayout::tie(QWidget *widget, Ties ties)
{
    // The present geometry counts as the one at the first size, so set it before calling tie.
    m_tied.append({widget, widget->geometry(), ties});
    layOut();
}

QRect GrowingLayout::placed(QRect first, QSize growth, Ties ties)
{
    // A window smaller than its first size is cut off, never squeezed.
    const int across = std::max(0, growth.width()), down = std::max(0, growth.height());
    // Example: 60 pixels of growth take a control at x 300, 80 wide, to x 360 with MovesRight, or
    // to a width of 140 with StretchesRight.
    QRect rect = first;
    if (ties & MovesRight)
        rect.translate(across, 0);
    if (ties & MovesDown)
        rect.translate(0, down);
    if (ties & StretchesRight)
        rect.setWidth(rect.width() + across);
    if (ties & StretchesDown)
        rect.setHeight(rect.height() + down);
    return rect;
}

bool GrowingLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        layOut();
    return QObject::eventFilter(watched, event);
}

void GrowingLayout::layOut()
{
    const QSize growth = m_container->size() - m_firstSize;
    for (const Tied &tied : std::as_const(m_tied))
        if (tied.widget)
            tied.widget->setGeometry(placed(tied.first, growth, tied.ties));
}
