#pragma once
// What every fuzz target shares: the input cut into parts, checks that keep the
// input when they fail, a private temporary folder, a silent log, and seeds a
// target writes itself from assets/ and tests/fixtures.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

std::string Bytes(const uint8_t* data, std::size_t size);
// The input cut at NUL bytes into exactly `n` parts: missing parts are empty
// and the last part takes the rest, NUL bytes included.
std::vector<std::string> Parts(const uint8_t* data, std::size_t size, std::size_t n);

// A wrong answer (not only a crash): printed, then abort, so libFuzzer keeps
// the input as a finding.
[[noreturn]] void Fail(const std::string& what);
#define FUZZ_CHECK(cond, what)                                                                                         \
    do {                                                                                                               \
        if (!(cond)) ::fuzz::Fail(std::string(#cond) + ": " + std::string(what));                                      \
    } while (0)

// Call first in every input: the log stays silent and forgets what it said once.
void BeginInput();

// This process's own temporary folder (under /dev/shm when there is one), and
// one emptied for the current input.
std::filesystem::path TempDir();
std::filesystem::path FreshDir(const std::string& name);

// A path inside the source tree.
std::filesystem::path Source(const std::string& relative);
std::string ReadFile(const std::filesystem::path& path);

// Seeds from the repository: a target defines one static Seeds; run with the
// environment variable VORN_FUZZ_SEEDS=<folder> it writes them there and exits
// (tests/fuzz/run.sh does this before fuzzing).
class Seeds {
public:
    using Maker = std::function<void(Seeds&)>;
    explicit Seeds(Maker maker);

    void Add(const std::string& name, const std::string& bytes);
    // Every file below `folder` (relative to the source tree) whose name ends
    // with `suffix`, letter case ignored, its bytes after `prefix`.
    void Files(const std::string& folder, const std::string& suffix, const std::string& prefix = "");

    // Used by the support's start-up.
    static bool WriteAll(const std::filesystem::path& to);

private:
    Seeds() = default;
    std::filesystem::path out_;
    int count_ = 0;
};

}  // namespace fuzz
