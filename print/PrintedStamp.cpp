#include "print/PrintedStamp.h"

#include "print/Layouts.h"
#include "stamp/SharpStamp.h"

PrintedStamp::PrintedStamp(QImage working, QImage photo, std::optional<StampRecipe> recipe)
    : m_working(std::move(working)), m_photo(std::move(photo)), m_recipe(std::move(recipe))
{}

bool PrintedStamp::canBeSharp() const
{
    return m_recipe && !m_photo.isNull();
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
        m_rendition = Rendition{*scale, box, SharpStamp::render(m_photo, *m_recipe, *scale, QSizeF(box))};
    return m_rendition->picture;
}
