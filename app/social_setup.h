#pragma once
// The social-profile service's configuration at launch: its storage secret, and
// the Twitter, Google and Facebook providers with their settings.

namespace com::zelbo::glyphfury {

void configureSocialService();

} // namespace com::zelbo::glyphfury
