/*
 * Turns the option sheet into rows, folds the options of one weapon and one armour into a value
 * per option code, and answers battle and menu questions from those values. A row's position in
 * the sheet is its option code, and that code also indexes optionValue. Start loads the sheet; one
 * of the EquipOptionAllParameterInit functions must then run after each equipment change, because
 * the battle functions read the folded table and not the save data. Options that take effect post
 * their name to a ring of five board lines, which Update removes one by one once
 * EquipOptionInformationBoardInit has run.
 */
#include "game/data/EquipOptionManeger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/data/DataSheet.h"
#include "game/data/ItemManeger.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

ENGINE_REGISTER(EquipOptionManeger) {
    r.Method("EquipItemOptuonDataInit", &EquipOptionManeger::EquipItemOptuonDataInit);
    r.Method("EquipItemOptionIDGet", &EquipOptionManeger::EquipItemOptionIDGet);
    r.Method("EquipItemOptionLevelGet", &EquipOptionManeger::EquipItemOptionLevelGet);
    r.Method("EquipNowOptionValueGet", &EquipOptionManeger::EquipNowOptionValueGet);
    // Two overloads share this name, so the cast is needed to pick the one without arguments.
    r.Method("EquipOptionAllParameterInit",
             static_cast<void (EquipOptionManeger::*)()>(&EquipOptionManeger::EquipOptionAllParameterInit));
    r.Method("EquipOptionAllParameterInitWeaponItemMenu",
             &EquipOptionManeger::EquipOptionAllParameterInitWeaponItemMenu);
    r.Method("EquipOptionAllParameterIniArmorItemMenu", &EquipOptionManeger::EquipOptionAllParameterIniArmorItemMenu);
    r.Method("BattleStartOptionInit", &EquipOptionManeger::BattleStartOptionInit);
    r.Method("PlayerAtkDefEffectCheck", &EquipOptionManeger::PlayerAtkDefEffectCheck);
    r.Method("EquipOptionInformationBoardInit", &EquipOptionManeger::EquipOptionInformationBoardInit);
    r.Method("ActivateMenuLinePlus", &EquipOptionManeger::ActivateMenuLinePlus);
}

void EquipOptionManeger::Awake() {
    EquipItemOptuonDataInitFlag = false;
    startFlag = false;
    optionValue.fill(0);
}

void EquipOptionManeger::Start() {
    FindManagers();
    activateMenuIndex = 0;
    // This first delay does not run down until EquipOptionInformationBoardInit raises startFlag,
    // because Update returns before counting.
    activateMenuTime = 5;
    workV3zero = engine::Vector3(0, 0, 0);
    workV3one = engine::Vector3(1.94f, 1.94f, 1.94f);
    EquipItemOptuonDataInit();
}

void EquipOptionManeger::EquipItemOptuonDataInit() {
    equipItemOptionDataAll.clear();
    if (auto text = engine::Resources::Get().LoadText(kOptionSheetPath)) {
        EquipItemOptionDataRead(kOptionSheetPath, *text);
    } else {
        Log::Error("EquipOptionManeger: the option sheet \"", kOptionSheetPath, "\" is missing; no options are drawn");
    }
    EquipItemOptuonDataInitFlag = true;
}

