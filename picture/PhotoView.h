#pragma once
// The view of the photo document: the picture surface "Pic" with the
// selection frame "Layer" over it, the two scroll bars and the frames
// behind them, and the zoom. It draws what the document shows and reports
// the frames a person drags; it keeps its place (zoom, scroll, frame) from
// before a load, to go back to when the load fails or is called off.
#include "picture/SelectionFrame.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

class LayerShape;
class PhotoDocument;
class PictureBox;
class QScrollBar;

class PhotoView : public QWidget
{
    Q_OBJECT
public:
    // The view at the window's first size; it grows with the window.
    static constexpr int ViewWidth = 480;
    static constexpr int ViewHeight = 360;

    // Shows banner until the document has a picture to show.
    PhotoView(PhotoDocument &photo, QImage banner, QWidget *parent = nullptr);

    int zoomPercent() const { return m_percent; }
    // The part of the picture shown, in view pixels.
    QSize viewSize() const;
    QPoint scroll() const;
    // False, with zoom and view as they were, when the zoomed picture would be too large.
    bool setZoom(int percent);
    void setLayerColour(QColor colour);
    // The shape a frame keeps while Shift is held.
    void setStampShape(std::function<QSize()> shape) { m_stampShape = std::move(shape); }
    PictureBox *pic() const { return m_pic; }
    // The frame over the part of the picture at 100 % that area covers (a stamp's selection).
    void showSelection(QRectF area);

signals:
    void selectionDragged(QRect frame);
    void selectionMade(QRect frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Place {
        int percent;
        QPoint scroll;
        bool scrollable;
        SelectionFrame selection;
    };

    void showNewPicture();
    void restorePlace();
    void redraw();
    void placeLayer();
    // The scroll bars for a zoomed picture, from its top left, or keeping
    // their place where it still lies in range.
    void setRanges(QSize zoomed, bool keepPlace = false);
    void viewResized();
    void press(Qt::MouseButton button, QPointF position);
    void drag(Qt::MouseButtons buttons, QPointF position, Qt::KeyboardModifiers modifiers);
    void release(Qt::MouseButton button, QPointF position);

    PhotoDocument &m_photo;
    QImage m_banner;
    PictureBox *m_pic;
    LayerShape *m_layer;
    QScrollBar *m_hScroll;
    QScrollBar *m_vScroll;
    SelectionFrame m_selection;
    std::function<QSize()> m_stampShape;
    int m_percent = 100;
    std::optional<Place> m_placeBeforeLoad;
};
