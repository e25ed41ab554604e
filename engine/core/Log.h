#pragma once
// One log sink for the whole program. Play runs keep it quiet (the game switches
// engine logging off at start); tests and --log turn it on.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool on);
    static bool Enabled();
    // Whether the run asked for its log (--log, and every test run): the game's
    // start silences the log only when it was not asked for.
    static void SetRequested(bool on);
    static bool Requested();
    // Replaces the sink (default: stderr). Pass an empty function to restore it.
    static void SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view message);

    // Writes only the first time `key` is seen in this process; for faults that
    // would otherwise repeat every frame (missing resource, unknown method name).
    static void Once(LogLevel level, const std::string& key, std::string_view message);
    static void ResetOnce();

    template <typename... Args>
    static void Debug(const Args&... a) {
        Emit(LogLevel::Debug, a...);
    }
    template <typename... Args>
    static void Info(const Args&... a) {
        Emit(LogLevel::Info, a...);
    }
    template <typename... Args>
    static void Warning(const Args&... a) {
        Emit(LogLevel::Warning, a...);
    }
    template <typename... Args>
    static void Error(const Args&... a) {
        Emit(LogLevel::Error, a...);
    }

    template <typename... Args>
    static std::string Concat(const Args&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }

private:
    template <typename... Args>
    static void Emit(LogLevel level, const Args&... a) {
        if (!Enabled()) return;
        Write(level, Concat(a...));
    }
};

// Game events are a separate stream from diagnostics: a headless run prints one
// line per event on stdout whatever the log switch says, so demos and CI can follow a play.
class EventLog {
public:
    using Sink = std::function<void(std::string_view)>;
    static void SetSink(Sink sink);  // empty: stdout
    static void SetEnabled(bool on);
    static bool Enabled();
    static void Emit(std::string_view line);
};

}  // namespace engine
