#pragma once
// The picture a layout prints where the stamp goes. By default it is the
// working picture; sharp printing renders the stamp again from the photo at
// the page's resolution when the recipe allows, so that each stamp shows the
// photo's detail instead of 127 x 163 pixels. All stamps of a page share the
// one picture, which a PDF then stores once.
#include "stamp/StampRecipe.h"

#include <QImage>
#include <QString>
#include <optional>

class PrintedStamp
{
public:
    PrintedStamp(QImage working, QImage photo, std::optional<StampRecipe> recipe);

    const QImage &working() const { return m_working; }
    const QImage &photo() const { return m_photo; }
    bool canBeSharp() const;
    // Why it cannot: it was not cut from a photo, or its photo's part is
    // missing (an older design). Empty when it can.
    QString whyNotSharp() const;
    // The pixels per inch layout prints it with on a device of dpi: the
    // smaller of across and down. 0 for a layout without a stamp box.
    int pixelsPerInch(int layout, int dpi, bool sharp) const;

    // What layout prints on a device of dpi: the sharp rendition, in the
    // shape of the layout's box, when sharp is asked and possible, else the
    // working picture.
    QImage forLayout(int layout, int dpi, bool sharp) const;

private:
    QImage m_working;
    QImage m_photo;
    std::optional<StampRecipe> m_recipe;
    // The last rendition: a preview and the print after it need the same one.
    struct Rendition {
        double scale;
        QSize box;
        QImage picture;
    };
    mutable std::optional<Rendition> m_rendition;
};
