/*
 * Turns stored and fixed module names into paths under programDirectory, and makes the module that
 * the settings name the source of the language.
 */
#include "platform/resources.h"
#include "shell/language.h"
#include "tournament/settings.h"

std::string moduleFileName(const std::string& storedName) {
    return programDirectory + safeModuleName(storedName);
}

std::string logoModuleFileName() {
    return programDirectory + logoModule;
}

void useLanguageModule(const std::string& storedName) {
    setLanguageModulePath(moduleFileName(storedName));
}

void useSettingsLanguage() {
    useLanguageModule(settings.languageModule);
}
