#pragma once
// " Afdrukvoorbeeld": the whole page as the print button would print it,
// drawn by the same layout routines, with zoom, fit to the window, and a
// button to print from there.
#include <QDialog>
#include <QPoint>
#include <QPointF>
#include <functional>

class QPrinter;
class QPrintPreviewWidget;

class FullPreview : public QDialog
{
    Q_OBJECT
public:
    // paint draws the job's page(s) on the printer it is given.
    FullPreview(QPrinter &printer, std::function<void(QPrinter &)> paint, QWidget *parent = nullptr);

    // Whether the person asked to print from here.
    bool printAsked() const { return m_printAsked; }

    // A click on a page (not a drag, which moves the view) tells clicked
    // where, in the printer's pixels from the printable area's corner, and
    // where on the screen.
    void onPageClick(std::function<void(QPointF printerPixels, QPoint globalPos)> clicked);
    // Draws the pages again.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPrintPreviewWidget *m_pages;
    QPrinter &m_printer;
    bool m_printAsked = false;
    std::function<void(QPointF, QPoint)> m_clicked;
    QPoint m_pressedAt;
};
