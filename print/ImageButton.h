#pragma once
// A picture used as a button: it reports a click when the left button is
// released over it.
#include <QLabel>

class ImageButton : public QLabel
{
    Q_OBJECT
public:
    ImageButton(const QImage &picture, QWidget *parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
