/*
 * Checks menu scripts against what they refer to, after collecting those things first. The
 * translation keys are read before all else, since both templates and scripts use them; then the
 * part list is turned into a registry of parsed templates, and the script names are gathered. Only
 * then is each script checked line by line against these sets and against the methods of the
 * registered component types. Script names are compared in lower case, while part names, operation
 * names and translation keys must match exactly. A template that fails to load stays out of the
 * registry, so script lines that place it are reported as well.
 */
#pragma once
// The part template list "Text/UIprefabList", every menu script under "UI/"
// (read with the game's own script reader, MenuScript::Check) and the UI
// templates they place: known words and argument counts, "EOF", every part
// template in the registry, every operation a line calls, the scripts, texts and
// sounds they name, and the menu scripts the game's code opens by name.
//
// Operations: a name that a component of the object "UIManeger" registers is
// fine. Any other name is an error (a typing mistake the game would only log
// when the button is pressed).
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextUtil.h"
#include "game/data/TranslattionManeger.h"
#include "game/ui/MenuScript.h"
#include "game/ui/PauseMenuManeger.h"
#include "game/ui/UIManeger.h"
#include "tools/datacheck/DataCheck.h"

namespace datacheck {

namespace menuscripts {

using engine::Log;
using Kind = engine::Resources::Kind;

// The components of the object "UIManeger": an operation called by name reaches these.
constexpr const char* kUiObjectComponents[] = {"UIManeger", "SystemMessageManeger", "ShareManager"};
// The pause pages: read by the pause manager, whose buttons carry PauseButtonScript
// and whose operations are the pause manager's own.
constexpr const char* kPauseObjectComponents[] = {"PauseMenuManeger"};
// The answer decides two things for a script: which components may own its operations, and which
// script component its buttons must carry. The comparison is exact, case included.
inline bool IsPausePage(std::string_view name) {
    for (const char* page : {PauseMenuManeger::kTopPage, PauseMenuManeger::kItemPage, PauseMenuManeger::kSoundPage,
                             PauseMenuManeger::kExitPage})
        if (name == page) return true;
    return false;
}

// Menu scripts the game's code opens by name (banners, results, the heal point's
// conversation, the title flow and its first-run choices, the in-play questions,
// the tutorial's first lesson and the menus of its exercises, the synthesis
// workshop's screens, its add-status performance and its confirmations).
constexpr const char* kScriptsOpenedByCode[] = {"WaveInfoMenu",
                                                "REItemMenuLevelUP",
                                                "SettingLevelSelectMenu",
                                                "WorkshopArmorMenu",
                                                "AreaBattleStartInfoMenu",
                                                "BossInfoMenu",
                                                "PerfectMessageMenu",
                                                "GameClearMenu",
                                                "Pet01HealingPointMenu001",
                                                "Pet01HealingPointMenu003_01",
                                                "Pet01HealingPointMenu003_02",
                                                "Pet01HealingPointMenu004",
                                                "ScreenAdjustSelectMenu",
                                                "ScreenAdjustSelectMenuFree",
                                                "ScreenAdjustSelectMenuVertical",
                                                "ScreenAdjustSelectMenuLandscape",
                                                "ControllerSelectSelectMenu",
                                                "ControllerSelectYesNoSingleLeft",
                                                "ControllerSelectYesNoSingleRight",
                                                "ControllerSelectYesNoTwoHandsLeft",
                                                "ControllerSelectYesNoTwoHandsRight",
                                                "MainTitleMenu",
                                                "AchievementSystemMessageBoxMenu",
                                                "AchievementMenu",
                                                "DoorMessageMenu",
                                                "DoorMessageMenuNoItem",
                                                "PortalMessageMenu",
                                                "TreasureBoxMessageMenu",
                                                "RewardTreasureBoxItemGetMessageGamePlay",
                                                PauseMenuManeger::kTopPage,
                                                PauseMenuManeger::kItemPage,
                                                PauseMenuManeger::kSoundPage,
                                                PauseMenuManeger::kExitPage,
                                                "SpecialMoveName001",
                                                "SpecialMoveName002",
                                                "SpecialMoveName003",
                                                "TutorialMenu0",
                                                "TutorialMenu0TwoHands",
                                                "TutorialMenu7",
                                                "Tutorial50ChainSuccessMessage",
                                                "Tutorial50FalseMenu",
                                                "NetErrorGameOverContinue",
                                                "NetErrorRewardTreasureBoxDoubleUp",
                                                "NetErrorBoostChance",
                                                "Pet01HealingPointMenu000_netERR",
                                                "GameExitmenu",
                                                "WorldSelect",
                                                "BattleWorldLevelUpYesNo",
                                                "BattleWorldLevelResetYesNo",
                                                "HelpBoardPartsAchievementScene",
                                                "HelpBoardPartsDeepArenaInformationMenuScene",
                                                "HelpBoardPartsDeepArenaMenuScene",
                                                "HelpBoardPartsDungeonAreaSelectMenuScene",
                                                "HelpBoardPartsDungeonSelectMenuScene",
                                                "HelpBoardPartsHomeMenuScene",
                                                "HelpBoardPartsItemSelectMenuScene",
                                                "HelpBoardPartsItemSelectMenuWeaponArmorScene",
                                                "HelpBoardPartsWorldLevelUpScene",
                                                "HelpBoardPartsWorldSelectMenuScene",
                                                "TowerBattleResulrTreasureMenu",
                                                "RewardTreasureBoxItemGetMessage",
                                                "RewardTreasureBoxDoubleUpmenu",
                                                "RewardTreasureBoxShowItemmenu",
                                                "BoostChanceMessageMenu",
                                                "BoostChanceItemDropDoubleAdsMenu",
                                                "BoostChanceItemBattleRankUpAdsMenu",
                                                "ItemMenuToWorkshopSynthesisMenu",
                                                "ItemMenuToWorkshopArmorSynthesisMenu",
                                                "WorkshopSynthesisMenu",
                                                "WorkshopSynthesisWeaponCrystallizationMenu",
                                                "WorkshopSynthesisArmorCrystallizationMenu",
                                                "WorkshopSynthesisWeaponAddStatusMenu",
                                                "WorkshopSynthesisWeaponAddStatusMaterialSelectMenu",
                                                "WorkshopSynthesisArmorAddStatusMenu",
                                                "WorkshopSynthesisWeaponRegenerationMenu",
                                                "WorkshopSynthesisArmorRegenerationMenu",
                                                "AddStatusMaterialParformanceStartMenu",
                                                "AddStatusMaterialParformanceStartMenuArmor",
                                                "WeaponCrystalizationYesNo",
                                                "WeaponCrystalizationYesNoArmor",
                                                "WeaponRegenerationYesNo",
                                                "WeaponRegenerationYesNoArmor",
                                                "SettingLvSPShortageOnly"};

// The defaults mean "not found", which is what the lookup below returns when no owner has the
// method.
struct Operation {
    bool registered = false;
    bool needsArgument = false;
};

// Looks the name up in the method table of each owning component type. A type that the type
// registry does not know is passed over, so its methods count as not registered.
inline Operation FindOperation(const std::string& name, bool pausePage = false) {
    Operation op;
    // The two arrays differ in length and therefore in type, so both are copied into vectors to
    // give the conditional expression one common type.
    const auto& owners =
        pausePage ? std::vector<const char*>(std::begin(kPauseObjectComponents), std::end(kPauseObjectComponents))
                  : std::vector<const char*>(std::begin(kUiObjectComponents), std::end(kUiObjectComponents));
    for (const char* typeName : owners)
        if (const engine::ComponentType* t = engine::TypeRegistry::Get().Find(typeName)) {
            const auto it = t->methods.find(name);
            if (it == t->methods.end()) continue;
            op.registered = true;
            // Accumulates over the owners instead of stopping at the first match: if two
            // components register the same name and one of them takes an argument, the operation
            // counts as needing one.
            op.needsArgument |= it->second.arg != engine::ArgKind::None;
        }
    return op;
}

// Calls `visit` with every object of a template tree (templates referenced inside are not followed).
inline void EachObject(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit) {
    // Visits an object before its children, and the children in list order, to any depth. A node
    // that is not a JSON object is skipped together with all below it, so visitors can read keys
    // without testing for that.
    if (!node.is_object()) return;
    visit(node);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const nlohmann::json& child : *it) EachObject(child, visit);
}

// Looks only at the components of this one object, not at those of its children. The is_object
// test must stay in front, because value() throws on a JSON value that is not an object.
inline bool HasComponent(const nlohmann::json& obj, std::string_view type) {
    const auto it = obj.find("components");
    if (it == obj.end() || !it->is_array()) return false;
    for (const nlohmann::json& c : *it)
        if (c.is_object() && c.value("type", "") == type) return true;
    return false;
}

// Searches all descendants, not just direct children. The root is left out by comparing addresses,
// so a template whose own name equals the wanted one does not pass; this works because the walk
// hands out references to the original nodes, not copies.
inline bool HasChildNamed(const nlohmann::json& root, std::string_view name) {
    bool found = false;
    EachObject(root, [&](const nlohmann::json& o) { found |= &o != &root && o.value("name", "") == name; });
    return found;
}

// Keyed by the name as written in the list, without the "UI/" prefix, which is also how script
// lines name a part.
struct Registry {
    std::map<std::string, std::shared_ptr<const engine::Template>> templates;
};

inline std::set<std::string> ReadTranslationKeys() {
    std::set<std::string> keys;
    const engine::TextReader tr = engine::TextReader::FromResource(TranslattionManeger::kSheetPath);
    std::vector<std::string_view> f;
    for (std::size_t i = 0; i < tr.LineCount(); ++i) {
        tr.FieldsInto(i, ',', f);
        if (f.size() >= 2) keys.emplace(f[1]);
    }
    return keys;
}

// The template's own texts that translate themselves need a row in the sheet.
inline void CheckTemplateTexts(Report& report, const std::string& path, const engine::Template& t,
                               const std::set<std::string>& keys) {
    // Walks the whole tree, so texts on nested objects are covered. An empty key is accepted as
    // nothing to translate; any other key needs an exact match in the sheet.
    EachObject(t.Json(), [&](const nlohmann::json& o) {
        const auto comps = o.find("components");
        if (comps == o.end() || !comps->is_array()) return;
        for (const nlohmann::json& c : *comps) {
            if (!c.is_object() || c.value("type", "") != "TextBoxToTranslation") continue;
            const std::string key = c.value("transOriginalMessage", "");
            if (!key.empty() && !keys.count(key))
                report.FileError(path, Log::Concat("the text \"", key, "\" of \"", o.value("name", ""),
                                                   "\" has no row in the translation sheet"));
        }
    });
}

// Returns the templates that were found and parsed. Each entry passes the tests in order and stops
// at its first error, so a faulty entry gives one error and is left out of the result.
inline Registry CheckPartsList(Report& report, const std::set<std::string>& keys) {
    Registry reg;
    const std::string path = UIManeger::kPartsListPath;
    const engine::TextReader list = engine::TextReader::FromResource(path);
    if (!list.Loaded()) {
        report.FileError(path, "the part template list is missing");
        return reg;
    }
    const std::size_t n = list.LineCount();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::string name(list.Line(i));
        // The end mark does not stop the loop. Entries after an "EOF" in the middle are still read
        // and checked.
        if (name == "EOF") continue;
        if (name.empty()) {
            report.Error(path, i, "empty line inside the list");
            continue;
        }
        // Tested before the lookup, since the carriage return would be part of the name and the
        // entry would otherwise be reported as a missing template.
        if (!name.empty() && name.back() == '\r') {
            report.Error(path, i, "carriage return at the end of the line (LF line ends only)");
            continue;
        }
        // Only templates that loaded are in the map, so a name listed twice whose template is
        // missing gets the missing template error both times rather than this one.
        if (reg.templates.count(name)) {
            report.Error(path, i, Log::Concat("the template \"", name, "\" is listed twice"));
            continue;
        }
        const std::string tpath = "UI/" + name;
        if (!Exists(tpath, Kind::Template)) {
            report.Error(path, i, Log::Concat("no template \"", tpath, "\""));
            continue;
        }
        const auto text = engine::Resources::Get().LoadText(tpath, Kind::Template);
        std::string error;
        // Text that could not be loaded is parsed as an empty string, so both kinds of failure are
        // handled by the one test of the result below.
        auto t = engine::Template::Parse(tpath, text.value_or(""), error);
        if (!t) {
            report.Error(path, i, Log::Concat("the template \"", tpath, "\" does not load: ", error));
            continue;
        }
        if (t->Name() != name)
            report.Warning(path, i,
                           Log::Concat("the template \"", tpath, "\" names its object \"", t->Name(),
                                       "\"; parts are found by the list name"));
        // Has to come before the emplace, which moves the pointer away and leaves t empty.
        CheckTemplateTexts(report, tpath, *t, keys);
        reg.templates.emplace(name, std::move(t));
    }
    // An empty last line, as left by a final line break, is accepted like "EOF". Anything else
    // there looks like an entry but is skipped by the loop above, hence the warning.
    if (n > 0) {
        const std::string_view last = list.Line(n - 1);
        if (!last.empty() && last != "EOF")
            report.Warning(path, n - 1,
                           Log::Concat("the last line \"", last, "\" is never read; end the list with \"EOF\""));
    }
    return reg;
}

