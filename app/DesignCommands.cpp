/*
 * Carries out the design commands of the menu and the recent list on one DesignDocument, and tells
 * the user how they ended. Before another design is opened, maybeSave settles the unsaved changes.
 * Opening, ordinary saving and recovery report back through the document's signals, which lead to
 * the message boxes, the recent list and the status line. Only the save inside maybeSave is waited
 * for, because its caller needs the answer. A recovery parks the caller's next step in a member
 * until the document reports its end.
 */
#include "app/DesignCommands.h"

#include "app/MainMenus.h"
#include "app/RecentDesigns.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "stamp/DesignDocument.h"
#include "stamp/Recovery.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The texts here are looked up under the "MainWindow" context, so their translations must stand
// under that name too.
QString designFilter()
{
    return QCoreApplication::translate("MainWindow", "Vellora-ontwerp (%1)")
        .arg(FileDialogs::anyCase(QLatin1String(DesignFile::Suffix)));
}

QString askDesignName(QWidget *window)
{
    return FileDialogs::askSaveFileName(window, designFilter(), QLatin1String(DesignFile::Suffix));
}

} // namespace

// The window becomes the parent and so deletes this object, which in turn is given to the recent
// list as its parent. The design is held by reference and must outlive both.
DesignCommands::DesignCommands(DesignDocument &design, const MainMenus &menus, QWidget *window)
    : QObject(window), m_design(design), m_window(window), m_recent(new RecentDesigns(menus.DesignRecent, this))
{
    connect(menus.DesignOpen, &QAction::triggered, this, &DesignCommands::DesignOpen_Click);
    connect(menus.DesignSave, &QAction::triggered, this, &DesignCommands::DesignSave_Click);
    connect(menus.DesignSaveAs, &QAction::triggered, this, &DesignCommands::DesignSaveAs_Click);
    connect(m_recent, &RecentDesigns::openAsked, this, &DesignCommands::open);
    connect(&design, &DesignDocument::opened, this, &DesignCommands::showOpened);
    connect(&design, &DesignDocument::saved, this, &DesignCommands::showSaved);
    connect(&design, &DesignDocument::recovered, this, &DesignCommands::showRecovered);
    connect(&design, &DesignDocument::note, this, &DesignCommands::info);
    // Passing this as the context ends the connection along with this object, so the lambda cannot
    // run on a deleted one.
    connect(design.recovery(), &Recovery::writeFailed, this, [this](const QString &reason) {
        emit info(QCoreApplication::translate("MainWindow", "Het herstelbestand kon niet worden geschreven: ") +
                  reason);
    });
}

void DesignCommands::DesignOpen_Click()
{
    // Asked before the file dialog, so that Annuleren leaves the user where they were without a
    // dialog to dismiss first.
    if (!maybeSave())
        return;
    const QString path = FileDialogs::askOpenFileName(m_window, designFilter());
    if (!path.isEmpty())
        m_design.open(path);
}

void DesignCommands::open(const QString &path)
{
    if (maybeSave())
        m_design.open(path);
}

void DesignCommands::DesignSave_Click()
{
    // A design that has no file yet is asked for a name; one that has a file is written there
    // without a question.
    if (m_design.path().isEmpty())
        DesignSaveAs_Click();
    else
        m_design.save(m_design.path());
}

void DesignCommands::DesignSaveAs_Click()
{
    const QString path = askDesignName(m_window);
    if (!path.isEmpty())
        m_design.save(path);
}