void EquipOptionManeger::EquipItemOptionDataRead(const std::string& path, const std::string& text) {
    equipItemOptionDataAll.clear();
    const engine::TextReader reader(path, text);
    DataSheet::ForEachRow(reader, [&](std::size_t i, const std::vector<std::string_view>& f) {
        // Row k is option code k, so a short row keeps its place with zero values.
        if (f.size() < kOptionSheetColumns)
            reader.Warn(i, Log::Concat("option row has ", f.size(), " columns, needs ", kOptionSheetColumns));
        // The fields are views in a vector that is refilled for the next row, so texts are copied
        // into strings here. A missing column gives an empty text; an empty Overlay matches
        // neither rule in OptionFold, so such an option adds nothing.
        const auto col = [&](std::size_t c) { return c < f.size() ? std::string(f[c]) : std::string(); };
        const auto num = [&](std::size_t c) {
            return c < f.size() ? TextUtil::ParseFloatOr(f[c], 0, reader, i) : 0.0f;
        };
        EquipItemOptionData d;
        // The ID is stored for reference, but lookups in this class go by position in the vector.
        // Inserting, removing or reordering sheet rows therefore changes what the codes in
        // existing saves mean.
        d.ID = f.empty() ? 0 : TextUtil::ParseInt32Or(f[0], 0, reader, i);
        d.Overlay = col(1);
        d.Name = col(2);
        d.Lv1Value = num(3);
        d.Lv2Value = num(4);
        d.Lv3Value = num(5);
        d.Description = col(6);
        d.ParameterLvDescription = col(7);
        d.effectCategory = num(8);
        equipItemOptionDataAll.push_back(std::move(d));
    });
}

int EquipOptionManeger::EquipItemOptionIDGet() {
    // Codes index the 33-entry value table, so never draw past it.
    const int rows = std::min(static_cast<int>(equipItemOptionDataAll.size()), kOptionCodeCount);
    if (rows <= kFirstDrawnCode) {
        Log::Once(engine::LogLevel::Warning, "EquipOptionManeger.NoRows", "no option rows to draw from; no option");
        return 0;
    }
    // The upper bound is exclusive: 33 rows give codes 2 to 32, and a sheet of 40 rows gives the
    // same range because rows is capped at 33.
    return engine::Random::Range(kFirstDrawnCode, rows);
}

int EquipOptionManeger::EquipItemOptionLevelGet(int grade) {
    const auto& chances = GetOptionLevelRandomTable[std::clamp(grade, 0, kGradeCount - 1)];
    // The chances are summed until they reach the draw. For grade 2 (0.6, 0.3, 0.1) a draw of 0.75
    // passes 0.6 and stops at 0.9, which gives level 1.
    const float r = engine::Random::Range(0.0f, 1.0f);
    float sum = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        sum += chances[level];
        if (r <= sum) return level;
    }
    // Reached when rounding leaves the summed chances just below the draw; the top level is
    // returned so that the result stays a valid level.
    return kLevelCount - 1;
}

float EquipOptionManeger::EquipOptionValueGet(int code, int level) {
    if (code < 0 || code >= static_cast<int>(equipItemOptionDataAll.size())) return 0;
    const EquipItemOptionData& d = equipItemOptionDataAll[code];
    // Levels are stored from 0 while the sheet columns count from 1, so level 0 reads Lv1Value. A
    // level outside 0 to 2 is worth 0.
    switch (level) {
        case 0: return d.Lv1Value;
        case 1: return d.Lv2Value;
        case 2: return d.Lv3Value;
        default: return 0;
    }
}

float EquipOptionManeger::EquipNowOptionValueGet(int code) {
    // This is the folded value over weapon and armour, unlike EquipOptionValueGet, which reads one
    // level of one sheet row.
    return code >= 0 && code < kOptionCodeCount ? optionValue[code] : 0.0f;
}

// --- References ----------------------------------------------------------------------------------

void EquipOptionManeger::FindManagers() {
    const ManegerLinks links("EquipOptionManeger");
    links.Link(gameMasterScript, "GameMaster");
    links.Link(levelManegerScript, "LevelManeger");
    links.Link(uiManegerScript, "UIManeger");
    links.Link(ItemManegerScript, "ItemManeger");
    links.Link(translattionManeger, "TranslattionManeger");
    links.Link(audioManegerScript, "AudioManeger");
    links.Link(saveManegerScript, "SaveManeger");
    links.Link(effectManegerScript, "EffectManeger");
}

SaveManeger* EquipOptionManeger::Save() {
    // Falls back to the save manager on the same object and keeps it, so the option table can be
    // built even before Start has linked the managers.
    if (!saveManegerScript) saveManegerScript = gameObject()->GetComponent<SaveManeger>();
    return saveManegerScript.Get();
}

