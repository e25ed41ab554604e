// The music and sound-effect name tables, in the game's order, and the loading of
// every clip on the first frame.
#include "engine/core/StrCat.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipHeader.h"
#include "engine/core/Log.h"
#include "game/fx/AudioManeger.h"

// Each string is both the dictionary key and the resource name, so "06stage" is loaded from
// "BGM/06stage". The array size is fixed by kBgmCount: an entry too many does not compile, while
// one too few leaves a null pointer that LoadClips would turn into a string.
const std::array<const char*, AudioManeger::kBgmCount> AudioManeger::allBGMName{
    "04stageBGM", "02 - short loop 2", "MVR1_Group_019_a", "Can't Stop Me (Looped)",
    "06stage",    "03 - short loop 1", "MVR1_Group_009_b"};

// Spelling, case and spacing are part of each key and must match both the resource and the
// callers. "OpenChest01- Mono" and "OpenChest01 - Mono" are two separate entries, and
// "DropVaseJar04- Mono" has no space before its dash, so tidying a name breaks its lookup. The
// lookups in this class go by name, not by position. A new entry needs kSeCount raised with it.
const std::array<const char*, AudioManeger::kSeCount> AudioManeger::allSEName{
    // 0-9
    "sword-gesture1",
    "fracture1short",
    "sword-gesture3",
    "walk01",
    "walk02",
    "katana-slash5",
    "punch-middle2",
    "cliff-failure1_short",
    "Slash 1",
    "monster-growl1",
    // 10-19
    "MetalBlock - Mono",
    "MetalHammer04 - Mono",
    "BlockImpact - Mono",
    "DrawingSword&SharpenKnife03 - Mono",
    "Voice001Die",
    "VoiceDamage001",
    "VoiceDamage002",
    "VoiceAttack001",
    "VoiceAttack002",
    "VoiceAttack003",
    // 20-29
    "VoiceSPAttack001",
    "VoiceSPAttack002",
    "DropClothes05 - Mono",
    "Spell05 - Mono",
    "Sword-FleshImpact01 - Mono",
    "BoneExplode - Mono",
    "BladeImpact - Mono",
    "sword-slash5",
    "FireImpact - Mono",
    "DropVaseJar04- Mono",
    // 30-39
    "IceImpact - Mono",
    "MagicRunes07",
    "ClearVoice",
    "VoiceAttack004",
    "PowerUp70",
    "Spell03 - MonoDown",
    "SlidingWoodenDoor1",
    "GazerRedDeathBomb01",
    "Wick02",
    "MagicRunes34",
    // 40-49
    "randomize_9",
    "BreakingWoodBarrel10 - Mono",
    "Explosive13",
    "BigBluntingImpact - Mono",
    "female_1_death_7",
    "MetalAxe03 - Mono",
    "MetalHammer04 - MonoPDown",
    "Knives19 - Mono",
    "Ancient_Game_Monster_Attack_Death",
    "OpenChest",
    // 50-59
    "DropGems",
    "Pickup&Clicks64 - Mono",
    "Error10",
    "DrawingSword&SharpenKnife02 - Mono",
    "SpecialMoveBakuretuShouha",
    "PowerUp78",
    "QuestComplete02 - Stereo",
    "Pickup&Clicks13 - Mono",
    "Pickup&Clicks20 - Mono",
    "Ancient_Game_Monster_Attack_Breath",
    // 60-69
    "AlertExplosionLoop02",
    "tutorial1_1",
    "tutorial1_2",
    "tutorial1_3",
    "tutorial1_4",
    "tutorial1_5",
    "tutorial1_502",
    "tutorial1_6",
    "tutorial1_7",
    "tutorial1_8",
    // 70-79
    "tutorial1_9",
    "tutorial1_10",
    "tutorial1_11",
    "tutorial1_12",
    "tutorial1_13",
    "tutorial1_14",
    "tutorial1_15",
    "tutorial1_16",
    "tutorial1_17",
    "PowerUp75",
    // 80-89
    "PowerUp07",
    "Ancient_Game_Monster_Voice_Snarl_4_Deep_Long",
    "SpecialMove02_DeathExplosionA",
    "SpecialMove02_DeathExplosionB",
    "DropLeatherArmour03 - Mono",
    "SpecialMove03_EnbukourinA",
    "monster-footstep1",
    "PowerUp48",
    "Ancient_Game_Monster_Voice_Growl_3",
    "Ancient_Game_Creature_Groan_1",
    // 90-99
    "Slash1_down",
    "tutorialDG_1",
    "tutorialDG_2",
    "tutorial1_11_02",
    "tutorial1_16_02",
    "tutorial1_16_03",
    "tutorial1_16_04",
    "tutorial1_16_05_01",
    "tutorial1_16_05_02",
    "tutorial1_16_05_03",
    // 100-109
    "tutorial2_01",
    "tutorial2_02",
    "tutorial2_03",
    "tutorial2_04",
    "tutorial2_05",
    "tutorial2_06",
    "tutorial3_01",
    "tutorial3_02",
    "tutorial3_02_02",
    "tutorial3_03",
    // 110-119
    "tutorial3_04",
    "tutorial4_01",
    "tutorial4_02",
    "tutorial4_03",
    "tutorial4_04",
    "tutorial4_05",
    "tutorial5_01",
    "tutorial5_02",
    "tutorial5_02_02",
    "tutorial5_03",
    // 120-129
    "Sword Sharp",
    "OpenChest01- Mono",
    "Pet01HealingPointMenu1_01",
    "Pet01HealingPointMenu1_03",
    "Pet01HealingPointMenu3_01",
    "Pet01HealingPointMenu3_02_01",
    "Pet01HealingPointMenu3_02_02",
    "Pet01HealingPointMenu4_01",
    "OpenningPortal04 - Mono",
    "LeitmotivSurpriseAward01 - Stereo",
    // 130-139
    "tutorial6_01",
    "tutorial6_02",
    "tutorial6_03",
    "tutorial6_04",
    "tutorial6_05",
    "tutorial6_06",
    "tutorial6_07",
    "tutorial6_08",
    "tutorial6_09",
    "tutorial6_10",
    // 140-149
    "tutorial6_11",
    "tutorial6_12",
    "tutorial6_13",
    "tutorial6_14",
    "tutorial6_15",
    "tutorial7_01",
    "tutorial7_02",
    "tutorial7_03",
    "tutorial7_04",
    "tutorial7_05",
    // 150-159
    "tutorial7_06",
    "tutorial7_07",
    "tutorial7_08",
    "tutorial7_09",
    "tutorial7_10",
    "tutorial7_11",
    "tutorial7_12",
    "tutorial7_13",
    "tutorial7_14",
    "tutorial7_15",
    // 160-169
    "tutorial7_16",
    "tutorial7_17",
    "tutorial7_18",
    "tutorial7_19",
    "tutorial7_20",
    "tutorial7_21",
    "tutorial8_01",
    "tutorial8_02",
    "tutorial8_03",
    "tutorial8_04",
    // 170-179
    "tutorial8_05",
    "tutorial7_2001",
    "tutorial7_2002",
    "tutorial10_01",
    "tutorial10_02",
    "tutorial10_03",
    "tutorial12_01",
    "tutorial12_02",
    "tutorial12_03",
    "tutorial12_04",
    // 180-189
    "tutorial12_05",
    "EventSceneResult001_00",
    "EventSceneResult001_01",
    "EventSceneResult001_0201",
    "EventSceneResult001_0202",
    "EventSceneResult001_0301",
    "EventSceneResult001_0302",
    "EventSceneResult002_0101",
    "EventSceneResult002_0102",
    "EventSceneResult002_0301",
    // 190-199
    "EventSceneResult002_0302",
    "EventSceneResult002_0303",
    "EventSceneResult002_0401",
    "EventSceneResult002_0402",
    "EventSceneResult002_0501",
    "EventSceneResult003_01",
    "EventSceneResult003_02",
    "EventSceneResult003_03",
    "informationVoice001",
    "LowMana01 - Stereo",
    // 200-201
    "OpenChest01 - Mono",
    "OpenChest13- Mono",
};

