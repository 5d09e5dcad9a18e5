#pragma once
// The rectangle a person drags over the view: where it starts, how it grows,
// and whether a release makes a selection. View pixels, origin top-left.
#include <QPointF>
#include <QRect>
#include <QSize>
#include <Qt>

class SelectionFrame
{
public:
    static constexpr QRect StartFrame{75, 51, 127, 157};

    // Any button stores the pressed point; the left button also shows the
    // frame at zero size there.
    void press(Qt::MouseButton button, QPointF position);
    // Grows the frame right and down; left of or above the pressed point it
    // collapses to one pixel. Given a shape, the frame keeps its proportions
    // and grows to take in the mouse. Returns whether the frame changed.
    bool drag(Qt::MouseButtons buttons, QPointF position, bool pictureLoaded, QSize shape = QSize());
    // Whether this release makes a selection of the frame; if so the frame hides.
    bool release(Qt::MouseButton button, QPointF position, bool pictureLoaded);

    QRect frame() const { return m_frame; }
    bool isVisible() const { return m_visible; }
    void show() { m_visible = true; }
    // Shows the frame at frame, as if dragged there.
    void place(QRect frame)
    {
        m_frame = frame;
        m_visible = true;
    }

private:
    float m_startX = 0;
    int m_startY = 0;
    QRect m_frame = StartFrame;
    bool m_visible = false;
};
