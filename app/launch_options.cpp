#include "app/launch_options.h"

namespace com::zelbo::glyphfury {

LaunchOptions& launchOptions() {
    static LaunchOptions options;
    return options;
}

} // namespace com::zelbo::glyphfury
