// The browser program: the page has mounted the lasting save folder and unpacked
// the content before main runs (host/web/site/index.html); this sets up the store, the
// resource root, the host services and a canvas the size of the window, then
// hands the frames to the page.

#include <string>

#include "app/game_application.h"
#include "app/launch_options.h"
#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/director/view.h"
#include "engine/files/files.h"
#include "engine/store/settings_store.h"
#include "host/desktop/ad_service.h"
#include "host/desktop/social_service.h"
#include "host/web/page.h"
#include "host/web/web_activity.h"
#include "platform/activity.h"
#include "platform/ad_service.h"
#include "platform/app_config.h"
#include "platform/social_service.h"

using com::zelbo::glyphfury::GameApplication;

int main() {
    eng::Files* files = eng::Files::getInstance();
    files->setWritablePath(host::web::kSaveFolder);
    eng::SettingsStore* store = eng::SettingsStore::getInstance();
    store->open(std::string(host::web::kSaveFolder) + "/settings.sqlite");
    store->setFlushListener(host::web::persistSaveFolder);
    files->setResourceRoot(host::web::kResourceFolder);

    // The page's own sharing; the ad and social services are the desktop's stand-ins.
    platform::AppConfig::setCurrent(platform::AppConfig());
    platform::Activity::setMethods(host::web::webActivityMethods());
    platform::AdService::setCurrent(host::DesktopAdService::getInstance());
    platform::SocialService::setCurrent(host::DesktopSocialService::getInstance());

    const host::web::Screen screen = host::web::screen();
    eng::BackendConfig config;
    config.width = screen.windowWidth;
    config.height = screen.windowHeight;
    // A stroke is one finger's: a second one resting on the glass must not restart it.
    config.firstFingerOnly = true;
    eng::View::setDefaultConfig(config);
    eng::View::setBackendOpener(eng::openBackend);
    eng::Audio::getInstance()->setDeviceOpener(eng::audioDeviceOpener({}));
    com::zelbo::glyphfury::launchOptions().frameSize =
        eng::Size(static_cast<float>(screen.frameWidth), static_cast<float>(screen.frameHeight));
    if (const auto seed = host::web::seedFromAddress()) com::zelbo::glyphfury::launchOptions().seed = *seed;

    // The page keeps calling the loop after main returns: the application lives as long as the page.
    auto* application = new GameApplication();
    application->setLanguageOverride(host::web::language());
    return application->run(eng::Application::RunOptions());
}
