#pragma once
// Help / "Handleiding": a short illustrated guide to the whole program, in
// the language the program speaks, with pictures the program draws itself.
#include <QDialog>

class QTextBrowser;

class HandbookWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HandbookWindow(QWidget *parent = nullptr);

    // The guide as HTML, its pictures named vellora:NAME.
    static QString html();

private:
    QTextBrowser *m_text;
};
