#pragma once
// Every action kind, for code that builds action trees.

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