std::string EquipOptionManeger::Translate(const std::string& jp) {
    return ManegerLinks::Translate(translattionManeger, jp);
}

const EquipOptionManeger::EquipItemOptionData* EquipOptionManeger::RowOf(int code) const {
    if (code < 0 || code >= static_cast<int>(equipItemOptionDataAll.size())) return nullptr;
    // The pointer goes into the row vector, so it must not be kept across another read of the
    // sheet, which clears that vector.
    return &equipItemOptionDataAll[code];
}

// --- The option value table ------------------------------------------------------------------------

void EquipOptionManeger::OptionFold(int code, int level) {
    const EquipItemOptionData* row = RowOf(code);
    // The second test matters when the sheet has more than 33 rows: such a code has a row but no
    // slot in optionValue.
    if (!row || code >= kOptionCodeCount) {
        Log::Once(engine::LogLevel::Warning, Log::Concat("EquipOptionManeger.BadCode.", code),
                  Log::Concat("EquipOptionManeger: option code ", code, " has no row; it counts as no option"));
        return;
    }
    const float v = EquipOptionValueGet(code, level);
    // With "false" the options do not stack and the largest counts; with "true" they add up to a
    // limit of 1. Values 0.7 and 0.5 give 0.7 under the first rule and 1 under the second. A value
    // above 1 can therefore be held only by a "false" row, and any other Overlay text leaves the
    // table as it was.
    if (row->Overlay == "false") {
        if (v > optionValue[code]) optionValue[code] = v;
    } else if (row->Overlay == "true") {
        optionValue[code] += v;
        if (optionValue[code] > 1.0f) optionValue[code] = 1.0f;
    }
}

void EquipOptionManeger::EquipOptionAllParameterInit(int weaponIndex, int armorIndex) {
    // Folding adds to what is already in the table, so it has to start from zero; otherwise a
    // second call would count stacking options twice. Without a save manager the table stays all
    // zero.
    optionValue.fill(0);
    SaveManeger* save = Save();
    if (!save) return;
    const auto fold = [this](const SaveManeger::EquipItemData* d) {
        // An entry that does not exist adds nothing, so the other piece still counts.
        if (!d) return;
        OptionFold(d->option1ID, d->option1Level);
        OptionFold(d->option2ID, d->option2Level);
        OptionFold(d->option3ID, d->option3Level);
    };
    fold(save->WeaponEntry(weaponIndex, "EquipOptionAllParameterInit"));
    fold(save->ArmorEntry(armorIndex, "EquipOptionAllParameterInit"));
}

void EquipOptionManeger::EquipOptionAllParameterInit() {
    SaveManeger* save = Save();
    // Clears the table and leaves in one statement, since fill returns void. Old values must not
    // outlive the equipment they came from.
    if (!save) return optionValue.fill(0);
    EquipOptionAllParameterInit(save->weaponEquipNumber, save->armorEquipNumber);
}

void EquipOptionManeger::EquipOptionAllParameterInitWeaponItemMenu() {
    SaveManeger* save = Save();
    GameMaster* hub = gameMasterScript.Get();
    if (!save) return optionValue.fill(0);
    // Previews the weapon under the menu cursor together with the armour really worn. It writes
    // the same table the battle functions read, so the version without arguments has to run again
    // before the equipped values count. Without a GameMaster the equipped weapon is used.
    EquipOptionAllParameterInit(hub ? hub->setCounter : save->weaponEquipNumber, save->armorEquipNumber);
}

void EquipOptionManeger::EquipOptionAllParameterIniArmorItemMenu() {
    SaveManeger* save = Save();
    GameMaster* hub = gameMasterScript.Get();
    if (!save) return optionValue.fill(0);
    // The mirror case: the weapon stays as equipped and the armour comes from the cursor. The same
    // need to rebuild the table afterwards applies.
    EquipOptionAllParameterInit(save->weaponEquipNumber, hub ? hub->setCounter : save->armorEquipNumber);
}

// --- Option texts ---------------------------------------------------------------------------------------

