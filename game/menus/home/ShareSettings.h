#pragma once
// Where a share sends its readers: the store line's web address, a project
// setting read from the JSON resource "settings/share" (assets/settings/share.json):
//   {"storeAddress": "https://..."}
// A missing file leaves the address empty (the store line keeps its label); a
// malformed one is reported with its path and key and keeps the empty address.
#include <string>
#include <vector>

struct ShareSettings {
    static constexpr const char* ResourcePath = "settings/share";
    static constexpr std::size_t kMaxAddressLength = 512;

    std::string storeAddress;

    // Parses `text`; every problem is added to `errors` as "source: message".
    static ShareSettings Parse(const std::string& text, const std::string& source, std::vector<std::string>* errors);
    // The resource, logged once per problem; empty when it does not exist.
    static ShareSettings Load();
};
