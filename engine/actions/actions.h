#pragma once
// Every action kind, for code that builds action trees. The rules they share:
// - Time left over when an action ends goes to the next one (sequences, repeats),
//   so a tree lands on the frames its summed durations say.
// - A step that stops its own tree (stopAllActions, a removal with clean-up) ends
//   it there; a RemoveSelf lets the rest of its sequence finish the frame first.
// - An action runs on one node at a time: run a clone() to start it on another.
// - A node's actions advance only while it is in the running scene.

#include "engine/actions/action.h"
#include "engine/actions/animate.h"
#include "engine/actions/call.h"
#include "engine/actions/delay.h"
#include "engine/actions/fade.h"
#include "engine/actions/move_by.h"
#include "engine/actions/move_to.h"
#include "engine/actions/place.h"
#include "engine/actions/progress_to.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/repeat.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/rotate_by.h"
#include "engine/actions/sequence.h"
#include "engine/actions/show_hide.h"
#include "engine/actions/tint_by.h"
