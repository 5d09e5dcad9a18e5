#pragma once
// The main window's menu tree. Every menu and item carries its design name
// as objectName; items of a control array share the name and carry their
// index in the "index" property.
#include <QMap>

class QAction;
class QMenu;
class QMenuBar;

struct MainMenus {
    QMenu *File, *FileSave, *Edit, *Flip, *Colors, *ColorsGrabber, *ZoomSize, *Help;
    QAction *FileLoad, *FilePrint, *FileSetup, *FileExit;
    QMap<int, QAction *> FileSaveAs;  // 1 Bmp, 2 Jpg
    QMap<int, QAction *> EditConvert; // 0..15; 5 and 8 open submenus
    QMenu *EditContrast = nullptr, *EditSwapColors = nullptr;
    QMap<int, QAction *> EditContrastConvert; // 1, 2
    QMap<int, QAction *> EditSwap;            // 1..5
    QAction *EditUndo, *EditRedo;             // after the filters
    QAction *EditKeep;                        // after the history: the stamp into the tray
    QAction *EditFrame;                       // the frame the program chooses, around the faces
    QAction *EditReplace;                     // the working stamp over the kept one it was taken from
    QMap<int, QAction *> FlipConvert;         // 0, 1
    QAction *FlipRotatie;
    QMap<int, QAction *> ColorGrabber; // 0, 1, 2
    QMap<int, QAction *> SizeProcent;  // 1..10, 15, 20
    QAction *SizeFit;                  // after the steps: the whole photo in the view
    QAction *HelpUitleg, *HelpAbout, *HelpSoftware, *HelpKorvel;
    QAction *HelpHandbook; // after the described items: the illustrated guide
    QAction *Tussen, *NaamBestand;
    QAction *DesignOpen, *DesignSave, *DesignSaveAs; // after the described items of Bestand
    QMenu *DesignRecent;

    void build(QMenuBar *bar);
};
