/*
 * Sends diagnostic messages and event lines down two separate channels, each with its own switch
 * and optional sink. Without a sink, diagnostics go to stderr and events to stdout, so the two can
 * be redirected apart.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <unordered_set>

namespace engine {
namespace {
bool g_enabled = false;
// Stored for callers to query; Write looks at g_enabled alone.
bool g_requested = false;
Log::Sink g_sink;
// A function-local static is built on first use, so calls during static initialization find it
// ready.
std::unordered_set<std::string>& OnceKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
bool g_eventsEnabled = true;
EventLog::Sink g_eventSink;
}  // namespace

void Log::SetEnabled(bool on) { g_enabled = on; }
bool Log::Enabled() { return g_enabled; }
void Log::SetRequested(bool on) { g_requested = on; }
bool Log::Requested() { return g_requested; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

void Log::Write(LogLevel level, std::string_view message) {
    if (!g_enabled) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::Once(LogLevel level, const std::string& key, std::string_view message) {
    // The key is spent even if Write then drops the message because logging is off.
    if (!OnceKeys().insert(key).second) return;
    Write(level, message);
}

void Log::ResetOnce() { OnceKeys().clear(); }

void EventLog::SetSink(Sink sink) { g_eventSink = std::move(sink); }
void EventLog::SetEnabled(bool on) { g_eventsEnabled = on; }
bool EventLog::Enabled() { return g_eventsEnabled; }
void EventLog::Emit(std::string_view line) {
    if (!g_eventsEnabled) return;
    if (g_eventSink) {
        g_eventSink(line);
        return;
    }
    std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Flushing makes each event visible at once, even when stdout is a pipe.
    std::fflush(stdout);
}

}  // namespace engine
