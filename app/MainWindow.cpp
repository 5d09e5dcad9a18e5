#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/Algemeen.h"
#include "app/FileCaption.h"
#include "app/HelpText.h"
#include "app/WebLinks.h"
#include "app/WelcomeBanner.h"
#include "assets/StockPictures.h"
#include "filters/EditMenu.h"
#include "filters/Filters.h"
#include "filters/Flips.h"
#include "filters/Replay.h"
#include "picture/LayerShape.h"
#include "picture/PictureBox.h"
#include "picture/PictureLoader.h"
#include "picture/PictureSaver.h"
#include "picture/SelectionCopy.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "platform/Fonts.h"
#include "platform/Surface.h"
#include "platform/WindowLook.h"
#include "print/Afdrukken.h"
#include "print/Layouts.h"
#include "stamp/SharpStamp.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

using Desktop::WaitCursor;
using Surface::pixelRect;

namespace {

const QString DamagedFileInfo = QStringLiteral("Let op: bestand beschadigd, niet alles kon gelezen worden");

QLabel *frameLabel(QWidget *parent, const char *name, QRect geometry, QColor background = QColor())
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    if (background.isValid()) {
        label->setAutoFillBackground(true);
        WindowLook::setColour(label, QPalette::Window, background);
    }
    return label;
}

QLabel *textLabel(QWidget *parent, const char *name, QPoint topLeft, QColor color, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(topLeft);
    WindowLook::setColour(label, QPalette::WindowText, color);
    label->adjustSize();
    return label;
}

} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral(" Vellora"));
    setWindowIcon(StockPictures::programIcon());
    setAcceptDrops(true);
    m_history = new StampHistory([this](const StampHistory::State &state) { showStampState(state); }, this);
    m_menus.build(menuBar());
    buildControls();
    connectMenus();

    m_orgineel->setImage(StockPictures::placeholder());
    m_layer->setBorderColor(QColor(255, 255, 255));
    m_loader = new BackgroundLoad(this);
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(m_escape, &QShortcut::activated, this, &MainWindow::abandonLoad);
    connect(m_history, &StampHistory::changed, this, &MainWindow::updateActions);
    updateActions();

    // A filter lets the window go on reacting between rows.
    Filters::setRowHook([] { QCoreApplication::processEvents(); });

    m_klokTimer = new QTimer(this);
    m_klokTimer->setObjectName(QStringLiteral("KlokTimer"));
    m_klokTimer->setInterval(500);
    connect(m_klokTimer, &QTimer::timeout, this, &MainWindow::KlokTimer_Timer);
    m_klokTimer->start();

    setFixedSize(WindowLook::clientSize(10485, 7290)); // the client area, menu bar included
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("MainClient"));
    m_central->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8));
    setCentralWidget(m_central);

    frameLabel(m_central, "PicBack", pixelRect(150, 150, 7350, 5550), QColor(64, 64, 64));

    m_pic = new PictureBox(QColor(128, 128, 128), m_central);
    m_pic->setObjectName(QStringLiteral("Pic"));
    m_pic->setGeometry(pixelRect(225, 225, 7200, 5400));
    m_pic->setFont(Fonts::font(QStringLiteral("Comic Sans MS"), 26.25, true));
    QImage view = Surface::make(ViewWidth, ViewHeight, QColor(128, 128, 128));
    WelcomeBanner(view);
    m_pic->setImage(std::move(view));

    m_layer = new LayerShape(m_pic);
    m_layer->setObjectName(QStringLiteral("Layer"));
    m_layer->setGeometry(SelectionFrame::StartFrame);
    m_layer->hide();

    m_helpLabel = new QLabel(m_central);
    m_helpLabel->setObjectName(QStringLiteral("HelpLabel"));
    m_helpLabel->setGeometry(pixelRect(225, 225, 7200, 5400));
    m_helpLabel->setWordWrap(true);
    m_helpLabel->setTextFormat(Qt::PlainText);
    m_helpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_helpLabel->setAutoFillBackground(true);
    QPalette helpPalette = m_helpLabel->palette();
    helpPalette.setColor(QPalette::Window, QColor(192, 192, 255));
    helpPalette.setColor(QPalette::WindowText, QColor(64, 64, 0));
    m_helpLabel->setPalette(helpPalette);
    QFont helpFont = Fonts::font(QStringLiteral("Arial"), 9.75, true);
    helpFont.setItalic(true);
    m_helpLabel->setFont(helpFont);
    m_helpLabel->hide();

    frameLabel(m_central, "Label2", pixelRect(7560, 150, 330, 5550));
    m_vScroll = new QScrollBar(Qt::Vertical, m_central);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_vScroll->setGeometry(pixelRect(7590, 180, 270, 5490));
    m_vScroll->setEnabled(false);
    frameLabel(m_central, "Label1", pixelRect(150, 5760, 7350, 315));
    m_hScroll = new QScrollBar(Qt::Horizontal, m_central);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_hScroll->setGeometry(pixelRect(180, 5790, 7290, 255));
    m_hScroll->setEnabled(false);
    for (QScrollBar *bar : {m_hScroll, m_vScroll}) {
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, this, &MainWindow::ScrollChange);
    }

    frameLabel(m_central, "Label3", pixelRect(8100, 150, 2070, 2610), QColor(64, 64, 64));
    m_orgineel = new PictureBox(palette().color(QPalette::Base), m_central);
    m_orgineel->setObjectName(QStringLiteral("Orgineel"));
    m_orgineel->setGeometry(pixelRect(8175, 225, 1905, 2445));

    auto *label4 = textLabel(m_central, "Label4", {Surface::pixels(8160), Surface::pixels(2850)}, QColor(128, 128, 128),
                             QStringLiteral("Voorbeeld van het orgineel"));
    label4->setAttribute(Qt::WA_TranslucentBackground);
    m_infoLabel = textLabel(m_central, "InfoLabel", {Surface::pixels(150), Surface::pixels(6150)}, QColor(60, 80, 60),
                            QStringLiteral("Selecteer een afbeelding met Bestand / Open Afbeelding..."));
    m_klokLabel = textLabel(m_central, "KlokLabel", {}, QColor(128, 128, 128), QStringLiteral("00:00:00"));
    m_klokLabel->setGeometry(pixelRect(7740, 6090, 2430, 240));
    m_klokLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_klokLabel->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 9.75, true));

    m_pic->installEventFilter(this);
    connect(m_pic, &PictureBox::mousePressed, this, &MainWindow::Pic_MouseDown);
    connect(m_pic, &PictureBox::mouseMoved, this, &MainWindow::Pic_MouseMove);
    connect(m_pic, &PictureBox::mouseReleased, this, &MainWindow::Pic_MouseUp);
}