bool DesignCommands::maybeSave()
{
    // Once the session is ending this answers true even for a changed design, so callers go on and
    // no box holds up the end.
    if (!m_design.isModified() || m_ending)
        return true;
    QMessageBox question(QMessageBox::Warning, Desktop::ProgramName,
                         QCoreApplication::translate("MainWindow", "Het ontwerp is gewijzigd. Wijzigingen opslaan?"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    // button finds each of the three because all were passed to the constructor; leaving one out
    // there would give a null pointer here.
    question.button(QMessageBox::Save)->setText(QCoreApplication::translate("MainWindow", "Opslaan"));
    question.button(QMessageBox::Discard)->setText(QCoreApplication::translate("MainWindow", "Niet opslaan"));
    question.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("MainWindow", "Annuleren"));
    question.setDefaultButton(QMessageBox::Save);
    // Escape, or closing the box, counts as Annuleren: the result is then neither Discard nor
    // Save, and false is returned below.
    question.setEscapeButton(QMessageBox::Cancel);
    const int answer = question.exec();
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    // The name is asked only after Save is chosen. Cancelling that dialog cancels the whole
    // question, so unsaved changes are not dropped by accident.
    const QString path = m_design.path().isEmpty() ? askDesignName(m_window) : m_design.path();
    if (path.isEmpty())
        return false;
    // saveNow instead of save: on true the caller may replace the design straight away, so the
    // outcome must be known before returning.
    const QString problem = m_design.saveNow(path);
    if (problem.isEmpty()) {
        // Remembers the path the document holds after saving, not the one that was typed or
        // picked.
        m_recent->remember(m_design.path());
        return true;
    }
    tellNotSaved(QFileInfo(path).absoluteFilePath(), problem);
    return false;
}

void DesignCommands::showOpened(const QString &path, const QString &problem)
{
    if (problem.isEmpty()) {
        m_recent->remember(path);
        return;
    }
    QMessageBox::warning(m_window, Desktop::ProgramName,
                         QCoreApplication::translate("MainWindow", "Het ontwerp \"%1\" kon niet geopend worden.\n%2")
                             .arg(QFileInfo(path).fileName(), problem));
    // The second argument tells whether the path is still a file: true for a design that exists
    // but could not be read, false for one that was deleted or moved.
    m_recent->remember(path, QFileInfo(path).isFile());
}

void DesignCommands::showSaved(const QString &path, const QString &problem)
{
    // The failed path is not put in the recent list and no line goes to the status line; the
    // message box is the whole report.
    if (!problem.isEmpty())
        return tellNotSaved(path, problem);
    m_recent->remember(path);
    emit info(QCoreApplication::translate("MainWindow", "Ontwerp opgeslagen: ") + QFileInfo(path).fileName());
}

void DesignCommands::tellNotSaved(const QString &path, const QString &problem)
{
    QMessageBox::warning(m_window, Desktop::ProgramName,
                         QCoreApplication::translate("MainWindow", "Het ontwerp \"%1\" kon niet worden opgeslagen.\n%2")
                             .arg(QDir::toNativeSeparators(path), problem));
}

void DesignCommands::offerRecovery(std::function<void()> then)
{
    Recovery &recovery = *m_design.recovery();
    // Newest first, one question each, until one is taken back: the copies
    // not asked about then stay for the next start, one declined is kept aside.
    const QStringList leftOvers = recovery.leftOvers();
    // Walks a list of its own taken before the first question, so setting copies aside along the
    // way does not disturb the loop.
    for (const QString &leftOver : leftOvers) {
        // A single copy needs no date; with several, the time each was last written tells them
        // apart.
        const QString question =
            leftOvers.size() == 1
                ? QCoreApplication::translate("MainWindow", "Het vorige ontwerp is niet afgesloten. Herstellen?")
                : QCoreApplication::translate("MainWindow", "Een ontwerp van %1 is niet afgesloten. Herstellen?")
                      .arg(QLocale().toString(QFileInfo(leftOver).lastModified(), QLocale::ShortFormat));
        const auto answer = QMessageBox::question(m_window, Desktop::ProgramName, question,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            // Stored before recover is called, so that showRecovered finds it even if the signal
            // comes within that call. The return leaves older copies untouched.
            m_afterRecovery = std::move(then);
            m_design.recover(leftOver);
            return;
        }
        recovery.keepAside(leftOver);
    }
    // Reached when there was nothing to recover or each copy was declined. The test is needed
    // because calling an empty std::function throws.
    if (then)
        then();
}

void DesignCommands::showRecovered(const QString &problem)
{
    if (!problem.isEmpty())
        QMessageBox::warning(
            m_window, Desktop::ProgramName,
            QCoreApplication::translate("MainWindow", "Het vorige ontwerp kon niet hersteld worden.\n") + problem);
    // Runs after a failed recovery as well, so the start goes on either way. The member is emptied
    // before the call, so a later recovery cannot run the same step again and the step may itself
    // store a new one.
    if (const std::function<void()> then = std::exchange(m_afterRecovery, {}))
        then();
}
