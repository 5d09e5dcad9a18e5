#include "picture/PhotoDocument.h"

#include "picture/BackgroundLoad.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

PhotoDocument::PhotoDocument(QSize viewSize, QObject *parent)
    : PhotoDocument(std::make_unique<BackgroundLoad>(), viewSize, parent)
{}

PhotoDocument::PhotoDocument(std::unique_ptr<PhotoLoad> loader, QSize viewSize, QObject *parent)
    : QObject(parent), m_loader(std::move(loader)), m_viewSize(viewSize)
{}

PhotoDocument::~PhotoDocument() = default;

QString PhotoDocument::shownName() const
{
    if (m_phase == Phase::FirstLook)
        return QFileInfo(m_loadingPath).fileName();
    // A photo set aside keeps its path, so its name can still be shown while photo() is null.
    return hasPhoto() || m_setAside ? QFileInfo(m_photoPath).fileName() : QString();
}

QSize PhotoDocument::shownSize() const
{
    if (m_phase == Phase::FirstLook)
        return m_standIn->size();
    return m_setAside ? m_setAside->pixels : photo().size();
}

// The one place where the phase changes. It is stored before the signal, so listeners see the new
// phase.
void PhotoDocument::setPhase(Phase phase)
{
    m_phase = phase;
    emit phaseChanged();
}

void PhotoDocument::load(const QString &path)
{
    // Tested before isLoading(), which is also true while a photo is being read back; going
    // through backToPrevious here would announce a return that has not happened.
    if (m_bringingBack) {
        // The photo set aside stays aside: it is read again should this load come to nothing too.
        m_bringingBack = false;
        m_loader->abandon();
    } else if (isLoading()) {
        m_loader->abandon();
        // Passing true keeps a photo that was set aside from being read again just before the next
        // load.
        backToPrevious(true);
    }
    // The new load takes over: the halved copies of the photo held until
    // it is whole are made again if they are ever needed.
    m_halvedPending = false;
    m_standIn.reset();
    // While it is seen at 100 % or more, the photo held needs no halved
    // copies: their memory goes to the new picture.
    if (m_percentShown >= 100)
        m_photo.dropHalvedLevels();
    m_loadingPath = path;
    m_loader->start(
        path, [this](PhotoLoad::Outcome outcome) { onDone(std::move(outcome)); },
        [this](PictureLoader::Look look) { onFirstLook(std::move(look)); }, m_viewSize,
        [this](const QImage &of, ZoomedPicture::Levels halved) { onHalved(of, std::move(halved)); },
        [this] { onChecked(); });
    setPhase(Phase::Loading);
    emit loadStarted(path);
}

void PhotoDocument::show(QImage picture, const QString &path)
{
    if (m_bringingBack) {
        m_bringingBack = false;
        m_loader->abandon();
    }
    if (isLoading()) {
        m_loader->abandon();
        backToPrevious(true);
    }
    m_standIn.reset();
    m_setAside.reset();
    m_heldView = QImage();
    m_photo.setPicture(std::move(picture));
    m_photoPath = path;
    // Without an identity the picture cannot be read back from a file, so onChecked will leave it
    // in memory during a later load.
    m_photoIdentity.reset();
    m_halvedPending = false; // made when a zoom first needs them
    setPhase(Phase::Loaded);
    emit pictureShown(false);
    emit loaded(false);
    emit viewChanged();
}

void PhotoDocument::abandon()
{
    if (!isLoading() || m_bringingBack)
        return;
    m_loader->abandon();
    backToPrevious();
}

void PhotoDocument::backToPrevious(bool anotherLoadFollows)
{
    m_standIn.reset();
    // Commands waiting for the picture that did not come must not run on another one.
    m_afterLoad.clear();
    if (m_setAside && !anotherLoadFollows) {
        bringBack();
        return;
    }
    setPhase(hasPhoto() ? Phase::Loaded : Phase::Empty);
    emit previousRestored();
}

void PhotoDocument::onChecked()
{
    // Only a photo whose file is still as it was when loaded may be let go; otherwise it stays in
    // memory as the sole copy to return to.
    if (!isLoading() || m_bringingBack || m_photo.isNull() || !m_photoIdentity || !m_photoIdentity->foundUnchanged())
        return;
    emit settingPhotoAside();
    // What was on the screen stays there until the new picture shows.
    if (m_phase == Phase::Loading && m_viewShown.isValid()) {
        m_heldView = QImage(m_viewShown, QImage::Format_RGB32);
        m_photo.render(m_percentShown, m_scrollShown, m_heldView);
    }
    // Has to be copied before the identity is reset below, as bringBack needs its path and
    // onBroughtBack compares against it.
    m_setAside = m_photoIdentity;
    m_photo.setLevels({});
    m_photoIdentity.reset();
}

// Reads the photo set aside once more, under the Loading phase but without a first look, so that
// the held view stays on the screen.
void PhotoDocument::bringBack()
{
    m_bringingBack = true;
    setPhase(Phase::Loading);
    m_loader->start(
        m_setAside->path, [this](PhotoLoad::Outcome outcome) { onBroughtBack(std::move(outcome)); }, {}, QSize(),
        [this](const QImage &of, ZoomedPicture::Levels halved) { onHalved(of, std::move(halved)); });
}

