#pragma once
// A picture used as a button: it reports a click when the left button is
// released over it, or when Return or Space is pressed while it has the focus.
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
    // With the focus, Return and Space press it too.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
