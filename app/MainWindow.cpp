/*
 * Ties the photo, stamp and design documents to the menus, the view, the status line and the
 * clock. Menu clicks go to handlers of the window or straight to a document; the documents answer
 * with signals, which change the status line and call updateActions(). That method works out
 * afresh, from the documents' state, what is enabled, which file name shows and which cursor is
 * used. Loading is asynchronous in this sense: loadFile() returns nothing, and its outcome arrives
 * through the signals wired in connectDocuments().
 */
#include "app/MainWindow.h"
#include "app/StampTrayPanel.h"

#include "app/DesignCommands.h"
#include "app/FileCaption.h"
#include "app/HelpCommands.h"
#include "app/MainControls.h"
#include "app/ZoomCommands.h"
#include "assets/StockPictures.h"
#include "picture/PhotoDocument.h"
#include "picture/PhotoView.h"
#include "picture/PictureBox.h"
#include "platform/EndSignals.h"
#include "platform/WindowLook.h"
#include "print/Layouts.h"
#include "stamp/DesignDocument.h"
#include "stamp/Recovery.h"
#include "stamp/StampDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {

// Translated at each call, so the translator installed by then decides the language; a static
// string would be fixed before main() could install one.
QString SelectInfo()
{
    return QCoreApplication::translate("MainWindow",
                                       "Selecteer met ingedrukte linker muisknop een willekeurige rechthoek ...");
}
QString DamagedFileInfo()
{
    return QCoreApplication::translate("MainWindow", "Let op: bestand beschadigd, niet alles kon gelezen worden");
}

// The client area, menu bar included.
QSize FirstSize()
{
    return WindowLook::clientSize(10485, 7290);
}

} // namespace

// The order matters. The documents come first because the controls are built on them, and the
// menus must be built before the command objects and connectMenus() use their actions.
// updateActions() uses m_batch, m_trayPanel, m_zoom and m_escape, so it is called only near the
// end.
MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral(" Vellora"));
    setWindowIcon(StockPictures::programIcon());
    setAcceptDrops(true);
    m_design = new DesignDocument(QSize(PhotoView::ViewWidth, PhotoView::ViewHeight), StockPictures::placeholder(),
                                  Layouts::stampBoxShapes(), QString(), this);
    // Both pointers lead into m_design and are not owned separately; they are valid only as long
    // as the design is.
    m_photo = &m_design->photo();
    m_stamp = &m_design->stamp();
    m_menus.build(menuBar());
    const MainControls controls = MainControls::build(this, FirstSize(), *m_photo, m_stamp->picture());
    m_view = controls.view;
    // The view receives a function instead of a value, so each call asks for the current shape.
    m_view->setStampShape([this] { return stampShape(); });
    m_orgineel = controls.orgineel;
    m_infoLabel = controls.infoLabel;
    m_klokLabel = controls.klokLabel;
    m_layout = controls.layout;
    buildTray();
    buildBatch();
    new HelpCommands(m_menus, *m_view, controls.central, *m_layout, this);
    m_zoom = new ZoomCommands(*m_view, *m_photo, m_menus, this);
    connect(m_zoom, &ZoomCommands::info, this, &MainWindow::ShowInfo);
    connect(m_zoom, &ZoomCommands::zoomed, this, &MainWindow::updateActions);
    connectMenus();
    connectDocuments();
    connectDesigns();
    // Works in the whole window, but updateActions() enables it only while there is something to
    // break off.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(m_escape, &QShortcut::activated, this, &MainWindow::abandonLoad);
    // A logout or a signal to end is no crash: unsaved work is kept for the next start, unasked.
    EndSignals::install(this, [this] { endSession(); });
    // The window is passed as context, so the connection ends with it and the lambda cannot run on
    // a destroyed window.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        m_designCommands->setEnding();
        m_design->keepForNextStart();
    });
    updateActions();

    auto *klokTimer = new QTimer(this);
    klokTimer->setObjectName(QStringLiteral("KlokTimer"));
    // Two ticks a second keep the shown time at most about half a second behind; with one tick a
    // second, small delays could make the clock skip a second.
    klokTimer->setInterval(500);
    connect(klokTimer, &QTimer::timeout, this, &MainWindow::KlokTimer_Timer);
    klokTimer->start();

    // The client area, menu bar included, at first; it may grow and be maximised, never shrink.
    setMinimumSize(FirstSize());
    resize(minimumSize());
    // Without a primary screen the window system chooses the place. Otherwise half the window's
    // size is taken from the middle of the free area: with the middle at (960, 540) and a window
    // of 700 by 486, rect().center() is (349, 242) and the window moves to (611, 298).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::connectMenus()
{
    const auto onClick = [this](QAction *action, auto handler) { connect(action, &QAction::triggered, this, handler); };
    onClick(m_menus.FileLoad, &MainWindow::FileLoad_Click);
    // Printing waits for the complete picture, like the WhenComplete arrays below, so that a first
    // look is not what gets printed.
    connect(m_menus.FilePrint, &QAction::triggered, this,
            [this] { m_photo->whenComplete([this] { FilePrint_Click(); }); });
    onClick(m_menus.FileSetup, &MainWindow::FileSetup_Click);
    onClick(m_menus.FileExit, &MainWindow::FileExit_Click);
    // Undo and redo need no whenComplete(), because updateActions() disables them while a file
    // loads.
    connect(m_menus.EditUndo, &QAction::triggered, m_stamp, &StampDocument::undo);
    connect(m_menus.EditRedo, &QAction::triggered, m_stamp, &StampDocument::redo);
    // "Roteren" is a check mark: its state is the item's own.

    // Control arrays: every item passes its index to the shared handler.
    // Commands on the stamp given while a first look shows wait for the
    // complete picture.
    enum When { AtOnce, WhenComplete };
    // The map's key, not the "index" property, is what the handler receives: FlipConvert[1] calls
    // FlipConvert_Click(1). Handler, index and when are captured by value because the connection
    // outlives this call.
    const auto onArray = [this](const QMap<int, QAction *> &items, void (MainWindow::*handler)(int), When when) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            connect(it.value(), &QAction::triggered, this, [this, handler, index = it.key(), when] {
                if (when == WhenComplete)
                    m_photo->whenComplete([this, handler, index] { (this->*handler)(index); });
                else
                    (this->*handler)(index);
            });
        }
    };
    onArray(m_menus.FileSaveAs, &MainWindow::FileSaveAs_Click, WhenComplete);
    onArray(m_menus.EditConvert, &MainWindow::EditConvert_Click, WhenComplete);
    onArray(m_menus.EditContrastConvert, &MainWindow::EditContrastConvert_Click, WhenComplete);
    onArray(m_menus.EditSwap, &MainWindow::EditSwap_Click, WhenComplete);
    onArray(m_menus.FlipConvert, &MainWindow::FlipConvert_Click, WhenComplete);
    onArray(m_menus.ColorGrabber, &MainWindow::ColorGrabber_Click, AtOnce);
}

