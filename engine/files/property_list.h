#pragma once
// The XML property-list reader: dict, array, key, string, integer, real, true
// and false, under a <plist> element or as the document's root.

#include <cstddef>
#include <string>

#include "engine/base/value.h"

namespace eng {

struct PropertyListResult {
    Value root;        // Null when the text is not a property list
    std::string error; // why, when root is Null
    bool ok() const { return error.empty(); }
};

// Never throws and never crashes on hostile input; nesting is bounded.
PropertyListResult parsePropertyList(const void* data, std::size_t size);

} // namespace eng
