#pragma once
// Puts rows decoded as a file stores them straight into the picture turned
// upright as its EXIF orientation asks, band by band, so that no second
// picture of the whole size is needed for the turn.
#include <QImage>
#include <QImageIOHandler>

class TurnedRows
{
public:
    // upright has the turned size of a stored picture of stored.
    TurnedRows(QImage &upright, QSize stored, QImageIOHandler::Transformations turn);

    // The turn that shows a picture stored with an EXIF or TIFF orientation
    // (1 to 8: which sides its first row and first column lie on) upright.
    static QImageIOHandler::Transformations turnOf(int orientation);

    // The size a stored picture has once turned.
    static QSize uprightSize(QSize stored, QImageIOHandler::Transformations turn);

    // Puts count stored rows from first on, held one after the other in band
    // with bytesPerLine between them.
    void put(const uchar *band, qsizetype bytesPerLine, int first, int count);

private:
    QImage &m_upright;
    QSize m_stored;
    bool m_mirror, m_flip, m_rotate;
};
