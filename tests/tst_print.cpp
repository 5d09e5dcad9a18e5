// The page layouts drawn through Printer onto pictures and Qt's PDF, and
// the calendar arithmetic; checked by what lands where.
#include "PrintFixtures.h"
#include "assets/PrintPictures.h"
#include "print/Calendar.h"
#include "print/Layouts.h"
#include "print/Pause.h"
#include "print/Preview.h"
#include "print/PrintJob.h"
#include "print/PrintedSheet.h"
#include "print/PrintedStamp.h"
#include "print/Printer.h"
#include "print/SheetOutput.h"
#include "print/SheetSharpness.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <lcms2.h>
#include <sys/stat.h>

using namespace PrintFixtures;

namespace {

const QRgb Magenta = qRgb(255, 0, 255);

// The working size of a stamp, 127 x 163 pixels. Tests that look for a stored picture expect
// exactly this size, and the ppi rows are worked out from it, so a change here must be carried
// through to them. One flat colour makes it enough to probe single points for where a stamp lies.
QImage stampPicture()
{
    QImage picture(127, 163, QImage::Format_RGB32);
    picture.fill(Magenta);
    return picture;
}

// A PDF of layout, of the stamp and photo, copies times, with the other
// settings as a first start has them; empty when it could not be written.
QString layoutPdf(const QTemporaryDir &dir, int layout, const QImage &photo, int copies = 1)
{
    // Layout and copies are both in the name, so PDFs made in one directory do not overwrite each
    // other: layout 5 in two copies becomes 5-2.pdf.
    const QString pdf = dir.filePath(QStringLiteral("%1-%2.pdf").arg(layout).arg(copies));
    PrintJob::Settings settings = PrintJob::defaults();
    settings.layout = layout;
    settings.copies = copies;
    // writePdf answers with an empty string on success and a message otherwise. This turns that
    // round: the path on success, an empty string on failure, which the callers test with isEmpty.
    // There is no recipe (nullopt), so the stamp goes in at its working size.
    return SheetOutput::writePdf(pdf, settings, PrintedStamp(stampPicture(), photo, std::nullopt)).isEmpty()
               ? pdf
               : QString();
}

// Wide margins instead of equality, so pixels slightly changed by smoothing or colour conversion
// still count. Paper, black lines and grey text all fail at least one of the three limits.
bool isMagenta(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) > 200;
}
bool isDark(QRgb p)
{
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}

// Runs draw on a Printer over a QPrinter that writes an A4 PDF called name in dir, and gives back
// the path. The file lives no longer than dir, so the caller must keep the directory while it
// reads the PDF.
QString pdfOf(QTemporaryDir &dir, const QString &name, const std::function<void(Printer &)> &draw,
              bool landscape = false)
{
    const QString path = dir.filePath(name);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the printable area is the whole sheet, so positions measured from the
    // paper's corner can be compared directly with those the layouts use.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    Printer page(printer);
    // The orientation is settled before draw runs, because the first thing drawn would already
    // need it.
    page.setOrientation(landscape ? Printer::Landscape : Printer::Portrait);
    draw(page);
    // The document is ended before the path is handed out, since callers open the PDF straight
    // away.
    page.EndDoc();
    return path;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and calls a slot ending in _data
// first to fill the rows for its namesake. Most positions are in twips, 1440 to the inch and 20 to
// the point. The tests either draw on a picture and probe points and areas of it, or write a PDF
// and read back its words, images and objects.
class PrintTest : public QObject
{
    Q_OBJECT
private slots:
    void printerPrintsNumbersWithBlanksAndTextAtItsTopLeft();
    void stampSheetHas42StampsOverTheGrid();
    void personalSheetHasTenStampsFrameAndTitle();
    void perforatedSheetHasValueAndCountry_data();
    void perforatedSheetHasValueAndCountry();
    void posterFillsItsRectangle();
    void pagesStoreNoPictureButTheStampOrThePhoto();
    void everyPageNamesItsColoursSrgb();
    void replacedPdfKeepsItsPermissions();
    void printedMarksAreSharpAndWhereThePicturesPutThem_data();
    void printedMarksAreSharpAndWhereThePicturesPutThem();
    void sharpStampsPrintInTrueProportions_data();
    void sharpStampsPrintInTrueProportions();
    void calendarArithmetic_data();
    void calendarArithmetic();
    void calendarYearsAgreeWithQDate();
    void sheetSaysItsLowestPixelsPerInch_data();
    void sheetSaysItsLowestPixelsPerInch();
    void yearBoxOffersTenYearsOnAndProposesTheComingCalendar_data();
    void yearBoxOffersTenYearsOnAndProposesTheComingCalendar();
    void calendarNumbersLandInTheirCells_data();
    void calendarNumbersLandInTheirCells();
    void calendarWeekendsAreRed();
    void calendarPhotoIsStoredAsItsCentredPartUpTo600Ppi_data();
    void calendarPhotoIsStoredAsItsCentredPartUpTo600Ppi();
    void calendarPhotoIsNeverStretched_data();
    void calendarPhotoIsNeverStretched();
    void copiesAndYearsAreRead_data();
    void copiesAndYearsAreRead();
    void previewDrawsEachLayout();
    void stockPicturesHaveTheirLines();
    void pauseWaitsWhileEventsGoOn();
};

void PrintTest::printerPrintsNumbersWithBlanksAndTextAtItsTopLeft()
{
    QTemporaryDir dir;
    // Positions go in as twips and come back from the PDF in points, a twentieth of that: 1440
    // becomes 72, 2880 becomes 144 and 4320 becomes 216.
    const QString pdf = pdfOf(dir, "tekst.pdf", [](Printer &page) {
        page.setFontName("Arial");
        page.setFontSize(20);
        page.setCurrentX(1440);
        page.setCurrentY(2880);
        page.Print(2009);
        page.setCurrentX(2880);
        page.setCurrentY(4320);
        page.Print(QStringLiteral("Vellora"));
    });
    const QList<Word> words = pdfWords(pdf);
    QCOMPARE(words.size(), 2);
    // The blank in front of a printed number is only a shift to the right; the word read back is
    // the bare digits.
    QCOMPARE(words[0].text, QStringLiteral("2009"));
    // The number starts one blank right of CurrentX; the text's top is near CurrentY.
    QVERIFY(words[0].box.left() > 72 + 2 && words[0].box.left() < 72 + 10);
    // Text, unlike a number, gets no blank in front: 2880 twips is 144 points, and the word must
    // start within 2 points of it.
    QVERIFY(qAbs(words[1].box.left() - 144) < 2);
    QVERIFY(words[1].box.top() >= 216 - 1 && words[1].box.top() < 216 + 8);
}

// Stamps of 1560 x 2040 twips are expected every 1725 twips across and every 2190 down, from 720,
// 690. That leaves gaps of 165 between columns and 150 between rows in which the grid must stay
// visible.
void PrintTest::stampSheetHas42StampsOverTheGrid()
{
    QImage page = a4Page();
    {
        // The Printer lives in a block of its own, so that it is finished and gone before the page
        // it paints on is read. The other picture tests do the same.
        Printer printer(page);
        Layouts::PrintPostzegelvel(printer, stampPicture());
        printer.EndDoc();
    }
    int stamps = 0;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 6; ++column) {
            const double x = 720 + 1725 * column, y = 690 + 2190 * row;
            // Two opposite corners, 30 twips inside the edge (1560 - 30 = 1530 and 2040 - 30 =
            // 2010), and the middle. A stamp that is too small, shifted or cut off misses at least
            // one of them.
            for (const QPointF inside :
                 {QPointF(x + 30, y + 30), QPointF(x + 780, y + 1020), QPointF(x + 1530, y + 2010)})
                QVERIFY2(isMagenta(at(page, inside.x(), inside.y())),
                         qPrintable(QStringLiteral("%1,%2").arg(column).arg(row)));
            ++stamps;
        }
    QCOMPARE(stamps, 42);
    // The seventh place of a row and the rows' gaps show the grid, not a stamp.
    QVERIFY(!anyIn(page, 11070, 690, 800, 2040, isMagenta));
    // The gap under the first row runs from 690 + 2040 = 2730 to 2880. The strip looked at keeps
    // off both edges, so a smoothed stamp edge cannot upset it.
    QVERIFY(!anyIn(page, 720, 690 + 2040 + 20, 10000, 120, isMagenta));
    // Grid lines lie between the stamps: the vertical one near x = 624.
    QVERIFY(anyIn(page, 600, 3000, 50, 400, isDark));
    QVERIFY(!anyIn(page, 720, 15880, 10000, 60, isMagenta)); // the last row ends at 15870
}

