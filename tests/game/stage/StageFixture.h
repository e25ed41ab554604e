#pragma once
// Small in-memory floors for the stage tests: a 40 x 40 map text built cell by
// cell, stand-in chip and room templates, and the scene objects the builder and
// the rooms look up by name.
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/stage/StageMakeManeger.h"

namespace stagetest {

// A map of 40 lines of 40 cells, "o" unless set.
class MapText {
public:
    MapText() {
        for (auto& column : cells) column.fill("o");
    }
    MapText& Set(int x, int y, std::string cell) {
        cells[x][y] = std::move(cell);
        return *this;
    }
    // Fills the rectangle from (x, y), w cells wide and h deep.
    MapText& Fill(int x, int y, int w, int h, const std::string& cell) {
        for (int i = x; i < x + w; ++i)
            for (int j = y; j < y + h; ++j) cells[i][j] = cell;
        return *this;
    }
    std::string Text() const {
        std::string out;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x) out += ',';
                out += cells[x][y];
            }
            out += '\n';
        }
        return out;
    }
    std::array<std::array<std::string, 40>, 40> cells;
};

inline constexpr const char* kDungeon = "TestTower";
inline constexpr const char* kArea = "Floor1";

inline void AddText(const std::string& path, std::string text) {
    engine::Resources::Get().AddMemory(path, engine::Resources::Kind::Text, std::move(text));
}

inline void AddTemplate(const std::string& path, std::string json) {
    engine::Resources::Get().AddMemory(path, engine::Resources::Kind::Template, std::move(json));
}

// A shipped animator controller ("Anim/Door/AreaDoor") put in memory.
inline void AddShippedController(const std::string& path) {
    std::ifstream in(std::filesystem::path(VORN_DEFAULT_ASSETS) / (path + ".anim.json"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Resources::Get().AddMemory(path, engine::Resources::Kind::AnimController, std::move(text));
}

// Chip templates "Prefab/StageChipPrefab/Test/Chip<i>" named "Chip<i>"; chip 12
// is a door (root with DoorParentChip, the door itself a child), chip 15 a
// second door template; the room template carries AreaBlockBaseMain and five
// trigger boxes. The doors move with the shipped door animator.
inline void AddStageTemplates() {
    AddShippedController("Anim/Door/AreaDoor");
    for (int i = 0; i < StageMakeManeger::kChipSlotCount; ++i) {
        const std::string name = "Chip" + std::to_string(i);
        std::string json = R"({"name": ")" + name + R"(", "tag": "chip"})";
        if (i == 12 || i == 15)
            json = R"({"name": ")" + name + R"(", "tag": "chip",
                "components": [{"type": "DoorParentChip"}],
                "children": [{"name": "AreaDoor", "components": [{"type": "AreaDoorMainAdvance"},
                    {"type": "Animator", "controller": "Anim/Door/AreaDoor", "keepStateOnDisable": true},
                    {"type": "BoxCollider", "isTrigger": true, "enabled": false}],
                    "children": [{"name": "DoorLeaf", "transform": {"scale": [4, 3, 0.2]},
                        "components": [{"type": "BoxCollider"}]}]}]})";
        AddTemplate("Prefab/StageChipPrefab/Test/" + name, json);
    }
    AddTemplate(StageMakeManeger::kBattleAreaTemplatePath, R"({"name": "BattleAreaObj", "tag": "chip",
        "components": [{"type": "AreaBlockBaseMain"},
            {"type": "BoxCollider", "isTrigger": true}, {"type": "BoxCollider", "isTrigger": true},
            {"type": "BoxCollider", "isTrigger": true}, {"type": "BoxCollider", "isTrigger": true},
            {"type": "BoxCollider", "isTrigger": true}]})");
}

// An init file that loads chips 0..count-1 of the test set.
inline std::string InitFile(float chipSize, float doorOffset, int count = 18, const std::string& extra = "") {
    std::string text = "ChipBaseSize," + std::to_string(chipSize) + "\nDoorOffset," + std::to_string(doorOffset) +
                       "\nStageChipPrefabPath,Test/\n";
    for (int i = 0; i < count; ++i) text += "ChipPrefabFile,Chip" + std::to_string(i) + "\n";
    return text + extra + "EOF\n";
}

inline void AddFloor(const std::string& init, const MapText& floor, const MapText& objects,
                     const std::string& dungeon = kDungeon, const std::string& area = kArea) {
    AddText(StageMakeManeger::StageInitPath(dungeon, area), init);
    AddText(StageMakeManeger::FloorMapPath(dungeon, area), floor.Text());
    AddText(StageMakeManeger::ObjectMapPath(dungeon, area), objects.Text());
}

}  // namespace stagetest
