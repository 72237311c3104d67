// The language texts: texts by number from the active language module, the module file names
// and the program's version. Every layer reads them; which module is active is chosen above
// (the settings name it, shell/language.h switches).
#pragma once

#include <string>

// The version every tournament and settings file is written and checked with. It is the
// program's own: a missing or damaged module must not change what files say.
inline constexpr char programVersion[] = "3.07";

// Directory of the program, the language modules and "BRAVONI.INI", with a trailing '/'.
extern std::string programDirectory;

// The directory of the running program's executable, with a trailing '/': where the
// language modules were installed beside it. `argv0` serves when the system cannot say.
std::string executableDirectory(const char* argv0);

// Module file names in the program directory.
inline constexpr char englishModule[] = "ZIDEDER.DLL";
inline constexpr char dutchModule[] = "BRAVNED.DLL";
inline constexpr char frenchModule[] = "BRAVFRA.DLL";
inline constexpr char logoModule[] = "BRAVLGO.DLL";

// Text `number` of the active language module (code page 1252, at most 79 characters); ""
// when the module or the text is missing.
std::string loadText(int number);

// The stored module name when it is a bare file name (no directory separator, no "..", not
// empty, at most 15 bytes, no control character), otherwise "ZIDEDER.DLL".
std::string safeModuleName(const std::string& storedName);
// `programDirectory` followed by the safe form of `storedName`.
std::string moduleFileName(const std::string& storedName);
// `programDirectory` followed by "BRAVLGO.DLL".
std::string logoModuleFileName();

// Makes the module `storedName` (safe form) in the program directory the active one; it is
// read at its first use.
void useLanguageModule(const std::string& storedName);
