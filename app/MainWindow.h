#pragma once
// The main window "Main": the view of the photo document, the stamp
// document's working picture, the menus, the status line and the clock. The
// documents hold the state; the window forwards commands to them and shows
// what they say.
#include "app/MainMenus.h"
#include "filters/EditMenu.h"
#include "platform/Desktop.h"
#include "print/PrintJob.h"
#include "stamp/DesignFile.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class DesignWriter;
class HandbookWindow;
class PhotoDocument;
class PhotoView;
class PictureBox;
class QLabel;
class QPrinter;
class QShortcut;
class Recovery;
class StampDocument;
class StampTray;
class StampTrayPanel;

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
    bool isLoading() const;
    bool showingFirstLook() const;
    void abandonLoad();
    void ShowInfo(const QString &text);

    // Opens a design file as "Ontwerp openen..." does; false, with a
    // message and nothing changed, when it cannot be read.
    bool openDesign(const QString &path);
    // At start-up: offers the design of a run that did not close normally.
    void offerRecovery();
    Recovery &recovery() { return *m_recovery; }
    const StampTray &tray() const { return *m_tray; }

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
    void SizeProcent_Click(int index);
    void SizeFit_Click();
    void EditConvert_Click(int index);
    void EditContrastConvert_Click(int index);
    void EditSwap_Click(int index);
    void FlipConvert_Click(int index);
    void ColorGrabber_Click(int index);
    void HelpUitleg_Click();
    void HelpAbout_Click();
    void HelpSoftware_Click();
    void HelpKorvel_Click();
    void HelpHandbook_Click();
    void KlokTimer_Timer();
    void DesignOpen_Click();
    void DesignSave_Click();
    void DesignSaveAs_Click();

    void buildControls();
    void connectMenus();
    void connectDocuments();
    void updateActions();
    void zoomStep(int direction);
    // Shows the photo at percent and says so; false when it would be too large.
    bool applyZoom(int percent);
    // The zoom at which the whole photo shown fits the view.
    int fittingPercent() const;
    void runMenuFilter(Filters::MenuArray array, int index);
    QSize stampShape() const;
    void showSelectionSize(QRect frame);
    void cutSelection(QRect frame);

    // Designs (MainWindowDesign.cpp).
    void connectDesigns();
    DesignFile::Source designSource() const;
    // The photo the working stamp prints sharp from, with its recipe there:
    // the photo shown, or its part while the photo is set aside.
    QImage stampPhoto() const;
    const KeptStamp *workingPart() const;
    std::optional<StampRecipe> stampRecipe() const;
    void keepPartsOfPhotoSetAside();
    // The shapes of the boxes the layouts print the stamp in.
    static QList<QSizeF> printBoxShapes();
    void saveDesign(const QString &path);
    // Empty when restored, else why not, with nothing changed.
    QString restoreDesign(Design design);
    void showDesignPart(const Design &design);
    void rememberRecentDesign(const QString &path, bool found = true);
    void fillRecentDesigns();
    void stampChanged();

    // The tray of kept stamps (MainWindowTray.cpp).
    void buildTray();
    void EditKeep_Click();
    void takeKeptStamp(int id);

    MainMenus m_menus{};
    PhotoDocument *m_photo = nullptr;
    StampDocument *m_stamp = nullptr;
    PhotoView *m_view = nullptr;
    PictureBox *m_orgineel = nullptr;
    QLabel *m_helpLabel = nullptr;
    QLabel *m_infoLabel = nullptr;
    QLabel *m_klokLabel = nullptr;
    QShortcut *m_escape = nullptr;
    QPointer<HandbookWindow> m_handbook;
    bool m_zoomFits = false; // Zoom / Passend was chosen last: its item stays checked
    std::unique_ptr<QPrinter> m_printer;
    std::optional<Desktop::WaitCursor> m_loadingCursor;
    QString m_infoBeforeLoad;

    int m_layerColour = 2; // the Kleur item checked: white, as the window starts
    DesignWriter *m_designWriter = nullptr;
    Recovery *m_recovery = nullptr;
    QString m_designPath;      // where "Ontwerp opslaan" saves; empty until a name is chosen
    bool m_designOpen = false; // a design was opened, saved or recovered: the print window opens with its settings
    std::optional<PrintJob::Settings> m_printSettings; // of the last print or PDF, or of the design opened
    // The photo shown, as a design knows it: its identity when it came from
    // a design, and where it lies in that photo (a design's own part of it).
    std::optional<PhotoIdentity> m_photoIdentity;
    QPoint m_photoOrigin;
    // While the photo is set aside for a load: the part of it the working
    // stamp prints from, as a kept stamp holds it.
    std::optional<KeptStamp> m_workingPart;
    // A design whose photo loads: its stamp takes its place when the photo is whole.
    std::optional<Design> m_designAwaitingPhoto;
    StampTray *m_tray = nullptr;
    StampTrayPanel *m_trayPanel = nullptr;
};
