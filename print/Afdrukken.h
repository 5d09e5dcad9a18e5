#pragma once
// The print window " Afdrukken": layout chooser with its live preview, the
// settings the layouts print, the number of copies, and the print and close
// buttons. Built afresh from the defaults every time it opens.
#include "print/PrintJob.h"
#include "print/PrintedSheet.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>

class FullPreview;
class ImageButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollBar;

class Afdrukken : public QDialog
{
    Q_OBJECT
public:
    // Reads the working picture and the loaded photo; prints on printer.
    // With the working picture's recipe the stamps can print sharp. Opens
    // with initial's settings when given (a design's), else the defaults.
    // With kept stamps in tray, layouts 1, 2 and 3 can be filled from them
    // ("Vulling"), at the positions choices gives.
    Afdrukken(const QImage &working, const QImage &photo, QPrinter &printer, QWidget *parent = nullptr,
              std::optional<StampRecipe> recipe = std::nullopt,
              std::optional<PrintJob::Settings> initial = std::nullopt, QList<PrintedSheet::Kept> tray = {},
              QMap<int, SheetFill::Choice> choices = {});

    const QImage &preview() const { return m_preview; }
    // Where "PDF" first offers to save: the folder of the design printed.
    void setPdfFolder(const QString &folder) { m_pdfFolder = folder; }
    bool jobRunning() const { return m_jobRunning; }

    void ScrollBalk_Change(int layout);
    void Check1_Click();
    void PrintKnop_Click();
    void PdfKnop_Click();
    void Picture1_Click(); // the full-page preview
    void ExitKnop_Click();
    void ScanPreview();

    void reject() override; // the close box and Escape

signals:
    // A print or PDF has been made with these settings.
    void settingsUsed(const PrintJob::Settings &settings);
    // A position of layout was given another kept stamp in the full-page preview.
    void choiceChanged(int layout, const SheetFill::Choice &choice);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPreview(QImage preview);
    // The settings as typed; problem says what is wrong with them, or with
    // the printer when one is needed.
    PrintJob::Settings readSettings(QString &problem, bool needPrinter) const;
    void showSettings(const PrintJob::Settings &settings);
    // Unless a job runs already: presses button, reads the settings and, when
    // they are right, runs job with them while other input waits; wrong
    // settings are said so.
    void startJob(ImageButton *button, QPoint home, bool needPrinter,
                  const std::function<void(const PrintJob::Settings &)> &job);
    void redrawPreviewYear();
    void redrawPreview();
    // The chosen layout's miniature, with the year typed or else the proposed one.
    void drawMiniature();
    bool fillsFromTray() const;
    // Scherp can be ticked when a stamp the chosen sheet prints can be sharp.
    void showWhetherSharp();
    // The lowest pixels per inch the chosen layout prints at, named when too low.
    void showSharpness();
    // The chooser of kept stamps for the position of the page at twips, if any.
    void choosePosition(QPointF twips, QPoint globalPos, FullPreview &preview);
    void pressButton(ImageButton *button, QPoint home);
    void tell(const QString &message);

    PrintedSheet m_sheet; // shared copies: the main window may replace its own
    QPrinter &m_printer;
    QImage m_preview;
    int m_layout = 1;
    bool m_jobRunning = false;
    QString m_pdfFolder;

    QLabel *m_picture1;
    QWidget *m_lijn;
    QLabel *m_label1;
    QScrollBar *m_scrollBalk;
    QLineEdit *m_text1;
    QLineEdit *m_text2;
    QLabel *m_label3;
    QCheckBox *m_check1;
    QCheckBox *m_scherp;
    QLabel *m_scherpte;
    QComboBox *m_combo2;
    QLabel *m_label5;
    QLineEdit *m_titel;
    QComboBox *m_combo1;
    QComboBox *m_vulling;
    ImageButton *m_printKnop;
    ImageButton *m_exitKnop;
    ImageButton *m_pdfKnop;
    // The settings each shown with one layout: (layout, control).
    QList<std::pair<int, QWidget *>> m_settings;
};
