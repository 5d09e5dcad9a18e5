#include "stamp/DesignDocument.h"

#include "picture/BackgroundPriority.h"
#include "picture/PhotoDocument.h"
#include "stamp/DesignFirstLook.h"
#include "stamp/DesignWriter.h"
#include "stamp/Recovery.h"
#include "stamp/StampDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace {

QString PartNote()
{
    return QCoreApplication::translate(
        "MainWindow",
        "De foto van dit ontwerp is niet gevonden of veranderd: het ontwerp gebruikt zijn eigen uitsnede van de foto.");
}

QString MissingNote()
{
    return QCoreApplication::translate("MainWindow", "De foto van dit ontwerp is niet gevonden of veranderd.");
}

// The same file, read again: its size, its sampled bytes and its pixels.
bool sameFile(const std::optional<PhotoIdentity> &read, const PhotoIdentity &named)
{
    // A photo without an identity counts as different, so the design falls back on its own part.
    // The path takes no part in the comparison.
    return read && read->bytes == named.bytes && read->hash == named.hash && read->pixels == named.pixels;
}

} // namespace

// A design read from its file, with what can be decided before anything
// changes: whether its photo is where it says, and else its own part of it,
// which must decode.
struct DesignDocument::Reading {
    QString path;
    // Empty when the file could not be used; problem then says why.
    std::optional<Design> design;
    QString problem;
    bool photoFound = false;
    // Empty when the photo was found, and also when the design carries no part. A part that fails
    // to decode leaves design empty instead.
    std::optional<QImage> part;
};

DesignDocument::DesignDocument(QSize viewSize, QImage placeholder, QList<QSizeF> boxShapes,
                               std::optional<QString> recoveryFolder, QObject *parent)
    : QObject(parent), m_photo(new PhotoDocument(viewSize, this)),
      m_stamp(new StampDocument(std::move(placeholder), this)), m_tray(new StampTray(this)),
      m_boxShapes(std::move(boxShapes)), m_writer(new DesignWriter(this))
{
    if (recoveryFolder)
        m_recovery = new Recovery(*recoveryFolder, this);
    connect(m_photo, &PhotoDocument::settingPhotoAside, this, &DesignDocument::photoSetAside);
    connect(m_photo, &PhotoDocument::loaded, this, &DesignDocument::photoLoaded);
    connect(m_photo, &PhotoDocument::previousRestored, this, &DesignDocument::photoRestored);
    connect(m_stamp, &StampDocument::pictureChanged, this, &DesignDocument::changed);
    connect(m_stamp, &StampDocument::cleanChanged, this, &DesignDocument::updateModified);
    m_stamp->setTrayShown([this](const StampHistory::TrayState &state) { m_tray->restore(state); });
    connect(m_tray, &StampTray::changed, this, [this] {
        m_changedBesideHistory = true;
        changed();
    });
}

DesignDocument::~DesignDocument()
{
    // The reading tasks hold this object's pointer and post to it, so they must end while it still
    // exists.
    m_readers.waitForDone();
}

void DesignDocument::setLayerColour(int index)
{
    // The exchange stores the new index and hands back the old, so choosing the same colour again
    // neither marks a change nor emits.
    if (std::exchange(m_layerColour, index) == index)
        return;
    m_changedBesideHistory = true;
    changed();
    emit layerColourChanged(index);
}

void DesignDocument::setPrintSettings(const QJsonObject &settings)
{
    if (std::exchange(m_printSettings, settings) == settings)
        return;
    m_changedBesideHistory = true;
    changed();
}

StampSource DesignDocument::shownPhoto() const
{
    StampSource photo;
    photo.photo = m_photo->photo();
    photo.photoOrigin = m_shownOrigin;
    photo.photoScale = m_shownScale;
    photo.identity = m_shownIdentity ? m_shownIdentity : m_photo->photoIdentity();
    return photo;
}

const StampSource &DesignDocument::stampSource() const
{
    return m_stamp->source();
}

void DesignDocument::select(const QImage &view, QRect frame, int percent, QPoint scroll, bool turn)
{
    m_stamp->select(view, frame, percent, scroll, turn, shownPhoto());
}

void DesignDocument::frame(QRectF frame, bool turn)
{
    m_stamp->frame(m_photo->photo(), frame, turn, shownPhoto());
}