// The result is the problem, not the success: an empty optional means the sound can be read. It
// works on the bytes alone, with no mixer, source or loaded table, so it can be called without an
// AudioManeger object.
std::optional<std::string> AudioManeger::CheckClip(std::string_view bytes) {
    // Tested ahead of the parse only to give an empty file its own message.
    if (bytes.empty()) return "the file is empty";
    // Only the header is judged here; sound data damaged further on does not show in this result.
    if (!engine::AudioClipHeader::Parse(bytes)) return "not a readable WAV or Ogg sound";
    return std::nullopt;
}

namespace {
// A clip whose file cannot be read stays silent: null in the table, reported once here.
AudioManeger::ClipRef Checked(AudioManeger::ClipRef clip) {
    // Null and missing clips pass through unchanged and without a message from here. The test must
    // come first, because the lines below read the clip's bytes and path. A missing clip thus
    // stays in the table as a non-null entry, unlike an unreadable one.
    if (!clip || clip->IsMissing()) return clip;
    if (auto problem = AudioManeger::CheckClip(clip->bytes())) {
        engine::Log::Warning("AudioManeger: ", clip->path(), ": ", *problem, "; it stays silent");
        // The name keeps its key with a null value, which lets KnownSE tell an unreadable file
        // from a misspelled name and skip the second warning.
        return nullptr;
    }
    return clip;
}
}  // namespace

// Afterwards each name of the two tables has a key, whether or not its file could be read, so a
// failed find means that the name is in neither table. Both dictionaries are emptied first, so a
// second call rebuilds them from the resources.
void AudioManeger::LoadClips() {
    // All at once, so that no play call ever loads; music streams, effects are decoded.
    bgmCashDictionary.clear();
    for (const char* name : allBGMName) {
        engine::Log::Info(name);
        // The streaming load type matches audioSourceBGM, which Awake sets to streaming.
        bgmCashDictionary[name] =
            Checked(engine::AudioClip::Load(engine::StrCat("BGM/", name), engine::AudioClip::LoadType::Streaming));
    }
    seCashDictionary.clear();
    for (const char* name : allSEName)
        seCashDictionary[name] = Checked(engine::AudioClip::Load(engine::StrCat("SE/", name)));
}

// A quiet counterpart of KnownSE: nothing is logged, and null stands for an unknown name, an
// unreadable file or a call before LoadClips. The caller gets a shared pointer of its own, so the
// clip lives on even if the dictionary is cleared.
AudioManeger::ClipRef AudioManeger::SEClip(std::string_view name) const {
    auto it = seCashDictionary.find(name);
    return it == seCashDictionary.end() ? nullptr : it->second;
}

// Scans the constant table instead of the dictionary, so it answers before loading and without an
// object, and says true even for a name whose file is unreadable. The match is exact:
// "OpenChest13- Mono" is found, "OpenChest13 - Mono" is not.
bool AudioManeger::IsSEName(std::string_view name) {
    for (const char* n : allSEName)
        if (name == n) return true;
    return false;
}

// Music has its own dictionary, so "04stageBGM" is found here but gives null from SEClip. As
// there, null does not say whether the name or the file was at fault.
AudioManeger::ClipRef AudioManeger::BGMClip(std::string_view name) const {
    auto it = bgmCashDictionary.find(name);
    return it == bgmCashDictionary.end() ? nullptr : it->second;
}
