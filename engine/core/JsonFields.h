#pragma once
// Readers from template JSON into field values. A reader returns false and fills
// `error` (without the JSON path, which the caller adds) when the value is unfit.
//
// Only the JSON library's declarations are seen here: the readers of lists and
// dictionaries walk the value through two functions of JsonFields.cpp, so the
// many files that register fields never parse the library itself.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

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

// "expected an array" when `j` is none; otherwise calls `start` once, then `item`
// for each element in order, and stops with false at the first one it refuses
// (`err` then reads "[i]: " and the item's message).
bool ForEachJsonArrayItem(const nlohmann::json& j, std::string& err, const std::function<void()>& start,
                          const std::function<bool(const nlohmann::json&, std::string&)>& item);
// The same over an object's members, in key order; a refusal reads "key: message".
bool ForEachJsonObjectMember(
    const nlohmann::json& j, std::string& err, const std::function<void()>& start,
    const std::function<bool(const std::string&, const nlohmann::json&, std::string&)>& member);

template <typename T>
bool FromJson(const nlohmann::json& j, std::vector<T>& v, std::string& err) {
    return ForEachJsonArrayItem(
        j, err, [&v] { v.clear(); },
        [&v](const nlohmann::json& e, std::string& why) {
            T item{};
            if (!FromJson(e, item, why)) return false;
            v.push_back(std::move(item));
            return true;
        });
}

template <typename T>
bool FromJson(const nlohmann::json& j, std::map<std::string, T>& v, std::string& err) {
    return ForEachJsonObjectMember(
        j, err, [&v] { v.clear(); },
        [&v](const std::string& key, const nlohmann::json& e, std::string& why) {
            T item{};
            if (!FromJson(e, item, why)) return false;
            v.emplace(key, std::move(item));
            return true;
        });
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
