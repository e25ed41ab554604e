#pragma once
// What a floor's wave script says, read the same way by the wave runner
// (GameMaster) and by the content checker, so the two cannot disagree: its
// command words, its end words and the layout of a spawn command's fields.
//
// A script is the enemy templates on its first line, then one section per room
// (the room's name, four door lines, command lines up to "EndAreaWave"), then
// "EOF". A spawn command is "time" or "destroy", a delay, a pattern and the
// pattern's numbers: a ring "EnemyPopCircleLine" (centre x, y, z, radius, count,
// template, route) or a grid "EnemyPopQuardFill" / "RandomBossEnemyPopQuardFill"
// (two corners x, y, z, counts across and along, template, route).
#include <cstddef>
#include <string>
#include <string_view>

class WaveScript {
public:
    // The script of a floor: "text/" + dungeon + area + "Wave".
    static std::string Path(std::string_view sceneName);

    // Enemy templates the first line may name.
    static constexpr std::size_t kTemplateSlots = 40;
    // Door lines after a section's room name.
    static constexpr std::size_t kDoorLines = 4;
    // Command lines a section may hold, its end word included (the runner's buffer).
    static constexpr std::size_t kCommandLines = 80;
    // The end word of a section.
    static constexpr std::string_view kSectionEnd = "EndAreaWave";

    enum class Word {
        None,  // not a command: the runner reads the line again next frame
        Time,
        Destroy,
        Method,
        BossCount,
        TutorialStart,
        AreaBattleStartInfo,
        WaveInfo,
        BossBattleInfo,
        DummyDashTutorialStart,
        DummySpecialMoveStart,
        DummyCombinationComboStart,
    };
    static Word WordOf(std::string_view word);
    // "EndWave", "ClearWave" and "EndAreaWave": acted on once the field is empty.
    static bool IsEndWord(std::string_view word);

    enum class Pattern { Unknown, Ring, Grid, RandomBossGrid };
    struct SpawnLayout {
        Pattern pattern = Pattern::Unknown;
        std::size_t fields = 0;         // fields the command needs, its word included
        std::size_t firstInteger = 0;   // fields from here on are whole numbers, the ones before numbers
        std::size_t templateField = 0;  // index into the first line's templates
        std::size_t routeField = 0;     // the enemies' patrol route
    };
    // Fields every spawn command has before its pattern's own: word, delay, pattern, x, y, z.
    static constexpr std::size_t kSpawnHeadFields = 6;
    static constexpr std::size_t kPatternField = 2;
    // The layout of a pattern; Pattern::Unknown (nothing spawns) for any other name.
    static SpawnLayout SpawnLayoutOf(std::string_view pattern);
};
