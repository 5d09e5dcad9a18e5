#pragma once
// What a print job needs besides the window: reading the settings, setting
// up the printer and drawing the chosen layout.
#include <QImage>
#include <QJsonObject>
#include <QString>

class Printer;
class PrintedSheet;
class QPrinter;

namespace PrintJob {

struct Settings {
    int layout = 1;
    int copies = 1;
    int year = 2009;
    QString country;
    QString faceValue;
    QString title;
    bool blackText = true;
    bool sharp = false; // the stamp rendered from the photo where it can be
    // Layouts 1, 2 and 3: the positions show the tray's stamps ("Zegels uit
    // de bak") instead of the working picture on every one.
    bool fromTray = false;
};

constexpr int MaxCopies = 99;

// What the print window shows when it opens without settings of a design.
Settings defaults();
// The settings a design keeps: layout, copies, year, country, face value,
// title, text colour and how the sheet is filled. Whatever is missing or
// wrong in json is the default.
QJsonObject toJson(const Settings &settings);
Settings fromJson(const QJsonObject &json);

// A whole number read from what the person typed, or a message saying what is wrong.
struct Reading {
    bool ok = false;
    int value = 0;
    QString message;
};
Reading readCopies(const QString &text);
Reading readYear(const QString &text);

// The name a PDF of these settings gets unless the person types another.
QString pdfFileName(const Settings &settings);

// Why this printer cannot print, or empty when it can.
QString printerProblem(const QPrinter &printer);

// Copies, and landscape for layout 2, portrait for the others.
void setUp(Printer &printer, const Settings &settings);
// The page of the chosen layout, once per copy the printer cannot make
// itself; the caller ends the document.
void printLayout(Printer &printer, const Settings &settings, const PrintedSheet &sheet);

} // namespace PrintJob