void PrintTest::personalSheetHasTenStampsFrameAndTitle()
{
    // This layout is for a landscape sheet, so the page is made lying down.
    QImage page = a4Page(true);
    {
        Printer printer(page);
        Layouts::PrintPersoonlijkVel(printer, stampPicture(), QStringLiteral("Onze trouwdag"));
        printer.EndDoc();
    }
    // Two rows of five stamps, each 1290 x 1890 twips, from 4200, 3420 and repeated every 1710
    // across and 2310 down. The probe is each stamp's middle, 645 and 945 from its corner.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            QVERIFY(isMagenta(at(page, 4200 + 1710 * column + 645, 3420 + 2310 * row + 945)));
    QVERIFY(!anyIn(page, 12750, 3420, 1000, 1890, isMagenta)); // no sixth stamp
    // The black frame's left side, 15 twips left of the template.
    QVERIFY(anyIn(page, 3270, 5000, 30, 100, [](QRgb p) { return qGray(p) < 40; }));
    // Green is judged against the other two channels and not by its own value, so that the pale,
    // smoothed edges of thin letters count too, while black, white and grey do not.
    const auto titleGreen = [](QRgb p) { return qGreen(p) > qRed(p) + 20 && qGreen(p) > qBlue(p) + 20; };
    QVERIFY(anyIn(page, 6000, 2460, 4000, 500, titleGreen));
    // The title must be in its own band only; the area well above it stays free of green.
    QVERIFY(!anyIn(page, 3300, 1000, 9000, 1200, titleGreen));
}

void PrintTest::perforatedSheetHasValueAndCountry_data()
{
    QTest::addColumn<bool>("black");
    QTest::newRow("black text") << true;
    QTest::newRow("white text") << false;
}

void PrintTest::perforatedSheetHasValueAndCountry()
{
    // Both text colours run through the same probes; only the test for a text pixel differs.
    QFETCH(bool, black);
    QImage page = a4Page();
    {
        Printer printer(page);
        Layouts::PrintKartelrandVel(printer, stampPicture(), "Nederland", "0.39", black);
        printer.EndDoc();
    }
    // White needs all three channels high, which magenta fails on green, and black needs a low
    // grey. The areas searched below lie wholly within the stamp, so neither the white paper nor
    // the dark outline can be taken for text.
    const auto textColour = [black](QRgb p) {
        return black ? qGray(p) < 60 : (qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230);
    };
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 6; ++column) {
            // The corner of the perforated outline, repeated every 1800 x 2235 twips. The stamp
            // itself starts 150 further in on both sides and is 1485 x 1935, hence 742 and 967 to
            // its middle.
            const double x = 300 + 1800 * column, y = 300 + 2235 * row;
            QVERIFY(isMagenta(at(page, x + 150 + 742, y + 150 + 967)));
            QVERIFY(anyIn(page, x + 210, y + 210, 700, 240, textColour));  // "€ 0.39"
            QVERIFY(anyIn(page, x + 210, y + 1800, 900, 240, textColour)); // "Nederland"
            // A piece of the stamp between the two texts, to show that the text colour is found
            // above because of the text and not because it is everywhere.
            QVERIFY(!anyIn(page, x + 1000, y + 1100, 400, 300, textColour));
        }
    QVERIFY(!anyIn(page, 11100 + 200, 400, 500, 1500, isMagenta)); // no seventh stamp

    // An empty value still prints the euro sign; an empty country nothing.
    QTemporaryDir dir;
    const QString pdf = pdfOf(dir, "kartel.pdf", [](Printer &p) {
        Layouts::PrintKartelrandVel(p, stampPicture(), QString(), QString(), true);
    });
    const QList<Word> words = pdfWords(pdf);
    // One word for each of the 42 stamps: the euro sign alone. A country or value printed from an
    // empty string would add words or change one of them.
    QCOMPARE(words.size(), 42);
    for (const Word &word : words)
        QCOMPARE(word.text, QStringLiteral("€"));
}

// The poster's box is 10590 x 15390 twips from 450, 450, so it ends at 11040 and 15840. The inner
// probes lie 10 twips within two opposite corners, the outer ones 20 twips beyond the left, right
// and bottom edges.
void PrintTest::posterFillsItsRectangle()
{
    QImage page = a4Page();
    {
        Printer printer(page);
        Layouts::PrintPoster(printer, stampPicture());
        printer.EndDoc();
    }
    QVERIFY(isMagenta(at(page, 460, 460)));
    QVERIFY(isMagenta(at(page, 11030, 15830)));
    QVERIFY(!isMagenta(at(page, 430, 3000)));
    QVERIFY(!isMagenta(at(page, 11060, 3000)));
    QVERIFY(!isMagenta(at(page, 3000, 15860)));
}

// The offset is the number of empty cells before the 1st in a week that starts on Sunday: 1
// January 2009 was a Thursday, so 4. March follows from January: (4 + 31 + 28) mod 7 = 0 for 2009,
// and (0 + 31 + 29) mod 7 = 4 for the leap year 2012.
void PrintTest::calendarArithmetic_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("february");
    QTest::addColumn<int>("marchOffset");
    QTest::newRow("2009") << 2009 << 4 << 28 << 0;
    QTest::newRow("2011") << 2011 << 6 << 28 << 2;
    QTest::newRow("2012") << 2012 << 0 << 29 << 4;
    QTest::newRow("2015") << 2015 << 4 << 28 << 0;
    QTest::newRow("2020 (table)") << 2020 << 3 << 29 << 0;
    QTest::newRow("2024") << 2024 << 1 << 29 << 5;
    // The century rows tell the leap rules apart: 2100 divides by 4 and by 100 but not by 400, so
    // it has no 29 February, while 2000 divides by 400 and has one.
    QTest::newRow("2100 no leap day") << 2100 << 5 << 28 << 1;
    QTest::newRow("2000 leap day") << 2000 << 6 << 29 << 3;
    QTest::newRow("1583") << 1583 << 6 << 28 << 2;
}