namespace {

KeptStamp keptOf(const StampSource &stamp)
{
    KeptStamp kept;
    static_cast<StampSource &>(kept) = stamp;
    if (!kept.recipe) // prints as shown: nothing of a photo to hold
        static_cast<StampSource &>(kept) = StampSource::shownAsIs(kept.picture);
    return kept;
}

} // namespace

bool DesignDocument::changeTray(const char *what, const std::function<bool()> &change)
{
    const StampHistory::TrayState before = m_tray->state();
    if (!change())
        return false;
    recordTrayStep(QCoreApplication::translate("DesignDocument", what), before);
    return true;
}

bool DesignDocument::keepStamp()
{
    return changeTray(QT_TRANSLATE_NOOP("DesignDocument", "Zegel bewaren"),
                      [this] { return m_tray->keep(keptOf(m_stamp->source())) != 0; });
}

void DesignDocument::recordTrayStep(const QString &what, const StampHistory::TrayState &before)
{
    m_stamp->recordTray(what, before, m_tray->state());
}

int DesignDocument::takenStampId() const
{
    return m_tray->find(m_takenId) ? m_takenId : 0;
}

bool DesignDocument::replaceKeptStamp()
{
    return changeTray(QT_TRANSLATE_NOOP("DesignDocument", "Zegel vervangen"),
                      [this] { return m_tray->replaceStamp(m_takenId, keptOf(m_stamp->source())); });
}

void DesignDocument::removeKeptStamp(int id)
{
    changeTray(QT_TRANSLATE_NOOP("DesignDocument", "Zegel verwijderen"), [this, id] { return m_tray->remove(id); });
}

void DesignDocument::moveKeptStamp(int id, int index)
{
    changeTray(QT_TRANSLATE_NOOP("DesignDocument", "Zegel verplaatsen"),
               [this, id, index] { return m_tray->move(id, index); });
}

void DesignDocument::takeKeptStamp(int id)
{
    const KeptStamp *kept = m_tray->find(id);
    if (!kept)
        return;
    const KeptStamp taken = *kept;
    m_stamp->take(taken);
    m_takenId = id;
    m_bringingBack.reset();
    if (!taken.recipe || !taken.identity || taken.hasPhotoOf(shownPhoto()))
        return; // no photo to bring back, or it is the one shown
    if (!m_shownIdentity && sameFile(m_photo->photoIdentity(), *taken.identity)) {
        showTakenOnPhoto(taken);
        return;
    }
    if (!taken.identity->foundUnchanged())
        return; // it prints from its own part, as kept
    m_bringingBack = taken;
    m_photo->load(taken.identity->path);
}

void DesignDocument::showTakenOnPhoto(const KeptStamp &taken)
{
    // The states that hold the kept part read the photo itself instead, at
    // its own size: a new selection on it can be kept over the old stamp.
    const StampSource shown = shownPhoto();
    m_stamp->changeEveryState([&](StampSource &state) {
        if (!state.hasPhotoOf(taken) || !state.recipe)
            return;
        const QRectF selection = *state.selectionInIdentityPhoto();
        state.photo = shown.photo;
        state.photoOrigin = shown.photoOrigin;
        state.photoScale = shown.photoScale;
        state.identity = shown.identity;
        state.recipe->selection = selection;
    });
    emit keptStampShown();
}

void DesignDocument::keepTrayHistoryParts(qint64 photoKey)
{
    // A tray state of the history holds the same stamps as the tray, or
    // stamps removed since: the former share the tray's parts, the latter
    // keep their own.
    QHash<const KeptStamp::FileForm *, const KeptStamp *> live;
    for (const KeptStamp &stamp : m_tray->stamps())
        live.insert(stamp.fileForm.get(), &stamp);
    m_stamp->changeEveryTrayState([&](StampHistory::TrayState &state) {
        for (KeptStamp &stamp : state.stamps) {
            if (const KeptStamp *same = live.value(stamp.fileForm.get()))
                static_cast<StampSource &>(stamp) = *same;
            else if (stamp.photo.cacheKey() != photoKey)
                stamp.keepOnlyPrintedPart(m_boxShapes);
        }
    });
}

