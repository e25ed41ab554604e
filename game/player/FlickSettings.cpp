/*
 * Turns JSON text into a FlickSettings, starting from the defaults and replacing a field only when
 * its value passes the checks. Load fetches the resource and hands its text to Parse, which calls
 * ReadPositive for each threshold. Bad input does not stop the load: it becomes a message in the
 * error list, which Load then logs as warnings.
 */
#include "game/player/FlickSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// A null `errors` drops the message, so Parse can be called just for the values.
void Problem(std::vector<std::string>* errors, const std::string& source, const std::string& message) {
    if (errors) errors->push_back(source + ": " + message);
}

// A number in (0, max] under `key`, or the field stays as it was.
void ReadPositive(const nlohmann::json& j, const char* key, float max, float& field, const std::string& source,
                  std::vector<std::string>* errors) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number()) {
        Problem(errors, source, std::string(key) + ": expected a number");
        return;
    }
    const double v = it->get<double>();
    // Zero is outside the range and max is inside: a flickTime of 5 is taken, while 0 or 5.1 is
    // reported and the field keeps 0.2.
    if (!std::isfinite(v) || v <= 0 || v > max) {
        Problem(errors, source, std::string(key) + ": " + it->dump() + " is outside (0, " + std::to_string(max) + "]");
        return;
    }
    field = static_cast<float>(v);
}

}  // namespace

FlickSettings FlickSettings::Parse(const std::string& text, const std::string& source,
                                   std::vector<std::string>* errors) {
    FlickSettings s;
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Problem(errors, source, "not a JSON object; the default flick thresholds are used");
        return s;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "minDistance" && it.key() != "flickTime")
            Problem(errors, source, "unknown key \"" + it.key() + "\"");
    ReadPositive(j, "minDistance", kMaxDistance, s.minDistance, source, errors);
    ReadPositive(j, "flickTime", kMaxTime, s.flickTime, source, errors);
    return s;
}

FlickSettings FlickSettings::Load() {
    auto& res = engine::Resources::Get();
    if (!res.Exists(ResourcePath, engine::Resources::Kind::Template)) return {};
    const auto text = res.LoadText(ResourcePath, engine::Resources::Kind::Template);
    if (!text) return {};
    std::vector<std::string> errors;
    FlickSettings s = Parse(*text, ResourcePath, &errors);
    for (const std::string& e : errors) engine::Log::Once(engine::LogLevel::Warning, "flick:" + e, e);
    return s;
}
