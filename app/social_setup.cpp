/*
 * Builds one settings map per provider from the current app configuration, nests them under the
 * service's own provider names, and passes them on in one call after initialize.
 */
#include "app/social_setup.h"

#include "engine/base/value.h"
#include "platform/app_config.h"
#include "platform/social_service.h"

namespace com::zelbo::glyphfury {

void configureSocialService() {
    const platform::AppConfig& config = platform::AppConfig::current();
    platform::SocialService* social = platform::SocialService::current();
    social->initialize(config.storageSecret);

    eng::ValueMap twitter;
    twitter["consumerKey"] = eng::Value(config.twitterConsumerKey);
    twitter["consumerSecret"] = eng::Value(config.twitterConsumerSecret);
    eng::ValueMap google;
    google["clientId"] = eng::Value(config.googleClientId);
    eng::ValueMap facebook;
    // Facebook takes nothing from the config here: its entry holds only the permission names,
    // joined by a comma in one string.
    facebook["permissions"] = eng::Value("user_friends,public_profile");

    eng::ValueMap providers;
    // Each inner map is moved into its entry, so it must be filled before this point.
    providers[platform::SocialService::providerName(platform::Provider::Twitter)] =
        eng::Value(std::move(twitter));
    providers[platform::SocialService::providerName(platform::Provider::Google)] =
        eng::Value(std::move(google));
    providers[platform::SocialService::providerName(platform::Provider::Facebook)] =
        eng::Value(std::move(facebook));
    social->initializeProfile(providers);
}

} // namespace com::zelbo::glyphfury
