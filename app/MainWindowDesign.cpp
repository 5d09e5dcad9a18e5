// The main window's designs: opening and saving design files, the recent
// designs, and the recovery copy kept after every change of the stamp.
#include "app/MainWindow.h"
#include "app/Recovery.h"
#include "picture/PhotoDocument.h"
#include "platform/FileDialogs.h"
#include "print/Layouts.h"
#include "stamp/DesignWriter.h"
#include "stamp/StampDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>

namespace {

const QString RecentKey = QStringLiteral("ontwerpen/recent");
constexpr int RecentCount = 8;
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

QString designFilter()
{
    return QCoreApplication::translate("MainWindow", "Vellora-ontwerp (%1)")
        .arg(FileDialogs::anyCase(QLatin1String(DesignFile::Suffix)));
}

} // namespace

void MainWindow::connectDesigns()
{
    m_designWriter = new DesignWriter(this);
    m_recovery = new Recovery({}, this);
    connect(m_menus.DesignOpen, &QAction::triggered, this, &MainWindow::DesignOpen_Click);
    connect(m_menus.DesignSave, &QAction::triggered, this, &MainWindow::DesignSave_Click);
    connect(m_menus.DesignSaveAs, &QAction::triggered, this, &MainWindow::DesignSaveAs_Click);
    connect(m_stamp, &StampDocument::pictureChanged, this, &MainWindow::stampChanged);
    connect(m_recovery, &Recovery::writeFailed, this, [this](const QString &reason) {
        ShowInfo(QCoreApplication::translate("MainWindow", "Het herstelbestand kon niet worden geschreven: ") + reason);
    });
    fillRecentDesigns();
}

void MainWindow::stampChanged()
{
    m_recovery->changed([this] { return designSource(); });
}

DesignFile::Source MainWindow::designSource() const
{
    DesignFile::Source source;
    source.picture = m_stamp->picture();
    source.recipe = m_stamp->recipe();
    source.photo = m_photo->photo();
    source.photoOrigin = m_photoOrigin;
    source.identity = m_photoIdentity;
    source.photoPath = m_photo->photoPath();
    if (const KeptStamp *part = workingPart()) {
        source.recipe = part->recipe;
        source.photo = part->photo;
        source.photoOrigin = part->photoOrigin;
        source.identity = part->identity;
    }
    source.layerColour = m_layerColour;
    if (m_printSettings)
        source.printSettings = PrintJob::toJson(*m_printSettings);
    source.boxShapes = printBoxShapes();
    // Until its photo is whole, the stamp is the design's, not the photo shown.
    source.opened = m_designAwaitingPhoto;
    source.tray = m_tray->stamps();
    source.sheet = m_tray->choices();
    return source;
}

const KeptStamp *MainWindow::workingPart() const
{
    // Only for the stamp it was made of: one taken from the tray meanwhile has its own.
    return m_workingPart && m_workingPart->picture.cacheKey() == m_stamp->picture().cacheKey() ? &*m_workingPart
                                                                                               : nullptr;
}

QImage MainWindow::stampPhoto() const
{
    const KeptStamp *part = workingPart();
    return part ? part->photo : m_photo->photo();
}

std::optional<StampRecipe> MainWindow::stampRecipe() const
{
    const KeptStamp *part = workingPart();
    return part ? part->recipe : m_stamp->recipe();
}

void MainWindow::keepPartsOfPhotoSetAside()
{
    // Only the parts that print the stamps stay in memory; the rest of the
    // photo makes room for the one loading.
    m_tray->keepOnlyPrintedParts(0, printBoxShapes());
    if (!m_stamp->recipe())
        return;
    KeptStamp working;
    working.picture = m_stamp->picture();
    working.recipe = m_stamp->recipe();
    working.photo = m_photo->photo();
    working.photoOrigin = m_photoOrigin;
    working.identity = m_photoIdentity ? m_photoIdentity : m_photo->photoIdentity();
    working.photoPath = m_photo->photoPath();
    working.photoPixels = m_photo->photo().size();
    working.keepOnlyPrintedPart(printBoxShapes());
    m_workingPart = std::move(working);
}

QList<QSizeF> MainWindow::printBoxShapes()
{
    QList<QSizeF> shapes;
    for (int layout = 1; layout <= 4; ++layout)
        shapes.append(QSizeF(Layouts::stampBox(layout)));
    return shapes;
}

void MainWindow::DesignOpen_Click()
{
    const QString path = FileDialogs::askOpenFileName(this, designFilter());
    if (!path.isEmpty())
        openDesign(path);
}

bool MainWindow::openDesign(const QString &path)
{
    const DesignFile::Reading reading = DesignFile::read(path);
    const QString problem = reading.design ? restoreDesign(*reading.design) : reading.problem;
    if (!problem.isEmpty()) {
        QMessageBox::warning(
            this, Desktop::ProgramName,
            QCoreApplication::translate("MainWindow", "Het ontwerp \"%1\" kon niet geopend worden.\n%2")
                .arg(QFileInfo(path).fileName(), problem));
        rememberRecentDesign(path, QFileInfo(path).isFile());
        return false;
    }
    m_designPath = QFileInfo(path).absoluteFilePath();
    rememberRecentDesign(m_designPath);
    return true;
}

