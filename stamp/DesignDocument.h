#pragma once
// The design a person works on: the photo document, the stamp document, the
// tray of kept stamps, the print settings and the layer colour, with the
// file it was opened from or saved to and its recovery copy. The window
// shows it and forwards commands to it; the command line opens the same
// document to print it. It knows whether it differs from its file: the
// stamp's history from its saved step, and any change of the rest since.
#include "stamp/DesignFile.h"
#include "stamp/StampHistory.h"
#include "stamp/StampSource.h"

#include <QJsonObject>
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <optional>

class DesignWriter;
class PhotoDocument;
class Recovery;
class StampDocument;
class StampTray;

class DesignDocument : public QObject
{
    Q_OBJECT
public:
    // viewSize: the first look a photo's loader gives; boxShapes: the boxes
    // the layouts print a stamp in, whose parts of a photo stamps keep once
    // the photo goes. Without recoveryFolder the design keeps no recovery copy.
    DesignDocument(QSize viewSize, QImage placeholder, QList<QSizeF> boxShapes,
                   std::optional<QString> recoveryFolder = QString(), QObject *parent = nullptr);
    ~DesignDocument() override;

    PhotoDocument &photo() const { return *m_photo; }
    StampDocument &stamp() const { return *m_stamp; }
    StampTray &tray() const { return *m_tray; }
    Recovery *recovery() const { return m_recovery; }

    // Where "Ontwerp opslaan" saves; empty until a name is chosen.
    const QString &path() const { return m_path; }
    bool isModified() const { return m_modified; }
    // A design was opened, saved or recovered: the print window opens with its settings.
    bool isDesign() const { return m_isDesign; }
    // A design is being read; its stamp may show already, its tray follows.
    bool isOpening() const { return m_opening > 0; }
    // A design's file is being read: nothing of it is in place yet, only its
    // stamp's first look may show.
    bool isReading() const { return m_reading; }

    int layerColour() const { return m_layerColour; }
    void setLayerColour(int index);
    // The print window's settings of the last print or PDF, or of the design opened.
    const QJsonObject &printSettings() const { return m_printSettings; }
    void setPrintSettings(const QJsonObject &settings);

    // The photo shown, as a stamp cut from it now holds it (no picture, no recipe).
    StampSource shownPhoto() const;
    // The working stamp with what prints it.
    const StampSource &stampSource() const;
    // A selection from the photo shown (see StampDocument::select).
    void select(const QImage &view, QRect frame, int percent, QPoint scroll, bool turn);
    // The part frame of the photo shown as the working stamp, as StampDocument::frame.
    void frame(QRectF frame, bool turn);
    // The working stamp into the tray; false when the tray is full.
    bool keepStamp();
    // A kept stamp as the working stamp, with its photo: it prints as sharp
    // as when it was kept. Where its photo's file is still the one it was cut
    // from, that photo comes back to be shown, the stamp on it (keptStampShown).
    void takeKeptStamp(int id);
    // The kept stamp last taken, while it is in the tray; 0 otherwise.
    int takenStampId() const;
    // The working stamp in the place of the one last taken, under its id; false when that one has gone.
    bool replaceKeptStamp();
    void removeKeptStamp(int id);
    void moveKeptStamp(int id, int index);
    // A change of the tray made from before as one step of the history
    // (stamps of many photos kept one by one, as they come).
    void recordTrayStep(const QString &what, const StampHistory::TrayState &before);

    // Reads path off the interface thread: the stamp shows as soon as its
    // picture is read, the tray once its parts are decoded. opened() tells
    // the end; a design that cannot be read changes nothing.
    void open(const QString &path);
    // The same at once, for a program without a window.
    QString openNow(const QString &path);
    // A recovery copy left by an earlier run becomes this design, unsaved,
    // and the copy this run keeps; read as open() reads, recovered() tells
    // the end. A copy that cannot be read is kept aside.
    void recover(const QString &copy);
    // Saves to path off the interface thread; saved() tells the end.
    void save(const QString &path);
    // The same, waiting for the file: empty when it is in place, else why not.
    QString saveNow(const QString &path);
    // The session ends: unsaved changes are kept as the recovery copy for the next start.
    void keepForNextStart();

    DesignFile::Source source() const;

signals:
    void modifiedChanged(bool modified);
    void pathChanged(const QString &path);
    void layerColourChanged(int index);
    // A design was opened (problem empty), or could not be (why, in Dutch).
    void opened(const QString &path, const QString &problem);
    void saved(const QString &path, const QString &problem);
    // A recovery copy became the design (problem empty), or could not (why, in Dutch).
    void recovered(const QString &problem);
    // Something the person should know about the design just opened, in their language.
    void note(const QString &text);
    // A design's file is being read (open()).
    void openingStarted();
    // The stamp of the design being read, as its file's start holds it:
    // shown until the design is in place, or taken back when it cannot be.
    void stampFirstLook(const QImage &picture);
    // The tray of a design opened is in place.
    void trayOpened();
    // A kept stamp taken is shown on its own photo, which came back for it.
    void keptStampShown();

private:
    struct Reading;
    static Reading read(const QString &path);
    void startReading(const QString &path, bool recovering);
    void apply(Reading reading, bool trayAtOnce);
    void photoLoaded();
    void photoRestored();
    void photoSetAside();
    void showDesignPart(const Design &design, std::optional<QImage> part);
    // change made to the tray as one step of the history named what, when it changed anything.
    bool changeTray(const char *what, const std::function<bool()> &change);
    void showTakenOnPhoto(const KeptStamp &taken);
    void keepTrayHistoryParts(qint64 photoKey);
    void changed();
    void updateModified();
    void setPath(const QString &path);

    PhotoDocument *m_photo;
    StampDocument *m_stamp;
    StampTray *m_tray;
    Recovery *m_recovery = nullptr;
    QList<QSizeF> m_boxShapes;
    QString m_path;
    bool m_isDesign = false;
    int m_layerColour = 2; // white, as the window starts
    QJsonObject m_printSettings;
    // The photo shown, as a design knows it: its identity when it came from
    // a design, and where it lies in that photo (a design's own part of it).
    std::optional<PhotoIdentity> m_shownIdentity;
    QPoint m_shownOrigin;
    double m_shownScale = 1.0;
    // A design whose photo loads: its stamp takes its photo when the photo is whole.
    std::optional<Design> m_awaitingPhoto;
    // A kept stamp whose photo loads to show it.
    std::optional<KeptStamp> m_bringingBack;
    int m_takenId = 0;
    // Changes since the file that the stamp's history does not hold: the tray,
    // the colour, the print settings, a stamp whose history went with its photo.
    bool m_changedBesideHistory = false;
    bool m_modified = false;
    bool m_changePending = false;
    bool m_reading = false;
    int m_opening = 0;        // the read under way, until its tray is in place; 0 when none
    int m_openGeneration = 0; // a newer read makes the older ones stale
    DesignWriter *m_writer;
    QThreadPool m_readers; // last: destroyed first, so that no read outlives the rest
};
