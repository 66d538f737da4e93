#pragma once
// The symbol names enemies are given: five everyday shapes, and two custom ones
// that appear once the score passes 9.

#include <string>
#include <vector>

namespace com::zelbo::glyphfury {

class DataHelper {
public:
    // Created and filled on first use; never destroyed.
    static DataHelper* getInstance();
    void initDataTemplate();

    std::vector<std::string> templateNames;
    std::vector<std::string> customNames;

private:
    DataHelper() = default;
};

} // namespace com::zelbo::glyphfury
