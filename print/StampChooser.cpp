/*
 * Builds a popup with two fill buttons above a grid of stamp buttons, and deletes itself once
 * closed. The fill buttons hold the only state: a click on a stamp reads them to settle the
 * extent, closes the popup and then emits chosen with the stamp's id. The sheet itself is not
 * touched here; that is left to whoever receives the signal.
 */
#include "print/StampChooser.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int Across = 7;     // stamps per row of the chooser
const QSize IconSize(38, 49); // the working picture at 30 %

} // namespace

StampChooser::StampChooser(const QList<Choice> &stamps, int current, QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ZegelKiezer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Raised);

    const auto toggle = [this](const char *name, const QString &caption) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        button->setCheckable(true);
        return button;
    };
    m_row = toggle("RijVullen", QCoreApplication::translate("StampChooser", "Rij vullen"));
    m_column = toggle("KolomVullen", QCoreApplication::translate("StampChooser", "Kolom vullen"));
    m_row->setToolTip(QCoreApplication::translate("StampChooser", "De gekozen zegel op de hele rij van deze plaats"));
    m_column->setToolTip(
        QCoreApplication::translate("StampChooser", "De gekozen zegel op de hele kolom van deze plaats"));
    // One or the other, or neither: then only this position.
    connect(m_row, &QToolButton::toggled, this, [this](bool on) {
        // Unchecking the other button fires its toggled with false, which this test lets pass, so
        // the two do not chase each other.
        if (on)
            m_column->setChecked(false);
    });
    connect(m_column, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            m_row->setChecked(false);
    });

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int n = 0; n < stamps.size(); ++n) {
        const Choice &stamp = stamps.at(n);
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("KiesZegel"));
        button->setProperty("id", stamp.id);
        button->setIconSize(IconSize);
        // Stretching to IconSize hardly distorts: 30 % of 127 x 163 is 38.1 x 48.9.
        button->setIcon(
            QPixmap::fromImage(stamp.picture.scaled(IconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        button->setToolTip(tr("Zegel %1").arg(n + 1));
        button->setCheckable(true);
        // When no stamp has the id current, no button starts checked.
        button->setChecked(stamp.id == current);
        connect(button, &QToolButton::clicked, this, [this, id = stamp.id] {
            const SheetFill::Extent extent = m_row->isChecked()      ? SheetFill::Extent::Row
                                             : m_column->isChecked() ? SheetFill::Extent::Column
                                                                     : SheetFill::Extent::Position;
            // Deletion on close is deferred to the event loop, so the object still exists for the
            // signal that follows.
            close();
            emit chosen(id, extent);
        });
        // Fills row by row from 0: the ninth stamp, n = 8, lands in row 1, column 1.
        grid->addWidget(button, n / Across, n % Across);
    }

    auto *fills = new QHBoxLayout;
    fills->addWidget(m_row);
    fills->addWidget(m_column);
    fills->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(fills);
    layout->addLayout(grid);
}