void MainWindow::connectDocuments()
{
    connect(m_photo, &PhotoDocument::loadStarted, this, [this](const QString &path) {
        // Must be read before ShowInfo() overwrites the label; previousRestored puts this text
        // back.
        m_infoBeforeLoad = m_infoLabel->text(); // a replaced load has given back its own first
        ShowInfo(QCoreApplication::translate("MainWindow", "Bezig met laden van %1 ...   (Esc breekt af)")
                     .arg(QFileInfo(path).fileName()));
    });
    // A damaged file shows what could be read, and says so.
    connect(m_photo, &PhotoDocument::pictureShown, this, [this](bool damaged) {
        ShowInfo(damaged ? DamagedFileInfo() : SelectInfo());
        updateActions(); // the view has gone to 100 %
    });
    connect(m_photo, &PhotoDocument::loaded, this, [this](bool damaged) {
        m_infoBeforeLoad = QString();
        // std::exchange() takes the text and clears the member in one step, so a message meant for
        // this load cannot turn up after a later one. It is cleared even when the damage warning
        // takes precedence. With neither, the text set by pictureShown stays.
        const QString after = std::exchange(m_infoAfterLoad, QString());
        if (damaged)
            ShowInfo(DamagedFileInfo());
        else if (!after.isEmpty())
            ShowInfo(after);
        showSelectionOfStamp();
    });
    connect(m_photo, &PhotoDocument::previousRestored, this, [this] {
        const QString after = std::exchange(m_infoAfterLoad, QString());
        const QString before = std::exchange(m_infoBeforeLoad, QString());
        // A text set for after the load wins; otherwise the line returns to what it said before
        // the load began.
        ShowInfo(after.isEmpty() ? before : after);
        updateActions(); // the view is back at its zoom
    });
    connect(m_photo, &PhotoDocument::loadFailed, this, [this](const QString &path, const QString &reason) {
        // The two-argument arg() fills both places in one pass, so a file name that itself
        // contains "%2" is not mistaken for a placeholder.
        QMessageBox::warning(this, Desktop::ProgramName,
                             QCoreApplication::translate("MainWindow", "\"%1\" kon niet geladen worden.\n%2")
                                 .arg(QFileInfo(path).fileName(), reason));
    });
    connect(m_photo, &PhotoDocument::phaseChanged, this, &MainWindow::updateActions);
    connect(m_stamp, &StampDocument::historyChanged, this, &MainWindow::updateActions);
    connect(m_stamp, &StampDocument::pictureChanged, this, [this] { m_orgineel->setImage(m_stamp->picture()); });
    connect(m_view, &PhotoView::selectionDragged, this, &MainWindow::showSelectionSize);
    connect(m_view, &PhotoView::selectionMade, this, &MainWindow::cutSelection);
}

