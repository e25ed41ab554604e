#pragma once
// The program run as a user runs it, through the shell, with what it printed
// kept: the app tests' one way of starting it.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace apptest {

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `command` (the program and its arguments, with any environment settings
// before it) with stdout and stderr going to files in `dir`.
inline ProgramRun RunProgram(const std::string& command, const std::filesystem::path& dir) {
    const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    const std::string cmd = command + " >" + out.string() + " 2>" + err.string();
    ProgramRun r;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

}  // namespace apptest
