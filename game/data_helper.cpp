/*
 * Builds one shared helper in a static local's initializer, so the first caller already gets both
 * name lists; refilling replaces them.
 */
#include "game/data_helper.h"

#include "game/symbols.h"

namespace com::zelbo::glyphfury {

DataHelper* DataHelper::getInstance() {
    static DataHelper* instance = [] {
        auto* helper = new DataHelper();
        helper->initDataTemplate();
        return helper;
    }();
    return instance;
}

void DataHelper::initDataTemplate() {
    templateNames = symbolNames(SymbolUse::Everyday);
    customNames = symbolNames(SymbolUse::Custom);
}

} // namespace com::zelbo::glyphfury