// Keeps no memory of earlier calls, so any signal may call it, as often as needed. A new state
// that affects an action must both be read here and lead to a call.
void MainWindow::updateActions()
{
    // Only what cannot touch the pictures stays available while a file loads,
    // unless its first look shows: then the window is as with the picture loaded.
    // While a design's file is read, its stamp's first look shows: the stamp waits too.
    const bool picture = m_photo->hasPicture();
    const bool stamp = picture && !m_design->isReading();
    const bool loading = m_photo->isLoading() || m_design->isReading();
    // Disabling a top menu's action also stops its Alt key, which checks that same action.
    m_menus.ZoomSize->menuAction()->setEnabled(picture);
    for (QMenu *menu : {m_menus.Edit, m_menus.Flip, m_menus.FileSave})
        menu->menuAction()->setEnabled(stamp);
    m_menus.FilePrint->setEnabled(stamp);
    // While many photos enter the tray, the tray changes by them alone.
    const bool filling = m_batch->isRunning();
    m_menus.EditUndo->setEnabled(m_stamp->canUndo() && !loading && !filling);
    m_menus.EditRedo->setEnabled(m_stamp->canRedo() && !loading && !filling);
    m_menus.EditKeep->setEnabled(stamp && !filling); // its shortcut too
    m_menus.EditFrame->setEnabled(stamp);
    // Replacing needs a kept stamp that the working one was taken from; an id of 0 counts as none.
    m_menus.EditReplace->setEnabled(stamp && !filling && m_design->takenStampId() != 0);
    m_trayPanel->setEditable(!filling);
    m_zoom->showChecked();
    m_escape->setEnabled(loading || filling);
    if (m_photo->shownName().isNull())
        m_menus.NaamBestand->setText(QStringLiteral("*.*"));
    else
        showFileCaption(menuBar(), m_menus.NaamBestand, m_photo->shownName(), m_photo->shownSize());
    // The hourglass until something of the picture shows; then the busy arrow.
    const auto phase = m_photo->phase();
    // The cursor of the previous phase is dropped first in every case, so going from Loading to
    // FirstLook swaps the cursor, and in other phases none is left set.
    m_loadingCursor.reset();
    if (phase == PhotoDocument::Phase::Loading || phase == PhotoDocument::Phase::FirstLook)
        m_loadingCursor.emplace(phase == PhotoDocument::Phase::Loading ? Qt::WaitCursor : Qt::BusyCursor);
}

const QImage &MainWindow::backPic() const
{
    return m_photo->photo();
}

const QImage &MainWindow::workingPicture() const
{
    return m_stamp->picture();
}

// Asks hasPhoto(), whereas updateActions() goes by hasPicture(); the two are separate questions to
// the document and should not be swapped.
bool MainWindow::pictureLoaded() const
{
    return m_photo->hasPhoto();
}

bool MainWindow::isLoading() const
{
    return m_photo->isLoading() || m_design->isOpening();
}

bool MainWindow::showingFirstLook() const
{
    return m_photo->phase() == PhotoDocument::Phase::FirstLook;
}

// Dereferences the design's pointer unchecked, so call this only when the design has a Recovery.
Recovery &MainWindow::recovery() const
{
    return *m_design->recovery();
}

const StampTray &MainWindow::tray() const
{
    return m_design->tray();
}

void MainWindow::loadFile(const QString &path)
{
    m_photo->load(path);
}

// A running batch goes first and alone: one Esc stops it and leaves the photo's load untouched,
// which a later Esc can then abandon.
void MainWindow::abandonLoad()
{
    if (m_batch->isRunning()) {
        m_batch->stop();
        return;
    }
    m_photo->abandon();
}

void MainWindow::ShowInfo(const QString &text)
{
    m_infoLabel->setText(text);
    // The label does not follow its text by itself, so without this a longer message would be cut
    // off at the old width.
    m_infoLabel->adjustSize();
}

void MainWindow::KlokTimer_Timer()
{
    // Time and date come from one reading, so they cannot disagree around midnight. At five past
    // nine the label begins " 9:05:00 / ", without a leading zero, and the date follows in the
    // desktop's own short format, whatever language the program speaks.
    const QDateTime now = QDateTime::currentDateTime();
    m_klokLabel->setText(QLatin1Char(' ') + now.time().toString(QStringLiteral("h:mm:ss")) + QStringLiteral(" / ") +
                         QLocale::system().toString(now.date(), QLocale::ShortFormat));
}