// Checks one script in two passes: the reader's own problems first, then what the script refers
// to. The set of script names must hold lower-case names without "UI/", and the registry must be
// complete, or valid references would be reported as missing.
inline void CheckScript(Report& report, const std::string& name, const Registry& reg,
                        const std::set<std::string>& scripts, const std::set<std::string>& keys) {
    const std::string path = "UI/" + name;
    const engine::TextReader reader = engine::TextReader::FromResource(path);
    const MenuScript s = MenuScript::Check(reader);
    const bool pausePage = IsPausePage(name);
    const char* buttonScript = pausePage ? "PauseButtonScript" : "UIButtonScript";
    const char* owner = pausePage ? "PauseMenuManeger" : "UIManeger";
    for (const MenuScript::Problem& p : s.Problems()) {
        if (p.error) report.Error(path, p.line, p.message);
        else report.Warning(path, p.line, p.message);
    }
    // What a part line and a word need of the template they name.
    for (std::size_t i = 0; i < reader.LineCount(); ++i) {
        if (s.BadLine(i) || (s.EndLine() >= 0 && static_cast<long>(i) >= s.EndLine())) continue;
        const auto f = engine::TextUtil::Split(reader.Line(i), ',');
        if (f.size() < 2) continue;
        const int word = MenuScript::WordNumber(f[0]);
        // A negative word number means the first field is not one of the script's words. As
        // rejected lines are gone by now, such a line places a part, with its type in the first
        // field and the template name in the second. The balloon and 3D words place a part too.
        const bool partLine = word < 0 || word == MenuScript::setBalloon || word == MenuScript::Object3D;
        // These two words place nothing but still name a part in the second field, so they only
        // have to pass the registry lookup below. Other words are not checked against the
        // registry.
        if (!partLine && word != MenuScript::menuPartsDestroy && word != MenuScript::ObjectAnimSet3D) continue;
        const auto it = reg.templates.find(std::string(f[1]));
        if (it == reg.templates.end()) {
            report.Error(path, i,
                         Log::Concat("no part template \"", f[1], "\" in \"", UIManeger::kPartsListPath, "\""));
            continue;
        }
        const nlohmann::json& root = it->second->Json();
        // The component must sit on the template's root object; one on a child does not count.
        // Pause pages ask for PauseButtonScript and all other scripts for UIButtonScript, so a
        // button template made for one kind fails in the other.
        if (word < 0 && MenuScript::IsButtonType(f[0]) && !HasComponent(root, buttonScript))
            report.Error(path, i, Log::Concat("the button \"", f[1], "\" has no ", buttonScript));
        if (word == MenuScript::Object3D && !HasComponent(root, "Event3DObjectScript"))
            report.Error(path, i, Log::Concat("the 3D part \"", f[1], "\" has no Event3DObjectScript"));
        // Both names are tested even when the first is missing, so one run reports everything the
        // balloon lacks. The children may be at any depth.
        if (word == MenuScript::setBalloon)
            for (const char* child : {"EventBallonText", "EventBallomNameText"})
                if (!HasChildNamed(root, child))
                    report.Error(path, i, Log::Concat("the balloon \"", f[1], "\" has no child \"", child, "\""));
        // Applies to ordinary parts only. Balloon and 3D lines have a word number of 0 or more and
        // are exempt.
        if (word < 0 && !root.contains("rect"))
            report.Error(path, i, Log::Concat("the part \"", f[1], "\" has no rect to place"));
    }
    // An operation fails in two ways: no owner registers the name, or an owner does but its method
    // takes an argument. The two get different messages, because the first concerns the name and
    // the second the method.
    for (const MenuScript::Reference& op : s.Operations()) {
        const Operation found = FindOperation(op.name, pausePage);
        if (found.registered) {
            if (found.needsArgument)
                report.Error(path, op.line, Log::Concat("the operation \"", op.name, "\" takes an argument"));
        } else {
            report.Error(path, op.line, Log::Concat("no operation \"", op.name, "\" on the object \"", owner, "\""));
        }
    }
    // The name is put in lower case to match the set, so a script that writes "gameexitmenu" finds
    // the stored "GameExitmenu".
    for (const MenuScript::Reference& next : s.Scripts())
        if (!scripts.count(engine::TextUtil::ToLowerAscii(next.name)))
            report.Error(path, next.line, Log::Concat("no menu script \"UI/", next.name, "\""));
    for (const MenuScript::Reference& key : s.TranslationKeys())
        if (!keys.count(key.name))
            report.Error(path, key.line,
                         Log::Concat("the text \"", key.name, "\" has no row in the translation sheet"));
    // A missing sound is only a warning, while a missing script, text or operation is an error.
    for (const MenuScript::Reference& sound : s.Sounds())
        if (!Exists("SE/" + sound.name, Kind::Audio))
            report.Warning(path, sound.line, Log::Concat("no sound \"SE/", sound.name, "\""));
}

