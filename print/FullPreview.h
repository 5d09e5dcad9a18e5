#pragma once
// " Afdrukvoorbeeld": the whole page as the print button would print it,
// drawn by the same layout routines, with zoom, fit to the window, and a
// button to print from there.
#include <QDialog>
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

private:
    QPrintPreviewWidget *m_pages;
    bool m_printAsked = false;
};
