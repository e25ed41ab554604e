/*
 * Reads the settings resource as text, checks it and returns a value whose address stays empty
 * unless a valid one was found. Load fetches the text and calls Parse, which only collects
 * problems in the caller's list; Load then turns them into log warnings.
 */
#include "game/menus/home/ShareSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// A null list is allowed: the problem is dropped and parsing goes on in the same way.
void Problem(std::vector<std::string>* errors, const std::string& source, const std::string& message) {
    if (errors) errors->push_back(source + ": " + message);
}

// A web address goes into a text the player posts: printable ASCII only, no blanks.
bool PlainAddress(const std::string& s) {
    // Bytes of a multi-byte UTF-8 character are 0x80 or above, so they are refused too. An empty
    // string passes.
    for (unsigned char c : s)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

}  // namespace

ShareSettings ShareSettings::Parse(const std::string& text, const std::string& source,
                                   std::vector<std::string>* errors) {
    ShareSettings s;
    // The last argument turns exceptions off: broken syntax gives a discarded value, which the
    // next test catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Problem(errors, source, "not a JSON object; the store line has no address");
        return s;
    }
    // An unknown key is only reported; a valid storeAddress beside it is still taken.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "storeAddress") Problem(errors, source, "unknown key \"" + it.key() + "\"");
    auto it = j.find("storeAddress");
    if (it == j.end()) return s;
    if (!it->is_string()) {
        Problem(errors, source, "storeAddress: expected a string");
        return s;
    }
    const std::string address = it->get<std::string>();
    // The size counts bytes: 512 pass, 513 are refused.
    if (address.size() > kMaxAddressLength || !PlainAddress(address)) {
        Problem(errors, source, "storeAddress: not a plain web address of at most 512 characters");
        return s;
    }
    s.storeAddress = address;
    return s;
}

ShareSettings ShareSettings::Load() {
    auto& res = engine::Resources::Get();
    if (!res.Exists(ResourcePath, engine::Resources::Kind::Template)) return {};
    const auto text = res.LoadText(ResourcePath, engine::Resources::Kind::Template);
    if (!text) return {};
    std::vector<std::string> errors;
    ShareSettings s = Parse(*text, ResourcePath, &errors);
    for (const std::string& e : errors) engine::Log::Once(engine::LogLevel::Warning, "share:" + e, e);
    return s;
}
