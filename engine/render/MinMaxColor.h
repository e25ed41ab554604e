#pragma once
// A particle colour: one colour, or a random blend between two. Templates write
// a colour ([r, g, b, a] or "#RRGGBBAA"), [colour, colour] or {"min": c, "max": c}.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/render/MinMax.h"

namespace engine {

using MinMaxColor = MinMax<Color>;

bool FromJson(const nlohmann::json& j, MinMaxColor& v, std::string& err);

}  // namespace engine
