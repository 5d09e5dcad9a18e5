/*
 * Creates the menus and items on the window's menu bar and stores their pointers in MainMenus, so
 * that the window and its command objects can connect to them by field. Small helpers make and
 * name the menus, items and separators, and build() calls them in the order the user sees. Most of
 * the fields have no initial value, so build() must run before anything reads them. The look and
 * the Alt keys come near the end, when the menus they work on exist. What an item does is left to
 * whoever connects to it.
 */
#include "app/MainMenus.h"

#include "app/MenuLook.h"
#include "app/WebLinks.h"
#include "filters/EditMenu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>

namespace {

// An index of -1 marks an item outside a control array and leaves the property unset. The test is
// >= 0 because 0 is a real index, as for FlipConvert[0]. The menu owns the new action.
QAction *item(QMenu *menu, const char *name, const QString &caption, int index = -1)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (index >= 0)
        action->setProperty("index", index);
    return action;
}

// Name and index go on the menu and on its menuAction() alike: the action is the entry the parent
// shows and the one to enable or disable, and a search by name may ask for either kind of object.
QMenu *submenu(QMenu *parent, const char *name, const QString &caption, int index = -1)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (index >= 0) {
        menu->setProperty("index", index);
        menu->menuAction()->setProperty("index", index);
    }
    return menu;
}

QMenu *topMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

void separator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// Alt+letter opens the menu. The letter is not written into the caption as
// '&': the captions stay as described, and MenuLook underlines the letter.
void keyboardLetter(QMenuBar *bar, QMenu *menu, char letter)
{
    menu->menuAction()->setProperty("mnemonic", QChar::fromLatin1(letter));
    // The bar is the shortcut's parent, so the key works throughout the bar's window and is
    // deleted together with the bar.
    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(QChar::fromLatin1(letter))), bar);
    shortcut->setObjectName(QStringLiteral("Alt+%1").arg(QChar::fromLatin1(letter)));
    QObject::connect(shortcut, &QShortcut::activated, bar, [bar, menu] {
        // The shortcut is separate from the menu's action and stays active when that action is
        // disabled, so the state is asked at each press. Without the test Alt+W would still try to
        // open a greyed Bewerken.
        if (menu->menuAction()->isEnabled())
            bar->setActiveAction(menu->menuAction());
    });
}

} // namespace

