/*
 * Runs the print window, from its controls to a printed sheet, a PDF or a full-page preview. The
 * scroll bar picks one of five layouts, which decides the settings on view and the miniature. Both
 * output buttons go through startJob, which reads the controls into one PrintJob::Settings and
 * hands it to the button's own job together with m_sheet, the stamps to print. m_jobRunning is
 * shared by nearly all handlers: while it is set, clicks, layout changes and closing are turned
 * away, so the window stays as it is until the job has ended.
 */
#include "print/Afdrukken.h"

#include "assets/PrintPictures.h"
#include "platform/Desktop.h"
#include "platform/FileDialogs.h"
#include "platform/Fonts.h"
#include "platform/Surface.h"
#include "platform/WindowLook.h"
#include "print/Calendar.h"
#include "print/FullPreview.h"
#include "print/ImageButton.h"
#include "print/Pause.h"
#include "print/Preview.h"
#include "print/Printer.h"
#include "print/QueuePaper.h"
#include "print/QueueState.h"
#include "print/SheetOutput.h"
#include "print/SheetSharpness.h"
#include "print/StampChooser.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QScrollBar>
#include <optional>

using Surface::pixelRect;
using Surface::pixels;

namespace {

// Positions in twips inside the frame.
QPoint at(int leftTwips, int topTwips)
{
    return QPoint(pixels(leftTwips), pixels(topTwips));
}

QLabel *greyLabel(QWidget *parent, const char *name, QPoint topLeft, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(topLeft);
    WindowLook::setColour(label, QPalette::WindowText, QColor(128, 128, 128));
    // No layout manages these labels, so each has to be fitted to its text here, and again
    // wherever the text changes.
    label->adjustSize();
    return label;
}

QLineEdit *textBox(QWidget *parent, const char *name, QRect geometry, const QString &text, QColor background)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    WindowLook::setColour(edit, QPalette::Base, background);
    WindowLook::setColour(edit, QPalette::Text, QColor(64, 64, 0));
    return edit;
}

QComboBox *comboBox(QWidget *parent, const char *name, QPoint topLeft, int widthTwips, int first, int last)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // A typed value is used as it stands and does not join the list; it can lie outside first to
    // last, so it is checked when read.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (int value = first; value <= last; ++value)
        combo->addItem(QString::number(value));
    combo->setCurrentIndex(0);
    combo->move(topLeft);
    combo->resize(pixels(widthTwips), combo->sizeHint().height());
    WindowLook::setColour(combo, QPalette::Base, QColor(192, 255, 192));
    // The line edit inside an editable combo box is a widget of its own and is coloured
    // separately.
    WindowLook::setColour(combo->lineEdit(), QPalette::Base, QColor(192, 255, 192));
    return combo;
}

// Shared by the constructor and PdfKnop_Click, because pressButton puts the button back on exactly
// this spot: pixel (356, 146).
const QPoint PdfKnopHome = at(5340, 2190);

} // namespace

