#pragma once
// Readers from template JSON into field values. A reader returns false and fills
// `error` (without the JSON path, which the caller adds) when the value is unfit.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StrCat.h"

namespace engine {

bool FromJson(const nlohmann::json& j, bool& v, std::string& err);
bool FromJson(const nlohmann::json& j, int& v, std::string& err);
bool FromJson(const nlohmann::json& j, int64_t& v, std::string& err);
bool FromJson(const nlohmann::json& j, float& v, std::string& err);
bool FromJson(const nlohmann::json& j, double& v, std::string& err);
bool FromJson(const nlohmann::json& j, std::string& v, std::string& err);
bool FromJson(const nlohmann::json& j, Vector2& v, std::string& err);
bool FromJson(const nlohmann::json& j, Vector3& v, std::string& err);
bool FromJson(const nlohmann::json& j, Vector4& v, std::string& err);
// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
bool FromJson(const nlohmann::json& j, Quaternion& v, std::string& err);
// [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool FromJson(const nlohmann::json& j, Color& v, std::string& err);
bool FromJson(const nlohmann::json& j, Rect& v, std::string& err);

template <typename T>
bool FromJson(const nlohmann::json& j, std::vector<T>& v, std::string& err) {
    if (!j.is_array()) {
        err = "expected an array";
        return false;
    }
    v.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        T item{};
        if (!FromJson(j[i], item, err)) {
            err = StrCat("[", std::to_string(i), "]: ", err);
            return false;
        }
        v.push_back(std::move(item));
    }
    return true;
}

template <typename T>
bool FromJson(const nlohmann::json& j, std::map<std::string, T>& v, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        T item{};
        if (!FromJson(it.value(), item, err)) {
            err = it.key() + ": " + err;
            return false;
        }
        v.emplace(it.key(), std::move(item));
    }
    return true;
}

// Enums read from their integer value.
template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
bool FromJson(const nlohmann::json& j, E& v, std::string& err) {
    int i = 0;
    if (!FromJson(j, i, err)) return false;
    v = static_cast<E>(i);
    return true;
}

bool ParseHexColor(const std::string& s, Color& out);

}  // namespace engine
