#pragma once
// The argument and result of a call by name: nothing, a string, an int or a float
// (plus bool results for checks). Kinds are never converted into one another.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, std::string, int, float>;
using MessageResult = std::variant<std::monostate, std::string, int, float, bool, int64_t>;

enum class ArgKind { None, String, Int, Float };

inline ArgKind KindOf(const MessageArg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind k);

}  // namespace engine
