/*
 * Looks under the root for the launch table's folders and stops at the first directory; the error
 * code makes a failed lookup count as absent instead of throwing.
 */
#include "app/content_folder.h"

#include <filesystem>
#include <system_error>

#include "app/launch_tables.h"

namespace com::zelbo::glyphfury {

bool holdsGameContent(const std::string& root) {
    std::error_code error;
    for (const auto& [ratio, folders] : launchDirectories()) {
        for (const std::string& folder : folders) {
            if (std::filesystem::is_directory(std::filesystem::path(root) / folder, error)) return true;
        }
    }
    return false;
}

} // namespace com::zelbo::glyphfury
