#pragma once
// A full-screen panel the desktop stand-ins put over the running scene: it dims
// what is below and keeps every touch and the Back key from the game while shown.

#include <string>

#include "engine/scene/node.h"

namespace eng {
class Label;
}

namespace host {

class Overlay : public eng::Node {
public:
    // Added over the running scene; null when no scene runs.
    static Overlay* show(const std::string& name);

    // When set, a tap anywhere or Back closes the overlay.
    void setDismissible(bool dismissible) { _dismissible = dismissible; }
    // Removed at the next frame's actions, so a handler may call it mid-dispatch.
    void dismiss();
    bool isDismissed() const { return _dismissed; }

    // A line of text, `line` 0 at the top of the visible area's centre block; lines are
    // spaced evenly, however large their fonts.
    eng::Label* addLine(const std::string& text, int line, float fontSize);

    bool init() override;
    Overlay() = default;

private:
    bool _dismissible = false;
    bool _dismissed = false;
};

} // namespace host
