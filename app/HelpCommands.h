#pragma once
// The Help menu: "Uitleg" shows the help text over the view in place of the
// photo, About, the two web pages, and the handbook, a window of its own
// that does not hold up the main window.
#include <QObject>
#include <QPointer>

class GrowingLayout;
class HandbookWindow;
class PhotoView;
class QLabel;
class QWidget;
struct MainMenus;

class HelpCommands : public QObject
{
    Q_OBJECT
public:
    // The help text lies in area over view, within central, and grows with layout as the view does.
    HelpCommands(const MainMenus &menus, PhotoView &view, QWidget *central, GrowingLayout &layout, QWidget *window);

private:
    void HelpUitleg_Click();
    void HelpAbout_Click();
    void HelpSoftware_Click();
    void HelpKorvel_Click();
    void HelpHandbook_Click();

    const MainMenus &m_menus;
    PhotoView &m_view;
    QWidget *m_window;
    QLabel *m_helpLabel;
    QPointer<HandbookWindow> m_handbook;
};
