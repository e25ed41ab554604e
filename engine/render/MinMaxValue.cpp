/*
 * Reads a particle number from JSON as a constant or a pair, assigning the target only after every
 * part has parsed.
 */
#include "engine/render/MinMaxValue.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

bool FromJson(const nlohmann::json& j, MinMaxValue& v, std::string& err) {
    float a = 0, b = 0;
    if (j.is_number()) {
        if (!FromJson(j, a, err)) return false;
        v = MinMaxValue(a);
        return true;
    }
    if (j.is_array() && j.size() == 2) {
        if (!FromJson(j[0], a, err) || !FromJson(j[1], b, err)) return false;
        // The order isn't checked: [3, 1] is kept as min 3, max 1, and Evaluate blends from 3 down
        // to 1.
        v = MinMaxValue::Between(a, b);
        return true;
    }
    if (j.is_object() && j.contains("min") && j.contains("max") && j.size() == 2) {
        if (!FromJson(j["min"], a, err) || !FromJson(j["max"], b, err)) return false;
        v = MinMaxValue::Between(a, b);
        return true;
    }
    err = "expected a number, [min, max] or {\"min\": a, \"max\": b}";
    return false;
}

}  // namespace engine
