#pragma once
// The loaded picture and what the view shows of it at a zoom percentage.
// The zoomed picture is never built whole: the view draws only its own
// 480 x 360 pixels, from the loaded picture or from prepared halved copies.
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <atomic>
#include <optional>
#include <vector>

class ZoomedPicture
{
public:
    static constexpr QRgb ViewGrey = qRgb(128, 128, 128);

    using Levels = std::vector<QImage>; // [0] the picture, [n] halved n times

    // The decoded picture (Format_RGB32) with its halved copies; slow for
    // big pictures, so loading calls it off the interface thread.
    static Levels prepareLevels(QImage picture);
    // Only the halved copies, [0] the first; an empty list once cancelled is set.
    static Levels halvedLevels(const QImage &picture, const std::atomic_bool *cancelled = nullptr);
    void setLevels(Levels levels);
    // The halved copies of the picture shown, made after it; ignored when the
    // picture has been replaced meanwhile.
    void addHalvedLevels(const QImage &of, Levels halved);
    // Makes the halved copies here and now when they have not come yet: a
    // zoom step below 100 % right after a load does not wait for them.
    void ensureHalvedLevels();
    // Lets the halved copies go while the view does not use them, to make
    // room for a picture that is loading; ensureHalvedLevels makes them again.
    void dropHalvedLevels();
    // Whether the halved copies are here, or were made and none could be.
    bool halvedReady() const { return m_halvedTried || m_levels.size() > 1; }
    void setPicture(QImage picture) { setLevels(prepareLevels(std::move(picture))); }
    const QImage &picture() const { return m_levels.empty() ? m_empty : m_levels.front(); }
    bool isNull() const { return m_levels.empty(); }

    // The zoomed size W / (100 / p) in double precision, as the status line shows it.
    static double zoomedExtent(int size, int percent);
    // The whole-pixel size of the zoomed picture; nothing when it cannot be held.
    static std::optional<QSize> zoomedSize(QSize size, int percent);

    // The largest whole percentage at which the zoomed picture fits in view
    // (at least 1).
    static int fittingPercent(QSize size, QSize view);

    // The part of the picture, in its own pixels, that the view's area shows
    // at percent from scroll position; past the picture's edges where the
    // view shows grey.
    static QRectF pictureArea(QRect viewArea, int percent, QPoint scroll);

    // Draws the zoomed picture seen from scroll position (left, top) into the
    // whole of view; where the picture does not reach, the view is grey.
    // After a small scroll step only the part that comes into sight is drawn,
    // so view must hold what the previous call drew.
    void render(int percent, QPoint scroll, QImage &view);
    // A view of size drawn afresh, apart from the one render keeps up to date.
    QImage view(int percent, QPoint scroll, QSize size) const;
    // The view render draws into was drawn by something else meanwhile.
    void forgetShown() { m_shown.reset(); }

private:
    void renderArea(int percent, QPoint scroll, QImage &view, QRect area) const;

    struct Shown {
        int percent;
        QPoint scroll;
        QSize size;
    };
    std::optional<Shown> m_shown; // what the view holds now
    Levels m_levels;
    bool m_halvedTried = false;
    QImage m_empty;
};
