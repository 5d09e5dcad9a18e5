// The main window's commands on the pictures: the selection dragged over
// the view, and the Bewerken, Flip and Kleur menus.
#include "app/MainWindow.h"
#include "filters/EditMenu.h"
#include "picture/FaceDetector.h"
#include "picture/PhotoDocument.h"
#include "picture/PhotoView.h"
#include "picture/SelectionCopy.h"
#include "picture/StampFraming.h"
#include "picture/ZoomedPicture.h"
#include "print/Layouts.h"
#include "stamp/DesignDocument.h"
#include "stamp/SharpStamp.h"
#include "stamp/StampDocument.h"

#include <QMenu>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <QMessageBox>
#include <QPrinter>

using Desktop::WaitCursor;

QSize MainWindow::stampShape() const
{
    const QSize shape(SelectionCopy::WorkingWidth, SelectionCopy::WorkingHeight);
    return m_menus.FlipRotatie->isChecked() ? shape.transposed() : shape;
}

void MainWindow::showSelectionSize(QRect frame)
{
    const QRectF area = ZoomedPicture::pictureArea(frame, m_view->zoomPercent(), m_view->scroll());
    // The sharpness of a stamp of layout 1, at most what the printer prints
    // and the sharp rendition renders.
    const QSizeF stampInches = QSizeF(Layouts::PostzegelvelStamp) / 1440.0;
    const int ppi = std::min({SharpStamp::pixelsPerInch(area.size(), m_menus.FlipRotatie->isChecked(), stampInches),
                              printer().resolution(), SharpStamp::MaxPixelsPerInch});
    ShowInfo(tr("Selectie %1 x %2 pixels, afdruk %3 ppi")
                 .arg(std::lround(area.width()))
                 .arg(std::lround(area.height()))
                 .arg(ppi));
}

void MainWindow::cutSelection(QRect frame)
{
    // The working picture is cut from the complete picture, as the view
    // showed it when the frame was let go.
    m_photo->whenComplete(
        [this, frame, percent = m_view->zoomPercent(), at = m_view->scroll(), turn = m_menus.FlipRotatie->isChecked()] {
            m_design->select(m_photo->completeView(percent, at, m_view->viewSize()), frame, percent, at, turn);
        });
}

void MainWindow::EditFrame_Click()
{
    // The faces are looked for off the interface thread; the frame follows
    // unless another photo has come meanwhile. The watcher goes with the window.
    const QImage photo = m_photo->photo();
    if (photo.isNull())
        return;
    auto *watcher = new QFutureWatcher<QList<QRect>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key = photo.cacheKey(), size = photo.size()] {
        watcher->deleteLater();
        if (m_photo->photo().cacheKey() != key)
            return;
        const QList<QRect> faces = watcher->result();
        m_design->frame(StampFraming::frameFor(size, stampShape(), faces), m_menus.FlipRotatie->isChecked());
        ShowInfo(faces.isEmpty()       ? tr("Kader gekozen: het midden van de foto.")
                 : faces.size() == 1 ? tr("Kader gekozen rond het gezicht.")
                                     : tr("Kader gekozen rond %1 gezichten.").arg(faces.size()));
    });
    watcher->setFuture(QtConcurrent::run([photo] { return FaceDetector::facesIn(photo); }));
}

void MainWindow::runMenuFilter(Filters::MenuArray array, int index)
{
    if (const Filters::MenuEntry *entry = Filters::findMenuEntry(array, index))
        m_stamp->applyFilter(*entry);
}

void MainWindow::EditConvert_Click(int index)
{
    WaitCursor hourglass; // only the items of this array show it
    runMenuFilter(Filters::MenuArray::EditConvert, index);
}

void MainWindow::EditContrastConvert_Click(int index)
{
    runMenuFilter(Filters::MenuArray::EditContrastConvert, index);
}

void MainWindow::EditSwap_Click(int index)
{
    runMenuFilter(Filters::MenuArray::EditSwap, index);
}

void MainWindow::FlipConvert_Click(int index)
{
    if (index == 0 || index == 1)
        m_stamp->flip(index == 0);
}

void MainWindow::ColorGrabber_Click(int index)
{
    static const QColor colours[] = {QColor(0, 0, 0), QColor(120, 120, 120), QColor(255, 255, 255)};
    if (index < 0 || index > 2)
        return;
    m_view->setLayerColour(colours[index]);
    m_menus.ColorGrabber[index]->setChecked(true);
    m_design->setLayerColour(index); // the design keeps the colour
}
