#pragma once
// Global shader keywords: named switches that pick a variant of the shaders
// for everything drawn while they are on.
#include <string>

namespace engine {

class ShaderKeywords {
public:
    static void Enable(const std::string& keyword);
    static void Disable(const std::string& keyword);
    static bool IsEnabled(const std::string& keyword);
    static void DisableAll();
};

}  // namespace engine
