#include "picture/PhotoDocument.h"

#include "picture/BackgroundLoad.h"

#include <QFileInfo>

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
    return hasPhoto() ? QFileInfo(m_photoPath).fileName() : QString();
}

QSize PhotoDocument::shownSize() const
{
    if (m_phase == Phase::FirstLook)
        return m_standIn->size();
    return photo().size();
}

void PhotoDocument::setPhase(Phase phase)
{
    m_phase = phase;
    emit phaseChanged();
}

void PhotoDocument::load(const QString &path)
{
    abandon();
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
        [this](const QImage &of, ZoomedPicture::Levels halved) { onHalved(of, std::move(halved)); });
    setPhase(Phase::Loading);
    emit loadStarted(path);
}

void PhotoDocument::show(QImage picture, const QString &path)
{
    abandon();
    m_standIn.reset();
    m_photo.setPicture(std::move(picture));
    m_photoPath = path;
    m_halvedPending = false; // made when a zoom first needs them
    setPhase(Phase::Loaded);
    emit pictureShown(false);
    emit loaded(false);
    emit viewChanged();
}

void PhotoDocument::abandon()
{
    if (!isLoading())
        return;
    m_loader->abandon();
    backToPrevious();
}

void PhotoDocument::backToPrevious()
{
    m_standIn.reset();
    m_afterLoad.clear();
    setPhase(hasPhoto() ? Phase::Loaded : Phase::Empty);
    emit previousRestored();
}

void PhotoDocument::onFirstLook(PictureLoader::Look look)
{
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
        backToPrevious();
        if (result.status != PictureLoader::Result::Cancelled)
            emit loadFailed(outcome.path, result.errorString);
        return;
    }
    const bool firstLookShown = m_phase == Phase::FirstLook;
    m_photo.setLevels(std::move(outcome.levels));
    m_photoPath = outcome.path;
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
    m_percentShown = percent;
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
    if (m_photo.isNull())
        return false;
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
