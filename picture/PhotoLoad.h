#pragma once
// What a photo document needs of whatever decodes its files: start a load
// with the callbacks it answers through, call it off, ask for a reduced
// whole meanwhile. BackgroundLoad does it on threads; tests script it.
#include "picture/PhotoIdentity.h"
#include "picture/PictureLoader.h"
#include "picture/ZoomedPicture.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class PhotoLoad
{
public:
    struct Outcome {
        QString path;
        PictureLoader::Result result;
        ZoomedPicture::Levels levels; // the picture alone, when loaded; its halved copies follow
        // The file as it was when the load began, with the picture's size
        // once loaded: whether it can give the picture again unchanged.
        std::optional<PhotoIdentity> identity;
    };
    using Done = std::function<void(Outcome)>;
    using FirstLook = std::function<void(PictureLoader::Look)>;
    using Reduced = std::function<void(QImage)>;
    using Halved = std::function<void(const QImage &of, ZoomedPicture::Levels halved)>;
    using Checked = std::function<void()>;

    virtual ~PhotoLoad() = default;

    // done comes once, unless the load is abandoned first; firstLook, when
    // given, with the picture's top-left firstLookSize pixels and its size
    // where they can be decoded before the whole, and again with a finer
    // look where one comes on the way; halved, when given, after
    // done with the picture's halved copies; checked, when given, once the
    // file has passed the checks before decoding and the decode begins.
    virtual void start(const QString &path, Done done, FirstLook firstLook = {}, QSize firstLookSize = QSize(),
                       Halved halved = {}, Checked checked = {}) = 0;
    // Nothing more comes of the running load.
    virtual void abandon() = 0;
    // Whether done is still to come.
    virtual bool isRunning() const = 0;
    // After a first look, the whole picture at 1 / denominator of its size,
    // while the whole is still decoding; nothing comes once the whole is there.
    virtual void requestReduced(int denominator, Reduced done) = 0;
};
