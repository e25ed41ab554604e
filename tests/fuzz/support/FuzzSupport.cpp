/*
 * Start-up and helpers that the fuzz targets link against. A target's static Seeds object only
 * stores its maker function before main; LLVMFuzzerInitialize then silences the log, points the
 * data folder into a per-process temporary folder and, if VORN_FUZZ_SEEDS is set, runs the maker
 * to write the seed files and exits before any input is tried. The remaining functions cut inputs,
 * report failed checks and read files from the source tree.
 */
#include "tests/fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/UserNotice.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use. The targets' Seeds objects are constructed in
// other translation units in no fixed order, so a plain global might not exist yet when they
// assign to it.
Seeds::Maker& SeedMaker() {
    static Seeds::Maker maker;
    return maker;
}

void RemoveTempDir() {
    std::error_code ec;
    fs::remove_all(TempDir(), ec);
}
}  // namespace

std::string Bytes(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// For n = 2 the bytes "a\0b\0c" give "a" and "b\0c".
std::vector<std::string> Parts(const uint8_t* data, std::size_t size, std::size_t n) {
    std::vector<std::string> parts(n);
    std::size_t at = 0;
    for (std::size_t i = 0; i < n && at <= size; ++i) {
        const auto* begin = data + at;
        const auto* end = i + 1 == n ? data + size : std::find(begin, data + size, uint8_t{0});
        parts[i].assign(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
        // Steps over the NUL. When none was found, end is the end of the data, so at becomes size
        // + 1 and the loop stops, leaving the other parts empty.
        at = static_cast<std::size_t>(end - data) + 1;
    }
    return parts;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void BeginInput() {
    engine::Log::ResetOnce();
    engine::UserNotice::Reset();
}

fs::path TempDir() {
    // Never destroyed: the exit handler that removes the folder still needs it.
    static const fs::path* dir = [] {
        std::error_code ec;
        // The process ID in the folder name keeps fuzzers running side by side out of each other's
        // files.
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* d = new fs::path(base / ("vorn-fuzz-" + std::to_string(::getpid())));
        fs::create_directories(*d, ec);
        std::atexit(RemoveTempDir);
        return d;
    }();
    return *dir;
}

fs::path FreshDir(const std::string& name) {
    const fs::path d = TempDir() / name;
    std::error_code ec;
    fs::remove_all(d, ec);
    fs::create_directories(d, ec);
    return d;
}

fs::path Source(const std::string& relative) { return fs::path(VORN_SOURCE_DIR) / relative; }

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Seeds::Seeds(Maker maker) { SeedMaker() = std::move(maker); }

void Seeds::Add(const std::string& name, const std::string& bytes) {
    std::string safe;
    // Slashes and spaces become underscores, so a name holding a path still makes one file
    // directly in the output folder. The cast is needed because isalnum is undefined for negative
    // char values.
    for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
    // The running number keeps equal names apart: "a b.txt" added first becomes "0-a_b.txt".
    std::ofstream(out_ / (std::to_string(count_++) + "-" + safe), std::ios::binary) << bytes;
}

void Seeds::Files(const std::string& folder, const std::string& suffix, const std::string& prefix) {
    std::error_code ec;
    const fs::path root = Source(folder);
    if (!fs::exists(root, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        std::string lower = name, tail = suffix;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        std::transform(tail.begin(), tail.end(), tail.begin(), ::tolower);
        // The length test comes first, since the subtraction would wrap for a name shorter than
        // the suffix.
        if (lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0)
            files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting keeps the seed numbers the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) Add(f.filename().string(), prefix + ReadFile(f));
}

bool Seeds::WriteAll(const fs::path& to) {
    if (!SeedMaker()) return false;
    std::error_code ec;
    fs::create_directories(to, ec);
    // The private constructor leaves the stored maker alone, whereas the public one would replace
    // it.
    Seeds writer;
    writer.out_ = to;
    SeedMaker()(writer);
    std::printf("%d seeds written to %s\n", writer.count_, to.c_str());
    return true;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Targets that are not fed valid data print what they reject; that is noise here.
    engine::Log::SetEnabled(false);
    // The game hub turns the log off at its start unless one was requested, so this keeps it
    // silent there too.
    engine::Log::SetRequested(false);
    engine::EventLog::SetEnabled(false);
    engine::UserNotice::SetSink([](const std::string&) {});
    // No target may touch the user's own save.
    engine::DataFolder::SetPath((fuzz::TempDir() / "data").string());
    if (const char* seeds = std::getenv("VORN_FUZZ_SEEDS")) {
        fuzz::Seeds::WriteAll(seeds);
        // A normal exit still runs the handler that removes the temporary folder.
        std::exit(0);
    }
    return 0;
}
