// The program in the person's language: Dutch as written, English from its
// translation, Dutch for every other language; the windows, the help text,
// the command line and Qt's own dialogs follow.
#include "MainWindowFixtures.h"
#include "app/CommandLine.h"
#include "app/HandbookWindow.h"
#include "app/HelpText.h"
#include "app/Language.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"
#include "print/FullPreview.h"
#include "print/StampChooser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

using namespace Fixtures;

namespace {

// Every caption a window holds, each under a name of where it is: menus and
// their items, labels, buttons, group boxes, list items, tooltips, the title.
using Captions = QMap<QString, QString>;

// The key of a caption is built from its place, not its text, so that the same label can be looked
// up in the Dutch and in the English map. An item action called FilePrint in the window collected
// as "main" becomes "main/FilePrint.text#0".
void collect(QWidget *window, const QString &where, Captions &captions)
{
    // Counts how often a name has come up in this call. Objects without an object name share one,
    // and only the number keeps them apart. It follows the order of findChildren, so keys match
    // between languages as long as a window builds the same children in the same order.
    QMap<QString, int> seen;
    const auto add = [&](const QObject *object, const char *what, const QString &text) {
        // Blank texts get no key. A caption that is blank in one language only therefore shows up
        // as a difference between the two lists of keys.
        if (text.trimmed().isEmpty())
            return;
        const QString name = QStringLiteral("%1/%2.%3").arg(where, object->objectName(), QLatin1String(what));
        // A name not met before starts at 0, so the first unnamed label gets #0 and the second #1;
        // without the number the later would replace the earlier in the map.
        captions.insert(QStringLiteral("%1#%2").arg(name).arg(seen[name]++), text);
    };
    add(window, "title", window->windowTitle());
    // The search goes through all levels below the window, so items of submenus are found as well.
    for (QAction *action : window->findChildren<QAction *>())
        if (!action->isSeparator())
            add(action, "text", action->text());
    // This finds the children, not the window itself, which is why its title is added separately
    // above.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        add(widget, "tooltip", widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(label, "label", label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button, "button", button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(group, "group", group->title());
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(combo, "item", combo->itemText(i));
    }
}

