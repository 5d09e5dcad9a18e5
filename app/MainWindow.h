#pragma once
// The main window "Main": the view of the design's photo, its stamp's
// working picture and tray, the menus, the status line and the clock. The
// design document holds the state; the window forwards commands to it and
// shows what it says.
#include "app/MainMenus.h"
#include "filters/EditMenu.h"
#include "platform/Desktop.h"
#include "print/PrintJob.h"
#include "stamp/PhotoBatch.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class DesignCommands;
class DesignDocument;
class GrowingLayout;
class PhotoDocument;
class PhotoView;
class PictureBox;
class QLabel;
class QPrinter;
class QProgressBar;
class QShortcut;
class Recovery;
class StampDocument;
class StampTray;
class StampTrayPanel;
class ZoomCommands;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The pictures other windows read: the loaded photo at its own size
    // ("BackPic") and the working picture ("Orgineel").
    const QImage &backPic() const;
    const QImage &workingPicture() const;
    QPrinter &printer(); // the printer of the following print jobs, made on first use

    bool pictureLoaded() const;

    // Starts loading in the background. Where the file allows, the window
    // shows the picture's first look at once and behaves as if it were
    // loaded; commands that need the picture wait for the whole. A new load
    // or Escape abandons a running one.
    void loadFile(const QString &path);
    // One photo as loadFile; several become stamps in the tray, each framed
    // for it, in the background (Escape stops), the last one then worked on.
    void loadFiles(const QStringList &paths);
    bool isFillingTray() const;
    bool isLoading() const;
    bool showingFirstLook() const;
    void abandonLoad();
    void ShowInfo(const QString &text);

    // Opens a design file as "Ontwerp openen..." does, after asking about
    // unsaved changes; a message, and nothing changed, when it cannot be
    // read. The stamp shows first, the tray follows; isLoading() until then.
    void openDesign(const QString &path);
    // At start-up: offers the design of a run that did not close normally;
    // then runs once it is in place, or at once when there is none.
    void offerRecovery(std::function<void()> then = {});
    // The session ends (a logout, SIGTERM or SIGHUP): unsaved changes are
    // kept as the recovery copy without asking, and the program ends.
    void endSession();
    DesignDocument &design() const { return *m_design; }
    Recovery &recovery() const;
    const StampTray &tray() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    // A picture file dropped on the window opens as the open dialog would.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Menu handlers, under their design names; only the window calls them.
    void FileLoad_Click();
    void FileSaveAs_Click(int index);
    void FilePrint_Click();
    void FileSetup_Click();
    void FileExit_Click();
    void EditConvert_Click(int index);
    void EditContrastConvert_Click(int index);
    void EditSwap_Click(int index);
    void FlipConvert_Click(int index);
    void ColorGrabber_Click(int index);
    void KlokTimer_Timer();

    void connectMenus();
    void connectDocuments();
    void updateActions();
    void runMenuFilter(Filters::MenuArray array, int index);
    QSize stampShape() const;
    void showSelectionSize(QRect frame);
    void cutSelection(QRect frame);

    // The design (MainWindowDesign.cpp).
    void connectDesigns();
    void showTitle();
    void showSelectionOfStamp();

    // The tray of kept stamps (MainWindowTray.cpp).
    void buildTray();
    void EditKeep_Click();
    void EditFrame_Click();
    void EditReplace_Click();

    // Many photos at once (MainWindowBatch.cpp).
    void buildBatch();
    void batchFinished(const PhotoBatch::Outcome &outcome);

    MainMenus m_menus{};
    DesignDocument *m_design = nullptr;
    DesignCommands *m_designCommands = nullptr;
    ZoomCommands *m_zoom = nullptr;
    PhotoDocument *m_photo = nullptr;
    StampDocument *m_stamp = nullptr;
    GrowingLayout *m_layout = nullptr;
    PhotoView *m_view = nullptr;
    PictureBox *m_orgineel = nullptr;
    QLabel *m_infoLabel = nullptr;
    QLabel *m_klokLabel = nullptr;
    QShortcut *m_escape = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::optional<Desktop::WaitCursor> m_loadingCursor;
    QString m_infoBeforeLoad;
    QString m_infoAfterLoad; // what a load started for a command says once it is done
    StampTrayPanel *m_trayPanel = nullptr;
    PhotoBatch *m_batch = nullptr;
    QProgressBar *m_batchProgress = nullptr;
    bool m_photoOpenedDuringBatch = false;
};
