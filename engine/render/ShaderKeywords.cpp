/*
 * Holds the enabled keywords in one process-wide set, so a keyword enabled twice is off after one
 * Disable.
 */
#include "engine/render/ShaderKeywords.h"

#include <set>

namespace engine {

namespace {
std::set<std::string>& On() {
    // Built on first use, so static initialisers elsewhere can already call in.
    static std::set<std::string> on;
    return on;
}
}  // namespace

void ShaderKeywords::Enable(const std::string& keyword) { On().insert(keyword); }
void ShaderKeywords::Disable(const std::string& keyword) { On().erase(keyword); }
bool ShaderKeywords::IsEnabled(const std::string& keyword) { return On().count(keyword) > 0; }
void ShaderKeywords::DisableAll() { On().clear(); }

}  // namespace engine