// The texts that are the same in both languages because the program has
// always shown them in English, or because they are names or numbers.
bool sameInBothLanguages(const QString &text)
{
    // Compared whole, with case and leading spaces, so " About..." and "About" need an entry each.
    static const QStringList english = {"Flip",
                                        "Horizontal",
                                        "Vertical",
                                        "Exit",
                                        "About",
                                        "Help",
                                        "Zoom",
                                        "Setup Printer",
                                        "Swap colors",
                                        "Contrast",
                                        "Black",
                                        "Gray",
                                        "White",
                                        "Layer",
                                        "Grayscale",
                                        "Negative",
                                        "Light",
                                        "Dark",
                                        "Sharpen",
                                        "Positive",
                                        "Pixelize",
                                        "Scattered",
                                        "Blur",
                                        "Defuse",
                                        "Add noise",
                                        "Edge",
                                        "Contour",
                                        " About...",
                                        "Ok",
                                        "Vellora",
                                        " Vellora",
                                        " Vellora*", // the title with the mark of unsaved changes
                                        "varnhout.example",
                                        "Varnhout Software",
                                        "Value €",
                                        "Print",
                                        "PDF"};
    if (english.contains(text))
        return true;
    // RGB --> BRG, 10%, 00:00:00, *.*, 1 ... 10, the clock: no words to translate.
    // The file caption: the file's own name, and its size in pixels; a
    // recent design: its number and path.
    static const QRegularExpression noWords(
        QStringLiteral("^(RGB --> [RGB]{3}|[^A-Za-z]*|.* / \\d+ x \\d+ pixels|\\d+ /.*)$"));
    // The pattern is anchored at both ends, so the whole caption has to fit one of its
    // alternatives: "10%" passes because it has no letters, "foto.bmp / 640 x 480 pixels" by its
    // ending, while "Kleur" fits none and has to be translated.
    return noWords.match(text).hasMatch();
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT
private:
    // One folder serves the whole run, so the photo has the same path in both languages and
    // captions that show it do not differ for that reason.
    QTemporaryDir dir;

    // The main window and the print window, with a photo and a stamp, in language.
    Captions windowsIn(Language::Choice language)
    {
        // Has to come before any window is built, so that each one is made under the language
        // asked for.
        Language::install(language);
        Captions captions;
        std::unique_ptr<MainWindow> main;
        showWithPhoto(main, dir.filePath("foto.bmp"), pattern(640, 480));
        // From 10 to 136 and from 10 to 172 is 127 by 163 points with both ends counted, the same
        // size as the patterns given to the chooser below.
        drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(136, 172));
        collect(main.get(), "main", captions);
        bool opened = false;
        // Set up before the menu item is triggered, because the flag is read as soon as trigger()
        // returns; the callback has to run while the print window is open inside that call.
        whenDialogOpens([&](QWidget *window) {
            opened = true;
            // Every layout once, so that every caption it shows is seen.
            for (int layout = 1; layout <= 5; ++layout) {
                window->findChild<QScrollBar *>("ScrollBalk")->setValue(layout);
                // Each layout has its own prefix, print1 to print5. The numbering starts afresh in
                // every call of collect, so under one prefix a later layout would overwrite the
                // captions of an earlier one.
                collect(window, QStringLiteral("print%1").arg(layout), captions);
            }
            // Ends the dialog as cancelled, which lets the triggered action return.
            qobject_cast<QDialog *>(window)->reject();
        });
        menuItem(*main, "FilePrint")->trigger();
        // QFAIL contains a bare return and cannot be used in a function that returns a value. This
        // call records the failure and the function goes on with the captions it has.
        if (!opened)
            QTest::qFail("the print window did not open", __FILE__, __LINE__);
        // The windows the full-page preview opens.
        QPrinter printer;
        // Collected without being shown, since the child widgets can be read from the object as it
        // is; the drawing function does nothing.
        FullPreview preview(printer, [](QPrinter &) {});
        collect(&preview, "preview", captions);
        StampChooser chooser({{1, pattern(127, 163)}, {2, pattern(127, 163)}}, 1);
        collect(&chooser, "chooser", captions);
        // A plain key without a slash, so it cannot meet one made by collect; the tests look the
        // help text up by it.
        captions.insert("help", HelpText());
        return captions;
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        prepareApplication(*qApp);
        // A failure here stops the run before the first test, as the photo needs this folder.
        QVERIFY(dir.isValid());
    }
    void cleanup()
    {
        checkAnswers();
        // Runs after every test and every data row, also after a failed one, so a test that ends
        // in English does not pass that on to the next.
        Language::install(Language::Choice::Dutch);
    }

    void theDesktopsFirstKnownLanguageIsChosen_data()
    {
        // The languages in order of preference, the most wanted first.
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("english");
        QTest::newRow("American") << QStringList{"en-US", "en"} << true;
        QTest::newRow("British, as LANG writes it") << QStringList{"en_GB"} << true;
        QTest::newRow("Dutch") << QStringList{"nl-NL", "nl"} << false;
        QTest::newRow("Flemish") << QStringList{"nl-BE"} << false;
        QTest::newRow("German, then English") << QStringList{"de-DE", "de", "en-US"} << true;
        // German is passed over as unknown and Dutch comes next, so the English after it no longer
        // counts.
        QTest::newRow("German, then Dutch, then English") << QStringList{"de", "nl", "en"} << false;
        QTest::newRow("French only") << QStringList{"fr-FR"} << false;
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("C") << QStringList{"C"} << false;
    }
    void theDesktopsFirstKnownLanguageIsChosen()
    {
        QFETCH(QStringList, asked);
        QFETCH(bool, english);
        // Only English or not English is compared; the expected value false stands for Dutch.
        QCOMPARE(Language::chosen(asked) == Language::Choice::English, english);
    }

    void everyCaptionIsDescribedInDutchAndTranslatedInEnglish()
    {
        const Captions dutch = windowsIn(Language::Choice::Dutch);
        const Captions english = windowsIn(Language::Choice::English);
        // Must hold before the texts are compared: a key missing in English would give an empty
        // string below, which differs from the Dutch and would pass for a translation. QMap keeps
        // its keys sorted, so the order of insertion plays no part.
        QCOMPARE(english.keys(), dutch.keys());

        // The described texts, as they stand.
        for (const char *text :
             {"Bestand", "Open Afbeelding", "Orgineel Opslaan", "als Bmp", "als Jpg", "Print Postzegelvel",
              "Setup Printer", "Bewerken", "Kleur", "Roteren", "Voorbeeld van het orgineel", " Afdrukken",
              "Aantal afdrukken", "Jaartal t.b.v. kalender", "Postzegelvel met afbeelding",
              "Jaarkalender met ingeladen foto", "Kleur zwart", "Meer software"})
            QVERIFY2(dutch.values().contains(QString::fromUtf8(text)), text);
        QVERIFY(dutch.value("help").contains("Welkom bij Vellora"));
        // What came after, in Dutch as well.
        for (const char *text : {"Passend", "Handleiding", "Zegel bewaren", "Ontwerp openen..."})
            QVERIFY2(dutch.values().contains(QString::fromUtf8(text)), text);

        // In English, every caption that is not the same in both languages is translated.
        QStringList untranslated;
        // A caption counts as untranslated when both languages show the same text and it is not
        // one of the exceptions. They are gathered first, so that one failure names them all with
        // their places.
        for (auto it = dutch.cbegin(); it != dutch.cend(); ++it)
            if (english.value(it.key()) == it.value() && !sameInBothLanguages(it.value()))
                untranslated << QStringLiteral("%1: \"%2\"").arg(it.key(), it.value());
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
        // Differing from the Dutch is not enough; these captions must have exactly this wording,
        // including the leading space of " Print".
        for (const char *text : {"File", "Open Picture", "Save Original", "Print Stamp Sheet", "Edit", "Colour", "Fit",
                                 "Handbook", " Print", "Number of copies", "Year for the calendar",
                                 "Stamp sheet with picture", "Preview of the original", "Keep Stamp"})
            QVERIFY2(english.values().contains(QString::fromUtf8(text)), text);
        QVERIFY(english.value("help").contains("Welcome to Vellora"));
    }

    void theHandbookNamesTheCaptionsAsShown()
    {
        // Every menu, item or control the guide names in bold ("Bestand / Open
        // Afbeelding") is there under that caption, in either language.
        for (const Language::Choice language : {Language::Choice::Dutch, Language::Choice::English}) {
            // Also installs the language, so it has to come before html(), which takes no language
            // of its own.
            const QStringList captions = windowsIn(language).values();
            const QString guide = HandbookWindow::html();
            static const QRegularExpression bold(QStringLiteral("<b>([^<]*)</b>"));
            int named = 0;
            for (auto match = bold.globalMatch(guide); match.hasNext();) {
                // "Bestand / Open Afbeelding" gives two parts, each looked up separately; that the
                // second belongs under the first is not checked.
                for (const QString &part : match.next().captured(1).split(QStringLiteral(" / "))) {
                    const bool shown = std::any_of(captions.cbegin(), captions.cend(), [&](const QString &caption) {
                        // The start is enough, so a guide that says "Ontwerp openen" finds
                        // "Ontwerp openen...", and trimming lets "Afdrukken" find " Afdrukken".
                        return caption.trimmed().startsWith(part);
                    });
                    QVERIFY2(shown || part == QLatin1String("PDF"), qPrintable(part)); // PDF: the button's picture
                    ++named;
                }
            }
            // Without this the test would pass on a guide in which the pattern finds no bold text
            // at all.
            QVERIFY(named > 20);
        }
    }

    void qtsOwnDialogsAndTheCommandLineFollow()
    {
        for (const auto &[language, yes, usage, unknown] :
             {std::tuple{Language::Choice::Dutch, "&Ja", "Gebruik:", "Onbekende optie"},
              std::tuple{Language::Choice::English, "&Yes", "Usage:", "Unknown option"}}) {
            Language::install(language);
            // Made anew in each round, after the language is installed, so that its buttons are
            // created with the texts of that language.
            QMessageBox box(QMessageBox::Question, "Vellora", "?", QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box.button(QMessageBox::Yes)->text(), QString::fromLatin1(yes));
            const CommandLine::Request help = CommandLine::read({"vellora", "--help"});
            // An exit status means the command line has been answered and the program should end
            // with it: 0 after help, 2 after a mistake. No status means it goes on to start.
            QCOMPARE(help.exitStatus, std::optional<int>(0));
            QVERIFY2(help.reply.startsWith(usage), qPrintable(help.reply));
            const CommandLine::Request wrong = CommandLine::read({"vellora", "--geen-optie", "foto.jpg"});
            QCOMPARE(wrong.exitStatus, std::optional<int>(2));
            QVERIFY(wrong.replyIsError);
            // The reply has to name the rejected option as well as say, in the right language,
            // that it is unknown.
            QVERIFY2(wrong.reply.contains(unknown) && wrong.reply.contains("geen-optie"), qPrintable(wrong.reply));
        }
        // Qt's own options pass to the application object.
        const CommandLine::Request qtOptions =
            CommandLine::read({"vellora", "-platform", "offscreen", "-style", "fusion", "-reverse", "foto.jpg"});
        QVERIFY(!qtOptions.exitStatus);
        // "offscreen" and "fusion" are the values of the options before them and must not be taken
        // for the file, while -reverse has no value and must not swallow foto.jpg.
        QCOMPARE(qtOptions.file, QStringLiteral("foto.jpg"));
    }

    void theTranslationIsComplete()
    {
        // Every text of the program has a finished English translation, and
        // every placeholder of the Dutch text is in it.
        QFile file(QStringLiteral(TRANSLATIONS_FOLDER "/vellora_en.ts"));
        // TRANSLATIONS_FOLDER has to be a string literal supplied by the build, since it is joined
        // to the file name at compile time.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument ts;
        QVERIFY(ts.setContent(&file));
        const QDomNodeList messages = ts.elementsByTagName("message");
        // Guards against a file that parses but holds few or no messages, for which the loop below
        // would find no problems.
        QVERIFY(messages.size() > 150);
        QStringList problems;
        // Takes a percent sign and one digit, so "%1" and "%2" are found as separate markers.
        static const QRegularExpression placeholder(QStringLiteral("%\\d"));
        for (int i = 0; i < messages.size(); ++i) {
            const QDomElement message = messages.at(i).toElement();
            const QString source = message.firstChildElement("source").text();
            const QDomElement translation = message.firstChildElement("translation");
            // Qt's tools keep such entries for texts that have gone from the source, so they need
            // no translation.
            if (translation.attribute("type") == "obsolete" || translation.attribute("type") == "vanished")
                continue;
            if (translation.attribute("type") == "unfinished" || translation.text().isEmpty())
                problems << "unfinished: " + source;
            // The order of the markers is free, as a translation may need another word order; each
            // one in the source only has to occur somewhere in the English.
            for (auto match = placeholder.globalMatch(source); match.hasNext();)
                if (const QString marker = match.next().captured(); !translation.text().contains(marker))
                    problems << QStringLiteral("%1 missing in: %2").arg(marker, translation.text());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

// Creates the application object before the tests run, so qApp is there in initTestCase. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