void PrintTest::calendarArithmetic()
{
    QFETCH(int, year);
    QFETCH(int, offset);
    QFETCH(int, february);
    QFETCH(int, marchOffset);
    const auto info = Calendar::yearInfo(year);
    // yearInfo gives an empty result for a year it does not handle, so it is checked before it is
    // dereferenced.
    QVERIFY(info);
    QCOMPARE(info->januaryOffset, offset);
    QCOMPARE(info->februaryDays, february);
    QCOMPARE(Calendar::monthOffsets(*info)[2], marchOffset);
    // Every month gets its days from 1 upwards in consecutive cells.
    const auto offsets = Calendar::monthOffsets(*info);
    const auto lengths = Calendar::monthLengths(*info);
    for (int m = 0; m < 12; ++m) {
        // The day that the next filled cell must hold. Empty cells give 0 and are passed over, so
        // a gap, a repeat or a wrong start shows at the first cell that differs. With offset 4,
        // cells 1 to 4 are empty and cell 5 holds 1.
        int expected = 1;
        // Six weeks of seven days is enough for any month: the worst case, 31 days after 6 empty
        // cells, ends in cell 37.
        for (int cell = 1; cell <= 42; ++cell)
            if (const int day = Calendar::dayInCell(cell, offsets[m], lengths[m]))
                QCOMPARE(day, expected++);
        // After the last day expected stands one past it. This catches a month that stops too
        // early, which the comparisons within the loop would not notice.
        QCOMPARE(expected - 1, lengths[m]);
    }
    // The year before 1583, the lowest in the rows, is refused: 1583 is the first year that is
    // Gregorian from January to December.
    QVERIFY(!Calendar::yearInfo(1582));
}

void PrintTest::calendarYearsAgreeWithQDate()
{
    // Every tabled year, and the computed ones around and far from them.
    QList<int> years;
    for (int year = 2005; year <= 2030; ++year)
        years << year;
    // Centuries with a leap day (1600, 2000, 2400) and without one (1700, 1900, 2100), the lowest
    // accepted year, and one far ahead.
    years << 1583 << 1600 << 1700 << 1900 << 2000 << 2100 << 2400 << 9999;
    for (int year : years) {
        const auto info = Calendar::yearInfo(year);
        QVERIFY2(info, qPrintable(QString::number(year)));
        const auto offsets = Calendar::monthOffsets(*info);
        const auto lengths = Calendar::monthLengths(*info);
        for (int m = 0; m < 12; ++m) {
            // QDate counts Monday as 1 up to Sunday as 7. Modulo 7 turns Sunday into 0 and leaves
            // the rest, which is the offset in a week that starts on Sunday.
            const QDate first(year, m + 1, 1);
            QVERIFY2(offsets[m] == first.dayOfWeek() % 7 && lengths[m] == first.daysInMonth(),
                     qPrintable(first.toString(Qt::ISODate)));
        }
    }
}

void PrintTest::sheetSaysItsLowestPixelsPerInch_data()
{
    // Worked out by hand. Layout 1's box is 1560 x 2040 twips (1.083 x 1.417
    // inches): 127 x 163 pixels give 117 across and 115 down. A selection
    // of 1270 x 1630 photo pixels holds ten times that, of which 600 ppi
    // needs 5.21 times. The poster's 10590 x 15390 twips (7.35 x 10.69
    // inches) get 15 ppi from the working picture, 152 from ten times it.
    // The calendar's frame is 9800 x 6600 twips (6.81 x 4.58 inches).
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("stamps"); // per kept stamp: s(harp), n(o recipe), g(one photo), t(iny selection)
    QTest::addColumn<bool>("sharp");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<int>("ppi");
    QTest::addColumn<QString>("said");
    // An invalid size, for rows in which the calendar photo plays no part. The last row uses 0 x 0
    // instead; both leave the photo a null image.
    const QSize none;
    QTest::newRow("sharp stamp") << 1 << "s" << true << none << 600
                                 << "Elke zegel wordt met minstens 600 ppi afgedrukt";
    QTest::newRow("sharp printing off") << 1 << "s" << false << none << 115
                                        << "Zegel 1 wordt met 115 ppi afgedrukt: onscherp (Scherp afdrukken staat uit)";
    QTest::newRow("not cut from a photo") << 1 << "n" << true << none << 115
                                          << "Zegel 1 wordt met 115 ppi afgedrukt: onscherp (niet uit een foto "
                                             "geselecteerd)";
    QTest::newRow("photo part missing") << 1 << "g" << true << none << 115
                                        << "Zegel 1 wordt met 115 ppi afgedrukt: onscherp (foto ontbreekt in het "
                                           "ontwerp)";
    QTest::newRow("selection of 127 x 163") << 1 << "t" << true << none << 115
                                            << "Zegel 1 wordt met 115 ppi afgedrukt: onscherp (te weinig pixels in de "
                                               "foto)";
    QTest::newRow("tray: the second place is the first blurred one")
        << 1 << "sns" << true << none << 115
        << "Zegel 2 wordt met 115 ppi afgedrukt: onscherp (niet uit een foto geselecteerd)";
    QTest::newRow("poster") << 4 << "s" << true << none << 152
                            << "De poster wordt met 152 ppi afgedrukt: onscherp (te weinig pixels in de foto)";
    QTest::newRow("poster, working picture") << 4 << "n" << true << none << 15
                                             << "De poster wordt met 15 ppi afgedrukt: onscherp (niet uit een foto "
                                                "geselecteerd)";
    // 5939 x 4000 of the photo, halved: 2970 / 6.81 and 2000 / 4.58 both 436.
    QTest::newRow("calendar, camera photo")
        << 5 << "n" << true << QSize(6000, 4000) << 436 << "De foto wordt met 436 ppi afgedrukt";
    // 640 x 431 of the photo: 94 across and down.
    QTest::newRow("calendar, small photo")
        << 5 << "n" << true << QSize(640, 480) << 94 << "De foto wordt met 94 ppi afgedrukt: onscherp";
    QTest::newRow("calendar without a photo") << 5 << "n" << true << QSize(0, 0) << 0 << "";
}

