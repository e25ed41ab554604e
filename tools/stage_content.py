#!/usr/bin/env python3
"""Writes the tower floors that are not drawn by hand cell by cell: the chip sets
of the later towers (assets/Prefab/StageChipPrefab/<set>/), the hand-made floors
laid out below from their rooms and roads (stage init file, floor map, object map
and wave script of each), and the init files of the random floors. Run it from
the repository root after changing a floor below; its output is committed, so a
build never runs it.

    python3 tools/stage_content.py

A floor is a list of rooms and roads, each a rectangle of cells (x, y, width,
depth) on the 40 x 40 grid. Rooms are numbered in the order given. A door is put
wherever a road two cells wide ends on a room's edge, on the edge cell the road
meets; the heroine starts on the first road; a portal (if any) stands on the
last road's middle.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GRID = 40

# --- Chip sets -------------------------------------------------------------------
# Slots in the order every init file below loads them: floors 0-4 and 11, roads
# 6-10 and 17, as the builder's chip table expects, and the objects between.
CHIP_NAMES = [
    "FloorOpen", "FloorWall1", "FloorWall2Corner", "FloorWall2Side", "FloorWall3", "Pillar",
    "RoadOpen", "RoadWall1", "RoadWall2Corner", "RoadWall2Side", "RoadWall3", "FloorWall4",
    "Door", "DoorKey", "Portal", "StoneBlock", "Chest", "RoadWall4",
]
DOOR_CHIP, PORTAL_CHIP, BOX_CHIP = 12, 14, 16
# Walls of the floor and road chips at angle 0, by side (N = +z).
WALLS = {1: "N", 2: "NE", 3: "NS", 4: "NEW", 11: "NESW"}

CHIP_SETS = {
    # The first tower's set is drawn by hand; it is only named here.
    "Ruins": (2.5, None, None, None, None),
    # name: chip size, floor, road, wall, accent (portal glow, chest trim)
    "Catacomb": (3.5, "#4C5047FF", "#5E5A4CFF", "#33362FFF", "#9DBF7AFF"),
    "Crystal": (3.5, "#48566AFF", "#56647AFF", "#2C3A4EFF", "#86DCFFFF"),
    "Hollow": (3.5, "#4A4458FF", "#585066FF", "#2E2A3CFF", "#C58CFFFF"),
    "Bone": (2.5, "#5A5550FF", "#6B6359FF", "#3E3A35FF", "#E0D6BEFF"),
    "Cathedral": (2.5, "#55505EFF", "#64606EFF", "#38344AFF", "#F2C46AFF"),
    "Abyss": (2.5, "#3C3A48FF", "#4A4656FF", "#24222EFF", "#6E8CFFFF"),
}


def cube(name, pos, scale, color, collider=True, unlit=False, tag=None):
    comps = [{"type": "MeshRenderer", "mesh": "cube", "color": color}]
    if unlit:
        comps[0]["shader"] = "unlit"
    if collider:
        comps.append({"type": "BoxCollider"})
    o = {"name": name, "transform": {"position": pos, "scale": scale}, "components": comps}
    if tag:
        o["tag"] = tag
    return o


def r(v):
    return round(v, 4)


def floor_chip(name, s, color, wall, sides):
    t = 0.1 * s
    children = [cube("Floor", [0, -0.25, 0], [s, 0.5, s], color, tag="Ground")]
    off = r(s / 2 - t / 2)
    for side in sides:
        if side == "N":
            children.append(cube("WallN", [0, 1.5, off], [s, 3.0, r(t)], wall))
        if side == "E":
            children.append(cube("WallE", [off, 1.5, 0], [r(t), 3.0, s], wall))
        if side == "S":
            children.append(cube("WallS", [0, 1.5, -off], [s, 3.0, r(t)], wall))
        if side == "W":
            children.append(cube("WallW", [-off, 1.5, 0], [r(t), 3.0, s], wall))
    return {"name": name, "tag": "chip", "children": children}


def door_chip(name, s, wall, leaf, rune=None):
    width = 2 * s
    post = r(width / 2 - 0.15)
    leaf_obj = cube("DoorLeaf", [0, 1.5, 0], [r(width - 0.5), 3.0, 0.2], leaf)
    if rune:
        leaf_obj["children"] = [cube("Rune", [0, 0.1, -0.6], [0.3, 0.3, 0.2], rune, collider=False, unlit=True)]
    return {
        "name": name,
        "tag": "chip",
        "components": [{"type": "DoorParentChip"}],
        "children": [
            cube("DoorPostL", [-post, 1.75, 0], [0.3, 3.5, 0.5], wall),
            cube("DoorPostR", [post, 1.75, 0], [0.3, 3.5, 0.5], wall),
            cube("DoorLintel", [0, 3.35, 0], [width, 0.3, 0.5], wall),
            {
                "name": "AreaDoor",
                "tag": "chip",
                "components": [
                    {"type": "AreaDoorMainAdvance"},
                    {"type": "BoxCollider", "isTrigger": True, "enabled": False, "center": [0, 1.5, 0],
                     "size": [width, 3.0, 2.0]},
                ],
                "children": [leaf_obj],
            },
        ],
    }


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(obj, ensure_ascii=False, indent=2) + "\n")


def write_chip_set(name):
    s, floor, road, wall, accent = CHIP_SETS[name]
    folder = os.path.join(ROOT, "assets/Prefab/StageChipPrefab", name)
    for i, chip in enumerate(CHIP_NAMES):
        base = i if i in (0, 1, 2, 3, 4, 11) else i - 6 if i in (6, 7, 8, 9, 10) else 11 if i == 17 else None
        if base is not None:
            color = floor if i < 6 or i == 11 else road
            obj = floor_chip(chip, s, color, wall, WALLS.get(base, ""))
        elif chip == "Pillar":
            obj = {"name": chip, "tag": "chip", "children": [{
                "name": "Shaft", "transform": {"position": [0, 1.5, 0], "scale": [0.8, 1.5, 0.8]},
                "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": wall},
                               {"type": "CapsuleCollider", "radius": 0.5, "height": 2}]}]}
        elif chip == "Door":
            obj = door_chip(chip, s, wall, "#6E4A2CFF")
        elif chip == "DoorKey":
            obj = door_chip(chip, s, wall, "#4C5A68FF", rune="#C8483CFF")
        elif chip == "Portal":
            obj = {"name": chip, "tag": "chip",
                   "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0],
                                   "size": [2.4, 3, 2.4]}],
                   "children": [
                       {"name": "Base", "transform": {"position": [0, 0.05, 0], "scale": [2.2, 0.05, 2.2]},
                        "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": wall}]},
                       {"name": "Core", "transform": {"position": [0, 1.4, 0], "scale": [0.8, 0.8, 0.8]},
                        "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": accent,
                                        "shader": "unlit"}]}]}
        elif chip == "StoneBlock":
            obj = {"name": chip, "tag": "chip", "children": [
                cube("Block", [0, 1.0, 0], [1.8, 2.0, 1.8], wall)]}
        elif chip == "Chest":
            obj = {"name": chip, "tag": "chip", "children": [
                cube("Box", [0, 0.4, 0], [1.2, 0.8, 0.8], "#6E4A2CFF"),
                cube("Lid", [0, 0.9, 0], [1.25, 0.2, 0.85], accent, collider=False)]}
        write_json(os.path.join(folder, chip + ".json"), obj)


# --- Floors ------------------------------------------------------------------------


def init_lines(chip_set, light, rank, extra):
    s = CHIP_SETS[chip_set][0]
    lines = ["RoadLength,2"]
    lines += [e for e in extra if e.startswith("PlayerStartPosition")]
    lines += [f"ChipBaseSize,{s}", "DoorOffset,1", f"StageChipPrefabPath,{chip_set}/"]
    names = list(CHIP_NAMES)
    if chip_set == "Ruins":
        names[BOX_CHIP] = "Pillar"  # the first tower's set has no chest
    lines += [f"ChipPrefabFile,{c}" for c in names]
    lines += [f"LightColor,{light}", f"StageRankMagnification,{rank}", "StressAreaSize,5"]
    lines += [e for e in extra if not e.startswith("PlayerStartPosition")]
    lines.append("EOF")
    return lines


def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def build_floor(rooms, roads, portal=None, obstacles=()):
    """Floor and object cells of rooms and roads; portal = (label, dungeon, area) on the last road."""
    kind = [["o"] * GRID for _ in range(GRID)]  # [y][x]
    obj = [["o"] * GRID for _ in range(GRID)]
    for (x, y, w, h) in roads:
        for j in range(y, y + h):
            for i in range(x, x + w):
                kind[j][i] = "r"
    for n, (x, y, w, h) in enumerate(rooms, 1):
        for j in range(y, y + h):
            for i in range(x, x + w):
                assert kind[j][i] == "o", ("room on room or road", n, i, j)
                kind[j][i] = "f"
        obj[y][x] = f"b/{n}"
    # Doors: a road's end on a room's edge.
    for (x, y, w, h) in roads:
        for n, (rx, ry, rw, rh) in enumerate(rooms, 1):
            cells = []
            if w == 2 and rx < x and x + 1 < rx + rw - 1:
                if y + h == ry:  # road above the room
                    cells.append((x, ry))
                if y == ry + rh:  # road below
                    cells.append((x, ry + rh - 1))
            if h == 2 and ry < y and y + 1 < ry + rh - 1:
                if x + w == rx:  # road left of the room
                    cells.append((rx, y))
                if x == rx + rw:  # road right
                    cells.append((rx + rw - 1, y))
            for (cx, cy) in cells:
                obj[cy][cx] = f"d2/{n}/{DOOR_CHIP}"
    if portal:
        x, y, w, h = roads[-1]
        label, dungeon, area = portal
        obj[y + h // 2 - 1][x + w // 2 - 1] = f"p/{PORTAL_CHIP}/0/0.5/0/-0.5/{label}/{dungeon}/{area}"
    for (cx, cy, room, sx, sy) in obstacles:
        assert kind[cy][cx] == "f"
        obj[cy][cx] = f"s/15/{room}/0/0/0/0/{sx}/{sy}"
    return kind, obj


def start_position(roads, s):
    # The first road's bottom middle: on the line between its two columns.
    x, y, w, h = roads[0]
    cx, cy = x + w // 2 - 1, y + h - 2
    return f"PlayerStartPosition,{r(cx * s + s)},0.5,{r(-cy * s - 10 - s / 2)}"


def ring(delay_word, delay, radius, count, template, route=0):
    return f"{delay_word},{delay},EnemyPopCircleLine,0.0,9.0,0.0,{radius},{count},{template},{route}"


def grid(delay_word, delay, x1, z1, x2, z2, cols, rows, template, route=0, pattern="EnemyPopQuardFill"):
    return f"{delay_word},{delay},{pattern},{x1},9.0,{z1},{x2},9.0,{z2},{cols},{rows},{template},{route}"


def write_floor(dungeon, area, chip_set, light, rank, rooms, roads, enemies, waves, portal=None, extra=(),
                obstacles=()):
    s = CHIP_SETS[chip_set][0]
    kind, obj = build_floor(rooms, roads, portal, obstacles)
    base = os.path.join(ROOT, "assets/StageData", dungeon)
    write_text(os.path.join(base, area + "Init", area + "Init.txt"),
               init_lines(chip_set, light, rank, [start_position(roads, s)] + list(extra)))
    write_text(os.path.join(base, area, area + ".txt"), [",".join(row) for row in kind])
    write_text(os.path.join(base, area + "Obj", area + "Obj.txt"), [",".join(row) for row in obj])
    lines = [",".join(enemies)]
    assert len(waves) == len(rooms)
    for n, commands in enumerate(waves, 1):
        lines += [f"b{n}", "none", "none", "none", "none", "areaBattleStartInfo"] + commands + ["EndAreaWave"]
    lines.append("EOF")
    write_text(os.path.join(ROOT, "assets/text", dungeon + area + "Wave.txt"), lines)


def write_random_init(dungeon, chip_set, light, rank, goal, enemies, tables):
    lines = init_lines(chip_set, light, rank, [
        f"RandomDungeonGoalArea,{goal}",
        "RandomDungeonEnemyList," + ",".join(enemies) + ",",
        "RandomDungeonTreasureBoxList," + "/".join(str(t) for t in tables),
        f"RandomDungeonTreasureBoxChipID,{BOX_CHIP}",
        f"RandomDungeonPortalChipID,{PORTAL_CHIP}",
    ])
    write_text(os.path.join(ROOT, "assets/StageData", dungeon, "RandomAreaInit", "RandomAreaInit.txt"), lines)


# --- The floors -----------------------------------------------------------------------
# Three shapes of floor, each a climb from the bottom road to the top one.


def tall(offset=0):
    # Three rooms stacked, the middle one widest.
    rooms = [(13 + offset, 28, 12, 8), (11 + offset, 15, 16, 10), (12 + offset, 4, 14, 8)]
    roads = [(18 + offset, 36, 2, 4), (18 + offset, 25, 2, 3), (18 + offset, 12, 2, 3), (18 + offset, 2, 2, 2),
             (17 + offset, 0, 4, 2)]
    return rooms, roads


def zigzag():
    # Low left, middle right, top left, joined across and up.
    rooms = [(3, 27, 12, 10), (22, 22, 14, 10), (5, 5, 14, 8)]
    roads = [(8, 37, 2, 3), (15, 28, 7, 2), (28, 7, 2, 15), (19, 7, 9, 2), (10, 3, 2, 2), (9, 1, 4, 2)]
    return rooms, roads


def four_rooms():
    # A short hall, a great hall with a side chamber, and the last room.
    rooms = [(14, 30, 10, 7), (10, 15, 18, 12), (31, 18, 8, 6), (13, 4, 12, 8)]
    roads = [(18, 37, 2, 3), (18, 27, 2, 3), (28, 20, 3, 2), (18, 12, 2, 3), (18, 2, 2, 2), (17, 0, 4, 2)]
    return rooms, roads


def boss_floor():
    # An antechamber, then the boss hall.
    rooms = [(13, 27, 12, 8), (9, 6, 20, 16)]
    roads = [(18, 35, 2, 5), (18, 22, 2, 5)]
    return rooms, roads


def main():
    for name in CHIP_SETS:
        if name != "Ruins":
            write_chip_set(name)

    # The Crumbling Spire's gallery, between its first and second tiers.
    rooms, roads = zigzag()
    write_floor("RuinedSpire", "Gallery", "Ruins", "#E8DCCBFF", 11000, rooms, roads,
                ["SkeletonNormalAi", "GoblinAi", "GazerAi", "Ghost_WeakAi"],
                [[ring("time", 2.0, 4.0, 4, 1, 0), ring("destroy", 0.0, 5.0, 5, 0, 0)],
                 [ring("time", 2.5, 5.0, 5, 0, 2), grid("destroy", 0.0, -3.0, -2.0, 3.0, 2.0, 2, 2, 2, 0)],
                 [ring("time", 2.0, 4.5, 4, 3, 1), ring("destroy", 0.0, 5.5, 6, 1, 0)]],
                portal=("朽ちた尖塔・第二層", "RuinedSpire", "Area2"))

    # Throne of Bones: three tiers, the last one the throne.
    rooms, roads = tall()
    write_floor("BoneThrone", "Area1", "Bone", "#D8D0C0FF", 13000, rooms, roads,
                ["UR_SkeletonNormalAi", "GargoyleAi", "Lich_ChaosAi", "Gazer_RedAi"],
                [[ring("time", 2.0, 4.0, 5, 0, 0), ring("destroy", 0.0, 4.5, 3, 2, 0)],
                 [grid("time", 2.5, -4.0, -3.0, 4.0, 3.0, 3, 2, 0, 4), ring("destroy", 0.0, 5.5, 4, 1, 0)],
                 [ring("time", 2.5, 5.0, 4, 3, 2), ring("destroy", 0.0, 4.5, 4, 2, 0)]],
                portal=("骸の玉座・第二層", "BoneThrone", "Area2"))
    rooms, roads = four_rooms()
    write_floor("BoneThrone", "Area2", "Bone", "#CFC2B0FF", 14000, rooms, roads,
                ["UR_SkeletonNormalAi", "UR_GoblinAi", "Gazer_DarkAi", "GargoyleAi", "VehimorseAi"],
                [[ring("time", 2.0, 3.5, 4, 1, 0), ring("destroy", 0.0, 4.0, 3, 4, 0)],
                 [grid("time", 3.0, -6.0, -4.0, 6.0, 4.0, 3, 2, 0, 4), ring("time", 2.0, 6.0, 4, 3, 1),
                  ring("destroy", 0.0, 5.0, 3, 2, 0)],
                 [ring("destroy", 0.0, 3.0, 3, 4, 0)],
                 [ring("time", 2.5, 5.0, 5, 0, 2), ring("destroy", 0.0, 4.5, 3, 2, 0)]],
                portal=("骸の玉座・玉座の間", "BoneThrone", "Area3"),
                obstacles=[(14, 18, 2, 2, 2), (23, 22, 2, 2, 2)])
    rooms, roads = boss_floor()
    write_floor("BoneThrone", "Area3", "Bone", "#B8A890FF", 16000, rooms, roads,
                ["UR_SkeletonNormalAi", "Gazer_DarkAi", "k7BossHAi_Normal"],
                [[ring("time", 2.0, 4.0, 5, 0, 0), ring("destroy", 0.0, 4.5, 3, 1, 0)],
                 [ring("destroy", 0.0, 6.0, 5, 0, 0), "bossCount,1", "bossBattleInfo",
                  grid("destroy", 0.0, 0.0, 2.0, 0.0, 2.0, 1, 1, 2, 0), "ClearWave"]],
                extra=["AreaBossName,骸の玉座の主", "AreaBossUIobjName,BossPictureBoneLord",
                       "BossDropItemTable,0,1,2,3,4"])

    # Twilight Cathedral: nave, choir, sanctum.
    rooms, roads = four_rooms()
    write_floor("TwilightCathedral", "Area1", "Cathedral", "#FFD9A8FF", 11000, rooms, roads,
                ["SkeletonNormalAi", "Ghost_WeakAi", "GazerAi", "IceMagicianAi"],
                [[ring("time", 2.0, 3.5, 4, 0, 0), ring("destroy", 0.0, 4.0, 3, 1, 0)],
                 [grid("time", 3.0, -6.0, -4.0, 6.0, 4.0, 3, 2, 0, 4), ring("destroy", 0.0, 5.5, 5, 2, 0)],
                 [ring("destroy", 0.0, 3.0, 2, 3, 0)],
                 [ring("time", 2.5, 5.0, 4, 1, 2), ring("destroy", 0.0, 4.5, 4, 2, 0)]],
                portal=("黄昏の大聖堂・聖歌隊席", "TwilightCathedral", "Area2"))
    rooms, roads = zigzag()
    write_floor("TwilightCathedral", "Area2", "Cathedral", "#FFC890FF", 12000, rooms, roads,
                ["SkeletonNormalAi", "Lich_ChaosAi", "IceMagicianAi", "Gazer_RedAi"],
                [[ring("time", 2.0, 4.0, 4, 0, 0), ring("destroy", 0.0, 5.0, 3, 1, 0)],
                 [ring("time", 2.5, 5.0, 5, 3, 2), grid("destroy", 0.0, -4.0, -2.0, 4.0, 2.0, 2, 2, 0, 0)],
                 [ring("time", 2.0, 4.5, 3, 2, 1), ring("destroy", 0.0, 5.5, 5, 0, 0)]],
                portal=("黄昏の大聖堂・至聖所", "TwilightCathedral", "Area3"))
    rooms, roads = boss_floor()
    write_floor("TwilightCathedral", "Area3", "Cathedral", "#FFB878FF", 14000, rooms, roads,
                ["SkeletonNormalAi", "Lich_ChaosAi", "Lich_ChaosBossAiNormal"],
                [[ring("time", 2.0, 4.0, 4, 0, 0), ring("destroy", 0.0, 4.5, 3, 1, 0)],
                 [ring("destroy", 0.0, 6.0, 5, 0, 0), "bossCount,1", "bossBattleInfo",
                  grid("destroy", 0.0, 0.0, 2.0, 0.0, 2.0, 1, 1, 2, 0), "ClearWave"]],
                extra=["AreaBossName,黄昏の司教", "AreaBossUIobjName,BossPictureTwilightBishop",
                       "BossDropItemTable,0,1,2,3,4"])

    # Throne of the Abyss: the deepest tower.
    rooms, roads = tall(1)
    write_floor("AbyssThrone", "Area1", "Abyss", "#9FB0FFFF", 15000, rooms, roads,
                ["UR_SkeletonNormalAi", "UR_Lich_ChaosAi", "UR_GargoyleAi", "UR_Gazer_RedAi"],
                [[ring("time", 2.0, 4.0, 5, 0, 0), ring("destroy", 0.0, 4.5, 4, 2, 0)],
                 [grid("time", 2.5, -4.0, -3.0, 4.0, 3.0, 3, 2, 0, 4), ring("destroy", 0.0, 5.5, 5, 1, 0)],
                 [ring("time", 2.5, 5.0, 5, 3, 2), ring("destroy", 0.0, 4.5, 4, 2, 0)]],
                portal=("深淵の王座・第二層", "AbyssThrone", "Area2"))
    rooms, roads = four_rooms()
    write_floor("AbyssThrone", "Area2", "Abyss", "#8898F0FF", 16000, rooms, roads,
                ["UR_SkeletonNormalAi", "UR_VehimorseAi", "UR_IceMagicianAi", "UR_RockGiantAi", "Gazer_DarkAi"],
                [[ring("time", 2.0, 3.5, 4, 0, 0), ring("destroy", 0.0, 4.0, 3, 4, 0)],
                 [grid("time", 3.0, -6.0, -4.0, 6.0, 4.0, 3, 2, 0, 4), ring("time", 2.0, 6.0, 4, 1, 1),
                  ring("destroy", 0.0, 5.0, 2, 3, 0)],
                 [ring("destroy", 0.0, 3.0, 3, 2, 0)],
                 [ring("time", 2.5, 5.0, 5, 4, 2), ring("destroy", 0.0, 4.5, 3, 3, 0)]],
                portal=("深淵の王座・王座の間", "AbyssThrone", "Area3"),
                obstacles=[(14, 18, 2, 2, 2), (23, 22, 2, 2, 2)])
    rooms, roads = boss_floor()
    write_floor("AbyssThrone", "Area3", "Abyss", "#7080E0FF", 18000, rooms, roads,
                ["UR_SkeletonNormalAi", "UR_Gazer_RedAi", "UR_Lich_ChaosBossAiNormal"],
                [[ring("time", 2.0, 4.0, 5, 0, 0), ring("destroy", 0.0, 4.5, 4, 1, 0)],
                 [ring("destroy", 0.0, 6.0, 6, 0, 0), "bossCount,1", "bossBattleInfo",
                  grid("destroy", 0.0, 0.0, 2.0, 0.0, 2.0, 1, 1, 2, 0), "ClearWave"]],
                extra=["AreaBossName,深淵の王", "AreaBossUIobjName,BossPictureAbyssKing",
                       "BossDropItemTable,0,1,2,3,4"])

    # The random towers: floors from the generator, closed by a hand-made boss floor
    # whose boss is drawn from two.
    randoms = [
        ("SoulCatacomb", "Catacomb", "#C8D8B0FF", 12000, 2,
         ["SkeletonNormalAi", "Ghost_WeakAi", "Lich_ChaosAi", "GoblinAi"], [0, 1, 2],
         ["Lich_ChaosBossAiNormal", "Gazer_BossAiNormal"], ["墓所の死霊術師", "墓所の眼魔"],
         ["BossPictureCatacombLich", "BossPictureCatacombGazer"], ["SkeletonNormalAi", "Ghost_WeakAi"]),
        ("CrystalCloister", "Crystal", "#B8E4FFFF", 13000, 2,
         ["IceMagicianAi", "GazerAi", "Gazer_RedAi", "RockGiantAi"], [1, 2, 3],
         ["RockGiant_G_BossAi_Normal", "Gazer_BossAi"], ["水晶の巨像", "氷晶の眼魔"],
         ["BossPictureCrystalColossus", "BossPictureCrystalGazer"], ["IceMagicianAi", "GazerAi"]),
        ("HollowSoulSpire", "Hollow", "#D0B8FFFF", 15000, 3,
         ["UR_Ghost_WeakAi", "Gazer_DarkAi", "UR_Lich_ChaosAi", "GargoyleAi", "UR_GoblinAi"], [2, 3, 4],
         ["Lich_ChaosR_BossAiNormal", "BruceBossAiNormal"], ["虚ろなる魂の王", "虚ろなる剛鬼"],
         ["BossPictureHollowLich", "BossPictureHollowBrute"], ["UR_Ghost_WeakAi", "Gazer_DarkAi"]),
    ]
    for (dungeon, chips, light, rank, goal, enemies, tables, bosses, boss_names, pictures, guards) in randoms:
        write_random_init(dungeon, chips, light, rank, goal, enemies, tables)
        rooms, roads = boss_floor()
        write_floor(dungeon, "RandomBossArea", chips, light, rank + 2000, rooms, roads,
                    bosses + guards,
                    [[ring("time", 2.0, 5.0, 4, len(bosses), 0), ring("destroy", 0.0, 5.5, 5, len(bosses) + 1, 0)],
                     [ring("destroy", 0.0, 7.0, 6, len(bosses), 0), "bossCount,1", "bossBattleInfo",
                      grid("destroy", 0.0, 0.0, 2.0, 0.0, 2.0, 1, 1, 0, 0, pattern="RandomBossEnemyPopQuardFill"),
                      "ClearWave"]],
                    extra=["RandomDungeonAreaBossUIobjName," + "/".join(pictures),
                           "RandomDungeonAreaBossName," + ",".join(boss_names),
                           "BossDropItemTable,0,1,2,3,4"])


if __name__ == "__main__":
    main()
