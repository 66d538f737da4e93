/*
 * Logs each host callback, then forwards it: a watched video to the delegate held by AppManager,
 * an accepted invitation through GooglePlusHelper.
 */
#include "platform/native_callbacks.h"

#include "engine/base/log.h"
#include "platform/app_manager.h"
#include "platform/google_plus_helper.h"

namespace com::zelbo::glyphfury {

void onShowVideoSuccess() {
    eng::log("jni call onShowVideoSuccess");
    if (AppManager::showVideoDelegate) AppManager::showVideoDelegate->ReceiveOnSuccess();
}

void onInvitedSuccess() {
    eng::log("onSuccess");
    GooglePlusHelper::getInstance()->onInvitedSuccess();
}

} // namespace com::zelbo::glyphfury
