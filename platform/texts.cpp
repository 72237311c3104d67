/*
 * Finds the language and logo module files in the program directory and fetches texts from the
 * active language module. A stored module name passes through safeModuleName before it becomes a
 * path, so a rejected name selects the English module.
 */
#include "platform/texts.h"

#include "platform/resources.h"

#include <unistd.h>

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
    // Unsigned, so that accented letters from 0x80 up do not count as negative and fall below 32.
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

std::string executableDirectory(const char* argv0) {
    char buffer[4096];
    // readlink writes no terminating NUL, so the string is built from the returned length. On
    // failure argv0 is used: "bin/prog" gives "bin/", a bare "prog" gives "./".
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, size_t(n)) : std::string(argv0 ? argv0 : "");
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}
