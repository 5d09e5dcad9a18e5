#pragma once
// The about window: program icon, maker's logo, a short text and "Ok".
#include <QDialog>

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    static QString aboutText();
};