void PhotoDocument::onBroughtBack(PhotoLoad::Outcome outcome)
{
    m_bringingBack = false;
    // Emptied before any signal goes out, so listeners no longer find a photo set aside; the local
    // copy serves the comparison and the message.
    const PhotoIdentity aside = *std::exchange(m_setAside, std::nullopt);
    m_heldView = QImage();
    // A file that loads but has changed counts as failed: it would put a different picture in
    // place of the photo held before.
    const bool same = outcome.result.status == PictureLoader::Result::Loaded && outcome.identity == aside;
    if (same) {
        m_photo.setLevels(std::move(outcome.levels));
        m_photoIdentity = aside;
        m_halvedPending = true;
    } else {
        m_photoPath.clear();
    }
    setPhase(same ? Phase::Loaded : Phase::Empty);
    emit previousRestored();
    emit viewChanged();
    if (!same)
        emit loadFailed(aside.path,
                        QCoreApplication::translate("PhotoDocument",
                                                    "De foto is intussen op de schijf veranderd of weggehaald en kon "
                                                    "niet opnieuw gelezen worden."));
}

void PhotoDocument::onFirstLook(PictureLoader::Look look)
{
    if (m_phase == Phase::FirstLook && look.pictureSize == m_standIn->size()) {
        // A finer look of the same picture takes the first one's place.
        m_standIn.emplace(look.pictureSize, std::move(look.image));
        if (!look.coarse.isNull())
            m_standIn->setReduced(std::move(look.coarse));
        emit viewChanged();
        return;
    }
    if (m_phase != Phase::Loading)
        return;
    m_standIn.emplace(look.pictureSize, std::move(look.image));
    if (!look.coarse.isNull())
        m_standIn->setReduced(std::move(look.coarse));
    setPhase(Phase::FirstLook);
    emit pictureShown(false);
}

void PhotoDocument::onDone(PhotoLoad::Outcome outcome)
{
    const PictureLoader::Result &result = outcome.result;
    if (result.status != PictureLoader::Result::Loaded) {
        // Comes before loadFailed, so that listeners hear of the failure after the phase has been
        // put back.
        backToPrevious();
        if (result.status != PictureLoader::Result::Cancelled)
            emit loadFailed(outcome.path, result.errorString);
        return;
    }
    // Noted before the phase changes: pictureShown already went out with the first look and must
    // not be sent twice for one load.
    const bool firstLookShown = m_phase == Phase::FirstLook;
    m_photo.setLevels(std::move(outcome.levels));
    m_photoPath = outcome.path;
    m_photoIdentity = outcome.identity;
    m_setAside.reset();
    m_heldView = QImage();
    m_halvedPending = true;
    setPhase(Phase::Loaded);
    if (!firstLookShown)
        emit pictureShown(result.damaged);
    emit loaded(result.damaged);
    // What waited for the whole runs on it now; zoomed out, the first look
    // still stands in on the screen until the halved copies come.
    for (const std::function<void()> &command : std::exchange(m_afterLoad, {}))
        command();
    emit viewChanged();
}

void PhotoDocument::onHalved(const QImage &of, ZoomedPicture::Levels halved)
{
    // Copies that arrive after another load or a shown picture took over are dropped, as both
    // clear the pending flag.
    if (m_phase != Phase::Loaded || !m_halvedPending)
        return;
    m_photo.addHalvedLevels(of, std::move(halved));
    m_halvedPending = false;
    m_standIn.reset();
    emit viewChanged();
}

void PhotoDocument::whenComplete(std::function<void()> command)
{
    if (m_phase == Phase::FirstLook)
        m_afterLoad.push_back(std::move(command));
    else if (m_phase == Phase::Loaded)
        command();
}

bool PhotoDocument::render(int percent, QPoint scroll, QImage &view)
{
    // Noted on every call: load() decides from the percentage whether the halved copies can go,
    // and onChecked draws the held view from all three.
    m_percentShown = percent;
    m_scrollShown = scroll;
    m_viewShown = view.size();
    if (m_phase == Phase::FirstLook) {
        // What has not been decoded is asked for reduced, and drawn when it comes.
        if (const int reduction = m_standIn->reductionToAsk(percent, scroll, view.size())) {
            m_loader->requestReduced(reduction, [this](QImage reduced) {
                if (m_phase != Phase::FirstLook)
                    return;
                m_standIn->setReduced(std::move(reduced));
                emit viewChanged();
            });
        }
        m_standIn->render(percent, scroll, view);
        m_photo.forgetShown();
        return true;
    }
    if (m_photo.isNull()) {
        if (m_heldView.isNull())
            return false;
        // The view may have grown since the held one was drawn, so the part it does not cover is
        // filled first.
        view.fill(ZoomedPicture::ViewGrey);
        QPainter(&view).drawImage(0, 0, m_heldView);
        return true;
    }
    if (percent < 100 && !m_photo.halvedReady()) {
        if (m_standIn) {
            m_standIn->render(percent, scroll, view);
            m_photo.forgetShown();
            return true;
        }
        m_photo.ensureHalvedLevels(); // a zoom step does not wait for them
    }
    m_photo.render(percent, scroll, view);
    return true;
}

QImage PhotoDocument::completeView(int percent, QPoint scroll, QSize size)
{
    if (percent < 100)
        m_photo.ensureHalvedLevels();
    return m_photo.view(percent, scroll, size);
}
