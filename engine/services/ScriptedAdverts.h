#pragma once
// Adverts for headless runs and tests: readiness and results are scripted per
// placement (by default every placement is ready and finishes). A result is
// delivered in the first frame after Show.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/services/Adverts.h"

namespace engine {

class ScriptedAdverts : public Adverts {
public:
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, Callback callback) override;
    void Update(int64_t frame) override;
    bool IsShowing() const override { return !pending_.empty(); }

    void SetReady(const std::string& placement, bool ready) { ready_[placement] = ready; }
    // The result of every later show of the placement.
    void SetResult(const std::string& placement, ShowResult result) { result_[placement] = result; }
    // Results used once each, in order, before the standing result.
    void QueueResults(const std::string& placement, std::initializer_list<ShowResult> results);
    int ShowCount(const std::string& placement) const;
    const std::vector<std::string>& Shown() const { return shown_; }

private:
    struct Pending {
        int64_t frame;
        ShowResult result;
        Callback callback;
    };
    std::map<std::string, bool> ready_;
    std::map<std::string, ShowResult> result_;
    std::map<std::string, std::deque<ShowResult>> queued_;
    std::deque<Pending> pending_;
    std::vector<std::string> shown_;
    int64_t frame_ = 0;  // the frame of the last Update: shows after it wait for the next one
};

}  // namespace engine
