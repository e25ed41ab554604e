#pragma once
// One line of a tower list or of the arena list: "part 1/part 2", both parts
// split at ','. The save manager, the menus and the data checker all read rows
// through this class, so a row that one of them accepts is a row all of them
// accept.
//
// Tower row:  thumb,newFlag,group,checkFlag / name,stageKey,level,area0,chip0,area1,chip1,...
// Arena row:  mode,unused,group,checkFlag,music / name,preview,area,bossPicture,boss,level,key,time,points[,conditions]
//
// Parse() keeps only rows the game can use (it rejects what would make a
// reader index past a field or misread a number it relies on); Lint() lists
// the softer faults that only the data checker reports.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StageRow {
public:
    enum class Kind { Tower, Arena };

    struct Area {
        std::string folder;
        float chipSize = 0;
        bool chipSizeOk = true;
    };

    // Fewest fields a usable row has in each part.
    static constexpr std::size_t kTowerPart1Fields = 4;
    static constexpr std::size_t kTowerPart2Fields = 3;
    static constexpr std::size_t kArenaPart1Fields = 5;
    static constexpr std::size_t kArenaPart2Fields = 9;
    // Tower thumbnails are picked from a fixed set of nine.
    static constexpr int kTowerThumbnailCount = 9;

    // nullopt and `problem` set when the row cannot be used.
    static std::optional<StageRow> Parse(std::string_view line, Kind kind, std::string* problem = nullptr);

    // A flag field is false only when it holds exactly "false".
    static bool Flag(std::string_view field) { return field != "false"; }

    Kind kind = Kind::Tower;
    std::vector<std::string> part1;
    std::vector<std::string> part2;
    // Everything after the '/', as the open lists hand it to the menus.
    std::string part2Text;

    // --- both kinds ---
    int GroupNumber() const { return group; }
    bool NewFlag() const { return Flag(part1[1]); }
    bool CheckFlag() const { return Flag(part1[3]); }
    const std::string& DisplayName() const { return part2[0]; }
    // Tower: the stage key (folder under "StageData/"); arena: the unique key.
    const std::string& Key() const;
    int Level() const { return level; }

    // --- towers ---
    // -1 when the field is not a number.
    int ThumbnailNumber() const;
    // Area folders with their chip sizes: pairs from field 3 of part 2, up to
    // the first empty field; the last field is never taken as a folder name,
    // so a trailing ',' is harmless.
    std::vector<Area> Areas() const;

    // --- arenas ---
    int BattleMode() const;  // 0 when not a number
    const std::string& Music() const { return part1[4]; }
    const std::string& PreviewTemplate() const { return part2[1]; }
    const std::string& AreaName() const { return part2[2]; }
    const std::string& BossPictureTemplate() const { return part2[3]; }
    const std::string& BossName() const { return part2[4]; }
    float TimeLimit() const { return timeLimit; }
    float TargetPoints() const { return targetPoints; }
    // Field 9 when present, else empty: conditions separated by '$'.
    std::string Conditions() const { return part2.size() > 9 ? part2[9] : std::string(); }

    // Softer faults: thumbnail outside 0..8, a bad chip size, a group below 1,
    // a flag that is neither "true" nor "false", a trailing CR, an unknown
    // arena condition word.
    std::vector<std::string> Lint() const;

private:
    int group = 0;
    int level = 0;
    float timeLimit = 0;
    float targetPoints = 0;
};