// While a design's photo loads, m_stamp holds the bare picture without its recipe. The awaited
// design therefore goes along, so that a save or recovery copy made in that time can still draw on
// the recipe.
DesignFile::Source DesignDocument::source() const
{
    DesignFile::Source source;
    source.stamp = m_stamp->source();
    if (!m_photo->photo().isNull())
        source.shownPhoto = shownPhoto().identity;
    source.layerColour = m_layerColour;
    source.printSettings = m_printSettings;
    source.boxShapes = m_boxShapes;
    // Until its photo is whole, the stamp is the design's as it came.
    source.opened = m_awaitingPhoto;
    source.tray = m_tray->stamps();
    source.sheet = m_tray->choices();
    return source;
}

// Static, and so free of the document's members, which lets it run on a worker. A damaged part
// refuses the whole design, but only when the photo is not found; a design with neither photo nor
// part is accepted and shows its picture alone.
DesignDocument::Reading DesignDocument::read(const QString &path)
{
    Reading reading;
    reading.path = QFileInfo(path).absoluteFilePath();
    DesignFile::Reading file = DesignFile::read(path);
    reading.problem = file.problem;
    if (!file.design)
        return reading;
    Design &design = *file.design;
    reading.photoFound = design.photo && design.photo->foundUnchanged();
    if (!reading.photoFound && design.hasPhotoPart()) {
        reading.part = DesignFile::photoPartOf(design);
        if (!reading.part) {
            reading.problem = DesignFile::damagedPictureReason();
            return reading;
        }
    }
    reading.design = std::move(file.design);
    return reading;
}

void DesignDocument::open(const QString &path)
{
    startReading(path, false);
}

void DesignDocument::recover(const QString &copy)
{
    startReading(copy, true);
}

void DesignDocument::startReading(const QString &path, bool recovering)
{
    // Opening A takes generation 1 and opening B soon after takes 2; A's queued results then
    // compare 1 with 2 and are dropped. m_reading ends with the file's result, m_opening only once
    // the tray is in place.
    const int generation = ++m_openGeneration;
    m_opening = generation;
    m_reading = true;
    emit openingStarted();
    m_readers.start([this, path, generation, recovering] {
        BackgroundPriority::lower(); // the window stays quick while the tray decodes on both cores
        if (std::optional<QImage> look = DesignFile::firstLook(path))
            QMetaObject::invokeMethod(
                this,
                [this, generation, look = std::move(*look)] {
                    if (generation == m_openGeneration && m_reading)
                        emit stampFirstLook(look);
                },
                Qt::QueuedConnection);
        Reading reading = read(path);
        QMetaObject::invokeMethod(
            this,
            [this, generation, recovering, copy = path, reading = std::move(reading)]() mutable {
                if (generation != m_openGeneration)
                    return; // another design was asked for meanwhile
                m_reading = false;
                // Nothing of the current design has been touched so far, so a failed read leaves
                // it standing.
                if (!reading.design) {
                    m_opening = 0;
                    if (recovering)
                        m_recovery->keepAside(copy);
                    if (recovering)
                        emit recovered(reading.problem);
                    else
                        emit opened(reading.path, reading.problem);
                    return;
                }
                const QString path = reading.path;
                // Copied out first, as apply() takes reading over; the tray task further down
                // needs both.
                const QList<TrayStamp> tray = reading.design->tray;
                const QMap<int, QList<int>> sheet = reading.design->sheet;
                apply(std::move(reading), false);
                if (recovering) {
                    // Work that was never saved: no file of its own, and unsaved until it is.
                    setPath(QString());
                    // Adopted only after apply(), whose updateModified() can tell m_recovery to
                    // discard the copy it kept until then.
                    m_recovery->adopt(copy);
                    m_changedBesideHistory = true;
                    updateModified();
                    emit recovered(QString());
                } else {
                    emit opened(path, QString());
                }
                // The tray's parts decode on both cores, off this thread; the stamp shows meanwhile.
                m_readers.start([this, generation, recovering, tray, sheet] {
                    QList<KeptStamp> kept = DesignFile::keptStampsOf(tray);
                    QMetaObject::invokeMethod(
                        this,
                        [this, generation, recovering, kept = std::move(kept), sheet]() mutable {
                            if (generation != m_openGeneration)
                                return;
                            // A change made while the tray was read stays a change; the tray's arrival is none.
                            const bool changedMeanwhile = m_changedBesideHistory;
                            m_tray->replace(std::move(kept), sheet);
                            m_tray->keepOnlyPrintedParts(m_photo->photo().cacheKey(), m_boxShapes);
                            m_opening = 0;
                            // Overwrites what the tray's changed signal may have set during
                            // replace(). Recovered work stays unsaved in either case.
                            m_changedBesideHistory = changedMeanwhile || recovering;
                            updateModified();
                            // updateModified() returns early when the state was modified already,
                            // so the recovery copy is asked for here as well.
                            if (m_modified && m_recovery)
                                m_recovery->changed([this] { return source(); }); // now with the tray
                            emit trayOpened();
                        },
                        Qt::QueuedConnection);
                });
            },
            Qt::QueuedConnection);
    });
}