// The order matters: keys, then the registry, then the complete set of script names, and the
// scripts themselves after that.
inline void CheckMenuScripts(Report& report) {
    const std::set<std::string> keys = ReadTranslationKeys();
    const Registry reg = CheckPartsList(report, keys);
    // Templates loaded by path rather than through the list.
    for (const std::string& tpath : engine::Resources::Get().List(Kind::Template)) {
        const std::string lower = engine::TextUtil::ToLowerAscii(tpath);
        // rfind with position 0 can match only at the start, so this is a prefix test. It works on
        // the lower-case copy and therefore accepts any spelling of the two folders.
        if (lower.rfind("ui/", 0) != 0 && lower.rfind("uiparameter/", 0) != 0) continue;
        // Drops the folder to get the form the registry uses, so "UI/Button" is looked up as
        // "Button". Templates found there had their texts checked with the part list and would be
        // reported twice.
        if (reg.templates.count(tpath.substr(tpath.find('/') + 1))) continue;
        const auto text = engine::Resources::Get().LoadText(tpath, Kind::Template);
        std::string error;
        if (auto t = engine::Template::Parse(tpath, text.value_or(""), error))
            CheckTemplateTexts(report, tpath, *t, keys);
        else report.FileError(tpath, Log::Concat("the template does not load: ", error));
    }

    // Keeps both spellings, because lookups need the lower-case name and loading and messages use
    // the stored one. "UI/GameExitmenu" becomes "gameexitmenu" and "GameExitmenu". If two stored
    // names differ only in case, emplace keeps the first.
    std::map<std::string, std::string> scripts;  // lower-case name -> name as stored
    for (const std::string& text : engine::Resources::Get().List(Kind::Text)) {
        const std::string lower = engine::TextUtil::ToLowerAscii(text);
        // Both strings are cut at 3, the length of "ui/". Lowering ASCII letters does not change
        // the length, so the cut falls at the same place in each.
        if (lower.rfind("ui/", 0) == 0) scripts.emplace(lower.substr(3), text.substr(3));
    }
    std::set<std::string> names;
    // A loop of its own, since scripts may name each other in any order and the set has to be
    // complete before the first one is checked.
    for (const auto& [lower, name] : scripts) names.insert(lower);
    for (const auto& [lower, name] : scripts) CheckScript(report, name, reg, names, keys);
    // The code's list is written in mixed case, so each name is lowered before the lookup. A
    // script missing here has no line to point at and gets a file error under the path the game
    // would open.
    for (const char* opened : kScriptsOpenedByCode)
        if (!names.count(engine::TextUtil::ToLowerAscii(opened)))
            report.FileError(std::string("UI/") + opened, "the game opens this menu script, and it is missing");
}

}  // namespace menuscripts

inline const RegisterCheck kMenuScriptsCheck{"part template list, menu scripts and their UI templates",
                                             &menuscripts::CheckMenuScripts};

}  // namespace datacheck