// Builds the controls first and connects most of them near the end, so that filling them in does
// not set off the handlers. The printer is held by reference and must outlive the window.
Afdrukken::Afdrukken(const QImage &working, const QImage &photo, QPrinter &printer, QWidget *parent,
                     std::optional<StampRecipe> recipe, std::optional<PrintJob::Settings> initial,
                     QList<PrintedSheet::Kept> tray, QMap<int, SheetFill::Choice> choices)
    : QDialog(parent), m_sheet(PrintedStamp(working, photo, std::move(recipe)), std::move(tray), std::move(choices)),
      m_printer(printer)
{
    setObjectName(QStringLiteral("Afdrukken"));
    setWindowTitle(QCoreApplication::translate("Afdrukken", " Afdrukken"));
    setModal(true);
    // The window deletes itself once closed, so it has to be created with new and its pointer not
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // 6315 x 4020 twips outside; the window manager adds border and title.
    setFixedSize(WindowLook::clientSize(6315, 4020));
    setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8));

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(pixelRect(75, -15, 6090, 3495));

    auto *backA4 = new QLabel(frame1);
    backA4->setObjectName(QStringLiteral("BackA4"));
    backA4->setGeometry(pixelRect(180, 270, 2070, 2820));
    backA4->setAutoFillBackground(true);
    WindowLook::setColour(backA4, QPalette::Window, QColor(192, 192, 255));

    m_picture1 = new QLabel(frame1);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(pixelRect(240, 330, 1950, 2700));
    m_lijn = new QWidget(m_picture1);
    m_lijn->setObjectName(QStringLiteral("Lijn"));
    m_lijn->setGeometry(0, 0, 141, 1);
    m_lijn->setAutoFillBackground(true);
    WindowLook::setColour(m_lijn, QPalette::Window, QColor(180, 0, 0));
    m_lijn->hide();

    m_label1 = greyLabel(frame1, "Label1", at(180, 3180), Preview::layoutName(1));

    auto *backScroll = new QLabel(frame1);
    backScroll->setObjectName(QStringLiteral("BackScroll"));
    backScroll->setGeometry(pixelRect(2400, 270, 315, 2835));
    backScroll->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_scrollBalk = new QScrollBar(Qt::Vertical, frame1);
    m_scrollBalk->setObjectName(QStringLiteral("ScrollBalk"));
    m_scrollBalk->setGeometry(pixelRect(2430, 300, 255, 2775));
    m_scrollBalk->setRange(1, 5);
    m_scrollBalk->setSingleStep(1);
    m_scrollBalk->setPageStep(1);
    m_scrollBalk->setValue(1);

    const QColor settingGrey(224, 224, 224);
    const PrintJob::Settings defaults = PrintJob::defaults();
    m_text1 = textBox(frame1, "Text1", pixelRect(2910, 270, 1200, 285), defaults.country, settingGrey);
    m_text2 = textBox(frame1, "Text2", pixelRect(4230, 270, 600, 285), defaults.faceValue, settingGrey);
    // One label captions two boxes: the 21 spaces push the second caption towards Text2, so they
    // depend on the font and on the length of the first word.
    m_label3 = greyLabel(frame1, "Label3", at(2910, 630),
                         QCoreApplication::translate("Afdrukken", "Land") + QString(21, QLatin1Char(' ')) +
                             QStringLiteral("Value €"));
    m_check1 = new QCheckBox(QCoreApplication::translate("Afdrukken", "Kleur zwart"), frame1);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(pixelRect(3000, 900, 1785, 315));
    m_check1->setChecked(true);
    const Calendar::YearChoice years = Calendar::yearChoice(QDate::currentDate());
    m_combo2 = comboBox(frame1, "Combo2", at(2910, 1440), 900, years.first, years.last);
    m_combo2->setEditText(QString::number(defaults.year));
    m_label5 = greyLabel(frame1, "Label5", at(3930, 1500),
                         QCoreApplication::translate("Afdrukken", "Jaartal t.b.v. kalender"));
    m_titel = textBox(frame1, "Titel", pixelRect(2910, 1800, 3000, 285), defaults.title, QColor(192, 192, 255));
    // Pairs of a layout number and a control to show with it. A control for several layouts is
    // listed once for each; layout 4 has no entry and shows no settings of its own.
    m_settings = {{2, m_titel}, {3, m_text1}, {3, m_text2}, {3, m_label3}, {3, m_check1}, {5, m_combo2}, {5, m_label5}};
    // With kept stamps the sheets can show them instead of the working
    // picture; without, the window is as it always was.
    m_vulling = new QComboBox(frame1);
    m_vulling->setObjectName(QStringLiteral("Vulling"));
    m_vulling->addItems({QCoreApplication::translate("Afdrukken", "Alle zegels gelijk"),
                         QCoreApplication::translate("Afdrukken", "Zegels uit de bak")});
    m_vulling->move(at(2910, 1320));
    m_vulling->resize(pixels(2400), m_vulling->sizeHint().height());
    m_vulling->setToolTip(
        QCoreApplication::translate("Afdrukken", "Zegels uit de bak: klik in het afdrukvoorbeeld van de hele pagina op "
                                                 "een zegel om er een andere te kiezen"));
    // The number 0 lies outside the scroll bar's range of 1 to 5, so without a tray no layout
    // brings this control into view.
    if (m_sheet.hasTray())
        m_settings.append({{1, m_vulling}, {2, m_vulling}, {3, m_vulling}});
    else
        m_settings.append({0, m_vulling}); // hidden with every layout
    for (auto [layout, setting] : m_settings)
        setting->hide();
    m_vulling->setVisible(m_sheet.hasTray()); // the window opens on layout 1

    m_combo1 = comboBox(frame1, "Combo1", at(2910, 2340), 600, 1, 10);
    greyLabel(frame1, "Label4", at(3600, 2400), QCoreApplication::translate("Afdrukken", "Aantal afdrukken"));
    // On at every opening where the stamp can print sharp; off prints the
    // 127 x 163 working picture as it is.
    m_scherp = new QCheckBox(QCoreApplication::translate("Afdrukken", "Scherp afdrukken (foto-resolutie)"), frame1);
    m_scherp->setObjectName(QStringLiteral("Scherp"));
    m_scherp->setGeometry(pixelRect(2910, 2680, 2400, 225));
    // Wider where the font needs it, so that the caption is not cut off.
    m_scherp->resize(qMax(m_scherp->width(), m_scherp->sizeHint().width()), m_scherp->height());
    m_scherp->setChecked(true);
    // The lowest pixels per inch of what the chosen layout prints, across the top.
    m_scherpte = new QLabel(frame1);
    m_scherpte->setObjectName(QStringLiteral("Scherpte"));
    m_scherpte->setGeometry(pixelRect(60, 30, 6000, 225));
    // Runs once m_vulling, m_scherp and m_scherpte all exist, since it reads or writes each of
    // them, and before toggled is connected, so that the sharpness line is worked out once.
    showWhetherSharp();
    connect(m_scherp, &QCheckBox::toggled, this, &Afdrukken::showSharpness);
    m_printKnop = new ImageButton(PrintPictures::OkButton(), frame1);
    m_printKnop->setObjectName(QStringLiteral("PrintKnop"));
    m_printKnop->setGeometry(QRect(at(4590, 2920), QSize(40, 30)));
    greyLabel(frame1, "Label2", at(4170, 3045), QStringLiteral("Print"));
    m_exitKnop = new ImageButton(PrintPictures::ExitButton(), frame1);
    m_exitKnop->setObjectName(QStringLiteral("ExitKnop"));
    m_exitKnop->setGeometry(QRect(at(5340, 2920), QSize(40, 30)));
    m_pdfKnop = new ImageButton(PrintPictures::PdfButton(), frame1);
    m_pdfKnop->setObjectName(QStringLiteral("PdfKnop"));
    // Above Exit, clear of Label1's longest layout name and of every setting.
    m_pdfKnop->setGeometry(QRect(PdfKnopHome, QSize(40, 30)));
    // The keyboard reaches the layout chooser, and Tab follows the screen:
    // the settings top to bottom, then the buttons left to right.
    m_scrollBalk->setFocusPolicy(Qt::StrongFocus);
    QWidget *tabOrder[] = {m_scrollBalk, m_text1,  m_text2,  m_check1,  m_vulling,   m_combo2,
                           m_titel,      m_combo1, m_scherp, m_pdfKnop, m_printKnop, m_exitKnop};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // A QLabel has no clicked signal, so its mouse events come in through eventFilter.
    m_picture1->installEventFilter(this);
    m_picture1->setCursor(Qt::PointingHandCursor);
    m_picture1->setToolTip(
        QCoreApplication::translate("Afdrukken", "Klik voor een afdrukvoorbeeld van de hele pagina"));

    // The page is laid out on the paper the queue has now.
    QueuePaper::follow(m_printer);

    connect(m_scrollBalk, &QScrollBar::valueChanged, this, &Afdrukken::ScrollBalk_Change);
    connect(m_check1, &QCheckBox::clicked, this, &Afdrukken::Check1_Click);
    connect(m_printKnop, &ImageButton::clicked, this, &Afdrukken::PrintKnop_Click);
    connect(m_exitKnop, &ImageButton::clicked, this, &Afdrukken::ExitKnop_Click);
    connect(m_pdfKnop, &ImageButton::clicked, this, &Afdrukken::PdfKnop_Click);
    connect(m_combo2, &QComboBox::editTextChanged, this, &Afdrukken::redrawPreviewYear);
    connect(m_vulling, &QComboBox::currentIndexChanged, this, &Afdrukken::redrawPreview);
    // Earlier settings go in after the connections, so the handlers bring the miniature and the
    // visible controls along. A layout other than 1 is then drawn by ScrollBalk_Change; setting
    // the scroll bar to the 1 it already has emits nothing, hence the separate redraw for layout
    // 1.
    if (initial)
        showSettings(*initial);
    // The miniature shows what layout 1 prints from the start, stamps and all.
    if (m_layout == 1)
        redrawPreview();
}

