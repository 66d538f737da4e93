#include "game/data_helper.h"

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
    templateNames = {"Caret", "V", "Horizontal", "W", "M"};
    customNames = {"Custom1", "Custom2"};
}

} // namespace com::zelbo::glyphfury
