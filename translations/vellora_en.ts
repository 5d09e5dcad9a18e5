<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="nl_NL">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Programma voor het ontwerpen van postzegel vellen. Gemaakt door Varnhout Software.</source>
        <translation>A program for designing sheets of postage stamps. Made by Varnhout Software.</translation>
    </message>
</context>
<context>
    <name>Afdrukken</name>
    <message>
        <source> Afdrukken</source>
        <translation> Print</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Kleur zwart</source>
        <translation>Colour black</translation>
    </message>
    <message>
        <source>Jaartal t.b.v. kalender</source>
        <translation>Year for the calendar</translation>
    </message>
    <message>
        <source>Alle zegels gelijk</source>
        <translation>All stamps the same</translation>
    </message>
    <message>
        <source>Zegels uit de bak</source>
        <translation>Stamps from the tray</translation>
    </message>
    <message>
        <source>Zegels uit de bak: klik in het afdrukvoorbeeld van de hele pagina op een zegel om er een andere te kiezen</source>
        <translation>Stamps from the tray: click a stamp in the full-page print preview to choose another one</translation>
    </message>
    <message>
        <source>Aantal afdrukken</source>
        <translation>Number of copies</translation>
    </message>
    <message>
        <source>Scherp afdrukken (foto-resolutie)</source>
        <translation>Print sharp (photo resolution)</translation>
    </message>
    <message>
        <source>Klik voor een afdrukvoorbeeld van de hele pagina</source>
        <translation>Click for a print preview of the whole page</translation>
    </message>
    <message>
        <source>Kleur wit</source>
        <translation>Colour white</translation>
    </message>
    <message>
        <source>Het afdrukken is mislukt.
</source>
        <translation>Printing failed.
</translation>
    </message>
    <message>
        <source>De PDF &quot;%1&quot; kon niet worden opgeslagen.
%2</source>
        <translation>The PDF &quot;%1&quot; could not be saved.
%2</translation>
    </message>
    <message>
        <source>Print voorbeeld </source>
        <translation>Print preview </translation>
    </message>
    <message>
        <source>Opgeslagen: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>Deze postzegel kan alleen zo afgedrukt worden als hij op het scherm staat: %1.</source>
        <translation>This stamp can only be printed as it is on the screen: %1.</translation>
    </message>
</context>
<context>
    <name>BatchPdf</name>
    <message>
        <source>Geef het ontwerp (.vellora) op waarvan de PDF gemaakt wordt.</source>
        <translation>Name the design (.vellora) to make the PDF from.</translation>
    </message>
    <message>
        <source>Het ontwerp &quot;%1&quot; kon niet geopend worden. %2</source>
        <translation>The design &quot;%1&quot; could not be opened. %2</translation>
    </message>
    <message>
        <source>De lay-out moet een getal van 1 tot en met 5 zijn, niet &quot;%1&quot;.</source>
        <translation>The layout must be a number from 1 to 5, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--fill moet same (alle zegels gelijk) of tray (zegels uit de bak) zijn, niet &quot;%1&quot;.</source>
        <translation>--fill must be same (all stamps the same) or tray (stamps from the tray), not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>De PDF &quot;%1&quot; kon niet worden opgeslagen. %2</source>
        <translation>The PDF &quot;%1&quot; could not be saved. %2</translation>
    </message>
    <message>
        <source>De foto &quot;%1&quot; is overgeslagen. %2</source>
        <translation>The photo &quot;%1&quot; was skipped. %2</translation>
    </message>
    <message>
        <source>%1 foto&apos;s zijn overgeslagen: er passen %2 zegels in de bak.</source>
        <translation>%1 photos were skipped: the tray holds %2 stamps.</translation>
    </message>
    <message>
        <source>Een vel van foto&apos;s heeft lay-out 1, 2 of 3 (een vel zegels), niet &quot;%1&quot;.</source>
        <translation>A sheet of photos has layout 1, 2 or 3 (a sheet of stamps), not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Geen van de foto&apos;s kon gelezen worden.</source>
        <translation>None of the photos could be read.</translation>
    </message>
    <message>
        <source>Het ontwerp &quot;%1&quot; kon niet worden opgeslagen. %2</source>
        <translation>The design &quot;%1&quot; could not be saved. %2</translation>
    </message>
    <message>
        <source>--design hoort bij een PDF van foto&apos;s.</source>
        <translation>--design goes with a PDF of photos.</translation>
    </message>
</context>
<context>
    <name>BatchStamp</name>
    <message>
        <source>De foto heeft geen beeld.</source>
        <translation>The photo has no picture.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Ontwerp en druk je eigen postzegels van een foto.</source>
        <translation>Design and print your own postage stamps from a photo.</translation>
    </message>
    <message>
        <source>Schrijf het vel van het ontwerp als PDF naar &lt;bestand&gt;, zonder venster, en stop.</source>
        <translation>Write the design&apos;s sheet as a PDF to &lt;file&gt;, without a window, and stop.</translation>
    </message>
    <message>
        <source>bestand</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Met --pdf: de lay-out (1 tot en met 5) in plaats van die van het ontwerp.</source>
        <translation>With --pdf: the layout (1 to 5) instead of the design&apos;s.</translation>
    </message>
    <message>
        <source>Met --pdf: same (alle zegels gelijk) of tray (zegels uit de bak) in plaats van de keuze van het ontwerp.</source>
        <translation>With --pdf: same (all stamps the same) or tray (stamps from the tray) instead of the design&apos;s choice.</translation>
    </message>
    <message>
        <source>foto</source>
        <translation>photo</translation>
    </message>
    <message>
        <source>[foto ...]</source>
        <translation>[photo ...]</translation>
    </message>
    <message>
        <source>%1
