#include "app/social_setup.h"

#include "engine/base/value.h"
#include "host/app_config.h"
#include "host/social_service.h"

namespace com::zelbo::glyphfury {

void configureSocialService() {
    const host::AppConfig& config = host::AppConfig::current();
    host::SocialService* social = host::SocialService::getInstance();
    social->initialize(config.storageSecret);

    eng::ValueMap twitter;
    twitter["consumerKey"] = eng::Value(config.twitterConsumerKey);
    twitter["consumerSecret"] = eng::Value(config.twitterConsumerSecret);
    eng::ValueMap google;
    google["clientId"] = eng::Value(config.googleClientId);
    eng::ValueMap facebook;
    facebook["permissions"] = eng::Value("user_friends,public_profile");

    eng::ValueMap providers;
    providers[host::SocialService::providerName(host::Provider::Twitter)] = eng::Value(std::move(twitter));
    providers[host::SocialService::providerName(host::Provider::Google)] = eng::Value(std::move(google));
    providers[host::SocialService::providerName(host::Provider::Facebook)] = eng::Value(std::move(facebook));
    social->initializeProfile(providers);
}

} // namespace com::zelbo::glyphfury
