#pragma once
// A picture surface on a window: it owns a persistent image, shows it from
// its top-left corner on its background colour, and reports mouse events in
// its own pixels.
#include <QImage>
#include <QWidget>

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QColor background, QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; } // draw into it, then refresh()
    void setImage(QImage image);
    void refresh() { update(); }

signals:
    void mousePressed(Qt::MouseButton button, QPointF position);
    void mouseMoved(Qt::MouseButtons buttons, QPointF position, Qt::KeyboardModifiers modifiers);
    void mouseReleased(Qt::MouseButton button, QPointF position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_background;
    QImage m_image;
};