QString DesignDocument::openNow(const QString &path)
{
    // Makes a read still under way stale, so that its queued results cannot replace the design
    // opened here.
    ++m_openGeneration;
    m_reading = false;
    m_opening = 0;
    Reading reading = read(path);
    if (!reading.design)
        return reading.problem;
    // The tray is decoded before this returns, but a photo that was found still goes through
    // m_photo->load(), and the stamp gets its recipe in photoLoaded().
    apply(std::move(reading), true);
    return {};
}

void DesignDocument::apply(Reading reading, bool trayAtOnce)
{
    Design design = std::move(*reading.design);
    m_awaitingPhoto.reset();
    m_bringingBack.reset();
    m_takenId = 0;
    if (trayAtOnce)
        m_tray->replace(DesignFile::keptStampsOf(design.tray), design.sheet);
    if (design.layerColour >= 0 && std::exchange(m_layerColour, design.layerColour) != design.layerColour)
        emit layerColourChanged(design.layerColour);
    m_printSettings = design.printSettings;
    m_isDesign = true;
    if (reading.photoFound) {
        // The stamp at once; its photo when the photo is whole.
        m_stamp->restore(StampSource::shownAsIs(design.picture));
        const QString photo = design.photo->path;
        m_awaitingPhoto = std::move(design);
        m_photo->load(photo);
    } else {
        showDesignPart(design, reading.part);
    }
    setPath(reading.path);
    m_changedBesideHistory = false; // the stamp's history starts afresh, at its file
    updateModified();
}

void DesignDocument::showDesignPart(const Design &design, std::optional<QImage> part)
{
    if (part) {
        m_photo->show(*part, design.photo ? design.photo->path : m_path);
        m_shownIdentity = design.photo;
        m_shownOrigin = design.partOrigin;
        m_shownScale = design.partScale;
        StampSource stamp = shownPhoto();
        stamp.picture = design.picture;
        stamp.recipe = design.recipeOnPart();
        m_stamp->restore(std::move(stamp));
    } else {
        m_stamp->restore(StampSource::shownAsIs(design.picture));
    }
    if (design.photo)
        emit note(part ? PartNote() : MissingNote());
    m_tray->keepOnlyPrintedParts(m_photo->photo().cacheKey(), m_boxShapes);
}

void DesignDocument::photoSetAside()
{
    // Only the parts that print the stamps stay in memory; the rest of the
    // photo makes room for the one loading.
    m_tray->keepOnlyPrintedParts(0, m_boxShapes);
    m_stamp->keepOnlyPrintedParts(m_photo->photo(), m_boxShapes);
    keepTrayHistoryParts(0);
}

