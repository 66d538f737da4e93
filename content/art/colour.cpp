#include "content/art/colour.h"

#include <algorithm>

namespace content::art {

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour darker(Colour c, double amount) {
    // Shade slightly towards a cool purple rather than grey, which keeps shadows lively.
    const Colour shadow = {c.r * 0.35 + 0.05, c.g * 0.3 + 0.02, c.b * 0.45 + 0.1};
    return mix(c, shadow, std::clamp(amount, 0.0, 1.0));
}

Colour lighter(Colour c, double amount) {
    return mix(c, {1.0, 1.0, 0.96}, std::clamp(amount, 0.0, 1.0));
}

} // namespace content::art
