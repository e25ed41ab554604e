/*
 * Turns each share into numbered files and a clipboard text, then passes a record of it to Keep
 * even when the files could not be written.
 */
#include "engine/services/FolderShare.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

namespace fs = std::filesystem;

namespace engine {

FolderShare::FolderShare(fs::path folder, ClipboardHook clipboard)
    : folder_(std::move(folder)), clipboard_(std::move(clipboard)) {}

fs::path FolderShare::Folder() const { return folder_.empty() ? fs::path(DataFolder::Path()) / "share" : folder_; }

void FolderShare::Share(const std::string& text, const std::string& linkText, const std::string& imagePath) {
    Record r{text, linkText, imagePath, {}};
    const fs::path dir = Folder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The first free number, so earlier shares are never overwritten.
    fs::path base;
    // Only the .txt name decides whether a number is taken: with share-0001.txt and share-0002.txt
    // present, n = 3 is chosen. When every number is taken, base stays empty and the branch below
    // logs it.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "share-%04d", n);
        if (!fs::exists(dir / (std::string(name) + ".txt"), ec)) {
            base = dir / name;
            break;
        }
    }
    if (ec || base.empty()) {
        Log::Warning("Share: cannot use the folder ", dir.string());
    } else {
        std::ofstream out(base.string() + ".txt", std::ios::binary | std::ios::trunc);
        out << text << "\n" << linkText << "\n";
        if (!out) Log::Warning("Share: cannot write ", base.string(), ".txt");
        if (!imagePath.empty()) {
            // Overwriting matters when a .png is left without its .txt, because the search above
            // did not look at images.
            fs::copy_file(imagePath, base.string() + ".png", fs::copy_options::overwrite_existing, ec);
            if (ec) Log::Warning("Share: image ", imagePath, " not copied: ", ec.message());
        }
        // The common stem without an extension, so it stands for both the text and the image.
        r.savedTo = base.string();
    }
    if (clipboard_) clipboard_(linkText.empty() ? text : text + "\n" + linkText);
    Keep(std::move(r));
}

}  // namespace engine
