#pragma once
// The player's texts: one language file, "languages/<code>.json" for the language
// chosen in the settings, else the device's (or the --lang flag's), with "en.json"
// as the fallback, read once and asked by key. Keys match
// exactly (case and bytes); the first of duplicate keys counts. A key the file
// lacks, and every key of a file that failed to parse, reads as the key itself,
// so a gap shows on screen instead of a blank.

#include <string>

#include <rapidjson/document.h>

class LanguageManager {
public:
    // Built on first use for the player's or the application's language.
    static LanguageManager* getInstance();
    // The language choice changed: the next use reads the file for the new one. Texts
    // already on screen stay as they are until their screen is built again.
    static void reload();
    // getInstance()->getStringForKey(key).
    static std::string getString(const std::string& key);

    // Reads the file for this language code. Anything but two lower-case letters
    // is no language, so a code can never name a path.
    explicit LanguageManager(const std::string& languageCode);
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    std::string getStringForKey(const std::string& key) const;
    // The language whose file was read ("en" after a fallback).
    const std::string& getLanguageCode() const { return code; }

private:
    static LanguageManager* _instance;
    rapidjson::Document document;
    std::string code;
};