// Builds a sheet from the row's letters, asks for its lowest sharpness and compares both the
// number and the Dutch sentence made from it. The sentence also carries the reason, so rows that
// share 115 ppi still test different paths.
void PrintTest::sheetSaysItsLowestPixelsPerInch()
{
    QFETCH(int, layout);
    QFETCH(QString, stamps);
    QFETCH(bool, sharp);
    QFETCH(QSize, photo);
    QFETCH(int, ppi);
    QFETCH(QString, said);
    // Large enough for the biggest selection used below, which runs from 100, 100 to 1370, 1730.
    QImage bigPhoto(2000, 2000, QImage::Format_RGB32);
    bigPhoto.fill(Qt::darkGreen);
    // Makes one stamp for a letter. n has no recipe at all, g has a recipe but a null photo, t
    // selects only 127 x 163 photo pixels, and s selects ten times that each way. The photo and
    // recipe decide whether more pixels than the working picture's can be had.
    const auto stampOf = [&](QChar kind) {
        StampRecipe recipe;
        recipe.selection = QRectF(100, 100, kind == 't' ? 127 : 1270, kind == 't' ? 163 : 1630);
        if (kind == 'n')
            return PrintedStamp(stampPicture(), bigPhoto, std::nullopt);
        return PrintedStamp(stampPicture(), kind == 'g' ? QImage() : bigPhoto, recipe);
    };
    QImage calendarPhoto;
    // A null image stays in place for an invalid or empty size; the calendar without a photo then
    // reports 0 ppi and an empty sentence.
    if (photo.isValid() && !photo.isEmpty()) {
        calendarPhoto = QImage(photo, QImage::Format_RGB32);
        calendarPhoto.fill(Qt::darkCyan);
    }
    // One letter means the working stamp fills the sheet; more letters make a tray with a stamp
    // for each, numbered from 1 as the sentence names them. In sns the second is the first below
    // 600 ppi, hence Zegel 2.
    const bool fromTray = stamps.size() > 1;
    QList<PrintedSheet::Kept> tray;
    if (fromTray)
        for (int n = 0; n < stamps.size(); ++n)
            tray.append({n + 1, stampOf(stamps.at(n))});
    // The calendar takes its picture from the stamp's photo, so layout 5 gets the calendar photo
    // there. For the other layouts the working stamp is the first letter's, also when a tray is
    // used.
    const PrintedStamp working =
        layout == 5 ? PrintedStamp(stampPicture(), calendarPhoto, std::nullopt) : stampOf(stamps.at(0));
    const PrintedSheet sheet(working, tray, {});
    const SheetSharpness::Lowest lowest = SheetSharpness::lowest(sheet, layout, 1200, sharp, fromTray);
    QCOMPARE(lowest.ppi, ppi);
    QCOMPARE(SheetSharpness::sentence(lowest, layout), said);
}

// The proposal changes on 1 October: from then on the next year's calendar is proposed, before it
// the current year's. Both sides of that day and of the turn of the year are tried.
void PrintTest::yearBoxOffersTenYearsOnAndProposesTheComingCalendar_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("proposed");
    QTest::newRow("New Year's Day") << QDate(2027, 1, 1) << 2027;
    QTest::newRow("last of September") << QDate(2026, 9, 30) << 2026;
    QTest::newRow("first of October") << QDate(2026, 10, 1) << 2027;
    QTest::newRow("New Year's Eve") << QDate(2026, 12, 31) << 2027;
}

void PrintTest::yearBoxOffersTenYearsOnAndProposesTheComingCalendar()
{
    QFETCH(QDate, today);
    QFETCH(int, proposed);
    const Calendar::YearChoice choice = Calendar::yearChoice(today);
    QCOMPARE(choice.first, today.year());
    // The range reaches ten years past the current one, so the proposal, at most one year ahead,
    // is within it.
    QCOMPARE(choice.last, today.year() + 10);
    QCOMPARE(choice.proposed, proposed);
}

void PrintTest::calendarNumbersLandInTheirCells_data()
{
    QTest::addColumn<int>("year");
    // January starts in a different column in most of these years (offsets 4, 6, 0 and 4 for the
    // first four), and 2031 lies just past the run of years checked against QDate.
    for (int year : {2009, 2011, 2012, 2015, 2031})
        QTest::addRow("%d", year) << year;
}

// Works backwards from the PDF: for each number printed, its place gives the month and the cell,
// and from these follows the day that should stand there. Afterwards the days collected for each
// month must be exactly 1 to its length.
void PrintTest::calendarNumbersLandInTheirCells()
{
    QFETCH(int, year);
    QTemporaryDir dir;
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QString pdf = pdfOf(dir, "kalender.pdf", [&](Printer &p) { Layouts::PrintJaarkalender(p, photo, year); });
    const auto info = *Calendar::yearInfo(year);
    const auto offsets = Calendar::monthOffsets(info);
    const auto lengths = Calendar::monthLengths(info);

    int yearWords = 0;
    QMap<int, QList<int>> daysByMonth;
    for (const Word &word : pdfWords(pdf)) {
        const QPointF centre = word.box.center() * 20; // points to twips
        bool isNumber = false;
        // Words that are not whole numbers, such as names of months and days, are left out; only
        // the year and the days remain.
        const int number = word.text.toInt(&isNumber);
        if (!isNumber)
            continue;
        // The year stands above the photo, whose frame starts at 1050, so its height on the page
        // tells it from the day numbers.
        if (centre.y() < 1020) {
            QCOMPARE(number, year);
            ++yearWords;
            continue;
        }
        // Twelve month blocks, four across and three down, every 2505 x 2580 twips from 870, 8220.
        // Dividing the word's middle, not its edge, makes the result independent of the number's
        // width.
        const int column = int((centre.x() - 870) / 2505), row = int((centre.y() - 8220) / 2580);
        QVERIFY(column >= 0 && column < 4 && row >= 0 && row < 3);
        const int month = row * 4 + column;
        const double x = 870 + 2505 * column, y = 8220 + 2580 * row;
        // Day cells are 330 x 300 twips and start 600 below the top of the month's block, under
        // its headings.
        const int c = int((centre.x() - x) / 330), r = int((centre.y() - y - 600) / 300);
        QVERIFY(c >= 0 && c < 7 && r >= 0 && r < 6);
        // Cells count from 1, row by row. For 1 January 2009 the column is 4 and the row 0, so
        // cell 5; less the offset 4 that gives day 1.
        const int cell = r * 7 + c + 1;
        QCOMPARE(number, cell - offsets[month]);
        daysByMonth[month] << number;
    }
    QCOMPARE(yearWords, 1);
    for (int m = 0; m < 12; ++m) {
        QList<int> expected;
        for (int day = 1; day <= lengths[m]; ++day)
            expected << day;
        // The order of words in a PDF need not follow the days, so they are sorted first. A list
        // keeps repeats, which a set would hide, and a month without numbers gives an empty list
        // that fails the comparison.
        std::sort(daysByMonth[m].begin(), daysByMonth[m].end());
        QCOMPARE(daysByMonth[m], expected);
    }
    if (year == 2009) // 1 January on Thursday: the fifth column
        QCOMPARE(offsets[0], 4);
}

void PrintTest::calendarPhotoIsStoredAsItsCentredPartUpTo600Ppi_data()
{
    // The frame is 9800 x 6600 twips (6.81 x 4.58 inches): at 600 ppi at most
    // 4084 x 2750 pixels. The photo's largest centred part of that shape is
    // stored, reduced by the smallest whole factor that brings it within.
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("stored");
    // A photo narrower than the 4084 pixels allowed is cropped but not reduced or enlarged: 1000 *
    // 6600 / 9800 = 673 rows are kept at full width.
    QTest::newRow("4:3, small: full width, 1000 * 66 / 98 high") << QSize(1000, 750) << QSize(1000, 673);
    QTest::newRow("the frame's own shape") << QSize(2970, 2000) << QSize(2970, 2000);
    QTest::newRow("portrait phone photo") << QSize(3000, 4000) << QSize(3000, 2020);
    // 5939 x 4000 halved: 436 ppi across and down.
    QTest::newRow("6000 x 4000 camera photo") << QSize(6000, 4000) << QSize(2970, 2000);
    // Halving would leave 6000 pixels across, more than 4084, so the factor is 3: 12000 / 3 = 4000
    // and 8082 / 3 = 2694.
    QTest::newRow("12000 x 9000: 12000 x 8082 in thirds") << QSize(12000, 9000) << QSize(4000, 2694);
    // Here the height sets the part: 1000 * 9800 / 6600 = 1485 columns. The crop comes before the
    // reduction; judged by its full width of 6100 the photo would have been halved for nothing.
    QTest::newRow("a strip 6100 x 1000") << QSize(6100, 1000) << QSize(1485, 1000);
}

