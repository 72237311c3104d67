// SETUP.INF comes with whatever distribution the user runs the setup program from: reading it
// and looking up everything the setup program asks of it must never read outside the block.
#include <cstddef>
#include <cstdint>
#include <string>

#include "install/copying.h"
#include "install/locations.h"
#include "install/setupinf.h"
#include "install/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup setup;
    std::string problem;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!LoadSetupInf(text, setup.inf, problem)) return 0;
    if (setup.inf.block.size() < 2 || setup.inf.block.back() != '\x1a') __builtin_trap();
    setup.sourceDirectory = "/nonexistent-source";
    setup.destination = "/nonexistent-destination";
    for (const char* reference : {"data.defdir", "needed.space.minspace", "dialog.caption"})
        infResolve(setup.inf, reference);
    checkCopyJobs(setup, setupText(textCopySection), problem);
    copyWorkCount(setup, setupText(textCopySection));
    for (const auto& line : setup.inf.lines) {
        infFields(line.text);
        std::string key, path, label;
        infKey(line.text, key);
        resolveLocation(setup, line.text);
        checkDestinationLocation(line.text, problem);
    }
    for (char id : std::string("0123456789ABZ?")) {
        std::string path, label;
        diskEntry(setup.inf, id, path, label);
    }
    return 0;
}
