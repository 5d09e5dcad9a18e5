// The main window's Help menu and its clock.
#include "app/AboutDialog.h"
#include "app/Algemeen.h"
#include "app/HandbookWindow.h"
#include "app/HelpText.h"
#include "app/MainWindow.h"
#include "app/WebLinks.h"
#include "picture/PhotoView.h"
#include "picture/PictureBox.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

void MainWindow::HelpUitleg_Click()
{
    // The label's own visibility is the state that is switched; the picture and the check mark are
    // set from it, so the three stay in step.
    const bool show = !m_helpLabel->isVisible();
    if (show)
        m_helpLabel->setText(HelpText());
    m_view->pic()->setVisible(!show);
    m_helpLabel->setVisible(show);
    m_menus.HelpUitleg->setChecked(show);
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

void MainWindow::HelpHandbook_Click()
{
    // One guide, brought forward when it is open already; it does not hold up the window.
    if (!m_handbook) {
        m_handbook = new HandbookWindow(this);
        // Closing the guide deletes it, so m_handbook has to read null afterwards for the test
        // above to make a new one.
        m_handbook->setAttribute(Qt::WA_DeleteOnClose);
    }
    // show() changes nothing for a guide already visible; raise() lifts it above other windows and
    // activateWindow() asks for the keyboard.
    m_handbook->show();
    m_handbook->raise();
    m_handbook->activateWindow();
}

void MainWindow::KlokTimer_Timer()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Hours have no leading zero, as in " 9:05:07 / ", and the system's short date follows.
    m_klokLabel->setText(QLatin1Char(' ') + now.time().toString(QStringLiteral("h:mm:ss")) + QStringLiteral(" / ") +
                         QLocale::system().toString(now.date(), QLocale::ShortFormat));
}
