#pragma once
// Joins pieces of text into one new string, sized once.
//
// Write StrCat("b", name) instead of "b" + std::string(name): the standard's
// literal-plus-temporary overload inserts at the front of the temporary, and
// GCC 12 at -O3 warns falsely (-Wrestrict) about that copy.
#include <string>
#include <string_view>

namespace engine {

template <typename... Pieces>
std::string StrCat(const Pieces&... pieces) {
    std::string out;
    out.reserve((std::string_view(pieces).size() + ... + 0));
    (out.append(std::string_view(pieces)), ...);
    return out;
}

}  // namespace engine
