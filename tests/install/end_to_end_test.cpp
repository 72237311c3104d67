// The distribution (build/dist, made by the target dist) installed as a user would, with
// `install --unattended` into a scratch folder and a scratch XDG_DATA_HOME: every file, the
// menu entries, and the installed command line; then with a disk missing and with too
// little space.
#include "install/setup.h"
#include "platform/files.h"
#include "platform/texts.h"
#include "tests/support/install.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string dist = std::string(BRAVONI_BIN_DIR) + "/../dist";

struct Ran {
    int code = -1;
    std::string output;
};

// A command through the shell with its output and exit code.
Ran run(const std::string& command) {
    Ran r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

Ran install(const std::string& from, const std::string& dest, const std::string& xdg) {
    return run("env XDG_DATA_HOME=" + quoted(xdg) + " " + quoted(from + "/install") +
               " --unattended --dest " + quoted(dest));
}

long long mtime(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec : -1;
}

// The files of the distribution's disk folders, by name.
std::vector<fs::path> distributedFiles(const std::string& root) {
    std::vector<fs::path> files;
    for (const char* disk : {"disk1", "disk2"})
        for (const auto& e : fs::directory_iterator(root + "/" + disk))
            files.push_back(e.path());
    return files;
}

} // namespace

TEST(Distribution, InstallsEveryFileAndTheMenuEntriesAndTheProgramsRun) {
    ASSERT_TRUE(fileExists(dist + "/SETUP.INF")) << "the target dist makes " << dist;
    ScratchDir scratch;
    const std::string dest = scratch / "Bravoni", xdg = scratch / "xdg";
    // An earlier installation's entry of the group goes.
    writeFile(xdg + "/applications/Bravoni/old-entry.desktop", "[Desktop Entry]\n");
    Ran r = install(dist, dest, xdg);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("[100%]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Mobrix installation complete."), std::string::npos) << r.output;

    std::vector<fs::path> files = distributedFiles(dist);
    EXPECT_GE(files.size(), 12u);
    for (const fs::path& f : files) {
        const std::string copy = dest + "/" + f.filename().string();
        ASSERT_TRUE(fileExists(copy)) << copy;
        EXPECT_EQ(readFile(copy), readFile(f.string())) << copy;
        EXPECT_EQ(mtime(copy), mtime(f.string())) << copy;
    }
    EXPECT_FALSE(fileExists(dest + "/SETUP.INF"));

    const std::string group = xdg + "/applications/Bravoni";
    EXPECT_FALSE(fileExists(group + "/old-entry.desktop"));
    // The entries are numbered in the group's order: the program (when built) and the help.
    std::string help, program;
    for (const auto& e : fs::directory_iterator(group)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with("-Bravoni-help.desktop")) help = readFile(e.path().string());
        if (name.ends_with("-Bravoni.desktop")) program = readFile(e.path().string());
    }
    EXPECT_NE(help.find("Name=Bravoni help\n"), std::string::npos) << help;
    EXPECT_NE(help.find("Exec=xdg-open \"" + dest + "/BRAVONI.HTM\"\n"), std::string::npos) << help;
    EXPECT_NE(help.find("Icon=" + dest + "/BRAVONI.SVG\n"), std::string::npos) << help;
    EXPECT_NE(help.find("Categories=Game;BoardGame;\n"), std::string::npos) << help;
    if (fileExists(dist + "/disk1/bravoni")) {
        // A file opened with the entry reaches the program.
        EXPECT_NE(program.find("Exec=\"" + dest + "/bravoni\" %f\n"), std::string::npos) << program;
        EXPECT_NE(program.find("Path=" + dest + "\n"), std::string::npos) << program;
    }

    Ran version = run(quoted(dest + "/bravoni-cli") + " --version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.output, std::string("bravoni-cli ") + programVersion + "\n");
    // The example tournament opens with the installed program.
    Ran example = run("cd " + quoted(dest) + " && ./bravoni-cli info EXAMPLE.VAZ");
    EXPECT_EQ(example.code, 0) << example.output;
    EXPECT_NE(example.output.find("Example club championship"), std::string::npos) << example.output;
}

TEST(Distribution, AMissingDiskStopsTheUnattendedInstallationWithAMessage) {
    ASSERT_TRUE(fileExists(dist + "/SETUP.INF"));
    ScratchDir scratch;
    // A folder named with a letter beyond ASCII is told as it is named.
    const std::string from = scratch / "distribution é";
    fs::copy(dist, from, fs::copy_options::recursive);
    fs::remove_all(from + "/disk2");
    Ran r = install(from, scratch / "dest", scratch / "xdg");
    EXPECT_EQ(r.code, setupFailed) << r.output;
    EXPECT_NE(r.output.find("install: Setup needs the disk \"Bravoni disk 2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Path not found; unable to copy file " + from + "/disk2"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fileExists(scratch / "dest/bravoni-cli"));
    EXPECT_FALSE(fileExists(scratch / "xdg/applications/Bravoni"));
}

TEST(Distribution, TooLittleSpaceCopiesNothing) {
    ASSERT_TRUE(fileExists(dist + "/SETUP.INF"));
    ScratchDir scratch;
    setFreeDiskBytesAnswer(100000);
    std::string inf = dist + "/SETUP.INF", dest = scratch / "dest";
    const char* argv[] = {"install", "--unattended", "--dest", dest.c_str(), "--inf", inf.c_str(), nullptr};
    testing::internal::CaptureStderr();
    int code = setupMain(6, const_cast<char**>(argv), false);
    std::string err = testing::internal::GetCapturedStderr();
    setFreeDiskBytesAnswer(-1);
    EXPECT_EQ(code, setupFailed);
    EXPECT_EQ(err, "install: Insufficent disk space on specified destination drive.\n");
    EXPECT_FALSE(fileExists(dest));
}
