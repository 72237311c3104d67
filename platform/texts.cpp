#include "platform/texts.h"

#include "platform/resources.h"

std::string programDirectory = "./";

std::string loadText(int number) {
    return moduleText(number);
}

std::string safeModuleName(const std::string& storedName) {
    // The name comes from a file anyone can edit: only a plain file beside the program is read.
    if (storedName.empty() || storedName.size() > 15 ||
        storedName.find_first_of("/\\:") != std::string::npos || storedName.find("..") != std::string::npos ||
        storedName == ".")
        return englishModule;
    for (unsigned char c : storedName)
        if (c < 32) return englishModule;
    return storedName;
}

std::string moduleFileName(const std::string& storedName) {
    return programDirectory + safeModuleName(storedName);
}

std::string logoModuleFileName() {
    return programDirectory + logoModule;
}

void useLanguageModule(const std::string& storedName) {
    setLanguageModulePath(moduleFileName(storedName));
}
