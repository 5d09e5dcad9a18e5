#pragma once
// The photo the main window works on: the loaded picture with its halved
// copies, and the load in progress with the first look that stands in for
// it meanwhile. One phase says where it stands; views draw it through
// render() and listen to its signals; commands that need the whole picture
// wait in whenComplete(). The photo held before a load stays until the new
// one is whole, so a failed or abandoned load only has to be drawn again;
// unless its file can give it back unchanged: then it is set aside as soon
// as the new file has passed its checks, making room for the new picture,
// and read again from its file if the new load does not end in a picture.
#include "picture/LoadingPicture.h"
#include "picture/PhotoLoad.h"
#include "picture/ZoomedPicture.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PhotoDocument : public QObject
{
    Q_OBJECT
public:
    enum class Phase {
        Empty,     // no photo, nothing loading
        Loading,   // a file decodes with nothing of it to show yet; a photo held before stays in sight
        FirstLook, // a file decodes and its first look stands in for the whole
        Loaded,    // the photo is in place; its halved copies may still be coming (halvedPending)
    };
    Q_ENUM(Phase)

    // viewSize is the size of the first look asked of a loader.
    explicit PhotoDocument(QSize viewSize, QObject *parent = nullptr);
    PhotoDocument(std::unique_ptr<PhotoLoad> loader, QSize viewSize, QObject *parent = nullptr);
    ~PhotoDocument() override;

    Phase phase() const { return m_phase; }
    bool halvedPending() const { return m_halvedPending; }
    // A picture to work on: the loaded photo, or a first look standing in for one.
    bool hasPicture() const { return m_phase == Phase::FirstLook || m_phase == Phase::Loaded; }
    bool isLoading() const { return m_phase == Phase::Loading || m_phase == Phase::FirstLook; }
    // A photo loaded whole, possibly while another loads.
    bool hasPhoto() const { return !m_photo.isNull(); }
    const QImage &photo() const { return m_photo.picture(); }
    // The file the loaded photo came from.
    const QString &photoPath() const { return m_photoPath; }
    // That file as it was when loaded, with the photo's size; none for a picture shown.
    const std::optional<PhotoIdentity> &photoIdentity() const { return m_photoIdentity; }
    // The photo is set aside for a load: photo() is null until a picture is
    // in place again, and what was shown stays on the screen meanwhile.
    bool photoSetAside() const { return m_setAside.has_value(); }
    // The file name and size of what is shown as the picture: the first
    // look's while it shows, else the photo's; empty when there is none.
    QString shownName() const;
    QSize shownSize() const;

    // Starts loading path; a running load is abandoned first.
    void load(const QString &path);
    // Puts picture in place as the photo, named as path, with nothing to
    // decode; a running load is abandoned first.
    void show(QImage picture, const QString &path);
    // Calls off the running load; the photo held before shows again. A
    // photo being read again after a load that came to nothing is not called off.
    void abandon();
    // Runs command now on a loaded photo, or once the whole of the first
    // look's picture is in place; dropped when that load ends otherwise, and
    // when there is no picture to work on.
    void whenComplete(std::function<void()> command);

    // The zoomed size of what is shown; nothing when too large to hold.
    std::optional<QSize> zoomedSize(int percent) const { return ZoomedPicture::zoomedSize(shownSize(), percent); }
    // Draws what is shown at percent from scroll into the whole of view;
    // false, with view untouched, when there is nothing to show.
    bool render(int percent, QPoint scroll, QImage &view);
    // The view of size the loaded photo gives at percent from scroll, drawn
    // afresh from the same copies render uses once they are all in place.
    QImage completeView(int percent, QPoint scroll, QSize size);

signals:
    void loadStarted(const QString &path);
    // Just before the photo is set aside for a load, while photo() still holds it.
    void settingPhotoAside();
    // A new picture is shown as loaded: its first look, or the whole where there was none.
    void pictureShown(bool damaged);
    // A new photo is whole and in place.
    void loaded(bool damaged);
    // A load failed or was called off: the photo held before is what is shown
    // again (once read again, when it was set aside; photo() is then null if
    // its file could not give it back).
    void previousRestored();
    // After previousRestored, when the file could not be loaded.
    void loadFailed(const QString &path, const QString &reason);
    // What render draws has changed.
    void viewChanged();
    void phaseChanged();

private:
    void setPhase(Phase phase);
    void onFirstLook(PictureLoader::Look look);
    void onDone(PhotoLoad::Outcome outcome);
    void onHalved(const QImage &of, ZoomedPicture::Levels halved);
    void backToPrevious(bool anotherLoadFollows = false);
    void onChecked();
    void bringBack();
    void onBroughtBack(PhotoLoad::Outcome outcome);

    std::unique_ptr<PhotoLoad> m_loader;
    QSize m_viewSize;
    Phase m_phase = Phase::Empty;
    ZoomedPicture m_photo;
    QString m_photoPath;
    QString m_loadingPath;
    std::optional<PhotoIdentity> m_photoIdentity;
    std::optional<PhotoIdentity> m_setAside; // the photo's file while the photo is set aside
    bool m_bringingBack = false;
    QImage m_heldView; // what was shown when the photo was set aside
    QPoint m_scrollShown;
    QSize m_viewShown;
    // The first look, with the reduced whole that comes later; it stands in
    // below 100 % after the whole is there, until the halved copies come.
    std::optional<LoadingPicture> m_standIn;
    bool m_halvedPending = false;
    int m_percentShown = 100;
    std::vector<std::function<void()>> m_afterLoad;
};
