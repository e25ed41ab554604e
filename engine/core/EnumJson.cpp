/*
 * Finds which table entry a JSON string or integer stands for and returns its index, so the enum
 * readers in the header stay thin templates over one compiled search.
 */
#include "engine/core/EnumJson.h"

#include <nlohmann/json.hpp>

#include "engine/resources/TextUtil.h"

namespace engine::detail {

int MatchEnumJson(const nlohmann::json& j, std::string& err, std::size_t count,
                  const std::function<std::pair<const char*, int64_t>(std::size_t)>& entry) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < count; ++i)
            if (TextUtil::EqualsIgnoreCase(s, entry(i).first)) return static_cast<int>(i);
    } else if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        for (std::size_t i = 0; i < count; ++i)
            if (entry(i).second == v) return static_cast<int>(i);
    }
    // Reached by other JSON kinds too, such as 2.0, which counts as a float and matches no entry.
    err = "expected one of";
    for (std::size_t i = 0; i < count; ++i) err += std::string(" ") + entry(i).first;
    return -1;
}

}  // namespace engine::detail
