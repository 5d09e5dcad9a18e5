#pragma once
// Controls placed at fixed spots for a window's first size, kept there when
// the window grows: each follows the edges it is tied to, moving with the
// right or bottom edge or stretching towards it. At the first size, and
// below it, every control stands exactly where it was placed.
#include <QFlags>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class GrowingLayout : public QObject
{
public:
    enum Tie {
        Fixed = 0,
        MovesRight = 1,     // keeps its distance from the right edge
        MovesDown = 2,      // keeps its distance from the bottom edge
        StretchesRight = 4, // its right side keeps its distance from the right edge
        StretchesDown = 8,  // its bottom keeps its distance from the bottom edge
    };
    Q_DECLARE_FLAGS(Ties, Tie)

    // Lays out controls as container is resized (the controls' own parent or
    // a window around it); firstSize is the container's size they were placed for.
    GrowingLayout(QWidget *container, QSize firstSize);

    // widget, at its present geometry, follows ties from now on.
    void tie(QWidget *widget, Ties ties);

    // Where a control placed at first stands when its container has grown by growth.
    static QRect placed(QRect first, QSize growth, Ties ties);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();

    struct Tied {
        QPointer<QWidget> widget;
        QRect first;
        Ties ties;
    };
    QWidget *m_container;
    QSize m_firstSize;
    QList<Tied> m_tied;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GrowingLayout::Ties)
