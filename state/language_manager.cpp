/*
 * Builds one table of texts on first use and answers lookups by key from it. getInstance settles
 * the language code, the constructor turns it into a file name and parses that file into the
 * document, and getStringForKey searches the document's members. reload drops the table, so a
 * pointer taken from getInstance before it must not be used afterwards.
 */
#include "state/language_manager.h"

#include <algorithm>
#include <cstring>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/files/files.h"
#include "state/player_settings.h"

LanguageManager* LanguageManager::_instance = nullptr;

namespace {
constexpr const char* kFolder = "languages";
constexpr const char* kFallback = "en.json";

// Compares plain ASCII ranges, so the answer does not depend on the locale: "fr" passes, "FR" and
// "eng" do not.
bool isLanguageCode(const std::string& code) {
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

void addLanguageFolder() {
    eng::Files* files = eng::Files::getInstance();
    const auto& paths = files->getSearchPaths();
    // The constructor runs again after a reload; looking first keeps the folder from being listed
    // twice.
    if (std::find(paths.begin(), paths.end(), kFolder) == paths.end()) files->addSearchPath(kFolder);
}
} // namespace

LanguageManager* LanguageManager::getInstance() {
    if (!_instance) {
        std::string code = com::zelbo::glyphfury::PlayerSettings::language();
        if (code.empty()) {
            const eng::Application* application = eng::Application::getInstance();
            code = application ? application->getCurrentLanguageCode() : "en";
        }
        _instance = new LanguageManager(code);
    }
    return _instance;
}

void LanguageManager::reload() {
    delete _instance;
    _instance = nullptr;
}

std::string LanguageManager::getString(const std::string& key) {
    return getInstance()->getStringForKey(key);
}

LanguageManager::LanguageManager(const std::string& languageCode) {
    addLanguageFolder();
    eng::Files* files = eng::Files::getInstance();
    std::string fileName = languageCode + ".json";
    // The shape test comes first, so only a two-letter name reaches the file lookup.
    if (!isLanguageCode(languageCode) || !files->isFileExist(fileName)) {
        eng::log("language file not found! Using en.json as default!");
        fileName = kFallback;
    }
    // The name is two letters and ".json" on both paths, so "fr.json" gives "fr" and the fallback
    // gives "en".
    code = fileName.substr(0, 2);
    const std::string text = files->getStringFromFile(fileName);
    // Iterative parsing: a deeply nested file must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) eng::log("Language file parsing error!");
}

std::string LanguageManager::getStringForKey(const std::string& key) const {
    // Walking the members needs an object; a file whose root is an array, for example, is answered
    // here with the key.
    if (document.HasParseError() || !document.IsObject()) return key;
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const rapidjson::Value& name = member->name;
        // Equal lengths are settled before memcmp, so it reads past the end of neither string.
        if (name.GetStringLength() != key.size() ||
            std::memcmp(name.GetString(), key.data(), key.size()) != 0) {
            continue;
        }
        // The first match decides: a number or null under the key ends the search, and the key is
        // logged and returned.
        if (!member->value.IsString()) break;
        return std::string(member->value.GetString(), member->value.GetStringLength());
    }
    eng::log("LANGUAGE: no text for \"%s\"", key.c_str());
    return key;
}
