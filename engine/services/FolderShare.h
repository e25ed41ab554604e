#pragma once
// The desktop share: a computer has no share sheet, so each share becomes
// files in a "share" folder beside the save (share-0001.txt with the text and
// the link, share-0001.png a copy of the image), and the text goes to the
// clipboard through a hook the windowed backend installs.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/ShareService.h"

namespace engine {

class FolderShare : public ShareService {
public:
    using ClipboardHook = std::function<void(const std::string& text)>;

    // Empty folder: "<data folder>/share" at the time of each share.
    explicit FolderShare(std::filesystem::path folder = {}, ClipboardHook clipboard = {});

    void Share(const std::string& text, const std::string& linkText, const std::string& imagePath) override;
    void SetClipboardHook(ClipboardHook hook) { clipboard_ = std::move(hook); }
    std::filesystem::path Folder() const;

private:
    std::filesystem::path folder_;
    ClipboardHook clipboard_;
};

}  // namespace engine