void PrintTest::calendarPhotoIsStoredAsItsCentredPartUpTo600Ppi()
{
    QFETCH(QSize, photo);
    QFETCH(QSize, stored);
    QTemporaryDir dir;
    QImage picture(photo, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString pdf = pdfOf(dir, "kalender.pdf", [&](Printer &p) { Layouts::PrintJaarkalender(p, picture, 2012); });
    const QList<PdfImage> images = pdfImageList(pdf);
    // The photo is the only image in the PDF; the calendar's lines and texts are not stored as
    // pictures.
    QCOMPARE(images.size(), 1);
    QCOMPARE(QSize(images[0].width, images[0].height), stored);
    // Equally many pixels per inch across and down.
    const double across = images[0].width / (9800 / 1440.0), down = images[0].height / (6600 / 1440.0);
    QVERIFY2(qAbs(across / down - 1) < 0.015, qPrintable(QStringLiteral("%1 / %2 ppi").arg(across).arg(down)));
}

void PrintTest::calendarPhotoIsNeverStretched_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRect>("printed"); // the photo's part expected in the frame
    // Worked out by hand: the frame is 9800 : 6600 wide.
    QTest::newRow("portrait 1000 x 2000") << QSize(1000, 2000) << QRect(0, 663, 1000, 673);
    QTest::newRow("wide 3000 x 1000") << QSize(3000, 1000) << QRect(757, 0, 1485, 1000);
    QTest::newRow("4:3 1600 x 1200") << QSize(1600, 1200) << QRect(0, 61, 1600, 1078);
}

void PrintTest::calendarPhotoIsNeverStretched()
{
    // Each photo pixel tells where it is: red its row, green its column.
    QFETCH(QSize, photo);
    QFETCH(QRect, printed);
    QImage picture(photo, QImage::Format_RGB32);
    // Both ramps run from 0 to 255 over the photo, so a colour seen on the page tells which row
    // and column landed there, whatever the scale.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            picture.setPixel(x, y, qRgb(y * 255 / (photo.height() - 1), x * 255 / (photo.width() - 1), 0));
    QImage page = a4Page();
    // The same calendar is checked twice, first on a picture and then in a PDF rendered back to
    // one, because the two ways of output may handle the photo differently.
    for (const bool onPaper : {false, true}) {
        QImage shown;
        if (onPaper) {
            QTemporaryDir dir;
            const QString pdf =
                pdfOf(dir, "kalender.pdf", [&](Printer &p) { Layouts::PrintJaarkalender(p, picture, 2012); });
            shown = pdfPage(pdf, Dpi);
            QVERIFY(!shown.isNull());
        } else {
            Printer printer(page);
            Layouts::PrintJaarkalender(printer, picture, 2012);
            printer.EndDoc();
            shown = page;
        }
        // Just inside the frame's corners and at its centre.
        for (const QPointF inFrame : {QPointF(0.01, 0.01), QPointF(0.99, 0.99), QPointF(0.5, 0.5)}) {
            const QRgb seen = at(shown, 900 + 9800 * inFrame.x(), 1050 + 6600 * inFrame.y());
            const double row = printed.top() + printed.height() * inFrame.y();
            const double column = printed.left() + printed.width() * inFrame.x();
            const int red = int(row * 255 / (photo.height() - 1)), green = int(column * 255 / (photo.width() - 1));
            // Scaling and colour conversion may move a value slightly; 4 steps of 255 are allowed.
            QVERIFY2(qAbs(qRed(seen) - red) <= 4 && qAbs(qGreen(seen) - green) <= 4,
                     qPrintable(QStringLiteral("%1 at %2,%3: %4 for %5,%6")
                                    .arg(onPaper ? "PDF" : "picture")
                                    .arg(inFrame.x())
                                    .arg(inFrame.y())
                                    .arg(seen, 0, 16)
                                    .arg(red)
                                    .arg(green)));
        }
    }
}

void PrintTest::calendarWeekendsAreRed()
{
    QImage page = a4Page();
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    {
        Printer printer(page);
        Layouts::PrintJaarkalender(printer, photo, 2012);
        printer.EndDoc();
    }
    // Red and grey are told apart by the other channels: red needs green and blue low, grey needs
    // all three within 10 of each other. The limit of 180 keeps the light paper from counting as
    // grey text.
    const auto red = [](QRgb p) { return qRed(p) > 120 && qGreen(p) < 80 && qBlue(p) < 80; };
    const auto grey = [](QRgb p) {
        return qRed(p) < 180 && qAbs(qRed(p) - qGreen(p)) < 10 && qAbs(qRed(p) - qBlue(p)) < 10;
    };
    // January 2012: 1 January in the first (Sunday) column, 2 January a Monday.
    QVERIFY(anyIn(page, 870 + 30, 8220 + 640, 280, 240, red));
    // Each area starts 30 right and 40 below the corner of its day cell and is 280 x 240, so it
    // stays within the cell and does not pick up a neighbour's digits. January 2012 has offset 0,
    // so the columns follow the days directly.
    QVERIFY(anyIn(page, 870 + 330 + 30, 8220 + 640, 280, 240, grey));
    QVERIFY(!anyIn(page, 870 + 330 + 30, 8220 + 640, 280, 240, red));
    QVERIFY(anyIn(page, 870 + 6 * 330 + 30, 8220 + 640, 280, 240, red)); // Saturday 7th
    // The photo fills its frame.
    QCOMPARE(at(page, 5800, 4350), QColor(Qt::darkCyan).rgb());
}

// Every text goes through both readers. The rows pin the limits: copies are refused at 0 and 100
// but taken at 99, years are refused at 1582. Blanks around a number are allowed, fractions and
// words are not.
void PrintTest::copiesAndYearsAreRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copiesOk");
    QTest::addColumn<bool>("yearOk");
    QTest::newRow("3") << "3" << true << false;
    QTest::newRow(" 12 ") << " 12 " << true << false;
    QTest::newRow("0") << "0" << false << false;
    QTest::newRow("99") << "99" << true << false;
    QTest::newRow("100") << "100" << false << false;
    QTest::newRow("2.5") << "2.5" << false << false;
    QTest::newRow("drie") << "drie" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("2009") << "2009" << false << true;
    QTest::newRow("1582") << "1582" << false << false;
    QTest::newRow("3000") << "3000" << false << true;
}