std::string EquipOptionManeger::GetEquipItemOptionName(int code) {
    const EquipItemOptionData* row = RowOf(code);
    // Returns the name as written in the sheet. It is left to the callers to translate it, as
    // AddStatusText and ShowOptionName do; the description below comes back already translated.
    return row ? row->Name : std::string();
}

std::string EquipOptionManeger::GetEquipItemOptionDescription(int code) {
    const EquipItemOptionData* row = RowOf(code);
    return row ? Translate(row->Description) : std::string();
}

std::string EquipOptionManeger::GetEquipItemOptionLvDescription(int code) {
    const EquipItemOptionData* row = RowOf(code);
    return row ? row->ParameterLvDescription : std::string();
}

std::string EquipOptionManeger::AddStatusText(bool weapon, int index) {
    SaveManeger* save = Save();
    const SaveManeger::EquipItemData* d = save ? (weapon ? save->WeaponEntry(index, "GetEquipWeaponAddStatusTextGet")
                                                         : save->ArmorEntry(index, "GetEquipArmorAddStatusTextGet"))
                                               : nullptr;
    if (!d) return std::string();
    const auto line = [this](int code, int level) {
        // Stored levels start at 0, so a level of 0 is shown as "Lv1" and 2 as "Lv3".
        return Translate(GetEquipItemOptionName(code)) + " Lv" + std::to_string(level + 1);
    };
    return line(d->option1ID, d->option1Level) + "\n" + line(d->option2ID, d->option2Level) + "\n" +
           line(d->option3ID, d->option3Level);
}

std::string EquipOptionManeger::GetEquipWeaponAddStatusTextGet(int weaponIndex) {
    return AddStatusText(true, weaponIndex);
}

std::string EquipOptionManeger::GetEquipArmorAddStatusTextGet(int armorIndex) {
    return AddStatusText(false, armorIndex);
}

// --- Battle questions ---------------------------------------------------------------------------------

void EquipOptionManeger::ShowOptionName(int code) { ActivateMenuLinePlus(Translate(GetEquipItemOptionName(code))); }

bool EquipOptionManeger::PLayerDamegeCanselCheck(int attackAttribute) {
    // Attributes 1, 2 and 3 land on codes 27, 28 and 29: canselBlow, canselKnockBack and
    // canselBlackout. The offset depends on the order of the enum, so a code inserted ahead of
    // these three would shift the result.
    return OptionCanselCheck(attackAttribute + 26);
}

bool EquipOptionManeger::OptionCanselCheck(int code) {
    const float v = Table(code);
    if (v == 0.0f) return false;  // no draw: the random stream stays as it was
    const float r = engine::Random::Range(0.0f, 1.0f);
    // The folded value is the chance itself: at 0.25 a draw of 0.1 cancels and a draw of 0.25 does
    // not. Each call with a non-zero value draws anew and may post a board line, so ask once per
    // hit.
    if (r < v) {
        ShowOptionName(code);
        return true;
    }
    return false;
}

// A factor for the caller to multiply by: a table value of 0.25 gives 0.75, and no option gives 1,
// which changes nothing.
float EquipOptionManeger::OptionDamegeMinus(int code) { return 1.0f - Table(code); }

// The counterpart for a bonus: 0.25 gives 1.25, and no option gives 1.
float EquipOptionManeger::OptionDamegePlus(int code) { return 1.0f + Table(code); }

