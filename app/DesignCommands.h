#pragma once
// The Bestand menu's design commands on the window's design: opening (also
// from the recent list, a drop or the command line), saving, the question
// about unsaved changes and the recovery offered at start. They say what
// became of them; the window shows the design as it changes.
#include <QObject>
#include <functional>

class DesignDocument;
class RecentDesigns;
struct MainMenus;

class DesignCommands : public QObject
{
    Q_OBJECT
public:
    DesignCommands(DesignDocument &design, const MainMenus &menus, QWidget *window);

    // Opens path as "Ontwerp openen..." does, after asking about unsaved changes.
    void open(const QString &path);
    // Asks about unsaved changes and saves or lets them go as answered; false on Annuleren, or
    // when saving did not succeed: the design then stays as it is.
    bool maybeSave();
    // At start-up: offers the design of a run that did not close normally;
    // it is read as a design opens. then runs once that has ended, or at
    // once when there is nothing to recover or it is declined.
    void offerRecovery(std::function<void()> then = {});
    // The session ends: nothing is asked any more.
    void setEnding() { m_ending = true; }

signals:
    // A line for the status line.
    void info(const QString &text);

private:
    void DesignOpen_Click();
    void DesignSave_Click();
    void DesignSaveAs_Click();
    void showOpened(const QString &path, const QString &problem);
    void showSaved(const QString &path, const QString &problem);
    void showRecovered(const QString &problem);
    void tellNotSaved(const QString &path, const QString &problem);

    DesignDocument &m_design;
    QWidget *m_window;
    RecentDesigns *m_recent;
    bool m_ending = false;
    std::function<void()> m_afterRecovery;
};
