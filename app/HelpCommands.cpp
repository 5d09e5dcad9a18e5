/*
 * Answers the Help menu's items for the main window. The help text is a label made once, hidden,
 * at the place of the view's picture; showing one hides the other. The handbook is made when first
 * asked for and tracked by a guarded pointer, while About holds up its caller until it is closed.
 */
#include "app/HelpCommands.h"

#include "app/AboutDialog.h"
#include "app/Algemeen.h"
#include "app/HandbookWindow.h"
#include "app/HelpText.h"
#include "app/MainMenus.h"
#include "app/WebLinks.h"
#include "picture/PhotoView.h"
#include "picture/PictureBox.h"
#include "platform/Fonts.h"
#include "platform/GrowingLayout.h"
#include "platform/Surface.h"
#include "platform/WindowLook.h"

#include <QAction>
#include <QLabel>

HelpCommands::HelpCommands(const MainMenus &menus, PhotoView &view, QWidget *central, GrowingLayout &layout,
                           QWidget *window)
    : QObject(window), m_menus(menus), m_view(view), m_window(window), m_helpLabel(new QLabel(central))
{
    m_helpLabel->setObjectName(QStringLiteral("HelpLabel"));
    m_helpLabel->setGeometry(Surface::pixelRect(225, 225, 7200, 5400)); // where the view's picture lies
    m_helpLabel->setWordWrap(true);
    // As plain text the leading spaces and line breaks of HelpText() are kept and nothing in it is
    // read as markup.
    m_helpLabel->setTextFormat(Qt::PlainText);
    m_helpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_helpLabel->setAutoFillBackground(true);
    WindowLook::setColour(m_helpLabel, QPalette::Window, QColor(192, 192, 255));
    WindowLook::setColour(m_helpLabel, QPalette::WindowText, QColor(64, 64, 0));
    QFont helpFont = Fonts::font(QStringLiteral("Arial"), 9.75, true);
    helpFont.setItalic(true);
    m_helpLabel->setFont(helpFont);
    m_helpLabel->hide();
    // The same ties as MainControls gives the view, so the label keeps covering the picture's
    // place when the window grows.
    layout.tie(m_helpLabel, GrowingLayout::StretchesRight | GrowingLayout::StretchesDown);

    connect(menus.HelpUitleg, &QAction::triggered, this, &HelpCommands::HelpUitleg_Click);
    connect(menus.HelpAbout, &QAction::triggered, this, &HelpCommands::HelpAbout_Click);
    connect(menus.HelpSoftware, &QAction::triggered, this, &HelpCommands::HelpSoftware_Click);
    connect(menus.HelpKorvel, &QAction::triggered, this, &HelpCommands::HelpKorvel_Click);
    connect(menus.HelpHandbook, &QAction::triggered, this, &HelpCommands::HelpHandbook_Click);
}

void HelpCommands::HelpUitleg_Click()
{
    // The label's own state decides, not the menu's check mark, which Qt has already flipped when
    // triggered arrives. The setChecked below brings the mark in line; it does not emit triggered,
    // so this does not run again.
    const bool show = !m_helpLabel->isVisible();
    if (show)
        m_helpLabel->setText(HelpText());
    m_view.pic()->setVisible(!show);
    m_helpLabel->setVisible(show);
    m_menus.HelpUitleg->setChecked(show);
}

void HelpCommands::HelpAbout_Click()
{
    auto *about = new AboutDialog(m_window);
    about->exec();
}

void HelpCommands::HelpSoftware_Click()
{
    Algemeen::OpenUrl(m_window, WebLinks::SoftwarePage);
}

void HelpCommands::HelpKorvel_Click()
{
    Algemeen::OpenUrl(m_window, WebLinks::WebSite);
}

void HelpCommands::HelpHandbook_Click()
{
    // One guide, brought forward when it is open already.
    if (!m_handbook) {
        m_handbook = new HandbookWindow(m_window);
        // Closing deletes the window, which turns m_handbook null, and the next click makes a new
        // one.
        m_handbook->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_handbook->show();
    // For a guide that is already open, show() changes nothing; these two bring it up from behind
    // other windows.
    m_handbook->raise();
    m_handbook->activateWindow();
}
