#pragma once
// The configuration settings the game reads: the social service's credentials and
// the links put into shared posts. They come from the platform's configuration
// (see host/app_config.h), never from the code; any of them may be empty.

#include "host/app_config.h"

namespace com::zelbo::glyphfury {

using Settings = host::AppConfig;

inline const Settings& settings() {
    return host::AppConfig::current();
}

} // namespace com::zelbo::glyphfury
