#pragma once
// Template fields of enum type read either by name ("CameraObjects", letter case
// ignored) or by their integer value, so JSON templates stay readable.
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/resources/TextUtil.h"

namespace engine {

namespace detail {
template <typename E, typename It>
bool ReadEnumJsonRange(const nlohmann::json& j, E& out, std::string& err, It begin, It end) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (It it = begin; it != end; ++it)
            if (TextUtil::EqualsIgnoreCase(s, it->first)) {
                out = it->second;
                return true;
            }
    } else if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        for (It it = begin; it != end; ++it)
            if (static_cast<int64_t>(it->second) == v) {
                out = it->second;
                return true;
            }
    }
    err = "expected one of";
    for (It it = begin; it != end; ++it) err += std::string(" ") + it->first;
    return false;
}
}  // namespace detail

template <typename E>
bool ReadEnumJson(const nlohmann::json& j, E& out, std::string& err,
                  std::initializer_list<std::pair<const char*, E>> names) {
    return detail::ReadEnumJsonRange(j, out, err, names.begin(), names.end());
}

template <typename E, size_t N>
bool ReadEnumJson(const nlohmann::json& j, E& out, std::string& err, const std::pair<const char*, E> (&names)[N]) {
    return detail::ReadEnumJsonRange(j, out, err, names, names + N);
}

}  // namespace engine
