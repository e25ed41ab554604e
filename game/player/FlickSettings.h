#pragma once
// The flick detector's thresholds, a project setting read from the JSON resource
// "settings/flick" (assets/settings/flick.json):
//   {"minDistance": 40, "flickTime": 0.2}
// minDistance: pixels the touch must travel within the last flickTime seconds
// before it ends. A missing file keeps the defaults; a malformed one is reported
// with its path and JSON key and keeps the defaults for what is wrong.
#include <string>
#include <vector>

struct FlickSettings {
    static constexpr const char* ResourcePath = "settings/flick";
    static constexpr float kMaxDistance = 2000.0f;
    static constexpr float kMaxTime = 5.0f;

    float minDistance = 40.0f;
    float flickTime = 0.2f;

    // Parses `text`; every problem is added to `errors` as "source: message".
    static FlickSettings Parse(const std::string& text, const std::string& source, std::vector<std::string>* errors);
    // The resource, logged once per problem; the defaults when it does not exist.
    static FlickSettings Load();
};
