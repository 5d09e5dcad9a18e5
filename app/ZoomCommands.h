#pragma once
// The Zoom menu on the window's view: the steps of 10 % to 200 %, Passend
// (the whole photo in the view), a step up or down from the keyboard, and
// which item shows checked.
#include <QObject>

class PhotoDocument;
class PhotoView;
class QWidget;
struct MainMenus;

class ZoomCommands : public QObject
{
    Q_OBJECT
public:
    ZoomCommands(PhotoView &view, PhotoDocument &photo, const MainMenus &menus, QWidget *window);

    // Checks the item of the zoom shown: its step, or Passend.
    void showChecked();

signals:
    // A line for the status line.
    void info(const QString &text);
    // The zoom shown changed, or stayed after a refusal: the menus follow.
    void zoomed();

private:
    void SizeProcent_Click(int index);
    void SizeFit_Click();
    void zoomStep(int direction);
    // Shows the photo at percent and says so; false when it would be too large.
    bool applyZoom(int percent);
    // The zoom at which the whole photo shown fits the view.
    int fittingPercent() const;

    PhotoView &m_view;
    PhotoDocument &m_photo;
    const MainMenus &m_menus;
    QWidget *m_window;
    bool m_zoomFits = false; // Passend was chosen last: its item stays checked
};