QString MainWindow::restoreDesign(Design design)
{
    // Decided before anything changes: the photo where the design says it
    // was (only ever read), else the design's own part of it, which must decode.
    const bool photoFound = design.photo && design.photo->foundUnchanged();
    if (!photoFound && design.hasPhotoPart()) {
        const std::optional<QImage> part = DesignFile::photoPartOf(design);
        if (!part)
            return DesignFile::damagedPictureReason();
        design.photoPart = *part;
    }
    m_designAwaitingPhoto.reset();
    m_tray->replace(DesignFile::keptStampsOf(design.tray), design.sheet);
    if (design.layerColour >= 0)
        ColorGrabber_Click(design.layerColour);
    m_printSettings.reset();
    if (!design.printSettings.isEmpty())
        m_printSettings = PrintJob::fromJson(design.printSettings);
    m_designOpen = true;
    if (photoFound) {
        m_stamp->restore(design.picture, std::nullopt); // at once; its recipe when the photo is whole
        loadFile(design.photo->path);
        m_designAwaitingPhoto = std::move(design);
        return {};
    }
    showDesignPart(design);
    return {};
}

void MainWindow::showDesignPart(const Design &design)
{
    const std::optional<QImage> part = DesignFile::photoPartOf(design);
    if (part) {
        m_photo->show(*part, design.photo ? design.photo->path : m_designPath);
        m_stamp->restore(design.picture, design.recipeOnPart());
        m_photoIdentity = design.photo;
        m_photoOrigin = design.partOrigin;
    } else {
        m_stamp->restore(design.picture, std::nullopt);
    }
    if (design.photo)
        ShowInfo(part ? PartNote() : MissingNote());
    m_tray->keepOnlyPrintedParts(m_photo->photo().cacheKey(), printBoxShapes());
}

void MainWindow::DesignSave_Click()
{
    if (m_designPath.isEmpty())
        DesignSaveAs_Click();
    else
        saveDesign(m_designPath);
}

void MainWindow::DesignSaveAs_Click()
{
    const QString path = FileDialogs::askSaveFileName(this, designFilter(), QLatin1String(DesignFile::Suffix));
    if (!path.isEmpty())
        saveDesign(path);
}

void MainWindow::saveDesign(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_designPath = absolute;
    m_designOpen = true;
    m_designWriter->write(designSource(), absolute, [this, absolute](const QString &problem) {
        if (!problem.isEmpty()) {
            QMessageBox::warning(
                this, Desktop::ProgramName,
                QCoreApplication::translate("MainWindow", "Het ontwerp \"%1\" kon niet worden opgeslagen.\n%2")
                    .arg(QDir::toNativeSeparators(absolute), problem));
            return;
        }
        rememberRecentDesign(absolute);
        ShowInfo(QCoreApplication::translate("MainWindow", "Ontwerp opgeslagen: ") + QFileInfo(absolute).fileName());
    });
}

void MainWindow::rememberRecentDesign(const QString &path, bool found)
{
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    recent.removeAll(path);
    if (found)
        recent.prepend(path);
    settings.setValue(RecentKey, recent.mid(0, RecentCount));
    fillRecentDesigns();
}

void MainWindow::fillRecentDesigns()
{
    // Eight items made once and shown as needed: an item is never deleted,
    // not even while its own click opens a design and reorders the list.
    QMenu *menu = m_menus.DesignRecent;
    if (menu->isEmpty()) {
        for (int i = 0; i < RecentCount; ++i) {
            QAction *action = menu->addAction(QString());
            action->setObjectName(QStringLiteral("DesignRecentItem"));
            action->setProperty("index", i);
            connect(action, &QAction::triggered, this, [this, action] {
                const QString path = action->data().toString();
                if (!path.isEmpty())
                    openDesign(path);
            });
        }
    }
    const QStringList recent = QSettings().value(RecentKey).toStringList().mid(0, RecentCount);
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        QAction *action = items.at(i);
        const QString path = recent.value(i);
        QString caption = QStringLiteral("%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path));
        action->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setData(path);
        action->setVisible(!path.isEmpty());
        action->setEnabled(!path.isEmpty());
    }
    menu->menuAction()->setEnabled(!recent.isEmpty());
}

void MainWindow::offerRecovery()
{
    const QString leftOver = m_recovery->leftOver();
    if (leftOver.isEmpty())
        return;
    const auto answer = QMessageBox::question(
        this, Desktop::ProgramName,
        QCoreApplication::translate("MainWindow", "Het vorige ontwerp is niet afgesloten. Herstellen?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        m_recovery->keepAside(leftOver);
        return;
    }
    const DesignFile::Reading reading = DesignFile::read(leftOver);
    const QString problem = reading.design ? restoreDesign(*reading.design) : reading.problem;
    if (!problem.isEmpty()) {
        m_recovery->keepAside(leftOver);
        QMessageBox::warning(
            this, Desktop::ProgramName,
            QCoreApplication::translate("MainWindow", "Het vorige ontwerp kon niet hersteld worden.\n") + problem);
        return;
    }
    m_recovery->adopt(leftOver);
}
