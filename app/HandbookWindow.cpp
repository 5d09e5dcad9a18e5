/*
 * Shows the handbook as one scrolling page in a dialog. The text is HTML put together from
 * numbered sections, and its pictures are drawn by the program when the window is made, then
 * handed to the text's document under "vellora:" addresses. A section refers to its picture by
 * name, so the names in the constructor's table and those given to section must stay equal.
 * Nothing is read from disk or network for the page.
 */
#include "app/HandbookWindow.h"

#include "app/HandbookPictures.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The title is plain text and gets escaped; the body is inserted as HTML, so a literal "&" or "<"
// in it must be written as an entity. Without a picture name the image paragraph is left out.
QString section(const QString &title, const QString &body, const char *picture = nullptr)
{
    // Both markers are filled in one pass, so percent signs in the body, as in "10 % tot 200 %",
    // are not mistaken for markers.
    QString html = QStringLiteral("<h2>%1</h2>%2").arg(title.toHtmlEscaped(), body);
    // The name "layouts" gives the address "vellora:layouts", the key under which the constructor
    // stores that picture. A name without an entry there would show as a missing image.
    if (picture)
        html += QStringLiteral("<p align=\"center\"><img src=\"vellora:%1\"></p>").arg(QLatin1String(picture));
    return html;
}

} // namespace

// The text view is created as a child of the dialog, which deletes it; the layout further down
// only arranges it.
HandbookWindow::HandbookWindow(QWidget *parent) : QDialog(parent), m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Handleiding"));
    setWindowTitle(tr("Handleiding"));
    m_text->setObjectName(QStringLiteral("HandleidingTekst"));
    // Keeps the browser from following a link by itself, which would replace the handbook by the
    // link's target.
    m_text->setOpenLinks(false);
    // Holds the drawing functions, not finished images: each is called once in the loop below. A
    // new picture needs an entry here and its name in a section.
    const std::pair<const char *, QImage (*)()> pictures[] = {{"selecteren", HandbookPictures::selecting},
                                                              {"bewerken", HandbookPictures::editing},
                                                              {"passend", HandbookPictures::fitting},
                                                              {"layouts", HandbookPictures::layouts},
                                                              {"bak", HandbookPictures::tray}};
    // The document keeps each image in memory under its address, where the img tags find it.
    for (const auto &[name, draw] : pictures)
        m_text->document()->addResource(QTextDocument::ImageResource,
                                        QUrl(QStringLiteral("vellora:") + QLatin1String(name)), draw());
    // Set after the pictures are in the document, so that they are there when the page is laid
    // out.
    m_text->setHtml(html());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so the box sends rejected, not accepted, when it is
    // clicked.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    // Only the size at opening; the layout lets the text grow and shrink with the window.
    resize(760, 640);
}

