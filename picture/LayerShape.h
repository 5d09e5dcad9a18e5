#pragma once
// The selection frame over the view: a thin outline in the layer colour,
// no fill, transparent to the mouse.
#include <QWidget>

class LayerShape : public QWidget
{
    Q_OBJECT
public:
    explicit LayerShape(QWidget *parent = nullptr);

    QColor borderColor() const { return m_color; }
    void setBorderColor(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
};