void PrintTest::copiesAndYearsAreRead()
{
    QFETCH(QString, text);
    QFETCH(bool, copiesOk);
    QFETCH(bool, yearOk);
    const auto copies = PrintJob::readCopies(text);
    QCOMPARE(copies.ok, copiesOk);
    // A message comes with a refusal and only then, so a caller can show it whenever it is not
    // empty.
    QCOMPARE(copies.message.isEmpty(), copiesOk);
    QCOMPARE(PrintJob::readYear(text).ok, yearOk);
}

// The preview is a small picture with its own pixel positions, not twips, so these points belong
// to the layout of that picture and must move along if it changes.
void PrintTest::previewDrawsEachLayout()
{
    QImage photo(600, 400, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QImage working = stampPicture();
    // Layout 1: a stamp in each grid cell; layout 2: ten; layout 4 one big one.
    const QImage one = Preview::draw(1, working, photo);
    // The last of the 42 places: sixth column and seventh row, in steps of 20 and 24 pixels from
    // 7, and then a little way into the stamp. It is magenta only if the grid is filled to the
    // end.
    QVERIFY(isMagenta(one.pixel(7 + 20 * 5 + 8, 7 + 24 * 6 + 11)));
    QVERIFY(!isMagenta(one.pixel(127, 100)));
    const QImage two = Preview::draw(2, working, photo);
    QVERIFY(isMagenta(two.pixel(70 + 11, 129 + 7)));
    QVERIFY(!isMagenta(two.pixel(98 + 11, 41 + 7)));
    const QImage four = Preview::draw(4, working, photo);
    // Points just inside two opposite corners and one just past the last, so the large stamp must
    // end between 124 and 126 across and between 174 and 176 down.
    QVERIFY(isMagenta(four.pixel(5, 5)) && isMagenta(four.pixel(124, 174)) && !isMagenta(four.pixel(126, 176)));
    const QImage five = Preview::draw(5, working, photo);
    // Two far corners of the calendar's photo in exactly its colour: the picture there must come
    // from the photo and not from the magenta stamp.
    QCOMPARE(five.pixel(15, 20), QColor(Qt::darkCyan).rgb());
    QCOMPARE(five.pixel(113, 78), QColor(Qt::darkCyan).rgb());
    const QImage three = Preview::draw(3, working, photo);
    QVERIFY(isMagenta(three.pixel(6 + 2 + 6, 6 + 2 + 9)));
}

void PrintTest::stockPicturesHaveTheirLines()
{
    // The pictures have to agree with the positions in the layouts. The grid's columns are on
    // average 136.5 pixels apart, and printed 11400 twips wide over 902 pixels that makes 1725
    // twips, the distance between stamps. Other line places or another size would put the lines
    // through the stamps.
    QCOMPARE(PrintPictures::Staand().size(), QSize(902, 1602));
    for (int x : {47, 183, 319, 456, 592, 729, 866})
        QVERIFY(isDark(PrintPictures::Staand().pixel(x, 800)));
    for (int y : {52, 266, 479, 693, 907, 1122, 1336, 1550})
        QVERIFY(isDark(PrintPictures::Staand().pixel(100, y)));
    // The middle of a grid cell, between columns 47 and 183 and rows 693 and 907; without it an
    // entirely dark picture would pass the checks above.
    QVERIFY(!isDark(PrintPictures::Staand().pixel(100, 800)));
    QCOMPARE(PrintPictures::SheetTemplate().size(), QSize(900, 638));
    QCOMPARE(PrintPictures::Stamp1().size(), QSize(119, 149));
    for (const QPoint p : {QPoint(9, 70), QPoint(109, 70), QPoint(60, 9), QPoint(60, 139)})
        QVERIFY(isDark(PrintPictures::Stamp1().pixel(p)));
    // The edge to cut along shows on paper: a clear grey, not a faint one.
    for (const QPoint p : {QPoint(0, 70), QPoint(118, 70), QPoint(60, 0), QPoint(60, 148)})
        QVERIFY(qGray(PrintPictures::Stamp1().pixel(p)) >= 100 && qGray(PrintPictures::Stamp1().pixel(p)) <= 180);
    // The footer line of the template is whole where the frames' columns would cross it.
    const QImage &sheet = PrintPictures::SheetTemplate();
    for (int x : {209}) {
        bool inked = false;
        // One darker pixel in this band is enough, so the line may shift a few rows but may not be
        // interrupted at this column.
        for (int y = 585; y < 605; ++y)
            inked = inked || qGray(sheet.pixel(x, y)) < 200;
        QVERIFY2(inked, qPrintable(QStringLiteral("footer cut at x = %1").arg(x)));
    }
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(PrintPictures::Img(i).size(), QSize(130, 180));
    QCOMPARE(PrintPictures::OkButton().size(), QSize(40, 30));
    QCOMPARE(PrintPictures::ExitButton().size(), QSize(40, 30));
    QCOMPARE(PrintPictures::PdfButton().size(), QSize(40, 30));
}

void PrintTest::pauseWaitsWhileEventsGoOn()
{
    bool handled = false;
    // A timer of 0 ms fires as soon as events are handled, and no sooner, so handled shows whether
    // Pause let them through.
    QTimer::singleShot(0, [&] { handled = true; });
    Pause(0);
    QVERIFY(!handled); // a zero pause returns without handling anything
    QElapsedTimer clock;
    clock.start();
    // The time is in seconds, so 0.05 must take at least 50 ms. The upper limit is wide, to allow
    // for a busy machine.
    Pause(0.05);
    QVERIFY(handled);
    QVERIFY(clock.elapsed() >= 50);
    QVERIFY(clock.elapsed() < 1000);
}

void PrintTest::pagesStoreNoPictureButTheStampOrThePhoto()
{
    QTemporaryDir dir;
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(qRgb(20, 120, 60));
    for (int layout = 1; layout <= 5; ++layout) {
        const QString pdf = layoutPdf(dir, layout, photo);
        QVERIFY(!pdf.isEmpty());
        // The stamp for layouts 1-4, the photo's part in the calendar's frame
        // (full width, 320 * 6600 / 9800 high); marks and texts are drawn.
        const QList<PdfImage> images = pdfImageList(pdf);
        // Counted by object number: a stamp placed 42 times may be listed as often, but it is
        // stored once and gives one entry. Counting the list itself would confuse uses with
        // pictures.
        QSet<int> stored;
        for (const PdfImage &image : images)
            stored << image.object;
        QCOMPARE(stored.size(), 1);
        QCOMPARE(QSize(images.first().width, images.first().height), layout == 5 ? QSize(320, 216) : QSize(127, 163));
    }
}

void PrintTest::everyPageNamesItsColoursSrgb()
{
    QTemporaryDir dir;
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(qRgb(0, 180, 41));
    for (int layout = 1; layout <= 5; ++layout) {
        // Two copies give two pages, so that a colour space set on the first page only would be
        // noticed.
        const QString pdf = layoutPdf(dir, layout, photo, 2); // two pages
        QVERIFY(!pdf.isEmpty());
        // A reader of its own finds the document sound, and every page's
        // pictures in an ICC-based space.
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY(check.waitForFinished(60000));
        // qpdf ends with 0 only if it has neither errors nor warnings, so a doubtful structure
        // fails too. Its output is shown as the message.
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
        const QList<PdfImage> images = pdfImageList(pdf);
        QVERIFY(!images.isEmpty());
        for (const PdfImage &image : images)
            QCOMPARE(image.colour, QStringLiteral("icc"));
        // That space is sRGB: its red, green and blue are sRGB's, as the
        // published primaries adapted to the profile connection's white give them.
        static const QRegularExpression pageObject(QStringLiteral("page \\d+: (\\d+) 0 R"));
        // The colour space is reached by following references: the list of pages gives a page
        // object, that gives its resources, and the resources name the profile's stream. Each step
        // is one qpdf call, read with a pattern.
        const auto pages =
            pageObject.globalMatch(runTool(QStringLiteral("qpdf"), {QStringLiteral("--show-pages"), pdf}));
        int pageCount = 0;
        for (auto match = pages; match.hasNext(); ++pageCount) {
            const QString page = match.next().captured(1);
            const QString resources =
                QRegularExpression(QStringLiteral("/Resources (\\d+) 0 R"))
                    .match(runTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + page, pdf}))
                    .captured(1);
            // DefaultRGB makes a reader take all plain RGB values on the page through this
            // profile, so it covers drawn lines and texts as well as pictures. If any step finds
            // nothing, the captured text is empty and the check below names the page.
            const QString profile =
                QRegularExpression(QStringLiteral("/DefaultRGB \\[ /ICCBased (\\d+) 0 R \\]"))
                    .match(runTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + resources, pdf}))
                    .captured(1);
            QVERIFY2(!profile.isEmpty(), qPrintable(QStringLiteral("page %1 of layout %2").arg(page).arg(layout)));
            QProcess stream;
            // The stream is unpacked and kept as bytes, since a profile is binary data and would
            // not survive being turned into text.
            stream.start(QStringLiteral("qpdf"),
                         {QStringLiteral("--show-object=") + profile, QStringLiteral("--filtered-stream-data"), pdf});
            QVERIFY(stream.waitForFinished(60000));
            const QByteArray icc = stream.readAllStandardOutput();
            cmsHPROFILE opened = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
            QVERIFY(opened);
            const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
            // A row for each of red, green and blue, holding X, Y and Z. The tags are compared by
            // value, because profiles for the same space differ in name and layout and are rounded
            // differently, hence the 0.002.
            const double expected[3][3] = {
                {0.4361, 0.2225, 0.0139}, {0.3851, 0.7169, 0.0971}, {0.1431, 0.0606, 0.7141}};
            for (int c = 0; c < 3; ++c) {
                const auto *xyz = static_cast<const cmsCIEXYZ *>(cmsReadTag(opened, tags[c]));
                QVERIFY(xyz);
                QVERIFY(std::abs(xyz->X - expected[c][0]) < 0.002 && std::abs(xyz->Y - expected[c][1]) < 0.002 &&
                        std::abs(xyz->Z - expected[c][2]) < 0.002);
            }
            // What cmsReadTag returns belongs to the profile, so it is closed only after all three
            // tags have been compared.
            cmsCloseProfile(opened);
        }
        // If the pattern matched no page, the loop would check nothing and still pass; the count
        // prevents that.
        QCOMPARE(pageCount, 2);
    }
}

