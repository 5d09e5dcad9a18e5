#pragma once
// The page-drawing layer the layouts print through: positions and sizes in
// twips (1440 per inch) from the top-left of the printable area, drawn by a
// QPainter on any paint device: a QPrinter (a system printer or a PDF file),
// a QImage, or the preview.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QTransform>
#include <functional>

class QPaintDevice;
class QPrinter;

class Printer
{
public:
    enum Orientation { Portrait = 1, Landscape = 2 };

    explicit Printer(QPrinter &printer);
    // Draws on a picture; its own dots per inch give the scale.
    explicit Printer(QImage &page);
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Set before anything is drawn. A printer that cannot make copies itself
    // gets the page drawn that many times (see pagesToDraw).
    void setCopies(int copies);
    int pagesToDraw() const { return m_pagesToDraw; }
    // The device's dots per inch across.
    int dotsPerInch() const { return m_device->logicalDpiX(); }
    void NewPage();
    void setOrientation(Orientation orientation);

    void setFontName(const QString &name);
    void setFontSize(double points) { m_font.setPointSizeF(points); }
    void setFontBold(bool bold) { m_font.setBold(bold); }
    // A colour as 0x00BBGGRR.
    void setForeColor(quint32 colour);
    void setCurrentX(double twips) { m_currentX = twips; }
    void setCurrentY(double twips) { m_currentY = twips; }

    // Draws the text with its top-left at the current position, the
    // background left as it is, then moves to the start of the next line.
    void Print(const QString &text);
    // A number prints with a blank before it (the place of its sign) and after it.
    void Print(int number);
    // The whole picture stretched into the rectangle, its pixels unchanged
    // (stored losslessly in a PDF).
    void PaintPicture(const QImage &picture, double x, double y, double width, double height);
    // A drawing made for a picture of pictureSize pixels, stretched into the
    // rectangle as PaintPicture would stretch that picture, but drawn at the
    // device's own resolution: draw gets a painter in the picture's pixels.
    void PaintDrawing(QSizeF pictureSize, double x, double y, double width, double height,
                      const std::function<void(QPainter &)> &draw);
    // From now on the picture of this cache key is a photograph to PaintPicture: a PDF may
    // store it as a JPEG of quality 94, which is many times faster to write
    // than a lossless copy and looks the same at its printed size.
    void treatAsPhotograph(qint64 cacheKey) { m_photographicKeys.insert(cacheKey); }
    // A part of a photo stretched into the rectangle. On a printer it is
    // first reduced to at most PhotoPixelsPerInch at its printed size and may
    // be stored JPEG-compressed: more would only slow the job down.
    static constexpr int PhotoPixelsPerInch = 600;
    void PaintPhoto(const QImage &photo, QRect part, double x, double y, double width, double height);
    // By how many times a photo part of partSize is reduced on a printer to
    // print width x height twips large (1: not at all).
    static int photoReduction(QSize partSize, double width, double height);
    // The thinnest line from (x1, y1) to (x2, y2); the box form draws the
    // outline of the rectangle with these corners.
    void Line(double x1, double y1, double x2, double y2, quint32 colour, bool box = false);
    // Once drawing has begun: where a point in twips lands on the device, the
    // paper's fit included.
    QTransform twipsToDevice() const;
    // Ends the document and hands it to the printer. False when the printer failed.
    bool EndDoc();
    // Once drawing has begun on a printer whose paper is not A4: what the
    // page was fitted to, as "Geschaald naar Letter (94 %)"; else empty.
    QString paperNote() const;

private:
    bool begin();
    void useWholePrintableArea();
    void fitA4OntoPaper();
    double toDeviceX(double twips) const { return twips * m_dpiX / 1440.0; }
    double toDeviceY(double twips) const { return twips * m_dpiY / 1440.0; }

    QPaintDevice *m_device;
    QSet<qint64> m_photographicKeys;
    QPrinter *m_printer = nullptr;
    QPainter m_painter;
    bool m_begun = false;
    bool m_ok = true;
    int m_pagesToDraw = 1;
    double m_dpiX = 96;
    double m_dpiY = 96;
    QFont m_font;
    QColor m_foreColor = Qt::black;
    double m_currentX = 0;
    double m_currentY = 0;
    // The A4 page scaled onto the printer's paper, when that is not A4.
    double m_paperScale = 1.0;
    QString m_paperName;
    QTransform m_paperFit;
};
