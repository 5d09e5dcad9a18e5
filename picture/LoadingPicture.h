#pragma once
// What the view shows of a picture that is still decoding: its top-left
// part at full size, and once it has come, the whole at a reduced size. The
// view can scroll and zoom over it as over the complete picture; what has
// not been decoded yet shows the view's grey.
#include <QImage>
#include <QPoint>
#include <QSize>

class LoadingPicture
{
public:
    LoadingPicture(QSize size, QImage topLeft) : m_size(size), m_topLeft(std::move(topLeft)) {}

    QSize size() const { return m_size; }
    // The whole picture reduced; a coarser one than held is ignored.
    void setReduced(QImage reduced);
    // The reduction (2, 4 or 8) a view of viewSize at percent from scroll
    // needs and is not served by what is held; 0 when nothing more is
    // needed. From 100 % up the top left serves as far as it reaches, and
    // half the size stands in for the rest.
    int reductionWanted(int percent, QPoint scroll, QSize viewSize) const;
    // The reduction to ask for now: what the view wants, unless as fine a
    // one has been asked already; 0 for none.
    int reductionToAsk(int percent, QPoint scroll, QSize viewSize);

    // The whole of view, as the complete picture would show it at percent
    // from scroll position.
    void render(int percent, QPoint scroll, QImage &view) const;

private:
    static int reductionFor(int percent);
    int reductionHeld() const;

    QSize m_size;
    QImage m_topLeft;
    QImage m_reduced;
    int m_asked = 0; // the finest reduction asked so far
};
