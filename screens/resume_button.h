#pragma once
// The main menu's resume button: shown only while an interrupted run is saved, it
// takes the player back into that run (which is then no longer saved).

namespace eng {
class Node;
}

namespace com::zelbo::glyphfury {

// Wires "btnResume" under `menuRoot`.
void attachResumeButton(eng::Node* menuRoot);

} // namespace com::zelbo::glyphfury
