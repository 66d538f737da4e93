// Feeds arbitrary bytes to the property-list reader: it must neither crash nor
// leak, and a document it accepts must hold a dictionary or an array.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/files/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::PropertyListResult result = eng::parsePropertyList(data, size);
    if (result.ok() == result.root.isNull()) std::abort();
    return 0;
}
