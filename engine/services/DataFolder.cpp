/*
 * Finds the application's files from two process-wide values, a chosen path and a scratch flag,
 * which function-local statics create on first use.
 */
#include "engine/services/DataFolder.h"

#include <filesystem>

#include "engine/save/SaveStore.h"

namespace engine {

namespace {
std::string& Override() {
    static std::string path;
    return path;
}
bool& Scratch() {
    static bool scratch = false;
    return scratch;
}
}  // namespace

std::string DataFolder::Path() { return Override().empty() ? SaveStore::DefaultDirectory() : Override(); }
void DataFolder::SetPath(const std::string& path) { Override() = path; }
std::string DataFolder::ChosenPath() { return Override(); }
void DataFolder::SetScratch(bool scratch) { Scratch() = scratch; }

bool DataFolder::IsScratch(const std::string& directory) {
    if (!Scratch() || directory.empty()) return false;
    std::error_code ec;
    // Compares the folders on disk, so another spelling or a symbolic link to the same folder
    // matches; an error, such as a missing folder, counts as not scratch.
    return std::filesystem::equivalent(directory, Path(), ec) && !ec;
}

std::string DataFolder::Resolve(const std::string& fileName) {
    const std::filesystem::path p(fileName);
    if (p.is_absolute()) return fileName;
    return (std::filesystem::path(Path()) / p).string();
}

}  // namespace engine