void PrintTest::replacedPdfKeepsItsPermissions()
{
    QTemporaryDir dir;
    // The permissions of a new file depend on the process's mask, so it is set to a known value:
    // 0666 without 022 is 0644. The old mask is put back at the end, as it holds for the whole
    // process.
    const mode_t mask = ::umask(022);
    const auto modeOf = [](const QString &path) {
        struct stat info;
        // Only the permission bits are kept; st_mode also holds the kind of file. A file that
        // cannot be read gives 0, which is none of the expected modes.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(0);
    };
    const auto write = [](const QString &path) {
        return SheetOutput::writePdf(path, PrintJob::defaults(), PrintedStamp(stampPicture(), QImage(), std::nullopt));
    };
    // An older PDF, private or shared with the group, is replaced with the same permissions.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604)}) {
        // None of the three modes is 0644, which a new file would get, so a replacement that
        // forgot the old permissions cannot pass by chance.
        const QString pdf = dir.filePath(QStringLiteral("oud-%1.pdf").arg(mode, 0, 8));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // Set explicitly after creating the file, because chmod is not subject to the mask and
        // open is.
        QCOMPARE(::chmod(QFile::encodeName(pdf).constData(), mode), 0);
        QCOMPARE(write(pdf), QString());
        // The old file was empty, so one readable page shows that its content was really replaced
        // and not just its mode kept.
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(modeOf(pdf), mode);
    }
    // A new one gets the permissions of any new file.
    QCOMPARE(write(dir.filePath("nieuw.pdf")), QString());
    QCOMPARE(modeOf(dir.filePath("nieuw.pdf")), mode_t(0644));
    ::umask(mask);
}

void PrintTest::printedMarksAreSharpAndWhereThePicturesPutThem_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QRectF>("printedAt"); // the stock picture's rectangle on the page, in twips
    QTest::addColumn<QSize>("picture");    // its size in pixels
    QTest::addColumn<bool>("vertical");    // a vertical line, else a horizontal one
    QTest::addColumn<int>("line");         // the picture's column or row of the line
    QTest::addColumn<int>("along");        // a pixel along the line that is inked (a dot)
    // Where each stock picture would lie if it were printed as a picture. The drawn lines are
    // measured against these, so they must follow the layouts' own positions.
    const QRectF grid(30, 90, 11400, 16390), sheet(3300, 2250, 9630, 6900), outline(300, 300, 1785, 2235);
    QTest::newRow("grid, column 47") << 1 << grid << QSize(902, 1602) << true << 47 << 100;
    QTest::newRow("grid, row 1550") << 1 << grid << QSize(902, 1602) << false << 1550 << 450;
    QTest::newRow("template, column 369") << 2 << sheet << QSize(900, 638) << true << 369 << 200;
    QTest::newRow("template, row 315") << 2 << sheet << QSize(900, 638) << false << 315 << 300;
    QTest::newRow("outline, inner column 9") << 3 << outline << QSize(119, 149) << true << 9 << 70;
    QTest::newRow("outline, inner row 139") << 3 << outline << QSize(119, 149) << false << 139 << 60;
}