void Afdrukken::showSettings(const PrintJob::Settings &settings)
{
    m_text1->setText(settings.country);
    m_text2->setText(settings.faceValue);
    m_titel->setText(settings.title);
    m_check1->setChecked(settings.blackText);
    // Called by hand because the caption hangs on clicked, which setChecked does not emit.
    Check1_Click();
    m_combo1->setEditText(QString::number(settings.copies));
    m_combo2->setEditText(QString::number(settings.year));
    // May select the tray even when there is none; fillsFromTray takes care of that.
    m_vulling->setCurrentIndex(settings.fromTray ? 1 : 0);
    // Goes last, so that the layout's handler draws with the year and the fill already in place.
    // The scroll bar brings a number outside 1 to 5 back into its range.
    m_scrollBalk->setValue(settings.layout);
}

bool Afdrukken::eventFilter(QObject *watched, QEvent *event)
{
    // The release of whichever mouse button counts as a click, and returning true keeps it from
    // the label itself.
    if (watched == m_picture1 && event->type() == QEvent::MouseButtonRelease) {
        Picture1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs at every change of the year's text. A year that readYear rejects, as may happen halfway
// through typing, leaves the last good calendar standing; the other layouts do not redraw for it.
void Afdrukken::redrawPreviewYear()
{
    const PrintJob::Reading year = PrintJob::readYear(m_combo2->currentText());
    if (m_layout == 5 && year.ok && !m_jobRunning)
        showPreview(Preview::draw(5, m_sheet.working().working(), m_sheet.working().photo(), year.value));
}

void Afdrukken::showWhetherSharp()
{
    bool can = m_sheet.working().canBeSharp();
    QString why = m_sheet.working().whyNotSharp();
    // With stamps from the tray the working picture no longer decides. One kept stamp that can
    // print sharp is enough to offer the choice; the reason left in why is that of the last stamp,
    // and is shown just when none can.
    if (m_sheet.usesTray(m_layout, fillsFromTray())) {
        can = false;
        for (const PrintedSheet::Kept &kept : m_sheet.tray()) {
            can = can || kept.stamp.canBeSharp();
            why = kept.stamp.whyNotSharp();
        }
    }
    // The box is ticked here only when it comes back from being greyed out. While it stays
    // enabled, a tick the user has removed survives a change of layout or fill.
    if (can && !m_scherp->isEnabled()) {
        m_scherp->setEnabled(true);
        m_scherp->setChecked(true);
        m_scherp->setToolTip(QString());
    } else if (!can) {
        m_scherp->setChecked(false); // greyed out, it must not look on
        m_scherp->setEnabled(false);
        m_scherp->setToolTip(
            QCoreApplication::translate(
                "Afdrukken", "Deze postzegel kan alleen zo afgedrukt worden als hij op het scherm staat: %1.")
                .arg(why));
    }
    // toggled fires only when the tick changes, but the layout or the fill may have changed
    // without it, so the line is brought up to date here in any case.
    showSharpness();
}

// The result depends on the layout, the fill, the tick and the printer's resolution, so m_layout
// and the controls must hold their new values before this is called. Below SharpEnough the line
// turns red, otherwise it is grey.
void Afdrukken::showSharpness()
{
    const SheetSharpness::Lowest lowest =
        SheetSharpness::lowest(m_sheet, m_layout, m_printer.resolution(), m_scherp->isChecked(), fillsFromTray());
    m_scherpte->setText(SheetSharpness::sentence(lowest, m_layout));
    WindowLook::setColour(m_scherpte, QPalette::WindowText,
                          lowest.ppi < SheetSharpness::SharpEnough ? QColor(180, 0, 0) : QColor(128, 128, 128));
}

bool Afdrukken::fillsFromTray() const
{
    // Settings from an earlier window can leave index 1 selected in the hidden combo box, so the
    // tray itself is asked first.
    return m_sheet.hasTray() && m_vulling->currentIndex() == 1;
}

void Afdrukken::redrawPreview()
{
    if (m_jobRunning)
        return;
    // Another fill means other stamps, which may or may not print sharp, so the check box is
    // settled along with the picture.
    showWhetherSharp();
    drawMiniature();
}

void Afdrukken::drawMiniature()
{
    const PrintJob::Reading year = PrintJob::readYear(m_combo2->currentText());
    // Unlike redrawPreviewYear this always draws: with an unusable year it takes the default one,
    // so that a change of layout never leaves the previous layout's miniature standing.
    showPreview(Preview::draw(m_layout, m_sheet.miniatures(m_layout, fillsFromTray()), m_sheet.working().photo(),
                              year.ok ? year.value : PrintJob::defaults().year));
}

void Afdrukken::showPreview(QImage preview)
{
    m_preview = std::move(preview);
    m_picture1->setPixmap(QPixmap::fromImage(m_preview));
}

void Afdrukken::ScrollBalk_Change(int layout)
{
    if (m_jobRunning) {
        // The chooser waits until the running job has ended.
        const QSignalBlocker quiet(m_scrollBalk);
        // Puts the scroll bar back on the layout in use. Without the blocker this setValue would
        // emit valueChanged and enter this handler again.
        m_scrollBalk->setValue(m_layout);
        return;
    }
    Desktop::WaitCursor hourglass;
    m_layout = layout;
    // All controls are hidden first and the right ones shown in a second pass. A single pass would
    // go wrong for a control listed more than once: for layout 1, m_vulling would be shown by its
    // first entry and hidden again by those for 2 and 3.
    for (auto [owner, setting] : m_settings)
        setting->hide();
    m_label1->setText(Preview::layoutName(layout));
    m_label1->adjustSize();
    drawMiniature();
    for (auto [owner, setting] : m_settings)
        if (owner == layout)
            setting->show();
    // Needs the new m_layout, since the layout takes part in deciding whether the tray is used.
    showWhetherSharp();
}

void Afdrukken::Check1_Click()
{
    m_check1->setText(m_check1->isChecked() ? QCoreApplication::translate("Afdrukken", "Kleur zwart")
                                            : QCoreApplication::translate("Afdrukken", "Kleur wit"));
}

// Shows the press by shifting the button one pixel and back. home must be the spot the constructor
// gave it, because the button ends there.
void Afdrukken::pressButton(ImageButton *button, QPoint home)
{
    button->move(home + QPoint(1, 1)); // 15 twips right and down: pressed
    Pause(0.2);
    button->move(home);
}

void Afdrukken::tell(const QString &message)
{
    QMessageBox::warning(this, Desktop::ProgramName, message);
}

// Reads the controls and stops at the first entry that is wrong. problem must be empty on entry,
// as success does not always write to it; when it comes back filled, the settings are incomplete
// and must not be used.
PrintJob::Settings Afdrukken::readSettings(QString &problem, bool needPrinter) const
{
    PrintJob::Settings settings;
    settings.layout = m_layout;
    const PrintJob::Reading copies = PrintJob::readCopies(m_combo1->currentText());
    if (!copies.ok) {
        problem = copies.message;
        return settings;
    }
    settings.copies = copies.value;
    // The year is checked just for the calendar layout; in the others its box is hidden, and a bad
    // year there must not hold up the job.
    if (m_layout == 5) {
        const PrintJob::Reading year = PrintJob::readYear(m_combo2->currentText());
        if (!year.ok) {
            problem = year.message;
            return settings;
        }
        settings.year = year.value;
    }
    settings.country = m_text1->text();
    settings.faceValue = m_text2->text();
    settings.title = m_titel->text();
    settings.blackText = m_check1->isChecked();
    settings.sharp = m_scherp->isChecked();
    settings.fromTray = fillsFromTray();
    // Asked last, so a wrong entry is reported before trouble with the printer. The PDF and the
    // preview pass false and work without a usable printer.
    if (needPrinter)
        problem = PrintJob::printerProblem(m_printer);
    return settings;
}

namespace {

// Other input waits for as long as a job runs (see Afdrukken::jobRunning).
class InputGuard
{
public:
    explicit InputGuard(bool &running) : m_running(running) { m_running = true; }
    // Clears the flag on every way out, early returns included. It sets false rather than the
    // former value, so guards must not be nested; startJob tests the flag before making one.
    ~InputGuard() { m_running = false; }
    InputGuard(const InputGuard &) = delete;
    InputGuard &operator=(const InputGuard &) = delete;

private:
    bool &m_running;
};

} // namespace

// The common course of both output buttons: animation, reading and checking, then the job itself.
// A click during a running job is dropped, not kept for later.
void Afdrukken::startJob(ImageButton *button, QPoint home, bool needPrinter,
                         const std::function<void(const PrintJob::Settings &)> &job)
{
    if (m_jobRunning)
        return;
    // Covers the animation as well as the job, so a second click during the button's movement
    // starts nothing.
    InputGuard guard(m_jobRunning);
    pressButton(button, home);
    // Everything is checked before the first line reaches the printer.
    QString problem;
    const PrintJob::Settings settings = readSettings(problem, needPrinter);
    if (!problem.isEmpty()) {
        tell(problem);
        return;
    }
    // The job gets the settings as read above, so it does not depend on what the controls hold
    // later.
    job(settings);
}

void Afdrukken::PrintKnop_Click()
{
    // These are the twips the constructor gives this button; change both together, or the button
    // jumps to another place after a press.
    startJob(m_printKnop, at(4590, 2920), true, [this](const PrintJob::Settings &settings) {
        QueueState::State queue;
        // Only native output goes to a print queue. With a printer set to write a file, no queue
        // is asked and queue keeps its initial state.
        if (m_printer.outputFormat() == QPrinter::NativeFormat) {
            queue = QueueState::of(m_printer.printerName());
            if (const QString refusal = QueueState::refusal(m_printer.printerName(), queue); !refusal.isEmpty()) {
                tell(refusal);
                return;
            }
        }
        // The queue's paper may have changed since the window opened.
        QueuePaper::follow(m_printer);
        QString paperNote;
        const QString failure = SheetOutput::run(
            m_printer, settings, m_sheet, [this] { ScanPreview(); }, &paperNote);
        // A failure ends the job before settingsUsed, so that signal reports only settings that
        // were really printed.
        if (!failure.isEmpty()) {
            tell(QCoreApplication::translate("Afdrukken", "Het afdrukken is mislukt.\n") + failure);
            return;
        }
        // Printed on other paper than A4: the page was fitted to it.
        if (!paperNote.isEmpty()) {
            // Set after the run, because ScanPreview writes its own texts into the same label.
            m_label1->setText(paperNote);
            m_label1->adjustSize();
        }
        emit settingsUsed(settings);
        // Compares with the queue state taken before printing. It comes after settingsUsed, so the
        // signal does not wait until the user has closed this message.
        if (const QString held = QueueState::heldJob(m_printer.printerName(), queue); !held.isEmpty())
            tell(held);
    });
}

void Afdrukken::PdfKnop_Click()
{
    startJob(m_pdfKnop, PdfKnopHome, false, [this](const PrintJob::Settings &settings) {
        // The suggested name is made from the settings just read. Cancelling gives an empty path
        // and ends the job without a message or a signal.
        const QString path = FileDialogs::askPdfFileName(this, PrintJob::pdfFileName(settings), m_pdfFolder);
        if (path.isEmpty())
            return;
        const QString failure = SheetOutput::writePdf(path, settings, m_sheet);
        if (!failure.isEmpty()) {
            // Both values go into one arg call, so a file name that itself contains %2 is not
            // taken for the second placeholder.
            tell(QCoreApplication::translate("Afdrukken", "De PDF \"%1\" kon niet worden opgeslagen.\n%2")
                     .arg(QFileInfo(path).fileName(), failure));
            return;
        }
        emit settingsUsed(settings);
        m_label1->setText(QCoreApplication::translate("Afdrukken", "Opgeslagen: ") + QFileInfo(path).fileName());
        m_label1->adjustSize();
    });
}

// Opens the full-page preview. It tests m_jobRunning but does not set it: redrawPreview has to
// work while the preview is open, and so does PrintKnop_Click afterwards.
void Afdrukken::Picture1_Click()
{
    if (m_jobRunning)
        return;
    QString problem;
    const PrintJob::Settings settings = readSettings(problem, false);
    if (!problem.isEmpty()) {
        tell(problem);
        return;
    }
    bool printAsked = false;
    {
        // Declared before the preview, whose two callbacks hold a reference to it. Each drawing of
        // the page fills it, so a click is translated with the transform of the page last drawn.
        QTransform twipsToPage;
        FullPreview preview(
            m_printer,
            [this, settings, &twipsToPage](QPrinter &target) {
                // settings is a copy from the moment of the click, but m_sheet is reached through
                // this, so a newly chosen stamp appears at the next refresh.
                Printer printer(target);
                PrintJob::setUp(printer, settings);
                PrintJob::printLayout(printer, settings, m_sheet);
                twipsToPage = printer.twipsToDevice();
                printer.EndDoc();
            },
            this);
        // A sheet of kept stamps: a click on a position chooses its stamp.
        if (m_sheet.usesTray(settings.layout, settings.fromTray))
            preview.onPageClick([this, &preview, &twipsToPage](QPointF printerPixels, QPoint globalPos) {
                // The inverse leads from printer pixels back to twips: with a plain scale of 600
                // dots per inch, pixel 300 becomes 720 twips.
                choosePosition(twipsToPage.inverted().map(printerPixels), globalPos, preview);
            });
        preview.exec();
        // Kept in a variable outside the block, so that the preview is gone before printing
        // starts. Printing then takes the same way as a click on the button, with all its checks.
        printAsked = preview.printAsked();
    }
    if (printAsked)
        PrintKnop_Click();
}

void Afdrukken::choosePosition(QPointF twips, QPoint globalPos, FullPreview &preview)
{
    const QList<QRect> positions = Layouts::stampPositions(m_layout);
    // -1 means no stamp found. The loop stops at the first rectangle that holds the point; a click
    // on a margin or between stamps does nothing.
    qsizetype position = -1;
    for (qsizetype n = 0; n < positions.size() && position < 0; ++n)
        if (QRectF(positions.at(n)).contains(twips))
            position = n;
    if (position < 0)
        return;
    QList<StampChooser::Choice> stamps;
    for (const PrintedSheet::Kept &kept : m_sheet.tray())
        stamps.append({kept.id, kept.stamp.working()});
    // A child of the preview, since a modal window blocks input to windows outside its own family.
    // That also ends the chooser with the preview at the latest, so the reference captured below
    // stays valid.
    auto *chooser = new StampChooser(stamps, m_sheet.positionIds(m_layout, true).value(position), &preview);
    connect(chooser, &StampChooser::chosen, this, [this, position, &preview](int id, SheetFill::Extent extent) {
        // The new choice is worked out from the present one, the number of positions and columns,
        // the clicked position and the extent the user picked.
        const SheetFill::Choice choice =
            SheetFill::choose(m_sheet.choice(m_layout), int(Layouts::stampPositions(m_layout).size()),
                              Layouts::sheetColumns(m_layout), int(position), id, extent);
        // Stored before the redraws, because preview and miniature both read the choice from
        // m_sheet. The signal follows last, when the window itself is up to date.
        m_sheet.setChoice(m_layout, choice);
        preview.refresh();
        redrawPreview();
        emit choiceChanged(m_layout, choice);
    });
    chooser->move(globalPos);
    chooser->show();
}

void Afdrukken::ScanPreview()
{
    m_label1->setText(QStringLiteral("Scanning..."));
    m_label1->adjustSize();
    m_lijn->show();
    // Goes down the miniature, 180 pixels high, in 91 steps of two pixels. At y = 180 the line has
    // just left the last row, 179.
    for (int y = 0; y <= 180; y += 2) {
        m_lijn->move(0, y);
        Pause(0.01);
    }
    m_lijn->hide();
    // Replaces the scanning text with the layout's number; a paper note, if there is one, is
    // written over it by PrintKnop_Click.
    m_label1->setText(QCoreApplication::translate("Afdrukken", "Print voorbeeld ") + QString::number(m_layout));
    m_label1->adjustSize();
}

void Afdrukken::ExitKnop_Click()
{
    if (m_jobRunning)
        return;
    m_jobRunning = true; // the animation runs to its end undisturbed
    pressButton(m_exitKnop, at(5340, 2920));
    Pause(0.1);
    // Cleared before the window closes, because closeEvent ignores a close while it is set. An
    // InputGuard would hold it until the end of this method, too late for that.
    m_jobRunning = false;
    QDialog::reject();
}

// Escape arrives here, so it is ignored during a job just as the close button is.
void Afdrukken::reject()
{
    if (!m_jobRunning)
        QDialog::reject();
}

// With WA_DeleteOnClose an accepted close would delete the window while the running job still uses
// its members.
void Afdrukken::closeEvent(QCloseEvent *event)
{
    if (m_jobRunning)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
