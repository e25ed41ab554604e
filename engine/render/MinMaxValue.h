#pragma once
// A particle number: one constant or a random pick between two. Templates write
// a number (constant), [min, max] or {"min": a, "max": b}.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/render/MinMax.h"

namespace engine {

using MinMaxValue = MinMax<float>;

bool FromJson(const nlohmann::json& j, MinMaxValue& v, std::string& err);

}  // namespace engine