// Builds the page from top to bottom, in the order in which the sections are appended. The numbers
// are part of the translated titles, so putting a section in between means renumbering the later
// ones and their translations.
QString HandbookWindow::html()
{
    QString html = QStringLiteral("<h1>%1</h1>").arg(tr("Vellora: handleiding"));
    // Goes in without escaping, unlike a section's title, so a translation of this paragraph may
    // hold markup but no loose "<".
    html += QStringLiteral("<p>%1</p>")
                .arg(tr("Met Vellora maakt u van een foto uw eigen postzegels: u kiest een stukje van de foto, "
                        "bewerkt het, en drukt het af op een vel van A4."));
    // Menu names and shortcuts are typed into the text here and in the sections below; they do not
    // follow the menus when an item is renamed or given another key.
    html += section(
        tr("1. Een foto laden"),
        tr("<p>Kies <b>Bestand / Open Afbeelding</b> (Ctrl+O), sleep een foto op het venster, of open hem vanuit "
           "de bestandsbeheerder met Vellora. JPG, BMP, GIF, PNG, HEIC (van de telefoon), AVIF, WebP "
           "en TIFF worden gelezen. Draagt een foto een kleurprofiel (Adobe RGB, Display P3, ProPhoto of de CMYK "
           "van een drukker), dan toont, print en bewaart Vellora hem in zijn echte kleuren.</p>"
           "<p>Een grote foto staat er meteen, eerst grof, en wordt scherp terwijl hij verder inleest. Esc breekt "
           "het laden af; de foto die er stond blijft dan staan.</p>"));
    // The picture "passend" comes from HandbookPictures::fitting, which shows a large photo at 100
    // % and at Passend, the two cases this text compares.
    html +=
        section(tr("2. Zoomen"),
                tr("<p>Een foto opent op 100 %, met de linkerbovenhoek in beeld. Het menu <b>Zoom</b> kiest 10 % tot "
                   "200 %; Ctrl+plus en Ctrl+min gaan een stap op en neer, Ctrl+0 terug naar 100 %. <b>Zoom / "
                   "Passend</b> (Ctrl+9) toont de hele foto zo groot als in het beeld past. Op elke zoom kunt u "
                   "schuiven en selecteren.</p>"),
                "passend");
    // The body is two translated strings joined together, so changing one paragraph leaves the
    // translation of the other valid. Each part must close its own tags.
    html +=
        section(tr("3. De zegel kiezen"),
                tr("<p>Trek met ingedrukte linker muisknop een rechthoek over de foto. Wat erin valt wordt de zegel "
                   "van 127 x 163 beeldpunten, rechts in het venster. Onderin staat hoe groot de selectie is en hoe "
                   "scherp ze wordt afgedrukt. Met <b>Flip / Roteren</b> aangevinkt wordt de selectie een kwartslag "
                   "gedraaid, voor een liggende foto.</p>") +
                    tr("<p><b>Bewerken / Kader kiezen</b> (Ctrl+Shift+K) kiest het kader voor u: zo groot als de "
                       "foto toelaat, rond de gezichten op de foto met ruimte boven het hoofd, of anders in het "
                       "midden. <b>Ongedaan maken</b> zet de vorige zegel terug.</p>"),
                "selecteren");
    html +=
        section(tr("4. Bewerken"),
                tr("<p>Het menu <b>Bewerken</b> heeft filters (grijs, negatief, licht, donker, scherper, contrast, "
                   "reliëf, aquarel en meer), <b>Flip</b> spiegelt, en <b>Kleur / Layer</b> kiest de kleur van het "
                   "selectiekader. <b>Ongedaan maken</b> (Ctrl+Z) en <b>Opnieuw</b> (Ctrl+Y) gaan tot honderd stappen "
                   "terug en weer vooruit.</p>"),
                "bewerken");
    // The 42 is written out in the text, while the batch run takes its number from
    // StampTray::Capacity; a change of that constant has to be carried over here by hand. The part
    // on several photos at once is a string of its own.
    html += section(
        tr("5. De bak: meer zegels op één vel"),
        tr("<p><b>Bewerken / Zegel bewaren</b> (Ctrl+K) legt de zegel in de bak, de strook onder de zegel; er "
           "passen 42 zegels in, van dezelfde of van andere foto's. Een klik op een zegel in de bak maakt hem "
           "weer de zegel om mee te werken; de rechter muisknop haalt hem weg.</p>"
           "<p>In het afdrukvenster zet <b>Zegels uit de bak</b> (bij lay-out 1, 2 en 3) de bewaarde zegels op het "
           "vel. In "
           "het afdrukvoorbeeld van de hele pagina kiest een klik op een plaats de zegel voor die plaats, of met "
           "<b>Rij vullen</b> en <b>Kolom vullen</b> voor een hele rij of kolom.</p>") +
            tr("<p>Kies in <b>Open Afbeelding</b> meer foto's tegelijk (met Ctrl of Shift), of sleep ze samen "
               "op het venster: van elke foto komt een zegel in de bak, met het kader dat <b>Kader kiezen</b> "
               "zou kiezen. Onderin staat hoe ver het is; Esc stopt en houdt wat er al is. Een klik op zo'n "
               "zegel haalt zijn foto terug met het kader erop: trek een ander kader en kies <b>Bewerken / Zegel "
               "vervangen</b> (Ctrl+R) om hem op zijn plaats te vervangen. Sleep een zegel in de strook naar een "
               "andere plaats om hem te verplaatsen. <b>Ongedaan maken</b> zet ook dit terug.</p>"),
        "bak");
    // The five layouts are named in the order of their numbers, 1 to 5, the same range --layout
    // accepts for a design. Section 5 says that the tray serves the first three, which is also the
    // range for a sheet of photos.
    html += section(
        tr("6. Afdrukken"),
        tr("<p><b>Bestand / Print Postzegelvel</b> (Ctrl+P) opent het afdrukvenster met vijf lay-outs: een vel "
           "van 42 zegels, een persoonlijk vel van 10 met een titel, 42 zegels met kartelrand, waarde en land, "
           "een poster, en een jaarkalender met de foto.</p>"
           "<p>Een klik op het kleine voorbeeld toont de hele pagina. <b>Scherp afdrukken</b> drukt de zegels af "
           "vanuit de foto zelf, zo scherp als de printer kan. Bovenaan staat met hoeveel ppi (beeldpunten per "
           "inch) de minst scherpe zegel wordt afgedrukt; onder 200 ppi staat erbij welke zegel het is en waarom. "
           "De jaarkalender drukt het grootste middelste deel van de foto af dat in zijn kader past, zonder de "
           "foto uit te rekken. De knop <b>PDF</b> bewaart het vel als PDF-bestand in plaats van het af te "
           "drukken.</p>"),
        "layouts");
    // The offer to recover described here is made by DesignCommands::offerRecovery, one question
    // for each copy left over.
    html += section(
        tr("7. Ontwerpen bewaren"),
        tr("<p><b>Bestand / Ontwerp opslaan</b> (Ctrl+Shift+S) bewaart de zegel, zijn bewerkingen, de bak en de "
           "afdrukinstellingen in een ontwerp (.vellora); <b>Ontwerp openen...</b> (Ctrl+Shift+O) en "
           "<b>Recente ontwerpen</b> openen het weer. Stopt Vellora onverwacht, dan biedt het bij de volgende "
           "start aan het werk te herstellen.</p>"
           "<p><b>Bestand / Orgineel Opslaan</b> bewaart alleen de zegel als Bmp- of Jpg-plaatje.</p>"));
    // Option names inside the code tags must stay as they are in a translation, since
    // CommandLine::read knows them only in that spelling. The words in capitals stand for the
    // user's own file names. The remaining options are left to --help, whose text is built from
    // the declared options.
    html += section(tr("8. Vanaf de opdrachtregel"),
                    tr("<p><code>vellora FOTO</code> of <code>vellora ONTWERP.vellora</code> start met die foto of "
                       "dat ontwerp. <code>vellora --pdf VEL.pdf ONTWERP.vellora</code> maakt de PDF van een "
                       "ontwerp zonder venster. <code>vellora --help</code> noemt alle mogelijkheden.</p>"));
    return html;
}
