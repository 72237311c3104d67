// Reading a language module and taking texts from it: what start-up, every language switch
// and every message box cost.
#include "platform/resources.h"
#include "platform/texts.h"

#include <benchmark/benchmark.h>

#ifndef BRAVONI_BIN_DIR
// Without a path from the build, the module is looked for in the working directory.
#define BRAVONI_BIN_DIR "."
#endif

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string englishSource() {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string.
    std::ifstream in(std::string(BRAVONI_BIN_DIR) + "/ZIDEDER.DLL", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ParseEnglishModule(benchmark::State& state) {
    // Read before the loop, so the timing covers the parsing and not the disk.
    std::string source = englishSource();
    for (auto _ : state) {
        ResourceModule m = parseResourceModule(source);
        benchmark::DoNotOptimize(m.texts.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
BENCHMARK(ParseEnglishModule);

void LoadTextFromTheActiveModule(benchmark::State& state) {
    setLanguageModulePath(std::string(BRAVONI_BIN_DIR) + "/ZIDEDER.DLL");
    int n = 0;
    for (auto _ : state) {
        std::string t = loadText(n);
        benchmark::DoNotOptimize(t);
        // Steps through the numbers 0 to 199 and starts again, so the figure is an average over
        // many texts and not the cost of a single one.
        n = (n + 1) % 200;
    }
}
BENCHMARK(LoadTextFromTheActiveModule);

} // namespace

BENCHMARK_MAIN();
