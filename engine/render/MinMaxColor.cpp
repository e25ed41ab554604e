/*
 * Reads a particle colour from JSON, trying the pair forms first and a single colour last. The
 * target is assigned only once every part has parsed, so a failure leaves it unchanged.
 */
#include "engine/render/MinMaxColor.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

bool FromJson(const nlohmann::json& j, MinMaxColor& v, std::string& err) {
    Color a, b;
    // The first element tells a pair from a lone colour: ["#FF0000FF", "#0000FFFF"] is a pair,
    // while [1, 0] goes to the colour reader.
    const bool pair = j.is_array() && j.size() == 2 && (j[0].is_array() || j[0].is_string());
    if (pair) {
        if (!FromJson(j[0], a, err) || !FromJson(j[1], b, err)) return false;
        v = MinMaxColor::Between(a, b);
        return true;
    }
    if (j.is_object()) {
        if (!j.contains("min") || !j.contains("max") || j.size() != 2) {
            err = "expected {\"min\": colour, \"max\": colour}";
            return false;
        }
        if (!FromJson(j["min"], a, err) || !FromJson(j["max"], b, err)) return false;
        v = MinMaxColor::Between(a, b);
        return true;
    }
    if (!FromJson(j, a, err)) return false;
    v = MinMaxColor(a);
    return true;
}

}  // namespace engine
