#pragma once
// The coin prices of the items and heroes, read from "data.plist". A price that is
// missing, not a whole number, or outside 1 to the most coins a player can hold
// makes that one item or hero unavailable: never free, never paid.

#include <optional>

#include "engine/base/value.h"

namespace com::zelbo::glyphfury {

// Entries of each list the shops sell: "items" in shop order, "heros" by purchase slot.
inline constexpr int kPricedEntries = 4;

// The price of entry `index` of the list `list`, or nothing when it cannot be used.
std::optional<int> priceOf(const eng::ValueMap& data, const char* list, int index);

// One "DATA:" line for each price that cannot be used (a file without any, one line).
void reportPriceProblems(const eng::ValueMap& data);

} // namespace com::zelbo::glyphfury
