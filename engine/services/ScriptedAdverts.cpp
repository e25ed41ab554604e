/*
 * Stands in for an advert provider by scripting each outcome. Show settles the result at once and
 * queues it with its callback; Update delivers it in a later frame. A queued result goes first,
 * then the placement's standing one, then Finished.
 */
#include "engine/services/ScriptedAdverts.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool ScriptedAdverts::IsReady(const std::string& placement) {
    auto it = ready_.find(placement);
    // A placement that was never scripted counts as ready.
    return it == ready_.end() || it->second;
}

void ScriptedAdverts::QueueResults(const std::string& placement, std::initializer_list<ShowResult> results) {
    auto& q = queued_[placement];
    q.insert(q.end(), results.begin(), results.end());
}

int ScriptedAdverts::ShowCount(const std::string& placement) const {
    return static_cast<int>(std::count(shown_.begin(), shown_.end(), placement));
}

void ScriptedAdverts::Show(const std::string& placement, Callback callback) {
    ShowResult result = ShowResult::Failed;
    if (IsReady(placement)) {
        // Recorded only when ready, so ShowCount leaves out refused shows.
        shown_.push_back(placement);
        auto q = queued_.find(placement);
        if (q != queued_.end() && !q->second.empty()) {
            result = q->second.front();
            q->second.pop_front();
        } else {
            auto r = result_.find(placement);
            result = r == result_.end() ? ShowResult::Finished : r->second;
        }
    } else {
        Log::Info("Adverts: placement '", placement, "' is not ready");
    }
    // The later of the clock's frame and the last Update's: a show in frame 10 is delivered by
    // Update(11). A refused show takes the same path, so its callback is also deferred.
    const int64_t now = engine_ ? engine_->clock().frameCount : frame_;
    pending_.push_back(Pending{std::max(now, frame_), result, std::move(callback)});
}

void ScriptedAdverts::Update(int64_t frame) {
    frame_ = frame;
    // Callbacks may show again; those wait for a later frame.
    while (!pending_.empty() && pending_.front().frame < frame) {
        // Taken off the queue before the call, because the callback may push a new entry through
        // Show.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (p.callback) p.callback(p.result);
    }
}

}  // namespace engine