void DesignDocument::photoLoaded()
{
    m_shownIdentity.reset();
    m_shownOrigin = QPoint();
    m_shownScale = 1.0;
    const QImage &photo = m_photo->photo();
    // Stamps kept from the photo that went keep what they print from.
    m_tray->keepOnlyPrintedParts(photo.cacheKey(), m_boxShapes);
    if (m_bringingBack) {
        const KeptStamp taken = *std::exchange(m_bringingBack, std::nullopt);
        if (sameFile(m_photo->photoIdentity(), *taken.identity)) {
            // The history goes on: the photo came for the stamp taken, a step of it.
            const QImage stampPhoto = m_stamp->source().photo;
            if (stampPhoto.cacheKey() != photo.cacheKey())
                m_stamp->keepOnlyPrintedParts(stampPhoto, m_boxShapes);
            keepTrayHistoryParts(photo.cacheKey());
            showTakenOnPhoto(taken);
            return;
        }
    }
    if (m_awaitingPhoto) {
        // A design's photo: its stamp is made from this very photo.
        const Design design = *std::exchange(m_awaitingPhoto, std::nullopt);
        if (!sameFile(m_photo->photoIdentity(), *design.photo)) {
            showDesignPart(design, DesignFile::photoPartOf(design));
        } else {
            StampSource stamp = shownPhoto();
            stamp.picture = design.picture;
            stamp.recipe = design.recipe;
            if (stamp.recipe && design.partScale != 1.0) // kept reduced: the photo is read at its own size
                stamp.recipe->selection = QRectF(stamp.recipe->selection.topLeft() / design.partScale,
                                                 stamp.recipe->selection.size() / design.partScale);
            m_stamp->restore(std::move(stamp));
        }
        return;
    }
    // The stamp stays with the photo it was cut from; its history goes, and
    // with it the saved step it may have had.
    if (!m_stamp->isClean())
        m_changedBesideHistory = true;
    m_stamp->startNewHistory();
    const QImage stampPhoto = m_stamp->source().photo;
    if (stampPhoto.cacheKey() != photo.cacheKey())
        m_stamp->keepOnlyPrintedParts(stampPhoto, m_boxShapes);
    updateModified();
}

void DesignDocument::photoRestored()
{
    m_bringingBack.reset();
    // A design whose photo did not come shows its own part of it.
    if (m_awaitingPhoto) {
        const Design design = *std::exchange(m_awaitingPhoto, std::nullopt);
        showDesignPart(design, DesignFile::photoPartOf(design));
    }
}

void DesignDocument::save(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    setPath(absolute);
    m_isDesign = true;
    // The snapshot is taken and the state marked clean before the writing starts, so an edit made
    // meanwhile counts as a change after this save. A failed write raises the flag again, but the
    // new path stays.
    const DesignFile::Source saving = source();
    m_stamp->setClean();
    m_changedBesideHistory = false;
    updateModified();
    m_writer->write(saving, absolute, [this, absolute](const QString &problem) {
        if (!problem.isEmpty()) {
            m_changedBesideHistory = true;
            updateModified();
        }
        emit saved(absolute, problem);
    });
}

QString DesignDocument::saveNow(const QString &path)
{
    // Lets an earlier save() finish first, so that its older contents cannot land on top of this
    // file.
    m_writer->waitForDone();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString problem = DesignFile::write(absolute, DesignFile::assemble(source()));
    // Unlike save(), a failure here leaves path and modified state untouched.
    if (!problem.isEmpty())
        return problem;
    setPath(absolute);
    m_isDesign = true;
    m_stamp->setClean();
    m_changedBesideHistory = false;
    updateModified();
    return {};
}

void DesignDocument::keepForNextStart()
{
    if (m_modified && m_recovery)
        m_recovery->keepForNextStart(source());
}

// Several changes within one command lead to a single queued pass: the first posts it, the others
// find m_changePending set and return.
void DesignDocument::changed()
{
    // Gathered after the command that made the change has ended, when its
    // step is in the history.
    if (std::exchange(m_changePending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a change set off by the calls below posts a new pass.
            m_changePending = false;
            updateModified();
            // Serves edits made when the design was modified already, where updateModified() does
            // nothing. During an opening the copy would lack the tray, so it waits for the tray's
            // arrival.
            if (m_modified && m_recovery && !isOpening())
                m_recovery->changed([this] { return source(); });
        },
        Qt::QueuedConnection);
}

void DesignDocument::updateModified()
{
    // Undoing back to the saved step makes the design unmodified again, but only when nothing
    // outside the stamp's history has changed.
    const bool modified = m_changedBesideHistory || !m_stamp->isClean();
    if (modified == m_modified)
        return;
    // Stored before the signal, so that a receiver asking isModified() gets the new state.
    m_modified = modified;
    if (m_recovery) {
        if (modified)
            m_recovery->changed([this] { return source(); });
        else
            m_recovery->discard(); // nothing unsaved: nothing to recover
    }
    emit modifiedChanged(modified);
}

void DesignDocument::setPath(const QString &path)
{
    if (std::exchange(m_path, path) != path)
        emit pathChanged(path);
}
