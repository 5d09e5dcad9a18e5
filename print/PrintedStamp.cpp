#include "print/PrintedStamp.h"

#include "print/Layouts.h"
#include "stamp/SharpStamp.h"

#include <QCoreApplication>
#include <cmath>

PrintedStamp::PrintedStamp(QImage working, QImage photo, std::optional<StampRecipe> recipe)
    : m_working(std::move(working)), m_photo(std::move(photo)), m_recipe(std::move(recipe))
{}

bool PrintedStamp::canBeSharp() const
{
    return m_recipe && !m_photo.isNull();
}

QString PrintedStamp::whyNotSharp() const
{
    if (!m_recipe)
        return QCoreApplication::translate("PrintedStamp", "niet uit een foto geselecteerd");
    if (m_photo.isNull())
        return QCoreApplication::translate("PrintedStamp", "foto ontbreekt in het ontwerp");
    return {};
}

int PrintedStamp::pixelsPerInch(int layout, int dpi, bool sharp) const
{
    const QSize box = Layouts::stampBox(layout);
    if (box.isEmpty())
        return 0;
    const QSizeF inches = QSizeF(box) / 1440.0;
    double scale = 1;
    if (sharp && canBeSharp())
        scale = SharpStamp::scale(*m_recipe, inches, dpi).value_or(1.0);
    // The picture, at scale times the working picture's pixels, is stretched into the box.
    // A hair over: a rendition made for exactly 600 ppi counts as 600.
    return int(
        std::floor(scale * std::min(m_working.width() / inches.width(), m_working.height() / inches.height()) + 1e-6));
}

QImage PrintedStamp::forLayout(int layout, int dpi, bool sharp) const
{
    const QSize box = Layouts::stampBox(layout);
    if (!sharp || !canBeSharp() || box.isEmpty())
        return m_working;
    const std::optional<double> scale = SharpStamp::scale(*m_recipe, QSizeF(box) / 1440.0, dpi);
    if (!scale)
        return m_working;
    // Rendered in the box's own shape, so that it prints in true proportions.
    if (!m_rendition || m_rendition->scale != *scale || m_rendition->box != box)
        m_rendition = Rendition{*scale, box, SharpStamp::render(m_photo, *m_recipe, *scale, QSizeF(box), m_working)};
    return m_rendition->picture;
}
