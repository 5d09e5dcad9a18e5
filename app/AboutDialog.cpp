/*
 * Builds a fixed-size modal dialog whose widgets sit at absolute coordinates that pixelRect turns
 * into widget geometry, without a layout. The constructor does all the work: it creates the labels
 * and the button as children of the dialog, so they are freed with it, and connects the button to
 * accept(), which ends the dialog.
 */
#include "app/AboutDialog.h"

#include "app/Algemeen.h"
#include "assets/StockPictures.h"
#include "platform/Surface.h"
#include "platform/WindowLook.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using Surface::pixelRect;

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral(" About..."));
    setModal(true);
    // 4800 x 2145 twips outside; the window manager adds its border and title.
    setFixedSize(WindowLook::clientSize(4800, 2145));

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(pixelRect(120, 135, 645, 615));
    image1->setPixmap(QPixmap::fromImage(StockPictures::programIconImage()));

    auto *image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setGeometry(pixelRect(900, 120, 3690, 660));
    image2->setScaledContents(true);
    image2->setPixmap(QPixmap::fromImage(StockPictures::makerLogo()));

    auto *label4 = new QLabel(aboutText(), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setGeometry(pixelRect(210, 975, 3300, 750));
    label4->setWordWrap(true);
    label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label4->setStyleSheet(QStringLiteral("color: rgb(64,64,64); background: transparent;"));

    // An empty label serves as a box around the button. It starts 30 units further left and higher
    // (3720 against 3750) and is 60 wider and taller (900 against 840), so 30 show on each side.
    // Made before the button, it stays beneath it.
    auto *label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(pixelRect(3720, 1200, 900, 390));
    label1->setFrameStyle(QFrame::Box | QFrame::Plain);

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("OkKnop"));
    ok->setGeometry(pixelRect(3750, 1230, 840, 330));
    ok->setStyleSheet(QStringLiteral("background-color: rgb(192,192,255);"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog deletes itself once closed, so it must be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

QString AboutDialog::aboutText()
{
    return QCoreApplication::translate("AboutDialog", "Programma voor het ontwerpen van postzegel vellen. "
                                                      "Gemaakt door Varnhout Software.");
}
