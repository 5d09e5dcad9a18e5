#pragma once
// What made the working picture: the part of the loaded photo that was
// selected, whether it was turned, and the filters and flips applied since.
// The working picture itself stays the program's 127 x 163 result; the recipe
// lets a page be printed from the photo's own pixels instead.
#include <QList>
#include <QRectF>
#include <cstdint>

struct StampStep {
    enum Kind { Filter, FlipHorizontal, FlipVertical };
    Kind kind = Filter;
    int filterNumber = 0;
    int parameter = 0;
    int meanBrightness = 0; // the working picture's before a Contrast, which builds its curve on it
    // The random generator's state before a filter that draws from it ran,
    // so that a rendition draws the same; 0 when not known.
    std::uint32_t randomState = 0;

    bool operator==(const StampStep &) const = default;
};

struct StampRecipe {
    QRectF selection;    // in the photo's pixels; may reach past its edges, which show grey
    bool turned = false; // a quarter turn clockwise ("Roteren")
    QList<StampStep> steps;

    bool operator==(const StampRecipe &) const = default;
};
