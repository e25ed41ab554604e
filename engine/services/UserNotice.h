#pragma once
// What the player must be told whatever the log says: a save that cannot be
// kept, content that is missing. Each notice is one line on stderr, printed once
// per topic, and the window shows it (NoticeScreen). A fatal notice also ends a
// headless run with exit code 1.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UserNotice {
public:
    enum class Kind { Warning, Fatal };
    struct Notice {
        std::string topic;
        std::string text;
        Kind kind;
    };
    using Sink = std::function<void(const std::string& line)>;

    // The first post of a topic is kept and printed; later ones are ignored.
    static void Post(const std::string& topic, const std::string& text, Kind kind = Kind::Warning);
    static bool Posted(const std::string& topic);
    static bool FatalPosted();
    // Every notice posted so far, in order.
    static std::vector<Notice> All();
    // Where the lines go (stderr when empty); tests capture them.
    static void SetSink(Sink sink);
    // Forgets every notice (tests, and a new program run in one process).
    static void Reset();
};

}  // namespace engine
