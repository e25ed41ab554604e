#pragma once
// Template fields of enum type read either by name ("CameraObjects", letter case
// ignored) or by their integer value, so JSON templates stay readable.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

namespace engine {

namespace detail {
// The index of the entry `j` names (by name or by value) among `count` entries
// that `entry` lists; -1, with `err` listing the names, when it names none.
int MatchEnumJson(const nlohmann::json& j, std::string& err, std::size_t count,
                  const std::function<std::pair<const char*, int64_t>(std::size_t)>& entry);

template <typename E, typename It>
bool ReadEnumJsonRange(const nlohmann::json& j, E& out, std::string& err, It begin, It end) {
    const int found = MatchEnumJson(j, err, static_cast<std::size_t>(end - begin), [begin](std::size_t i) {
        return std::pair<const char*, int64_t>(begin[i].first, static_cast<int64_t>(begin[i].second));
    });
    if (found < 0) return false;
    out = begin[found].second;
    return true;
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
