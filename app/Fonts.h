#pragma once

namespace Fonts {

// Maps the font names the windows and pages ask for (Arial, MS Sans Serif,
// Comic Sans MS) onto installed metric twins and look-alikes.
void installSubstitutions();

} // namespace Fonts