// Call this once for each MainMenus: a second call would add a second row of menus to the bar and
// hang the new filter items in the old submenus.
void MainMenus::build(QMenuBar *bar)
{
    File = topMenu(bar, "File", QCoreApplication::translate("MainMenus", "Bestand"));
    FileLoad = item(File, "FileLoad", QCoreApplication::translate("MainMenus", "Open Afbeelding"));
    FileSave = submenu(File, "FileSave", QCoreApplication::translate("MainMenus", "Orgineel Opslaan"));
    // The number serves twice, as map key and as "index" property. Both items share one object
    // name, so the property is what tells them apart.
    FileSaveAs[1] = item(FileSave, "FileSaveAs", QCoreApplication::translate("MainMenus", "als Bmp"), 1);
    FileSaveAs[2] = item(FileSave, "FileSaveAs", QCoreApplication::translate("MainMenus", "als Jpg"), 2);
    separator(File, "FileStreep1");
    FilePrint = item(File, "FilePrint", QCoreApplication::translate("MainMenus", "Print Postzegelvel"));
    FileSetup = item(File, "FileSetup", QStringLiteral("Setup Printer"));
    separator(File, "FileStreep2");
    FileExit = item(File, "FileExit", QStringLiteral("Exit"));
    // Designs come after the described items.
    separator(File, "FileStreep3");
    DesignOpen = item(File, "DesignOpen", QCoreApplication::translate("MainMenus", "Ontwerp openen..."));
    DesignSave = item(File, "DesignSave", QCoreApplication::translate("MainMenus", "Ontwerp opslaan"));
    DesignSaveAs = item(File, "DesignSaveAs", QCoreApplication::translate("MainMenus", "Ontwerp opslaan als..."));
    DesignRecent = submenu(File, "DesignRecent", QCoreApplication::translate("MainMenus", "Recente ontwerpen"));

    Edit = topMenu(bar, "Edit", QCoreApplication::translate("MainMenus", "Bewerken"));
    // The filter items in menu order; the two submenus open where their items begin.
    for (const Filters::MenuEntry &entry : Filters::EditMenu()) {
        const QString caption = QCoreApplication::translate("Filters", entry.caption);
        // entry.array chooses the menu, and entry.index becomes both map key and property: an
        // EditSwap entry with index 3 ends as EditSwap[3] in the EditSwapColors menu.
        switch (entry.array) {
        case Filters::MenuArray::EditConvert:
            EditConvert[entry.index] = item(Edit, "EditConvert", caption, entry.index);
            break;
        case Filters::MenuArray::EditContrastConvert:
            // The first entry creates the submenu and so fixes its place among the items; later
            // entries find the pointer set and join it. This relies on EditContrast starting as
            // nullptr. The submenu itself counts as member 5 of EditConvert, so its action goes
            // into that map too. Swap colors works the same way as member 8.
            if (!EditContrast) {
                EditContrast = submenu(Edit, "EditConvert", QStringLiteral("Contrast"), 5);
                EditConvert[5] = EditContrast->menuAction();
            }
            EditContrastConvert[entry.index] = item(EditContrast, "EditContrastConvert", caption, entry.index);
            break;
        case Filters::MenuArray::EditSwap:
            if (!EditSwapColors) {
                EditSwapColors = submenu(Edit, "EditConvert", QStringLiteral("Swap colors"), 8);
                EditConvert[8] = EditSwapColors->menuAction();
            }
            EditSwap[entry.index] = item(EditSwapColors, "EditSwap", caption, entry.index);
            break;
        }
    }

    // The working picture's history, after the filters.
    separator(Edit, "EditStreep1");
    EditUndo = item(Edit, "EditUndo", QCoreApplication::translate("MainMenus", "Ongedaan maken"));
    EditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EditRedo = item(Edit, "EditRedo", QCoreApplication::translate("MainMenus", "Opnieuw"));
    // The menu shows the first, as the handbook names it; both work.
    EditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The tray of kept stamps, after the history.
    separator(Edit, "EditStreep2");
    EditKeep = item(Edit, "EditKeep", QCoreApplication::translate("MainMenus", "Zegel bewaren"));
    EditKeep->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    EditFrame = item(Edit, "EditFrame", QCoreApplication::translate("MainMenus", "Kader kiezen"));
    EditFrame->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    EditReplace = item(Edit, "EditReplace", QCoreApplication::translate("MainMenus", "Zegel vervangen"));
    EditReplace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));

    Flip = topMenu(bar, "Flip", QStringLiteral("Flip"));
    FlipConvert[0] = item(Flip, "FlipConvert", QStringLiteral("Horizontal"), 0);
    FlipConvert[1] = item(Flip, "FlipConvert", QStringLiteral("Vertical"), 1);
    separator(Flip, "Flipstreep1");
    FlipRotatie = item(Flip, "FlipRotatie", QCoreApplication::translate("MainMenus", "Roteren"));
    FlipRotatie->setCheckable(true);

    Colors = topMenu(bar, "Colors", QCoreApplication::translate("MainMenus", "Kleur"));
    ColorsGrabber = submenu(Colors, "ColorsGrabber", QStringLiteral("Layer"));
    const QStringList colours = {QStringLiteral("Black"), QStringLiteral("Gray"), QStringLiteral("White")};
    // One colour and one zoom step at a time: checking one unchecks the rest.
    auto *colourGroup = new QActionGroup(ColorsGrabber);
    // The position in the list is also map key and index: 0 Black, 1 Gray, 2 White. Reordering the
    // list changes the number a handler receives for each colour.
    for (int i = 0; i < colours.size(); ++i) {
        ColorGrabber[i] = item(ColorsGrabber, "ColorGrabber", colours[i], i);
        ColorGrabber[i]->setCheckable(true);
        colourGroup->addAction(ColorGrabber[i]);
    }
    // setChecked() emits toggled() but not triggered(), so setting the starting colour runs no
    // click handler.
    ColorGrabber[2]->setChecked(true);

    ZoomSize = topMenu(bar, "ZoomSize", QStringLiteral("Zoom"));
    auto *zoomGroup = new QActionGroup(ZoomSize);
    // The index is a tenth of the percentage: 15 gives "150%". There are no steps for 11 to 14 or
    // 16 to 19, and reading those with operator[] would insert null actions into the map.
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20}) {
        SizeProcent[index] = item(ZoomSize, "SizeProcent", QStringLiteral("%1%").arg(index * 10), index);
        SizeProcent[index]->setCheckable(true);
        zoomGroup->addAction(SizeProcent[index]);
    }
    SizeProcent[10]->setChecked(true);
    separator(ZoomSize, "ZoomStreep1");
    SizeFit = item(ZoomSize, "SizeFit", QCoreApplication::translate("MainMenus", "Passend"));
    SizeFit->setCheckable(true);
    // In the same group as the steps, so choosing "Passend" unchecks the percentage and the other
    // way round.
    zoomGroup->addAction(SizeFit);

    // The standard keys; the captions stay as they are.
    // Spelled out: some platforms' themes have no binding for these.
    FileLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Ctrl+S belongs to "als Jpg", which saves the stamp; saving the design has Ctrl+Shift+S.
    FileSaveAs[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    FileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    DesignOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    DesignSave->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SizeProcent[10]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    SizeFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));

    Help = topMenu(bar, "Help", QStringLiteral("Help"));
    HelpUitleg = item(Help, "HelpUitleg", QStringLiteral("Help"));
    HelpUitleg->setShortcut(QKeySequence(Qt::Key_F1));
    HelpUitleg->setCheckable(true);
    HelpAbout = item(Help, "HelpAbout", QStringLiteral("About"));
    separator(Help, "HelpStreep1");
    HelpSoftware = item(Help, "HelpSoftware", QCoreApplication::translate("MainMenus", "Meer software"));
    HelpKorvel = item(Help, "HelpKorvel", WebLinks::WebSiteName);
    separator(Help, "HelpStreep2");
    HelpHandbook = item(Help, "HelpHandbook", QCoreApplication::translate("MainMenus", "Handleiding"));

    // Each letter may appear once, as Qt treats two shortcuts on one key as ambiguous and
    // activates neither normally. Bestand has B, so Bewerken takes W.
    const std::pair<QMenu *, char> letters[] = {{File, 'B'},   {Edit, 'W'},     {Flip, 'F'},
                                                {Colors, 'K'}, {ZoomSize, 'Z'}, {Help, 'H'}};
    for (auto [menu, letter] : letters)
        keyboardLetter(bar, menu, letter);
    // setStyle() does not take ownership, so the bar is made the parent of the one style that it
    // shares with its menus.
    auto *look = new MenuLook;
    look->setParent(bar);
    bar->setStyle(look);
    // A widget's style does not pass to its children, so each menu is given it. The search is
    // recursive and reaches the submenus, but a menu added after this loop keeps the default
    // style.
    for (QMenu *menu : bar->findChildren<QMenu *>())
        menu->setStyle(look);

    Tussen = bar->addAction(QStringLiteral("|"));
    Tussen->setObjectName(QStringLiteral("Tussen"));
    // A plain action on the bar that serves as a label for the shown file. It is disabled so that
    // it cannot be clicked, and MainWindow::updateActions() replaces its text.
    NaamBestand = bar->addAction(QStringLiteral("*.*"));
    NaamBestand->setObjectName(QStringLiteral("NaamBestand"));
    NaamBestand->setEnabled(false);
}
