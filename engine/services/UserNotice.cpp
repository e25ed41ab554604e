#include "engine/services/UserNotice.h"

#include <cstdio>

namespace engine {
namespace {

// One thread, like the rest of the engine.
std::vector<UserNotice::Notice>& Notices() {
    static std::vector<UserNotice::Notice> notices;
    return notices;
}

UserNotice::Sink& CurrentSink() {
    static UserNotice::Sink sink;
    return sink;
}

}  // namespace

void UserNotice::Post(const std::string& topic, const std::string& text, Kind kind) {
    if (Posted(topic)) return;
    Notices().push_back(Notice{topic, text, kind});
    // The log may be off or on: either way this is the one line that says it.
    if (CurrentSink()) {
        CurrentSink()(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
}

bool UserNotice::Posted(const std::string& topic) {
    for (const Notice& n : Notices())
        if (n.topic == topic) return true;
    return false;
}

bool UserNotice::FatalPosted() {
    for (const Notice& n : Notices())
        if (n.kind == Kind::Fatal) return true;
    return false;
}

std::vector<UserNotice::Notice> UserNotice::All() { return Notices(); }

void UserNotice::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void UserNotice::Reset() { Notices().clear(); }

}  // namespace engine
