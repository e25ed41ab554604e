#pragma once
// Hands a text, a link text and an image to the device's social apps. Every
// share is also kept in a record list (tests read it). The busy indicator is
// the device's small spinner that the game shows around a share.
#include <string>
#include <vector>

namespace engine {

class ShareService {
public:
    struct Record {
        std::string text;
        std::string linkText;
        std::string imagePath;
        std::string savedTo;  // where a desktop share left its files; empty when kept in memory only
    };

    virtual ~ShareService() = default;
    virtual void Share(const std::string& text, const std::string& linkText, const std::string& imagePath) = 0;

    void SetBusyIndicatorStyle(int style) { busyStyle_ = style; }
    int busyIndicatorStyle() const { return busyStyle_; }
    void ShowBusyIndicator() {
        busy_ = true;
        ++busyShows_;
    }
    void HideBusyIndicator() { busy_ = false; }
    bool busyIndicatorShown() const { return busy_; }
    int busyIndicatorShowCount() const { return busyShows_; }

    const std::vector<Record>& Records() const { return records_; }
    const Record* Last() const { return records_.empty() ? nullptr : &records_.back(); }

    // The installed service of the current engine.
    static ShareService& Get();

protected:
    void Keep(Record r) { records_.push_back(std::move(r)); }

private:
    std::vector<Record> records_;
    int busyStyle_ = 0;
    bool busy_ = false;
    int busyShows_ = 0;
};

}  // namespace engine