Meer uitleg: vellora --help
</source>
        <translation>%1
More help: vellora --help
</translation>
    </message>
    <message>
        <source>Met --pdf van foto&apos;s: bewaar ook het ontwerp als &lt;bestand&gt;.</source>
        <translation>With --pdf of photos: also save the design as &lt;file&gt;.</translation>
    </message>
    <message>
        <source>De foto of het ontwerp (.vellora) dat bij het starten geopend wordt; meerdere foto&apos;s worden elk een zegel in de bak.</source>
        <translation>The photo or design (.vellora) opened at start-up; several photos each become a stamp in the tray.</translation>
    </message>
</context>
<context>
    <name>DesignDocument</name>
    <message>
        <source>Zegel bewaren</source>
        <translation>Keep stamp</translation>
    </message>
    <message>
        <source>Zegel vervangen</source>
        <translation>Replace stamp</translation>
    </message>
    <message>
        <source>Zegel verwijderen</source>
        <translation>Remove stamp</translation>
    </message>
    <message>
        <source>Zegel verplaatsen</source>
        <translation>Move stamp</translation>
    </message>
</context>
<context>
    <name>DesignFile</name>
    <message>
        <source>Dit ontwerp is te groot om te openen: uitgepakt is het meer dan %1 MB.</source>
        <translation>This design is too large to open: unpacked, it is more than %1 MB.</translation>
    </message>
    <message>
        <source>Dit ontwerp bevat te veel beeldpunten om te openen: Vellora opent ontwerpen tot %1 miljoen beeldpunten.</source>
        <translation>This design holds too many pixels to open: Vellora opens designs of up to %1 million pixels.</translation>
    </message>
    <message>
        <source>Dit ontwerp noemt een foto met een pad van meer dan %1 tekens.</source>
        <translation>This design names a photo with a path of more than %1 characters.</translation>
    </message>
    <message>
        <source>Een tekst in dit ontwerp is langer dan Vellora toelaat (%1 tekens).</source>
        <translation>A text in this design is longer than Vellora allows (%1 characters).</translation>
    </message>
    <message>
        <source>Dit bestand is geen Vellora-ontwerp, of het is beschadigd.</source>
        <translation>This file is not a Vellora design, or it is damaged.</translation>
    </message>
    <message>
        <source>Dit ontwerp is gemaakt met een nieuwere versie van Vellora en kan met deze versie niet geopend worden.</source>
        <translation>This design was made with a newer version of Vellora and cannot be opened with this version.</translation>
    </message>
    <message>
        <source>Het bestand bestaat niet (meer) of is geen gewoon bestand.</source>
        <translation>The file does not exist (any more) or is not a regular file.</translation>
    </message>
    <message>
        <source>Het bestand kon niet gelezen worden (%1).</source>
        <translation>The file could not be read (%1).</translation>
    </message>
    <message>
        <source>De afbeelding in dit ontwerp is beschadigd.</source>
        <translation>The picture in this design is damaged.</translation>
    </message>
    <message>
        <source>Het ontwerp kon niet worden samengesteld.</source>
        <translation>The design could not be put together.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Een bestandsnaam mag geen aanhalingsteken (&quot;) bevatten.</source>
        <translation>A file name may not contain a quotation mark (&quot;).</translation>
    </message>
    <message>
        <source>De bestandsnaam is te lang: deze map staat ten hoogste %1 tekens toe.</source>
        <translation>The file name is too long: this folder allows at most %1 characters.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is alleen-lezen of geen gewoon bestand.
Kies een andere naam.</source>
        <translation>&quot;%1&quot; is read-only or not a regular file.