void EquipOptionManeger::BattleStartOptionInit() {
    GameMaster* hub = gameMasterScript.Get();
    controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr;
    engine::GameObject* heroineObj = hub ? hub->playerObjectNow.Get() : nullptr;
    const float s = Table(startLifeGauge);
    const float c = Table(firstChargeLevel);
    // Past this check either the heroine exists or both values are zero, which is why the two
    // blocks below use her without testing again. A missing heroine is reported only when an
    // option would have acted.
    if ((s != 0.0f || c != 0.0f) && !heroine) {
        Log::Warning("EquipOptionManeger.BattleStartOptionInit: no heroine; the battle-start options wait for none");
        return;
    }
    if (s != 0.0f) {
        // The option is a share of maximum HP, added to the current HP and cut at the maximum.
        // With a maximum of 1000, HP 900 and a value of 0.25, the gain is 250 and HP ends at 1000.
        // The gauge is redrawn after the cut so that it shows the final number.
        const float gain = static_cast<float>(heroine->playerMaxHp) * s;
        heroine->playerHp += static_cast<int64_t>(gain);
        if (heroine->playerHp > heroine->playerMaxHp) heroine->playerHp = heroine->playerMaxHp;
        heroine->PlayerGaugeRewrite();
        if (heroineObj) {
            if (AudioManeger* audio = audioManegerScript.Get())
                audio->EnemySEPlay("PowerUp07", heroineObj->transform()->LocalPosition());
            if (EffectManeger* fx = effectManegerScript.Get())
                fx->EffectObjectQueSet("heailngRitualSmall", heroineObj->transform()->Position());
        }
        ShowOptionName(startLifeGauge);
    }
    if (c != 0.0f) {
        // The value is cut to a whole number before it is passed on, so 2.5 becomes 2.
        heroine->ChargeGaugeSet(static_cast<float>(static_cast<int>(c)));
        ShowOptionName(firstChargeLevel);
    }
}

void EquipOptionManeger::PlayerAtkDefEffectCheck() {
    // Both results restart at 0, which means no such effect. Otherwise each holds the highest
    // matching level plus 1, so attack options at levels 0 and 2 give 3.
    playerAtkEffect = 0;
    playerDefEffect = 0;
    SaveManeger* save = Save();
    if (!save) return;
    const auto look = [this](const SaveManeger::EquipItemData* d) {
        if (!d) return;
        // Reads the equipped pieces directly and not optionValue, so a preview made by the item
        // menus does not change the effects.
        const int codes[3] = {d->option1ID, d->option2ID, d->option3ID};
        const int levels[3] = {d->option1Level, d->option2Level, d->option3Level};
        for (int i = 0; i < 3; ++i) {
            const EquipItemOptionData* row = RowOf(codes[i]);
            if (!row) continue;
            // Comparing floats for equality works here because the categories are small whole
            // numbers, which a float holds exactly.
            if (row->effectCategory == 1.0f) playerAtkEffect = std::max(playerAtkEffect, levels[i] + 1);
            if (row->effectCategory == 2.0f) playerDefEffect = std::max(playerDefEffect, levels[i] + 1);
        }
    };
    look(save->WeaponEntry(save->weaponEquipNumber, "PlayerAtkDefEffectCheck"));
    look(save->ArmorEntry(save->armorEquipNumber, "PlayerAtkDefEffectCheck"));
}

int64_t EquipOptionManeger::GetSPBonusOption(int64_t gain) {
    const float v = Table(getSPplusUP);
    // Returning early keeps the gain exact when there is no bonus; the float conversion below can
    // lose units above 16,777,216. With a bonus the fraction is dropped: 101 at 0.5 gives 151.
    if (v == 0.0f) return gain;
    return static_cast<int64_t>(static_cast<float>(gain) * (1.0f + v));
}

float EquipOptionManeger::ChargeGaugeBonusPlus(float gain) { return (1.0f + Table(getChargeGaugePlus)) * gain; }

float EquipOptionManeger::OptionSpeedDataGet() {
    const float v = Table(moveSpeedPlus);
    if (v != 0.0f) ShowOptionName(moveSpeedPlus);
    // Returns the bare bonus, 0 when there is none, and not a factor such as
    // OptionInitLifeForceCalcUP returns. Every call with a bonus also posts a board line.
    return v;
}

void EquipOptionManeger::OptionInitAttackPowerUP() {
    const float v = Table(atkPowerPlus);
    LevelManeger* level = levelManegerScript.Get();
    if (v == 0.0f || !level) return;
    // Changes the level manager's value in place, so a repeated call compounds: 100 at 0.5 becomes
    // 150, then 225. The base power has to be set afresh before each call. The detour through an
    // integer drops the fraction.
    level->playerWeaponInitPower = static_cast<float>(static_cast<int64_t>(level->playerWeaponInitPower * (1.0f + v)));
    ShowOptionName(atkPowerPlus);
}

