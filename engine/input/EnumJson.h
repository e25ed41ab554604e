#pragma once
// Template fields of enum type read either by name ("CameraObjects") or by
// their integer value, so JSON templates stay readable.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace engine {

template <typename E>
bool ReadEnumJson(const nlohmann::json& j, E& out, std::string& err,
                  std::initializer_list<std::pair<const char*, E>> names) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const auto& [name, value] : names)
            if (s == name) {
                out = value;
                return true;
            }
    } else if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        for (const auto& [name, value] : names)
            if (static_cast<int64_t>(value) == v) {
                out = value;
                return true;
            }
    }
    err = "expected one of";
    for (const auto& [name, value] : names) err += std::string(" ") + name;
    return false;
}

}  // namespace engine