Choose another name.</translation>
    </message>
    <message>
        <source>PDF-document (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
</context>
<context>
    <name>FileName</name>
    <message>
        <source>De naam van het bestand bevat tekens die niet gelezen kunnen worden. Geef het bestand een andere naam en open het opnieuw.</source>
        <translation>The file&apos;s name contains characters that cannot be read. Give the file another name and open it again.</translation>
    </message>
</context>
<context>
    <name>FileReplace</name>
    <message>
        <source>Er bestaat al een map met deze naam.</source>
        <translation>A folder with this name already exists.</translation>
    </message>
    <message>
        <source>Het bestand is alleen-lezen of geen gewoon bestand.</source>
        <translation>The file is read-only or not a regular file.</translation>
    </message>
</context>
<context>
    <name>Filters</name>
    <message>
        <source>Grayscale</source>
        <translation>Grayscale</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negative</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>Positive</translation>
    </message>
    <message>
        <source>Pixelize</source>
        <translation>Pixelize</translation>
    </message>
    <message>
        <source>Reliëf</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>RGB --&gt; BRG</source>
        <translation>RGB --&gt; BRG</translation>
    </message>
    <message>
        <source>RGB --&gt; GBR</source>
        <translation>RGB --&gt; GBR</translation>
    </message>
    <message>
        <source>RGB --&gt; RBG</source>
        <translation>RGB --&gt; RBG</translation>
    </message>
    <message>
        <source>RGB --&gt; BGR</source>
        <translation>RGB --&gt; BGR</translation>
    </message>
    <message>
        <source>RGB --&gt; GRB</source>
        <translation>RGB --&gt; GRB</translation>
    </message>
    <message>
        <source>Scattered</source>
        <translation>Scattered</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Aquarel</source>
        <translation>Watercolour</translation>
    </message>
    <message>
        <source>Defuse</source>
        <translation>Defuse</translation>
    </message>
    <message>
        <source>Add noise</source>
        <translation>Add noise</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Edge</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Contour</translation>
    </message>
</context>
<context>
    <name>FullPreview</name>
    <message>
        <source> Afdrukvoorbeeld</source>
        <translation> Print preview</translation>
    </message>
    <message>
        <source>Hele pagina</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Inzoomen</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Uitzoomen</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>HandbookWindow</name>
    <message>
        <source>Handleiding</source>
        <translation>Handbook</translation>
    </message>
    <message>
        <source>Vellora: handleiding</source>
        <translation>Vellora: handbook</translation>
    </message>
    <message>
        <source>Met Vellora maakt u van een foto uw eigen postzegels: u kiest een stukje van de foto, bewerkt het, en drukt het af op een vel van A4.</source>
        <translation>With Vellora you make your own postage stamps from a photo: you pick a part of the photo, touch it up, and print it on a sheet of A4.</translation>
    </message>
    <message>
        <source>1. Een foto laden</source>
        <translation>1. Loading a photo</translation>
    </message>
    <message>
        <source>2. Zoomen</source>
        <translation>2. Zooming</translation>
    </message>
    <message>
        <source>&lt;p&gt;Een foto opent op 100 %, met de linkerbovenhoek in beeld. Het menu &lt;b&gt;Zoom&lt;/b&gt; kiest 10 % tot 200 %; Ctrl+plus en Ctrl+min gaan een stap op en neer, Ctrl+0 terug naar 100 %. &lt;b&gt;Zoom / Passend&lt;/b&gt; (Ctrl+9) toont de hele foto zo groot als in het beeld past. Op elke zoom kunt u schuiven en selecteren.&lt;/p&gt;</source>
        <translation>&lt;p&gt;A photo opens at 100 %, showing its top-left corner. The &lt;b&gt;Zoom&lt;/b&gt; menu chooses 10 % to 200 %; Ctrl+plus and Ctrl+minus go a step up and down, Ctrl+0 back to 100 %. &lt;b&gt;Zoom / Fit&lt;/b&gt; (Ctrl+9) shows the whole photo as large as fits in the view. At every zoom you can scroll and select.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>3. De zegel kiezen</source>
        <translation>3. Choosing the stamp</translation>
    </message>
    <message>
        <source>&lt;p&gt;Trek met ingedrukte linker muisknop een rechthoek over de foto. Wat erin valt wordt de zegel van 127 x 163 beeldpunten, rechts in het venster. Onderin staat hoe groot de selectie is en hoe scherp ze wordt afgedrukt. Met &lt;b&gt;Flip / Roteren&lt;/b&gt; aangevinkt wordt de selectie een kwartslag gedraaid, voor een liggende foto.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Drag a rectangle over the photo with the left mouse button held down. What falls inside becomes the stamp of 127 x 163 pixels, on the right of the window. The bottom line tells how large the selection is and how sharp it will print. With &lt;b&gt;Flip / Rotate&lt;/b&gt; ticked, the selection is turned a quarter, for a landscape photo.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>4. Bewerken</source>
        <translation>4. Editing</translation>
    </message>
    <message>
        <source>&lt;p&gt;Het menu &lt;b&gt;Bewerken&lt;/b&gt; heeft filters (grijs, negatief, licht, donker, scherper, contrast, reliëf, aquarel en meer), &lt;b&gt;Flip&lt;/b&gt; spiegelt, en &lt;b&gt;Kleur / Layer&lt;/b&gt; kiest de kleur van het selectiekader. &lt;b&gt;Ongedaan maken&lt;/b&gt; (Ctrl+Z) en &lt;b&gt;Opnieuw&lt;/b&gt; (Ctrl+Y) gaan tot honderd stappen terug en weer vooruit.&lt;/p&gt;</source>
        <translation>&lt;p&gt;The &lt;b&gt;Edit&lt;/b&gt; menu has filters (grayscale, negative, light, dark, sharpen, contrast, relief, watercolour and more), &lt;b&gt;Flip&lt;/b&gt; mirrors, and &lt;b&gt;Colour / Layer&lt;/b&gt; chooses the colour of the selection frame. &lt;b&gt;Undo&lt;/b&gt; (Ctrl+Z) and &lt;b&gt;Redo&lt;/b&gt; (Ctrl+Y) go up to a hundred steps back and forward again.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>5. De bak: meer zegels op één vel</source>
        <translation>5. The tray: several stamps on one sheet</translation>
    </message>
    <message>
        <source>6. Afdrukken</source>
        <translation>6. Printing</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Bestand / Print Postzegelvel&lt;/b&gt; (Ctrl+P) opent het afdrukvenster met vijf lay-outs: een vel van 42 zegels, een persoonlijk vel van 10 met een titel, 42 zegels met kartelrand, waarde en land, een poster, en een jaarkalender met de foto.&lt;/p&gt;&lt;p&gt;Een klik op het kleine voorbeeld toont de hele pagina. &lt;b&gt;Scherp afdrukken&lt;/b&gt; drukt de zegels af vanuit de foto zelf, zo scherp als de printer kan. Bovenaan staat met hoeveel ppi (beeldpunten per inch) de minst scherpe zegel wordt afgedrukt; onder 200 ppi staat erbij welke zegel het is en waarom. De jaarkalender drukt het grootste middelste deel van de foto af dat in zijn kader past, zonder de foto uit te rekken. De knop &lt;b&gt;PDF&lt;/b&gt; bewaart het vel als PDF-bestand in plaats van het af te drukken.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;File / Print Stamp Sheet&lt;/b&gt; (Ctrl+P) opens the print window with five layouts: a sheet of 42 stamps, a personal sheet of 10 with a title, 42 stamps with scalloped edges, face value and country, a poster, and a year calendar with the photo.&lt;/p&gt;&lt;p&gt;A click on the small preview shows the whole page. &lt;b&gt;Print sharp&lt;/b&gt; prints the stamps from the photo itself, as sharp as the printer can. At the top the window says at how many ppi (pixels per inch) the least sharp stamp prints; under 200 ppi it also says which stamp that is and why. The year calendar prints the largest middle part of the photo that fits its frame, without stretching the photo. The &lt;b&gt;PDF&lt;/b&gt; button saves the sheet as a PDF file instead of printing it.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>7. Ontwerpen bewaren</source>
        <translation>7. Keeping designs</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Bestand / Ontwerp opslaan&lt;/b&gt; (Ctrl+Shift+S) bewaart de zegel, zijn bewerkingen, de bak en de afdrukinstellingen in een ontwerp (.vellora); &lt;b&gt;Ontwerp openen...&lt;/b&gt; (Ctrl+Shift+O) en &lt;b&gt;Recente ontwerpen&lt;/b&gt; openen het weer. Stopt Vellora onverwacht, dan biedt het bij de volgende start aan het werk te herstellen.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Bestand / Orgineel Opslaan&lt;/b&gt; bewaart alleen de zegel als Bmp- of Jpg-plaatje.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;File / Save Design&lt;/b&gt; (Ctrl+Shift+S) keeps the stamp, its edits, the tray and the print settings in a design (.vellora); &lt;b&gt;Open Design...&lt;/b&gt; (Ctrl+Shift+O) and &lt;b&gt;Recent Designs&lt;/b&gt; open it again. If Vellora stops unexpectedly, it offers to recover the work at the next start.&lt;/p&gt;&lt;p&gt;&lt;b&gt;File / Save Original&lt;/b&gt; saves only the stamp as a Bmp or Jpg picture.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>8. Vanaf de opdrachtregel</source>
        <translation>8. From the command line</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;code&gt;vellora FOTO&lt;/code&gt; of &lt;code&gt;vellora ONTWERP.vellora&lt;/code&gt; start met die foto of dat ontwerp. &lt;code&gt;vellora --pdf VEL.pdf ONTWERP.vellora&lt;/code&gt; maakt de PDF van een ontwerp zonder venster. &lt;code&gt;vellora --help&lt;/code&gt; noemt alle mogelijkheden.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;code&gt;vellora PHOTO&lt;/code&gt; or &lt;code&gt;vellora DESIGN.vellora&lt;/code&gt; starts with that photo or design. &lt;code&gt;vellora --pdf SHEET.pdf DESIGN.vellora&lt;/code&gt; makes the PDF of a design without a window. &lt;code&gt;vellora --help&lt;/code&gt; lists every option.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Bewerken / Zegel bewaren&lt;/b&gt; (Ctrl+K) legt de zegel in de bak, de strook onder de zegel; er passen 42 zegels in, van dezelfde of van andere foto&apos;s. Een klik op een zegel in de bak maakt hem weer de zegel om mee te werken; de rechter muisknop haalt hem weg.&lt;/p&gt;&lt;p&gt;In het afdrukvenster zet &lt;b&gt;Zegels uit de bak&lt;/b&gt; (bij lay-out 1, 2 en 3) de bewaarde zegels op het vel. In het afdrukvoorbeeld van de hele pagina kiest een klik op een plaats de zegel voor die plaats, of met &lt;b&gt;Rij vullen&lt;/b&gt; en &lt;b&gt;Kolom vullen&lt;/b&gt; voor een hele rij of kolom.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Edit / Keep Stamp&lt;/b&gt; (Ctrl+K) puts the stamp in the tray, the strip below the stamp; it holds 42 stamps, from the same photo or from others. A click on a stamp in the tray makes it the stamp you work on again; the right mouse button removes it.&lt;/p&gt;&lt;p&gt;In the print window, &lt;b&gt;Stamps from the tray&lt;/b&gt; (with layouts 1, 2 and 3) puts the kept stamps on the sheet. In the full-page print preview, a click on a position chooses the stamp for that position, or with &lt;b&gt;Fill row&lt;/b&gt; and &lt;b&gt;Fill column&lt;/b&gt; for a whole row or column.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Kies &lt;b&gt;Bestand / Open Afbeelding&lt;/b&gt; (Ctrl+O), sleep een foto op het venster, of open hem vanuit de bestandsbeheerder met Vellora. JPG, BMP, GIF, PNG, HEIC (van de telefoon), AVIF, WebP en TIFF worden gelezen. Draagt een foto een kleurprofiel (Adobe RGB, Display P3, ProPhoto of de CMYK van een drukker), dan toont, print en bewaart Vellora hem in zijn echte kleuren.&lt;/p&gt;&lt;p&gt;Een grote foto staat er meteen, eerst grof, en wordt scherp terwijl hij verder inleest. Esc breekt het laden af; de foto die er stond blijft dan staan.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Choose &lt;b&gt;File / Open Picture&lt;/b&gt; (Ctrl+O), drop a photo on the window, or open it with Vellora from the file manager. JPG, BMP, GIF, PNG, HEIC (from a phone), AVIF, WebP and TIFF are read. Where a photo carries a colour profile (Adobe RGB, Display P3, ProPhoto or a printer&apos;s CMYK), Vellora shows, prints and saves it in its true colours.&lt;/p&gt;&lt;p&gt;A large photo shows at once, coarse at first, and becomes sharp as the rest of it is read. Esc stops the loading; the photo that was there then stays.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Bewerken / Kader kiezen&lt;/b&gt; (Ctrl+Shift+K) kiest het kader voor u: zo groot als de foto toelaat, rond de gezichten op de foto met ruimte boven het hoofd, of anders in het midden. &lt;b&gt;Ongedaan maken&lt;/b&gt; zet de vorige zegel terug.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Edit / Choose Frame&lt;/b&gt; (Ctrl+Shift+K) chooses the frame for you: as large as the photo allows, around the faces in the photo with room above the heads, or else in the middle. &lt;b&gt;Undo&lt;/b&gt; brings back the stamp before.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Kies in &lt;b&gt;Open Afbeelding&lt;/b&gt; meer foto&apos;s tegelijk (met Ctrl of Shift), of sleep ze samen op het venster: van elke foto komt een zegel in de bak, met het kader dat &lt;b&gt;Kader kiezen&lt;/b&gt; zou kiezen. Onderin staat hoe ver het is; Esc stopt en houdt wat er al is. Een klik op zo&apos;n zegel haalt zijn foto terug met het kader erop: trek een ander kader en kies &lt;b&gt;Bewerken / Zegel vervangen&lt;/b&gt; (Ctrl+R) om hem op zijn plaats te vervangen. Sleep een zegel in de strook naar een andere plaats om hem te verplaatsen. &lt;b&gt;Ongedaan maken&lt;/b&gt; zet ook dit terug.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Choose several photos at once in &lt;b&gt;Open Picture&lt;/b&gt; (with Ctrl or Shift), or drop them on the window together: each photo becomes a stamp in the tray, with the frame &lt;b&gt;Choose Frame&lt;/b&gt; would choose. The bottom line shows how far it is; Esc stops and keeps what is there. A click on such a stamp brings back its photo with the frame on it: drag another frame and choose &lt;b&gt;Edit / Replace Stamp&lt;/b&gt; (Ctrl+R) to replace it in its place. Drag a stamp in the strip to another place to move it. &lt;b&gt;Undo&lt;/b&gt; undoes this too.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>     Welkom bij Vellora</source>
        <translation>     Welcome to Vellora</translation>
    </message>
    <message>
        <source>     Met dit programma kunt u eenvoudig uw eigen postzegelvelletjes</source>
        <translation>     With this program you can easily design your own sheets of stamps,</translation>
    </message>
    <message>
        <source>     ontwerpen voor o.a. reclame doeleinden.</source>
        <translation>     for advertising, among other things.</translation>
    </message>
    <message>
        <source>     De bediening van dit programma is erg gemakkelijk.</source>
        <translation>     This program is very easy to use.</translation>
    </message>
    <message>
        <source>         1. Laad een afbeelding van een postzegel of uw eigen foto</source>
        <translation>         1. Load a picture of a stamp or your own photo</translation>
    </message>
    <message>
        <source>         2. Selecteer d.m.v. de muis een willekeurige rechthoek</source>
        <translation>         2. Select any rectangle with the mouse</translation>
    </message>
    <message>
        <source>         3. Bewerk eventueel de afbeelding met verschillende filters</source>
        <translation>         3. Touch up the picture with various filters if you like</translation>
    </message>
    <message>
        <source>         4. Print de afbeelding op diverse manieren naar de printer</source>
        <translation>         4. Print the picture to the printer in various ways</translation>
    </message>
    <message>
        <source>         5. U kunt de afbeelding opslaan naar een Jpg of Bmp plaatje</source>
        <translation>         5. You can save the picture as a Jpg or Bmp file</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>Bestand</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Open Afbeelding</source>
        <translation>Open Picture</translation>
    </message>
    <message>
        <source>Orgineel Opslaan</source>
        <translation>Save Original</translation>
    </message>
    <message>
        <source>als Bmp</source>
        <translation>as Bmp</translation>
    </message>
    <message>
        <source>als Jpg</source>
        <translation>as Jpg</translation>
    </message>
    <message>
        <source>Print Postzegelvel</source>
        <translation>Print Stamp Sheet</translation>
    </message>
    <message>
        <source>Ontwerp openen...</source>
        <translation>Open Design...</translation>
    </message>
    <message>
        <source>Ontwerp opslaan</source>
        <translation>Save Design</translation>
    </message>
    <message>
        <source>Ontwerp opslaan als...</source>
        <translation>Save Design As...</translation>
    </message>
    <message>
        <source>Recente ontwerpen</source>
        <translation>Recent Designs</translation>
    </message>
    <message>
        <source>Bewerken</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ongedaan maken</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Opnieuw</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Zegel bewaren</source>
        <translation>Keep Stamp</translation>
    </message>
    <message>
        <source>Roteren</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>Kleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Passend</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Meer software</source>
        <translation>More Software</translation>
    </message>
    <message>
        <source>Handleiding</source>
        <translation>Handbook</translation>
    </message>
    <message>
        <source>Kader kiezen</source>
        <translation>Choose Frame</translation>
    </message>
    <message>
        <source>Zegel vervangen</source>
        <translation>Replace Stamp</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Selecteer met ingedrukte linker muisknop een willekeurige rechthoek ...</source>
        <translation>Select any rectangle with the left mouse button held down ...</translation>
    </message>
    <message>
        <source>Let op: bestand beschadigd, niet alles kon gelezen worden</source>
        <translation>Note: damaged file, not everything could be read</translation>
    </message>
    <message>
        <source>Voorbeeld van het orgineel</source>
        <translation>Preview of the original</translation>
    </message>
    <message>
        <source>Selecteer een afbeelding met Bestand / Open Afbeelding...</source>
        <translation>Select a picture with File / Open Picture...</translation>
    </message>
    <message>
        <source>Bezig met laden van %1 ...   (Esc breekt af)</source>
        <translation>Loading %1 ...   (Esc stops)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; kon niet geladen worden.
%2</source>
        <translation>&quot;%1&quot; could not be loaded.
%2</translation>
    </message>
    <message>
        <source>De foto van dit ontwerp is niet gevonden of veranderd: het ontwerp gebruikt zijn eigen uitsnede van de foto.</source>
        <translation>The photo of this design was not found or has changed: the design uses its own cut-out of the photo.</translation>
    </message>
    <message>
        <source>De foto van dit ontwerp is niet gevonden of veranderd.</source>
        <translation>The photo of this design was not found or has changed.</translation>
    </message>
    <message>
        <source>Vellora-ontwerp (%1)</source>
        <translation>Vellora design (%1)</translation>
    </message>
    <message>
        <source>Het herstelbestand kon niet worden geschreven: </source>
        <translation>The recovery file could not be written: </translation>
    </message>
    <message>
        <source>Het ontwerp &quot;%1&quot; kon niet geopend worden.
%2</source>
        <translation>The design &quot;%1&quot; could not be opened.
%2</translation>
    </message>
    <message>
        <source>Het ontwerp &quot;%1&quot; kon niet worden opgeslagen.
%2</source>
        <translation>The design &quot;%1&quot; could not be saved.
%2</translation>
    </message>
    <message>
        <source>Ontwerp opgeslagen: </source>
        <translation>Design saved: </translation>
    </message>
    <message>
        <source>Het vorige ontwerp is niet afgesloten. Herstellen?</source>
        <translation>The previous design was not closed. Recover it?</translation>
    </message>
    <message>
        <source>Een ontwerp van %1 is niet afgesloten. Herstellen?</source>
        <translation>A design of %1 was not closed. Recover it?</translation>
    </message>
    <message>
        <source>Het vorige ontwerp kon niet hersteld worden.
</source>
        <translation>The previous design could not be recovered.
</translation>
    </message>
    <message>
        <source>Dit zoomformaat is te groot voor deze afbeelding.</source>
        <translation>This zoom is too large for this picture.</translation>
    </message>
    <message>
        <source>Zoomformaat : %1%  /  Picture : %2 x %3 pixels</source>
        <translation>Zoom : %1%  /  Picture : %2 x %3 pixels</translation>
    </message>
    <message>
        <source>Selectie %1 x %2 pixels, afdruk %3 ppi</source>
        <translation>Selection %1 x %2 pixels, print %3 ppi</translation>
    </message>
    <message>
        <source>Het bestand &quot;%1&quot; kon niet als Bmp worden opgeslagen.
%2</source>
        <translation>The file &quot;%1&quot; could not be saved as Bmp.
%2</translation>
    </message>
    <message>
        <source>De bak is vol: er passen %1 zegels in. Verwijder eerst een zegel (klik er met de rechter muisknop op).</source>
        <translation>The tray is full: it holds %1 stamps. Remove a stamp first (click it with the right mouse button).</translation>
    </message>
    <message>
        <source>Zegel bewaard in de bak (%1 van %2).</source>
        <translation>Stamp kept in the tray (%1 of %2).</translation>
    </message>
    <message>
        <source>Het ontwerp is gewijzigd. Wijzigingen opslaan?</source>
        <translation>The design has been modified. Save your changes?</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Niet opslaan</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Annuleren</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Foto&apos;s (*.jpg *.jpeg *.png *.bmp *.gif *.heic *.heif *.avif *.webp *.tif *.tiff) (%1);;Alle bestanden (*)</source>
        <translation>Photos (*.jpg *.jpeg *.png *.bmp *.gif *.heic *.heif *.avif *.webp *.tif *.tiff) (%1);;All files (*)</translation>
    </message>
    <message>
        <source>Kader gekozen: het midden van de foto.</source>
        <translation>Frame chosen: the middle of the photo.</translation>
    </message>
    <message>
        <source>Kader gekozen rond het gezicht.</source>
        <translation>Frame chosen around the face.</translation>
    </message>
    <message>
        <source>Kader gekozen rond %1 gezichten.</source>
        <translation>Frame chosen around %1 faces.</translation>
    </message>
    <message>
        <source>%1 van %2 foto&apos;s</source>
        <translation>%1 of %2 photos</translation>
    </message>
    <message>
        <source>Foto&apos;s naar de bak, elk met zijn kader... (Esc stopt)</source>
        <translation>Photos into the tray, each framed... (Esc stops)</translation>
    </message>
    <message>
        <source>Gestopt: %1 van %2 foto&apos;s in de bak gezet.</source>
        <translation>Stopped: %1 of %2 photos put in the tray.</translation>
    </message>
    <message>
        <source>%1 van %2 foto&apos;s in de bak gezet (%3 van %4 plaatsen).</source>
        <translation>%1 of %2 photos put in the tray (%3 of %4 places).</translation>
    </message>
    <message>
        <source>%1 foto&apos;s zijn niet in de bak gezet: er passen %2 zegels in.</source>
        <translation>%1 photos were not put in the tray: it holds %2 stamps.</translation>
    </message>
    <message>
        <source>Deze foto&apos;s konden niet gelezen worden:</source>
        <translation>These photos could not be read:</translation>
    </message>
    <message>
        <source>Zegel %1 in de bak vervangen.</source>
        <translation>Stamp %1 in the tray replaced.</translation>
    </message>
    <message>
        <source>Het ontwerp wordt nog geopend: zet de foto&apos;s daarna in de bak.</source>
        <translation>The design is still opening: put the photos in the tray after it.</translation>
    </message>
</context>
<context>
    <name>NameOnlyIconProvider</name>
    <message>
        <source>Map</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Speciaal bestand</source>
        <translation>Special file</translation>
    </message>
</context>
<context>
    <name>PdfFile</name>
    <message>
        <source>het bestand is verdwenen</source>
        <translation>the file has disappeared</translation>
    </message>
    <message>
        <source>het PDF-bestand is onvolledig</source>
        <translation>the PDF file is incomplete</translation>
    </message>
    <message>
        <source>het bestand kon geen naam krijgen</source>
        <translation>the file could not be given its name</translation>
    </message>
</context>
<context>
    <name>PhotoBatch</name>
    <message>
        <source>Foto&apos;s in de bak</source>
        <translation>Photos into the tray</translation>
    </message>
</context>
<context>
    <name>PhotoDocument</name>
    <message>
        <source>De foto is intussen op de schijf veranderd of weggehaald en kon niet opnieuw gelezen worden.</source>
        <translation>The photo has meanwhile been changed or removed on disk and could not be read again.</translation>
    </message>
</context>
<context>
    <name>PictureFileCheck</name>
    <message>
        <source>Dit JPEG-bestand bestaat uit meer dan %1 lagen; zo&apos;n bestand kan Vellora niet in redelijke tijd lezen.</source>
        <translation>This JPEG file consists of more than %1 scans; Vellora cannot read such a file in reasonable time.</translation>
    </message>
    <message>
        <source>Dit PNG-bestand is beschadigd: een blok erin is volgens het bestand %1 bytes groot, groter dan het hele bestand.</source>
        <translation>This PNG file is damaged: a chunk in it claims to be %1 bytes, larger than the whole file.</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>Deze afbeelding is te groot om te laden (%1 x %2 pixels). Vellora laadt afbeeldingen tot %3 miljoen pixels.</source>
        <translation>This picture is too large to load (%1 x %2 pixels). Vellora loads pictures of up to %3 million pixels.</translation>
    </message>
    <message>
        <source>De afbeelding in dit bestand is beschadigd.</source>
        <translation>The picture in this file is damaged.</translation>
    </message>
    <message>
        <source>Het bestand kon niet gelezen worden.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>De afbeelding in dit bestand is beschadigd of onvolledig.</source>
        <translation>The picture in this file is damaged or incomplete.</translation>
    </message>
    <message>
        <source>Het bestand bestaat niet (meer).</source>
        <translation>The file does not exist (any more).</translation>
    </message>
    <message>
        <source>Dit is geen gewoon bestand en geen afbeelding.</source>
        <translation>This is not a regular file and not a picture.</translation>
    </message>
    <message>
        <source>Het bestand is leeg.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Dit bestand is te groot om te laden (%1 MB).</source>
        <translation>This file is too large to load (%1 MB).</translation>
    </message>
    <message>
        <source>Het bestand kon niet geopend worden: u hebt geen toestemming om het te lezen.</source>
        <translation>The file could not be opened: you have no permission to read it.</translation>
    </message>
    <message>
        <source>Het bestand kon niet helemaal gelezen worden.</source>
        <translation>The file could not be read completely.</translation>
    </message>
    <message>
        <source>Het bestand kon niet geopend worden.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>Dit bestand is geen afbeelding die Vellora kan lezen (Jpg, Png, Gif, Bmp, Heic, WebP of Tiff).</source>
        <translation>This file is not a picture Vellora can read (Jpg, Png, Gif, Bmp, Heic, WebP or Tiff).</translation>
    </message>
</context>
<context>
    <name>PictureSaver</name>
    <message>
        <source>De afbeelding kon niet worden omgezet (%1).</source>
        <translation>The picture could not be converted (%1).</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>Persoonlijk postzegelvel met 10 zegels en tekstregel</source>
        <translation>Personal stamp sheet with 10 stamps and a text line</translation>
    </message>
    <message>
        <source>Postzegelvel met afbeelding en kartelrand</source>
        <translation>Stamp sheet with picture and scalloped edges</translation>
    </message>
    <message>
        <source>Afbeelding in poster formaat.</source>
        <translation>Picture in poster size.</translation>
    </message>
    <message>
        <source>Jaarkalender met ingeladen foto</source>
        <translation>Year calendar with the loaded photo</translation>
    </message>
    <message>
        <source>Postzegelvel met afbeelding</source>
        <translation>Stamp sheet with picture</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>Het aantal afdrukken moet een heel getal van 1 tot en met %1 zijn.</source>
        <translation>The number of copies must be a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source>Het jaartal voor de kalender moet een heel getal vanaf %1 zijn.</source>
        <translation>The year for the calendar must be a whole number from %1 on.</translation>
    </message>
    <message>
        <source>Persoonlijk postzegelvel.pdf</source>
        <translation>Personal stamp sheet.pdf</translation>
    </message>
    <message>
        <source>Postzegelvel met kartelrand.pdf</source>
        <translation>Stamp sheet with scalloped edges.pdf</translation>
    </message>
    <message>
        <source>Poster.pdf</source>
        <translation>Poster.pdf</translation>
    </message>
    <message>
        <source>Jaarkalender %1.pdf</source>
        <translation>Year calendar %1.pdf</translation>
    </message>
    <message>
        <source>Postzegelvel.pdf</source>
        <translation>Stamp sheet.pdf</translation>
    </message>
    <message>
        <source>Er is geen printer beschikbaar. Kies een printer of een PDF-bestand met Bestand / Setup Printer, of maak een PDF met de knop PDF.</source>
        <translation>No printer is available. Choose a printer or a PDF file with File / Setup Printer, or make a PDF with the PDF button.</translation>
    </message>
</context>
<context>
    <name>PrintedStamp</name>
    <message>
        <source>niet uit een foto geselecteerd</source>
        <translation>not selected from a photo</translation>
    </message>
    <message>
        <source>foto ontbreekt in het ontwerp</source>
        <translation>photo missing from the design</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>Geschaald naar %1 (%2 %)</source>
        <translation>Scaled to %1 (%2 %)</translation>
    </message>
</context>
<context>
    <name>QueueState</name>
    <message>
        <source>De printer &quot;%1&quot; neemt op dit moment geen afdrukopdrachten aan. Kies een andere printer met Bestand / Setup Printer, of maak een PDF.</source>
        <translation>The printer &quot;%1&quot; does not accept print jobs at the moment. Choose another printer with File / Setup Printer, or make a PDF.</translation>
    </message>
    <message>
        <source>De printer &quot;%1&quot; is gepauzeerd. De opdracht wacht in de wachtrij en wordt pas afgedrukt wanneer de printer weer wordt gestart.</source>
        <translation>The printer &quot;%1&quot; is paused. The job waits in the queue and is only printed when the printer is started again.</translation>
    </message>
</context>
<context>
    <name>SheetOutput</name>
    <message>
        <source>De printer kon de pagina niet aannemen.</source>
        <translation>The printer could not accept the page.</translation>
    </message>
</context>
<context>
    <name>SheetSharpness</name>
    <message>
        <source>Scherp afdrukken staat uit</source>
        <translation>sharp printing is off</translation>
    </message>
    <message>
        <source>te weinig pixels in de foto</source>
        <translation>too few pixels in the photo</translation>
    </message>
    <message>
        <source>De foto wordt met %1 ppi afgedrukt: onscherp</source>
        <translation>The photo prints at %1 ppi: blurred</translation>
    </message>
    <message>
        <source>De foto wordt met %1 ppi afgedrukt</source>
        <translation>The photo prints at %1 ppi</translation>
    </message>
    <message>
        <source>De poster wordt met %1 ppi afgedrukt: onscherp</source>
        <translation>The poster prints at %1 ppi: blurred</translation>
    </message>
    <message>
        <source>De poster wordt met %1 ppi afgedrukt</source>
        <translation>The poster prints at %1 ppi</translation>
    </message>
    <message>
        <source>Zegel %1 wordt met %2 ppi afgedrukt: onscherp</source>
        <translation>Stamp %1 prints at %2 ppi: blurred</translation>
    </message>
    <message>
        <source>Elke zegel wordt met minstens %1 ppi afgedrukt</source>
        <translation>Every stamp prints at %1 ppi or more</translation>
    </message>
</context>
<context>
    <name>StampChooser</name>
    <message>
        <source>Rij vullen</source>
        <translation>Fill row</translation>
    </message>
    <message>
        <source>Kolom vullen</source>
        <translation>Fill column</translation>
    </message>
    <message>
        <source>De gekozen zegel op de hele rij van deze plaats</source>
        <translation>The chosen stamp on the whole row of this position</translation>
    </message>
    <message>
        <source>De gekozen zegel op de hele kolom van deze plaats</source>
        <translation>The chosen stamp on the whole column of this position</translation>
    </message>
    <message>
        <source>Zegel %1</source>
        <translation>Stamp %1</translation>
    </message>
</context>
<context>
    <name>StampDocument</name>
    <message>
        <source>Selectie</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Zegel uit de bak</source>
        <translation>Stamp from the tray</translation>
    </message>
    <message>
        <source>Kader kiezen</source>
        <translation>Choose Frame</translation>
    </message>
</context>
<context>
    <name>StampTrayPanel</name>
    <message>
        <source>De bewaarde zegels: klik op een zegel om ermee verder te werken</source>
        <translation>The kept stamps: click a stamp to work on it again</translation>
    </message>
    <message>
        <source>Zegel %1</source>
        <translation>Stamp %1</translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>Er is niet genoeg vrije ruimte op de schijf.</source>
        <translation>There is not enough free space on the disk.</translation>
    </message>
    <message>
        <source>Het bestand is te groot voor deze schijf.</source>
        <translation>The file is too large for this disk.</translation>
    </message>
    <message>
        <source>De schijf is alleen-lezen.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>U hebt geen toestemming om in deze map te schrijven.</source>
        <translation>You have no permission to write in this folder.</translation>
    </message>
    <message>
        <source>De bestandsnaam is te lang.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>De map bestaat niet.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Er bestaat al een map met deze naam.</source>
        <translation>A folder with this name already exists.</translation>
    </message>
    <message>
        <source>De schijf meldde een schrijffout.</source>
        <translation>The disk reported a write error.</translation>
    </message>
    <message>
        <source>Het bestand kon niet worden geschreven (%1).</source>
        <translation>The file could not be written (%1).</translation>
    </message>
</context>
</TS>
