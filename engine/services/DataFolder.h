#pragma once
// The application's data folder: where the save, screen captures and shares
// live. --save-dir overrides it; otherwise the save store's default
// ($XDG_DATA_HOME/vornhollow, else ~/.local/share/vornhollow).
#include <string>

namespace engine {

class DataFolder {
public:
    static std::string Path();
    static void SetPath(const std::string& path);  // empty: back to the default
    static std::string ChosenPath();               // what SetPath was given; empty for the default
    // A folder the run removes when it ends (the demonstration's): nothing
    // written there has to survive a power cut, so its saves skip the disk syncs.
    static void SetScratch(bool scratch);
    // Whether `directory` is the data folder and that folder is scratch.
    static bool IsScratch(const std::string& directory);
    // `fileName` inside the data folder; an absolute path stays as it is.
    static std::string Resolve(const std::string& fileName);
};

}  // namespace engine
