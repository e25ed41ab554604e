#pragma once
#include "engine/services/ShareService.h"

namespace engine {

// The headless share: keeps what was shared, touches no file.
class RecordingShare : public ShareService {
public:
    void Share(const std::string& text, const std::string& linkText, const std::string& imagePath) override {
        Keep(Record{text, linkText, imagePath, {}});
    }
};

}  // namespace engine
