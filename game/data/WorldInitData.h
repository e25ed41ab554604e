#pragma once
// One line of the world list "AllWorldInitData":
//   name,initialLevel,thumbnail,towerList,openItem,music,equipGradeMax
// The world's number is its line's position. Shared by the save manager and the
// data checker so both agree on what a usable world line is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WorldInitData {
public:
    static constexpr std::size_t kFieldCount = 7;

    // nullopt and `problem` set when the line cannot be a world.
    static std::optional<WorldInitData> Parse(std::string_view line, std::string* problem = nullptr);

    std::string name;  // untranslated; also the key of the world's equipment grade
    int initialLevel = 0;
    std::string thumbnail;  // loaded from "thumbnail/" + this
    std::string towerList;  // loaded from "Text/" + this
    std::string openItem;   // item that opens the world (shown translated)
    std::string music;
    int equipGradeMax = 0;

    std::string ThumbnailPath() const { return "thumbnail/" + thumbnail; }
    std::string TowerListPath() const { return "Text/" + towerList; }

    // Softer faults for the data checker (extra fields, a trailing CR, empty names).
    std::vector<std::string> Lint(std::string_view line) const;
};
