/*
 * Holds one process-wide configuration; setCurrent copies into it, so references from current()
 * stay valid and see the new values.
 */
#include "platform/app_config.h"

namespace platform {
namespace {
AppConfig& currentConfig() {
    static AppConfig config;
    return config;
}
} // namespace

const AppConfig& AppConfig::current() {
    return currentConfig();
}

void AppConfig::setCurrent(const AppConfig& config) {
    currentConfig() = config;
}

} // namespace platform