void MainWindow::connectMenus()
{
    const auto onClick = [this](QAction *action, auto handler) { connect(action, &QAction::triggered, this, handler); };
    onClick(m_menus.FileLoad, &MainWindow::FileLoad_Click);
    connect(m_menus.FilePrint, &QAction::triggered, this,
            [this] { whenPictureComplete([this] { FilePrint_Click(); }); });
    onClick(m_menus.FileSetup, &MainWindow::FileSetup_Click);
    onClick(m_menus.FileExit, &MainWindow::FileExit_Click);
    onClick(m_menus.FlipRotatie, &MainWindow::FlipRotatie_Click);
    onClick(m_menus.HelpUitleg, &MainWindow::HelpUitleg_Click);
    onClick(m_menus.HelpAbout, &MainWindow::HelpAbout_Click);
    onClick(m_menus.HelpSoftware, &MainWindow::HelpSoftware_Click);
    onClick(m_menus.HelpKorvel, &MainWindow::HelpKorvel_Click);
    onClick(m_menus.EditUndo, &MainWindow::EditUndo_Click);
    onClick(m_menus.EditRedo, &MainWindow::EditRedo_Click);

    // Control arrays: every item passes its index to the shared handler.
    // Commands on the stamp or the photo given while a loading picture's
    // first look shows wait for the complete picture.
    enum When { AtOnce, WhenComplete };
    const auto onArray = [this](const QMap<int, QAction *> &items, void (MainWindow::*handler)(int), When when) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            const int index = it.key();
            connect(it.value(), &QAction::triggered, this, [this, handler, index, when] {
                if (when == WhenComplete)
                    whenPictureComplete([this, handler, index] { (this->*handler)(index); });
                else
                    (this->*handler)(index);
            });
        }
    };
    onArray(m_menus.FileSaveAs, &MainWindow::FileSaveAs_Click, WhenComplete);
    onArray(m_menus.SizeProcent, &MainWindow::SizeProcent_Click, AtOnce);
    onArray(m_menus.EditConvert, &MainWindow::EditConvert_Click, WhenComplete);
    onArray(m_menus.EditContrastConvert, &MainWindow::EditContrastConvert_Click, WhenComplete);
    onArray(m_menus.EditSwap, &MainWindow::EditSwap_Click, WhenComplete);
    onArray(m_menus.FlipConvert, &MainWindow::FlipConvert_Click, WhenComplete);
    onArray(m_menus.ColorGrabber, &MainWindow::ColorGrabber_Click, AtOnce);

    // One zoom step up or down from the keyboard, through the Zoom menu's items.
    const auto zoomKey = [this](const char *name, QList<QKeySequence> keys, int direction) {
        auto *zoom = new QAction(this);
        zoom->setObjectName(QString::fromLatin1(name));
        zoom->setShortcuts(keys);
        addAction(zoom);
        connect(zoom, &QAction::triggered, this, [this, direction] { zoomStep(direction); });
    };
    zoomKey("ZoomIn", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, +1);
    zoomKey("ZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);
}

