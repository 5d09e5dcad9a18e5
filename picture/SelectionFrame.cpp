/*
 * Tracks a rectangle pulled out with the left mouse button: a press fixes the start, each drag
 * rebuilds the whole frame from that start to the mouse, and a release decides whether it becomes
 * a selection. The start is stored by every press, so drag and release rely on the latest one.
 */
#include "picture/SelectionFrame.h"

#include <cmath>

void SelectionFrame::press(Qt::MouseButton button, QPointF position)
{
    if (button == Qt::LeftButton) {
        m_visible = true;
        m_frame = QRect(int(std::floor(position.x())), int(std::floor(position.y())), 0, 0);
    }
    m_startX = float(position.x());
    m_startY = int(std::nearbyint(position.y())); // halves to even
}

bool SelectionFrame::drag(Qt::MouseButtons buttons, QPointF position, bool pictureLoaded, QSize shape)
{
    if (!pictureLoaded || buttons != Qt::LeftButton)
        return false;
    const double x = std::max<double>(position.x(), m_startX);
    const double y = std::max<double>(position.y(), m_startY);
    // The mouse was clamped to the start above, so a side is at least 1: from 10 to 14.5 gives 5.
    int width = int(std::floor(x - m_startX)) + 1;
    int height = int(std::floor(y - m_startY)) + 1;
    if (!shape.isEmpty()) {
        // The side that reaches furthest for the shape decides; the other follows.
        if (qint64(width) * shape.height() >= qint64(height) * shape.width())
            height = std::max(1, int(std::lround(double(width) * shape.height() / shape.width())));
        else
            width = std::max(1, int(std::lround(double(height) * shape.width() / shape.height())));
    }
    m_frame = QRect(int(std::floor(m_startX)), m_startY, width, height);
    return true;
}

bool SelectionFrame::release(Qt::MouseButton button, QPointF position, bool pictureLoaded)
{
    // The mouse must end strictly right of and below the start, so a plain click selects nothing.
    if (!pictureLoaded || button != Qt::LeftButton || !(position.x() > m_startX) || !(position.y() > double(m_startY)))
        return false;
    // A frame that never grew (no drag reached it) has nothing to copy.
    if (m_frame.isEmpty())
        return false;
    m_visible = false;
    return true;
}