// Prints a layout with an invisible stamp, renders a narrow band across one line at high
// resolution, and reads the grey values along it. From these follow where the ink starts and ends
// and how abruptly it does so.
void PrintTest::printedMarksAreSharpAndWhereThePicturesPutThem()
{
    QFETCH(int, layout);
    QFETCH(QRectF, printedAt);
    QFETCH(QSize, picture);
    QFETCH(bool, vertical);
    QFETCH(int, line);
    QFETCH(int, along);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("marks.pdf");
    PrintJob::Settings settings = PrintJob::defaults();
    settings.layout = layout;
    // A white stamp: only the marks are dark.
    QImage white(127, 163, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(SheetOutput::writePdf(pdf, settings, PrintedStamp(white, QImage(), std::nullopt)), QString());
    // Nothing on the page is a picture but the stamp.
    QCOMPARE(pdfStoredImages(pdf), 1);

    // One picture pixel in twips, across and down; a dot's middle along the line.
    const double pixelX = printedAt.width() / picture.width(), pixelY = printedAt.height() / picture.height();
    const double across = vertical ? pixelX : pixelY;
    const double lineStart = vertical ? printedAt.left() + line * pixelX : printedAt.top() + line * pixelY;
    // Some lines are dotted, so the band is laid through the middle of a pixel known to be inked;
    // between two dots it would find nothing.
    const double dot = vertical ? printedAt.top() + (along + 0.5) * pixelY : printedAt.left() + (along + 0.5) * pixelX;
    // At 1200 dpi: a band across the line, three picture pixels either side, a quarter pixel thick.
    constexpr int Dpi = 1200;
    const auto dots = [](double twips) { return twips * Dpi / 1440.0; };
    // Three pixels before the line and three after it, plus the line itself. For column 47 that is
    // from dot 488 to dot 562, in which the line takes about ten dots.
    const int from = int(dots(lineStart - 3 * across)), to = int(dots(lineStart + 4 * across));
    const int middle = int(dots(dot));
    // The band is three dots thick and the middle one is read below, which keeps its edges out of
    // the measurement.
    const QRect area = vertical ? QRect(from, middle - 1, to - from, 3) : QRect(middle - 1, from, 3, to - from);
    const QImage band = pdfArea(pdf, Dpi, area);
    // Checked before any pixel is read, since the loop below relies on the band having exactly
    // this size.
    QCOMPARE(band.size(), area.size());
    QList<int> profile; // the grey of each pixel across the line
    for (int i = 0; i < to - from; ++i)
        profile << qGray(vertical ? band.pixel(i, 1) : band.pixel(1, i));
    // Below 160 a pixel counts as ink, and first and last enclose all ink found. From 160 to 230
    // it counts as the soft edge of a line: a blurred line has a run of these, a drawn one hardly
    // any.
    int first = -1, last = -1, between = 0;
    for (int i = 0; i < profile.size(); ++i) {
        if (profile[i] < 160) {
            if (first < 0)
                first = i;
            last = i;
        }
        if (profile[i] >= 40 && profile[i] <= 230 && (profile[i] >= 160 || i == 0))
            ++between;
    }
    QVERIFY2(first >= 0, "no line");
    // The last inked dot is included with its full width, hence the + 1. One dot is 1.2 twips.
    const double inkStart = (from + first) * 1440.0 / Dpi, inkEnd = (from + last + 1) * 1440.0 / Dpi;
    // Where the picture's pixel lies, within half a picture pixel.
    QVERIFY2(qAbs(inkStart - lineStart) <= across / 2 && qAbs(inkEnd - (lineStart + across)) <= across / 2,
             qPrintable(QStringLiteral("ink from %1 to %2 twips, the pixel from %3 to %4")
                            .arg(inkStart)
                            .arg(inkEnd)
                            .arg(lineStart)
                            .arg(lineStart + across)));
    // Sharp: at most one half-inked device pixel at each edge.
    QVERIFY2(between <= 2, qPrintable(QStringLiteral("%1 grey pixels at the edges").arg(between)));
}

void PrintTest::sharpStampsPrintInTrueProportions_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QRect>("box"); // where the first stamp prints, in twips
    QTest::newRow("1 perforation grid") << 1 << QRect(720, 690, 1560, 2040);
    QTest::newRow("2 personal sheet") << 2 << QRect(4200, 3420, 1290, 1890);
    QTest::newRow("3 scalloped edges") << 3 << QRect(450, 450, 1485, 1935);
    QTest::newRow("4 poster") << 4 << QRect(450, 450, 10590, 15390);
}

// Prints a circle and measures its shape. With sharp printing it has to come out round although
// the boxes differ in shape from the working picture; without it, the stretching of that picture
// into the box is expected.
void PrintTest::sharpStampsPrintInTrueProportions()
{
    QFETCH(int, layout);
    QFETCH(QRect, box);
    // A blue circle in a grey photo, selected in the stamp's own shape around it.
    QImage photo(2000, 2000, QImage::Format_RGB32);
    photo.fill(qRgb(200, 200, 200));
    {
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 160));
        painter.drawEllipse(QPointF(1000, 1000), 100, 100);
    }
    // Twice 127 x 163 pixels and centred on the circle at 1000, 1000. Having the same shape as the
    // working picture, it is halved evenly there, so any distortion measured comes from printing.
    const QRect selection(873, 837, 254, 326);
    const QImage working = photo.copy(selection).scaled(127, 163, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const PrintedStamp stamp(working, photo, StampRecipe{QRectF(selection), false, {}});

    // The circle's width over its height as printed in the first stamp's box.
    const auto printedShape = [&](bool sharp) {
        // At 360 dots per inch (4 twips a dot) a pixel is a third of a percent of the circle.
        constexpr int TwipsPerDot = 4;
        QImage page(A4WidthTwips / TwipsPerDot, A4HeightTwips / TwipsPerDot, QImage::Format_RGB32);
        // The personal sheet lies down, so width and height are exchanged before the resolution is
        // set; the new image would otherwise lose it.
        if (layout == 2)
            page = QImage(page.height(), page.width(), QImage::Format_RGB32);
        page.fill(Qt::white);
        // The image must state the resolution that matches its size, 1440 / 4 = 360 dots per inch,
        // for twips to land on the intended pixels. Qt keeps it per metre, and an inch is 0.0254
        // metre.
        page.setDotsPerMeterX(qRound(360 / 0.0254));
        page.setDotsPerMeterY(qRound(360 / 0.0254));
        {
            Printer printer(page);
            PrintJob::Settings settings = PrintJob::defaults();
            settings.layout = layout;
            settings.sharp = sharp;
            PrintJob::printLayout(printer, settings, stamp);
            printer.EndDoc();
        }
        QRect blue;
        // Only the first stamp's box is searched; the circles of the other stamps would otherwise
        // widen the rectangle over the whole sheet.
        for (int y = box.top() / TwipsPerDot; y < box.bottom() / TwipsPerDot; ++y)
            for (int x = box.left() / TwipsPerDot; x < box.right() / TwipsPerDot; ++x) {
                const QRgb pixel = page.pixel(x, y);
                if (qBlue(pixel) > 100 && qRed(pixel) < 60 && qGreen(pixel) < 60)
                    blue |= QRect(x, y, 1, 1);
            }
        return double(blue.width()) / blue.height();
    };
    const double sharp = printedShape(true);
    QVERIFY2(qAbs(sharp - 1) < 0.008, qPrintable(QStringLiteral("a circle printed %1 : 1").arg(sharp)));
    // Scherp off prints the working picture stretched over the box, as always.
    const double stretched = (box.width() / 127.0) / (box.height() / 163.0);
    const double asShown = printedShape(false);
    QVERIFY2(qAbs(asShown - stretched) < 0.008, qPrintable(QStringLiteral("%1 : 1").arg(asShown)));
}

// Supplies main with an application object, which fonts, images and the event loop need. The moc
// output is included after it because a class with Q_OBJECT declared in a .cpp has its meta-object
// code nowhere else.
QTEST_MAIN(PrintTest)
#include "tst_print.moc"
