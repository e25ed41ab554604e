#include "game/data/EquipOptionManeger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"

using engine::Log;
namespace TextUtil = engine::TextUtil;

ENGINE_REGISTER(EquipOptionManeger) {
    r.Method("EquipItemOptuonDataInit", &EquipOptionManeger::EquipItemOptuonDataInit);
    r.Method("EquipItemOptionIDGet", &EquipOptionManeger::EquipItemOptionIDGet);
    r.Method("EquipItemOptionLevelGet", &EquipOptionManeger::EquipItemOptionLevelGet);
    r.Method("EquipNowOptionValueGet", &EquipOptionManeger::EquipNowOptionValueGet);
}

void EquipOptionManeger::Awake() {
    EquipItemOptuonDataInitFlag = false;
    optionValue.fill(0);
}

void EquipOptionManeger::Start() { EquipItemOptuonDataInit(); }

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
    std::vector<std::string_view> f;
    for (std::size_t i = 1; i < reader.LineCount(); ++i) {
        if (i + 1 == reader.LineCount() && reader.Line(i).empty()) {
            reader.Warn(i, "empty last line (the sheet should end right after its last row)");
            break;
        }
        reader.FieldsInto(i, ',', f);
        // Row k is option code k, so a short row keeps its place with zero values.
        if (f.size() < 9) reader.Warn(i, Log::Concat("option row has ", f.size(), " columns, needs 9"));
        const auto col = [&](std::size_t c) { return c < f.size() ? std::string(f[c]) : std::string(); };
        const auto num = [&](std::size_t c) { return c < f.size() ? TextUtil::ParseFloatOr(f[c], 0, reader, i) : 0.0f; };
        EquipItemOptionData d;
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
    }
}

int EquipOptionManeger::EquipItemOptionIDGet() {
    // Codes index the 33-entry value table, so never draw past it.
    const int rows = std::min(static_cast<int>(equipItemOptionDataAll.size()), kOptionCodeCount);
    if (rows <= kFirstDrawnCode) {
        Log::Once(engine::LogLevel::Warning, "EquipOptionManeger.NoRows", "no option rows to draw from; no option");
        return 0;
    }
    return engine::Random::Range(kFirstDrawnCode, rows);
}

int EquipOptionManeger::EquipItemOptionLevelGet(int grade) {
    const auto& chances = GetOptionLevelRandomTable[std::clamp(grade, 0, kGradeCount - 1)];
    const float r = engine::Random::Range(0.0f, 1.0f);
    float sum = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        sum += chances[level];
        if (r <= sum) return level;
    }
    return kLevelCount - 1;
}

float EquipOptionManeger::EquipOptionValueGet(int code, int level) {
    if (code < 0 || code >= static_cast<int>(equipItemOptionDataAll.size())) return 0;
    const EquipItemOptionData& d = equipItemOptionDataAll[code];
    switch (level) {
        case 0: return d.Lv1Value;
        case 1: return d.Lv2Value;
        case 2: return d.Lv3Value;
        default: return 0;
    }
}

float EquipOptionManeger::EquipNowOptionValueGet(int code) {
    return code >= 0 && code < kOptionCodeCount ? optionValue[code] : 0.0f;
}
