// bravoni-cli run from the shell, as a user runs it: each test works in a folder of its own,
// with a program directory of its own (a copy of the program with its language modules and
// lookup files, so that nothing a run leaves in build/bin is read and nothing is left there)
// and HOME and XDG_CONFIG_HOME inside the test's folder (never the real home).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct CliRun {
    int code = -1;
    std::string out, err;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class Cli : public ::testing::Test {
  protected:
    std::string dir;     // the test's working folder, with a trailing '/'
    std::string program; // the program directory, with a trailing '/'

    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = ::testing::TempDir() + "bravoni_cli_" + std::to_string(::getpid()) + "_" + info->name() + "/";
        program = dir + "program/";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(dir + "home");
        for (const auto& entry : std::filesystem::directory_iterator(BRAVONI_BIN_DIR)) {
            const std::string name = entry.path().filename().string();
            const std::string ext = entry.path().extension().string();
            if (name != "bravoni-cli" && ext != ".DLL" && ext != ".DAT" && ext != ".DBF") continue;
            // The program itself is linked where the file system allows (it is large); the
            // lookup files are copied, since a run appends typed clubs to them.
            std::error_code error;
            if (name == "bravoni-cli") std::filesystem::create_hard_link(entry.path(), program + name, error);
            if (name != "bravoni-cli" || error) std::filesystem::copy_file(entry.path(), program + name);
        }
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::permissions(program, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(dir, error);
    }

    // Runs "bravoni-cli ARGS" in the test's folder; `environment` goes before the command.
    CliRun run(const std::string& args, const std::string& environment = "") {
        std::string command = "cd '" + dir + "' && HOME='" + dir + "home' XDG_CONFIG_HOME= " + environment +
                              " '" + program + "bravoni-cli' " + args + " >out.txt 2>err.txt";
        CliRun r;
        int status = std::system(command.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir + "out.txt");
        r.err = readFile(dir + "err.txt");
        return r;
    }
    CliRun ok(const std::string& args) {
        CliRun r = run(args);
        EXPECT_EQ(r.code, 0) << args << "\n" << r.err;
        return r;
    }
    std::string file(const std::string& name) { return readFile(dir + name); }

    // A command that must be refused: its exit code, one line on stderr holding `message`, and
    // the tournament file `name` byte for byte as it was.
    struct Refusal {
        const char* args;
        int code;
        const char* message;
    };
    void expectRefusals(const std::string& name, std::initializer_list<Refusal> cases) {
        for (const Refusal& c : cases) {
            const std::string before = file(name);
            CliRun r = run(c.args);
            EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
            EXPECT_TRUE(file(name) == before) << c.args << " changed " << name;
        }
    }
};

// The values of a JSON field, in order of appearance: texts with their quotes, numbers,
// null, true and false as written.
inline std::vector<std::string> values(const std::string& json, const std::string& field) {
    std::vector<std::string> out;
    const std::string key = "\"" + field + "\": ";
    for (size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1)) {
        size_t begin = at + key.size(), end = begin;
        if (end < json.size() && json[end] == '"') {
            end = json.find('"', end + 1);
            if (end == std::string::npos) break;
            ++end;
        } else {
            while (end < json.size() && json[end] != ',' && json[end] != '}' && json[end] != ']')
                ++end;
        }
        out.push_back(json.substr(begin, end - begin));
    }
    return out;
}

// The one value of a field (fails the test when it appears another number of times).
inline std::string value(const std::string& json, const std::string& field) {
    std::vector<std::string> v = values(json, field);
    EXPECT_EQ(v.size(), 1u) << field << " in " << json;
    return v.empty() ? std::string() : v[0];
}