void EquipOptionManeger::OptionInitLifeForceUP() {
    // Despite the method's name this applies armorPlus to the armour power; lifeForcePlus is
    // handled by OptionInitLifeForceCalcUP. As with the attack power, a second call would apply
    // the bonus again.
    const float v = Table(armorPlus);
    LevelManeger* level = levelManegerScript.Get();
    if (v == 0.0f || !level) return;
    level->playerArmorInitPower = static_cast<float>(static_cast<int64_t>(level->playerArmorInitPower * (1.0f + v)));
    ShowOptionName(armorPlus);
}

float EquipOptionManeger::OptionInitLifeForceCalcUP() {
    const float v = Table(lifeForcePlus);
    // The result is a factor and nothing is stored, so the caller has to apply it. Without the
    // option it is 1 and no line is posted.
    if (v == 0.0f) return 1.0f;
    ShowOptionName(lifeForcePlus);
    return 1.0f + v;
}

// --- The activation board ---------------------------------------------------------------------------

void EquipOptionManeger::EquipOptionInformationBoardInit() {
    engine::GameObject* board = engine::Find(kBoardObjectName);
    EquipOptionInformationBoardObjInstance = board;
    EquipOptionInformationBoardTxt = board ? board->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!board) Log::Warning("EquipOptionManeger: no object \"", kBoardObjectName, "\"; option lines are not shown");
    if (engine::Text* t = EquipOptionInformationBoardTxt.Get()) t->SetText("");
    // Raised even when the board object is missing: lines are still collected and aged, and
    // ActivateMenuTextMake skips the text it cannot reach.
    startFlag = true;
}

void EquipOptionManeger::ActivateMenuLinePlus(std::string text) {
    EquipOptionActivateMenu[activateMenuIndex] = std::move(text);
    // The index moves on before the text is rebuilt, because it then points at the oldest slot,
    // where ActivateMenuTextMake starts. With five slots, a sixth line overwrites the first.
    activateMenuIndex = (activateMenuIndex + 1) % kBoardLines;
    ActivateMenuTextMake();
    // Every new line restarts the wait, so a quick run of lines holds off the removal of older
    // ones.
    activateMenuTime = 3;
}

void EquipOptionManeger::ActivateMenuLineDelete() {
    for (int i = 0; i < kBoardLines; ++i) {
        // Starting at the write index visits the slots from oldest to newest. After two lines in
        // slots 0 and 1 the index is 2; slots 2, 3 and 4 are empty, so slot 0 is cleared first.
        // The index itself does not move, so the next line still goes to slot 2.
        std::string& slot = EquipOptionActivateMenu[(activateMenuIndex + i) % kBoardLines];
        if (!slot.empty()) {
            slot.clear();
            ActivateMenuTextMake();
            return;
        }
    }
}

void EquipOptionManeger::ActivateMenuTextMake() {
    activateMenuAllText.clear();
    for (int i = 0; i < kBoardLines; ++i) {
        const std::string& slot = EquipOptionActivateMenu[(activateMenuIndex + i) % kBoardLines];
        // Empty slots are skipped, so the remaining lines close up with the oldest on top.
        if (!slot.empty()) activateMenuAllText += slot + "\n";
    }
    if (engine::Text* t = EquipOptionInformationBoardTxt.Get()) t->SetText(activateMenuAllText);
}

void EquipOptionManeger::Update() {
    if (!startFlag) return;
    activateMenuTime -= engine::Time::DeltaTime();
    if (activateMenuTime < 0) {
        ActivateMenuLineDelete();
        // After the first wait of 3 seconds, further lines go at 2-second steps: two lines posted
        // together vanish after about 3 and 5 seconds. On an empty board the timer keeps cycling
        // and the text is not rebuilt.
        activateMenuTime = 2;
    }
}
