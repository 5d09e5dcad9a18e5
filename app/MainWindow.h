#pragma once
// The main window "Main": the view of the loaded photo, the working picture,
// the menus, the status line and the clock.
#include "app/MainMenus.h"
#include "app/StampHistory.h"
#include "filters/EditMenu.h"
#include "picture/BackgroundLoad.h"
#include "picture/LoadingPicture.h"
#include "picture/SelectionFrame.h"
#include "picture/ZoomedPicture.h"
#include "platform/Desktop.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class LayerShape;
class PictureBox;
class QLabel;
class QPrinter;
class QScrollBar;
class QShortcut;
class QTimer;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int ViewWidth = 480;
    static constexpr int ViewHeight = 360;

    MainWindow();
    ~MainWindow() override;

    // The pictures other windows read: the loaded photo at its own size
    // ("BackPic") and the working picture ("Orgineel").
    const QImage &backPic() const { return m_picture.picture(); }
    const QImage &workingPicture() const;
    QPrinter &printer(); // the printer of the following print jobs, made on first use

    bool pictureLoaded() const { return m_pictureLoaded; }

    // Starts loading in the background. Where the file allows, the window
    // shows the picture's first look at once and behaves as if it were
    // loaded; commands that need the picture wait for the whole. A new load
    // or Escape abandons a running one.
    void loadFile(const QString &path);
    bool isLoading() const;
    bool showingFirstLook() const { return m_loadingPicture.has_value(); }
    void abandonLoad();
    void ShowInfo(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    // A picture file dropped on the window opens as the open dialog would.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Menu and control handlers, under their design names; only the window calls them.
    void FileLoad_Click();
    void FileSaveAs_Click(int index);
    void FilePrint_Click();
    void FileSetup_Click();
    void FileExit_Click();
    void SizeProcent_Click(int index);
    void EditConvert_Click(int index);
    void EditContrastConvert_Click(int index);
    void EditSwap_Click(int index);
    void FlipConvert_Click(int index);
    void FlipRotatie_Click();
    void ColorGrabber_Click(int index);
    void HelpUitleg_Click();
    void HelpAbout_Click();
    void HelpSoftware_Click();
    void HelpKorvel_Click();
    void ScrollChange();
    void Pic_MouseDown(Qt::MouseButton button, QPointF position);
    void Pic_MouseMove(Qt::MouseButtons buttons, QPointF position, Qt::KeyboardModifiers modifiers);
    void Pic_MouseUp(Qt::MouseButton button, QPointF position);
    void KlokTimer_Timer();

    void buildControls();
    void connectMenus();
    void setScrollRange(QScrollBar *bar, int zoomedSize, int viewSize);
    void repaintView();
    void placeLayer();
    void runFilter(int filterNumber, int parameter);
    void runMenuFilter(Filters::MenuArray array, int index);
    void finishLoad(BackgroundLoad::Outcome outcome);
    void completeLoad();
    void showFirstLook(PictureLoader::Look look);
    void showAsLoaded(const QString &path, QSize size, bool damaged);
    void restoreShownBeforeLoad();
    void whenPictureComplete(std::function<void()> command);
    QSize shownPictureSize() const;
    QPoint scroll() const;
    void takeSelection(QRect frame, const QImage &view, int percent, QPoint scroll, bool rotate);
    void updateActions();
    void zoomStep(int direction);
    // The working picture's history.
    StampHistory::State stampState() const;
    void showStampState(const StampHistory::State &state);
    void recordStep(const QString &what, StampHistory::State before, std::optional<StampStep> step);
    void EditUndo_Click();
    void EditRedo_Click();
    void showSelectionSize();

    MainMenus m_menus{};
    QWidget *m_central = nullptr;
    PictureBox *m_pic = nullptr;
    PictureBox *m_orgineel = nullptr;
    LayerShape *m_layer = nullptr;
    QLabel *m_helpLabel = nullptr;
    QLabel *m_infoLabel = nullptr;
    QLabel *m_klokLabel = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QTimer *m_klokTimer = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    BackgroundLoad *m_loader = nullptr;
    QShortcut *m_escape = nullptr;
    std::optional<Desktop::WaitCursor> m_loadingCursor;
    QString m_infoBeforeLoad;
    QString m_loadingPath;
    // While a loading picture's first look is shown: what the window showed
    // before, to come back if the load fails or is called off; what the view
    // shows meanwhile; and the commands given meanwhile, which run in their
    // order on the complete picture.
    struct ShownBeforeLoad {
        QImage view;
        QString caption;
        int zoomPercent;
        QPoint scroll;
        bool scrollable;
        SelectionFrame selection;
    };
    std::optional<ShownBeforeLoad> m_shownBeforeLoad;
    std::optional<LoadingPicture> m_loadingPicture;
    std::vector<std::function<void()>> m_afterLoad;

    StampHistory *m_history = nullptr;
    std::optional<StampRecipe> m_recipe; // how the working picture was made from the loaded photo
    int m_loads = 0;                     // photos loaded so far: a filter run may outlast its photo

    ZoomedPicture m_picture;
    SelectionFrame m_selection;
    int m_zoomPercent = 100;
    bool m_pictureLoaded = false;
    bool m_rotateSelection = false;
};