void MainWindow::zoomStep(int direction)
{
    if (!m_menus.ZoomSize->menuAction()->isEnabled())
        return;
    const QList<int> steps = m_menus.SizeProcent.keys(); // 1 .. 10, 15, 20
    const qsizetype next = steps.indexOf(m_zoomPercent / 10) + direction;
    if (next >= 0 && next < steps.size())
        m_menus.SizeProcent[steps[next]]->trigger();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The mouse wheel scrolls the view; with Shift, across.
    if (watched == m_pic && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const bool across = wheel->modifiers() & Qt::ShiftModifier || wheel->angleDelta().y() == 0;
        QScrollBar *bar = across ? m_hScroll : m_vScroll;
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        if (bar->isEnabled())
            bar->setValue(bar->value() - delta * bar->singleStep() / 120);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

const QImage &MainWindow::workingPicture() const
{
    return m_orgineel->image();
}

void MainWindow::ShowInfo(const QString &text)
{
    m_infoLabel->setText(text);
    m_infoLabel->adjustSize();
}

// ---- Loading, zoom and scrolling ----

void MainWindow::FileLoad_Click()
{
    QStringList patterns;
    for (const char *extension : {"jpg", "jpeg", "bmp", "gif", "png"})
        patterns << FileDialogs::anyCase(QLatin1String(extension));
    const QString path = FileDialogs::askOpenFileName(
        this, QStringLiteral("Foto ( Jpg, Bmp, Gif ) (%1);;Alle bestanden (*)").arg(patterns.join(QLatin1Char(' '))));
    if (!path.isEmpty())
        loadFile(path);
}

void MainWindow::loadFile(const QString &path)
{
    // The file is decoded on threads of its own. Until its first look shows,
    // or where there is none until it is complete, the old picture, captions
    // and menus stay as they are.
    if (m_loadingPicture && !m_loader->isRunning())
        completeLoad();       // the picture is in place; only its halved copies had not come
    restoreShownBeforeLoad(); // a first look of a load this one replaces
    if (!m_loader->isRunning())
        m_infoBeforeLoad = m_infoLabel->text();
    if (!m_loadingCursor)
        m_loadingCursor.emplace();
    m_loadingPath = path;
    // The shown picture stays until the new one is complete, in case this
    // load fails, but its halved copies need not while it is seen at 100 %
    // or more: their memory goes to the new picture.
    if (m_zoomPercent >= 100)
        m_picture.dropHalvedLevels();
    ShowInfo(QStringLiteral("Bezig met laden van %1 ...   (Esc breekt af)").arg(QFileInfo(path).fileName()));
    m_loader->start(
        path, [this](BackgroundLoad::Outcome outcome) { finishLoad(std::move(outcome)); },
        [this](PictureLoader::Look look) { showFirstLook(std::move(look)); }, QSize(ViewWidth, ViewHeight),
        [this](const QImage &of, ZoomedPicture::Levels halved) {
            m_picture.addHalvedLevels(of, std::move(halved));
            if (m_loadingPicture && !m_loader->isRunning())
                completeLoad(); // the view, zoomed out, waited for these
        });
    updateActions();
}

void MainWindow::showFirstLook(PictureLoader::Look look)
{
    // The window shows the picture as if it were loaded; what it showed
    // before comes back if the load fails or is called off.
    m_shownBeforeLoad = ShownBeforeLoad{m_pic->image().copy(),  m_menus.NaamBestand->text(),
                                        m_zoomPercent,          scroll(),
                                        m_hScroll->isEnabled(), m_selection};
    m_loadingPicture.emplace(look.pictureSize, std::move(look.image));
    m_loadingCursor.reset();
    m_loadingCursor.emplace(Qt::BusyCursor);
    showAsLoaded(m_loadingPath, look.pictureSize, false);
}

void MainWindow::showAsLoaded(const QString &path, QSize size, bool damaged)
{
    m_zoomPercent = 100;
    // A damaged file shows what could be read, and says so.
    ShowInfo(damaged ? DamagedFileInfo
                     : QStringLiteral("Selecteer met ingedrukte linker muisknop een willekeurige rechthoek ..."));
    showFileCaption(menuBar(), m_menus.NaamBestand, QFileInfo(path).fileName(), size);
    updateActions();
    m_selection.show();
    placeLayer();
    m_vScroll->setEnabled(true);
    m_hScroll->setEnabled(true);
    m_menus.SizeProcent[10]->setChecked(true);
    setScrollRange(m_hScroll, size.width(), ViewWidth);
    setScrollRange(m_vScroll, size.height(), ViewHeight);
    repaintView();
}

void MainWindow::restoreShownBeforeLoad()
{
    m_loadingPicture.reset();
    m_afterLoad.clear();
    if (!m_shownBeforeLoad)
        return;
    ShownBeforeLoad before = std::move(*m_shownBeforeLoad);
    m_shownBeforeLoad.reset();
    m_zoomPercent = before.zoomPercent;
    m_menus.SizeProcent[m_zoomPercent / 10]->setChecked(true);
    m_menus.NaamBestand->setText(before.caption);
    m_selection = before.selection;
    placeLayer();
    const QSize zoomed =
        m_pictureLoaded ? ZoomedPicture::zoomedSize(backPic().size(), m_zoomPercent).value_or(QSize()) : QSize();
    setScrollRange(m_hScroll, zoomed.width(), ViewWidth);
    setScrollRange(m_vScroll, zoomed.height(), ViewHeight);
    for (QScrollBar *bar : {m_hScroll, m_vScroll}) {
        const QSignalBlocker quiet(bar);
        bar->setValue(bar == m_hScroll ? before.scroll.x() : before.scroll.y());
        bar->setEnabled(before.scrollable);
    }
    m_pic->setImage(std::move(before.view));
}

void MainWindow::whenPictureComplete(std::function<void()> command)
{
    if (m_loadingPicture)
        m_afterLoad.push_back(std::move(command));
    else
        command();
}

QSize MainWindow::shownPictureSize() const
{
    return m_loadingPicture ? m_loadingPicture->size() : backPic().size();
}

QPoint MainWindow::scroll() const
{
    return QPoint(m_hScroll->value(), m_vScroll->value());
}

bool MainWindow::isLoading() const
{
    return m_loader->isRunning();
}

void MainWindow::abandonLoad()
{
    if (!m_loader->isRunning())
        return;
    m_loader->abandon();
    m_loadingCursor.reset();
    restoreShownBeforeLoad();
    ShowInfo(m_infoBeforeLoad);
    updateActions();
}

void MainWindow::finishLoad(BackgroundLoad::Outcome outcome)
{
    m_loadingCursor.reset();
    const PictureLoader::Result &loaded = outcome.result;
    if (loaded.status != PictureLoader::Result::Loaded) {
        restoreShownBeforeLoad();
        ShowInfo(m_infoBeforeLoad);
        updateActions();
        if (loaded.status != PictureLoader::Result::Cancelled)
            QMessageBox::warning(this, Desktop::ProgramName,
                                 QStringLiteral("\"%1\" kon niet geladen worden.\n%2")
                                     .arg(QFileInfo(outcome.path).fileName(), loaded.errorString));
        return;
    }

    m_picture.setLevels(std::move(outcome.levels));
    // The working picture stays, but what made it belongs to the photo that is gone.
    ++m_loads;
    m_recipe.reset();
    m_history->clear();
    m_pictureLoaded = true;
    if (!m_loadingPicture) {
        showAsLoaded(outcome.path, backPic().size(), loaded.damaged);
        return;
    }
    // The window already shows the picture as loaded, at the zoom and place
    // the person has chosen meanwhile.
    if (loaded.damaged)
        ShowInfo(DamagedFileInfo);
    m_shownBeforeLoad.reset(); // there is no way back now
    updateActions();
    // Zoomed out, the view and any selection waiting come from the halved
    // copies, as on a picture loaded at once; the first look stands in until
    // they come from the loading thread.
    if (m_zoomPercent >= 100)
        completeLoad();
}

void MainWindow::completeLoad()
{
    if (m_zoomPercent < 100)
        m_picture.ensureHalvedLevels(); // at once only when they cannot wait
    m_loadingPicture.reset();
    updateActions();
    repaintView();
    for (const std::function<void()> &command : std::exchange(m_afterLoad, {}))
        command();
}

void MainWindow::updateActions()
{
    // While a file loads, only what cannot touch the pictures stays available,
    // unless its first look shows: then the window is as with the picture loaded.
    const bool loading = m_loader->isRunning();
    const bool picture = (m_pictureLoaded && !loading) || m_loadingPicture;
    for (QMenu *menu : {m_menus.ZoomSize, m_menus.Edit, m_menus.Flip, m_menus.FileSave})
        menu->menuAction()->setEnabled(picture);
    m_menus.FilePrint->setEnabled(picture);
    m_menus.EditUndo->setEnabled(m_history->canUndo() && !loading);
    m_menus.EditRedo->setEnabled(m_history->canRedo() && !loading);
    m_escape->setEnabled(loading);
}

void MainWindow::setScrollRange(QScrollBar *bar, int zoomedSize, int viewSize)
{
    const QSignalBlocker quiet(bar);
    bar->setRange(0, std::max(0, zoomedSize - viewSize));
    bar->setValue(0);
    bar->setPageStep(viewSize);
    bar->setSingleStep(std::max(1, viewSize / 10));
}

void MainWindow::SizeProcent_Click(int index)
{
    WaitCursor hourglass;
    const int percent = index * 10;
    const std::optional<QSize> zoomed = ZoomedPicture::zoomedSize(shownPictureSize(), percent);
    if (!zoomed) {
        // Too large to show: the previous zoom and view stay.
        m_menus.SizeProcent[m_zoomPercent / 10]->setChecked(true);
        QMessageBox::warning(this, Desktop::ProgramName,
                             QStringLiteral("Dit zoomformaat is te groot voor deze afbeelding."));
        return;
    }
    m_zoomPercent = percent;
    if (percent < 100 && !m_loadingPicture)
        m_picture.ensureHalvedLevels();
    const QSize size = shownPictureSize();
    ShowInfo(QStringLiteral("Zoomformaat : %1%  /  Picture : %2 x %3 pixels")
                 .arg(percent)
                 .arg(QString::number(ZoomedPicture::zoomedExtent(size.width(), percent), 'g', 15))
                 .arg(QString::number(ZoomedPicture::zoomedExtent(size.height(), percent), 'g', 15)));
    setScrollRange(m_hScroll, zoomed->width(), ViewWidth);
    setScrollRange(m_vScroll, zoomed->height(), ViewHeight);
    repaintView();
    m_menus.SizeProcent[index]->setChecked(true);
}

void MainWindow::ScrollChange()
{
    repaintView();
}

void MainWindow::repaintView()
{
    if (m_loadingPicture) {
        // Zoomed out, the view asks for the whole decoded at a reduced size.
        if (const int reduction = m_loadingPicture->reductionToAsk(m_zoomPercent)) {
            m_loader->requestReduced(reduction, [this](QImage reduced) {
                m_loadingPicture->setReduced(std::move(reduced));
                repaintView();
            });
        }
        m_loadingPicture->render(m_zoomPercent, scroll(), m_pic->image());
        m_pic->refresh();
        return;
    }
    if (!m_pictureLoaded)
        return;
    m_picture.render(m_zoomPercent, scroll(), m_pic->image());
    m_pic->refresh();
}

// ---- Selection ----

void MainWindow::placeLayer()
{
    m_layer->setGeometry(m_selection.frame());
    m_layer->setVisible(m_selection.isVisible());
}

void MainWindow::Pic_MouseDown(Qt::MouseButton button, QPointF position)
{
    m_selection.press(button, position);
    placeLayer();
}

void MainWindow::Pic_MouseMove(Qt::MouseButtons buttons, QPointF position, Qt::KeyboardModifiers modifiers)
{
    // With Shift the frame keeps the stamp's shape, so the stamp is not squeezed.
    const QSize stampShape = m_rotateSelection ? QSize(SelectionCopy::WorkingHeight, SelectionCopy::WorkingWidth)
                                               : QSize(SelectionCopy::WorkingWidth, SelectionCopy::WorkingHeight);
    if (m_selection.drag(buttons, position, m_pictureLoaded || m_loadingPicture,
                         modifiers & Qt::ShiftModifier ? stampShape : QSize())) {
        placeLayer();
        showSelectionSize();
    }
}

void MainWindow::showSelectionSize()
{
    const QRectF area = ZoomedPicture::pictureArea(m_selection.frame(), m_zoomPercent, scroll());
    // The sharpness of a stamp of layout 1, at most what the printer prints.
    const QSizeF stampInches = QSizeF(Layouts::PostzegelvelStamp) / 1440.0;
    const int ppi =
        std::min(SharpStamp::pixelsPerInch(area.size(), m_rotateSelection, stampInches), printer().resolution());
    ShowInfo(QStringLiteral("Selectie %1 x %2 pixels, afdruk %3 ppi")
                 .arg(std::lround(area.width()))
                 .arg(std::lround(area.height()))
                 .arg(ppi));
}

void MainWindow::Pic_MouseUp(Qt::MouseButton button, QPointF position)
{
    if (!m_selection.release(button, position, m_pictureLoaded || m_loadingPicture))
        return;
    placeLayer();
    if (!m_loadingPicture) {
        takeSelection(m_selection.frame(), m_pic->image(), m_zoomPercent, scroll(), m_rotateSelection);
        return;
    }
    // The working picture is always cut from the complete picture, as the
    // view showed it when the frame was let go.
    m_afterLoad.push_back(
        [this, frame = m_selection.frame(), percent = m_zoomPercent, at = scroll(), rotate = m_rotateSelection] {
            if (percent < 100)
                m_picture.ensureHalvedLevels();
            takeSelection(frame, m_picture.view(percent, at, QSize(ViewWidth, ViewHeight)), percent, at, rotate);
        });
}

void MainWindow::takeSelection(QRect frame, const QImage &view, int percent, QPoint scroll, bool rotate)
{
    const StampHistory::State before = stampState();
    m_orgineel->setImage(SelectionCopy::workingPicture(view, frame, rotate, ZoomedPicture::ViewGrey));
    // During a filter run the run's result overwrites the selection when it
    // ends: then there is nothing to remember.
    if (Filters::FilterBusy())
        return;
    m_recipe = StampRecipe{ZoomedPicture::pictureArea(frame, percent, scroll), rotate, {}};
    m_history->record(QStringLiteral("Selectie"), before, stampState());
}

// ---- Saving ----

void MainWindow::FileSaveAs_Click(int index)
{
    if (index != 1 && index != 2)
        return;
    const bool jpg = index == 2;
    const QString path = FileDialogs::askSaveFileName(
        this, jpg ? QStringLiteral("Jpg format (*.jpg)") : QStringLiteral("Bitmap (*.bmp)"),
        jpg ? QStringLiteral("jpg") : QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    const PictureSaver::Result result =
        PictureSaver::save(workingPicture(), path, jpg ? PictureSaver::Format::Jpg : PictureSaver::Format::Bmp);
    if (result.saved)
        return;
    // The first line is the program's own JPG message; the reason follows it.
    const QString text = jpg ? QStringLiteral("File save not as JPG!\n%1").arg(result.errorString)
                             : QStringLiteral("Het bestand \"%1\" kon niet als Bmp worden opgeslagen.\n%2")
                                   .arg(QDir::toNativeSeparators(path), result.errorString);
    QMessageBox::warning(this, Desktop::ProgramName, text);
}

// ---- Printing ----

QPrinter &MainWindow::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void MainWindow::FilePrint_Click()
{
    auto *window = new Afdrukken(workingPicture(), backPic(), printer(), this, m_recipe);
    window->exec();
}

void MainWindow::FileSetup_Click()
{
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    dialog.exec(); // a cancel leaves the printer as it was
}

// ---- Filters and flips ----

void MainWindow::runFilter(int filterNumber, int parameter)
{
    Filters::ApplyFilter(filterNumber, m_orgineel->image(), parameter);
}

void MainWindow::runMenuFilter(Filters::MenuArray array, int index)
{
    if (const Filters::MenuEntry *entry = Filters::findMenuEntry(array, index)) {
        // A click while another filter runs is turned away by the engine: nothing to record.
        const bool recorded = !Filters::FilterBusy();
        const StampHistory::State before = stampState();
        StampStep step{StampStep::Filter, entry->filterNumber, entry->parameter, 0};
        if (recorded && entry->filterNumber == Filters::Contrast)
            step.meanBrightness = Filters::MeanBrightness(before.picture);
        const int loads = m_loads;
        runFilter(entry->filterNumber, entry->parameter);
        // A photo loaded while the filter ran has started a new history.
        if (recorded && loads == m_loads)
            recordStep(QString::fromUtf8(entry->caption), before, step);
    }
    m_orgineel->refresh();
}

void MainWindow::EditConvert_Click(int index)
{
    WaitCursor hourglass; // only the items of this array show it
    runMenuFilter(Filters::MenuArray::EditConvert, index);
}

void MainWindow::EditContrastConvert_Click(int index)
{
    runMenuFilter(Filters::MenuArray::EditContrastConvert, index);
}

void MainWindow::EditSwap_Click(int index)
{
    runMenuFilter(Filters::MenuArray::EditSwap, index);
}

void MainWindow::FlipConvert_Click(int index)
{
    if (index != 0 && index != 1)
        return;
    const StampHistory::State before = stampState();
    if (index == 0)
        Filters::FlipHorizontal(m_orgineel->image());
    else
        Filters::FlipVertical(m_orgineel->image());
    m_orgineel->refresh();
    // During a filter run the run's result overwrites the flip when it ends.
    if (!Filters::FilterBusy())
        recordStep(index == 0 ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"), before,
                   StampStep{index == 0 ? StampStep::FlipHorizontal : StampStep::FlipVertical});
}

// ---- History ----

StampHistory::State MainWindow::stampState() const
{
    return {m_orgineel->image(), m_recipe};
}

void MainWindow::showStampState(const StampHistory::State &state)
{
    m_orgineel->setImage(state.picture);
    m_recipe = state.recipe;
}

void MainWindow::recordStep(const QString &what, StampHistory::State before, std::optional<StampStep> step)
{
    if (m_recipe && step)
        m_recipe->steps.append(*step);
    m_history->record(what, std::move(before), stampState());
}

void MainWindow::EditUndo_Click()
{
    // A running filter writes its result back at its end; the history waits.
    if (!Filters::FilterBusy())
        m_history->undo();
}

void MainWindow::EditRedo_Click()
{
    if (!Filters::FilterBusy())
        m_history->redo();
}

void MainWindow::FlipRotatie_Click()
{
    m_rotateSelection = !m_rotateSelection;
    m_menus.FlipRotatie->setChecked(m_rotateSelection);
}

void MainWindow::ColorGrabber_Click(int index)
{
    static const QColor colours[] = {QColor(0, 0, 0), QColor(120, 120, 120), QColor(255, 255, 255)};
    if (index < 0 || index > 2)
        return;
    m_layer->setBorderColor(colours[index]);
    m_menus.ColorGrabber[index]->setChecked(true);
}

// ---- Help, about, links, clock, exit ----

void MainWindow::HelpUitleg_Click()
{
    if (m_helpLabel->isVisible()) {
        m_helpLabel->hide();
        m_pic->show();
        m_menus.HelpUitleg->setChecked(false);
        return;
    }
    m_pic->hide();
    m_helpLabel->setText(HelpText());
    m_helpLabel->show();
    m_menus.HelpUitleg->setChecked(true);
}

void MainWindow::HelpAbout_Click()
{
    auto *about = new AboutDialog(this);
    about->exec();
}

void MainWindow::HelpSoftware_Click()
{
    Algemeen::OpenUrl(this, WebLinks::SoftwarePage);
}

void MainWindow::HelpKorvel_Click()
{
    Algemeen::OpenUrl(this, WebLinks::WebSite);
}

void MainWindow::KlokTimer_Timer()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_klokLabel->setText(QLatin1Char(' ') + now.time().toString(QStringLiteral("h:mm:ss")) + QStringLiteral(" / ") +
                         QLocale::system().toString(now.date(), QLocale::ShortFormat));
}

namespace {

// The local file a drop carries, if it carries exactly that.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().constFirst().isLocalFile())
        return QString();
    return data->urls().constFirst().toLocalFile();
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    loadFile(path);
}

void MainWindow::FileExit_Click()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::quit();
}
