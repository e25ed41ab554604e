#!/usr/bin/env python3
"""item_models.py: writes every item's 3D model (assets/Prefab/UiItem/<name>.json,
named by the item data sheet's Ui3DItemObject column) from primitives: a shape
for the item's kind, the family colour its icon has (tools/item_icons.py), and
one more band, gem or glow for each level or grade. Run it again after adding
items to the sheet; its output is committed, so a build never runs it.

    python3 tools/item_models.py

Sizes. The item menu shows a model under the menus' orthographic 3D camera,
which sees 10 units from the bottom of the screen to the top: a model about
2.6 units across fills the preview frame. Weapons and armour stand on their
origin and reach about 3 units up, because the preview lowers them by 1.5.
A dropped item holds the same model under the drop template's "ItemHolder",
which shrinks it to a pickup of about 0.8 m that floats and turns (its animator).

Layer. The models are drawn by the menus' 3D camera, which draws layer 12 only;
a drop on the floor moves its model to its own layer.
"""
import colorsys
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import item_icons  # noqa: E402  (the families, hues and levels of the icons)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHEET = item_icons.SHEET
OUT = os.path.join(ROOT, "assets", "Prefab", "UiItem")
UI_LAYER = 12


def hls(hue, light, sat, alpha=1.0):
    r, g, b = colorsys.hls_to_rgb(hue % 1.0, light, sat)
    return "#%02X%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255), round(alpha * 255))


# Shared colours: matte, readable against the menus' dark backdrops.
WOOD = "#6B4A2FFF"
CORK = "#A67C52FF"
GLASS = "#DDEBF270"
IRON = "#55596AFF"
STEEL = "#B8C2CFFF"
GOLD = "#E0B84CFF"
SILVER = "#D5D9E0FF"
BONE = "#E6E0CFFF"
CLOTH_DARK = "#2C2638FF"
PAPER = "#E9DDBBFF"
INK = "#3B2C4FFF"
BLACK = "#1C1A22FF"
WHITE = "#F2F0EAFF"
PINK = "#F0B8C8FF"


def r3(v):
    return [round(x, 3) for x in v]


def part(name, mesh, position, size, colour, rotation=None, shader=None):
    """One primitive. `size` is the extent in units along its own axes; the
    cylinder and capsule meshes are two units tall, so their y scale is halved."""
    scale = list(size)
    if mesh in ("cylinder", "capsule"):
        scale[1] = size[1] / 2.0
    transform = {"position": r3(position), "scale": r3(scale)}
    if rotation:
        transform["rotation"] = r3(rotation)
    renderer = {"type": "MeshRenderer", "mesh": mesh, "color": colour, "castShadows": False}
    if shader:
        renderer["shader"] = shader
    elif not colour.endswith("FF"):
        renderer["shader"] = "transparent"
    return {"name": name, "layer": UI_LAYER, "transform": transform, "components": [renderer]}


def glow(name, position, size, colour):
    """A faint halo. Blended, not added: added light turns white over the menus'
    light backdrops."""
    return part(name, "sphere", position, size, colour, shader="transparent")


# --- Shapes ------------------------------------------------------------------------
# Each takes the item's colours (light, dark, accent) and its level (0 = none, 1..5)
# and gives the parts. Centred on the origin unless said otherwise.

def potion(c, lv):
    parts = [part("Flask", "sphere", (0, -0.35, 0), (1.7, 1.7, 1.7), GLASS),
             part("Liquid", "sphere", (0, -0.45, 0), (1.45, 1.35, 1.45), c["light"]),
             part("Neck", "cylinder", (0, 0.7, 0), (0.55, 0.7, 0.55), GLASS),
             part("Cork", "cylinder", (0, 1.15, 0), (0.62, 0.34, 0.62), CORK)]
    for i in range(lv):  # one ring round the neck per level
        parts.append(part("Band%d" % i, "cylinder", (0, 0.45 + i * 0.16, 0), (0.64, 0.07, 0.64), GOLD))
    return parts


def elixir(c, lv):
    parts = [part("Vial", "capsule", (0, -0.2, 0), (0.95, 2.1, 0.95), GLASS),
             part("Liquid", "capsule", (0, -0.4, 0), (0.78, 1.5, 0.78), c["light"]),
             part("Cap", "cylinder", (0, 1.0, 0), (0.7, 0.28, 0.7), c["dark"]),
             part("Seal", "sphere", (0, 1.2, 0), (0.34, 0.34, 0.34), GOLD)]
    for i in range(lv):
        parts.append(part("Band%d" % i, "cylinder", (0, -0.9 + i * 0.35, 0), (0.98, 0.07, 0.98), GOLD))
    return parts


def scroll(c, lv):
    return [part("Sheet", "cube", (0, -0.25, 0.05), (2.1, 1.3, 0.04), PAPER, rotation=(-15, 0, 0)),
            part("Roll", "cylinder", (0, 0.45, 0), (0.5, 2.3, 0.5), PAPER, rotation=(0, 0, 90)),
            part("KnobLeft", "sphere", (-1.25, 0.45, 0), (0.36, 0.36, 0.36), WOOD),
            part("KnobRight", "sphere", (1.25, 0.45, 0), (0.36, 0.36, 0.36), WOOD),
            part("Ribbon", "cylinder", (0, 0.45, 0), (0.56, 0.22, 0.56), c["dark"], rotation=(0, 0, 90)),
            part("Mark", "cube", (0, -0.3, 0.1), (0.5, 0.5, 0.03), c["light"], rotation=(-15, 0, 45))]


def lantern(c, lv):
    parts = [part("Base", "cylinder", (0, -1.05, 0), (1.3, 0.22, 1.3), IRON),
             part("Top", "cylinder", (0, 0.75, 0), (1.1, 0.2, 1.1), IRON),
             part("Cap", "sphere", (0, 0.95, 0), (0.7, 0.45, 0.7), IRON),
             part("Ring", "cylinder", (0, 1.25, 0), (0.5, 0.08, 0.5), GOLD, rotation=(90, 0, 0)),
             part("Pane", "cylinder", (0, -0.15, 0), (1.0, 1.6, 1.0), GLASS),
             part("Flame", "sphere", (0, -0.2, 0), (0.5, 0.8, 0.5), c["light"]),
             glow("Glow", (0, -0.2, 0), (1.0 + 0.12 * lv, 1.3 + 0.12 * lv, 1.0 + 0.12 * lv), c["glow"])]
    for i, (x, z) in enumerate([(0.48, 0.48), (-0.48, 0.48), (0.48, -0.48), (-0.48, -0.48)]):
        parts.append(part("Bar%d" % i, "cube", (x * 0.72, -0.15, z * 0.72), (0.1, 1.7, 0.1), IRON))
    return parts


def coins(c, lv, amount):
    """Upright coins facing the front, fanned out: one, two or three by the amount."""
    stack = {1: 1, 5: 2, 10: 3}.get(amount, 1)
    parts = []
    for i in range(stack):
        x = (i - (stack - 1) / 2.0) * 0.55
        y = 0.15 * (i % 2)
        z = -0.12 * i
        parts.append(part("Coin%d" % i, "cylinder", (x, y, z), (1.6, 0.22, 1.6), c["light"], rotation=(90, 0, 0)))
        parts.append(part("Face%d" % i, "cylinder", (x, y, z), (1.15, 0.26, 1.15), c["dark"], rotation=(90, 0, 0)))
        parts.append(part("Sigil%d" % i, "cube", (x, y, z), (0.2, 0.75, 0.3), GOLD))
    return parts


def bag(c, lv):
    return [part("Sack", "sphere", (0, -0.35, 0), (1.9, 1.8, 1.9), c["dark"]),
            part("Neck", "cylinder", (0, 0.65, 0), (0.7, 0.5, 0.7), c["dark"]),
            part("Tie", "cylinder", (0, 0.55, 0), (0.8, 0.14, 0.8), GOLD),
            part("Brim", "sphere", (0, 0.95, 0), (1.0, 0.35, 1.0), c["dark"]),
            part("Sign", "sphere", (0, -0.3, 0.86), (0.6, 0.6, 0.2), c["light"])]


def crystal(c, lv):
    return [part("Upper", "cube", (0, 0.45, 0), (0.95, 0.95, 0.95), c["light"], rotation=(45, 0, 45)),
            part("Lower", "cube", (0, -0.45, 0), (0.95, 0.95, 0.95), c["dark"], rotation=(45, 0, 45)),
            part("Core", "cube", (0, 0, 0), (0.9, 0.55, 0.9), c["light"], rotation=(0, 45, 0))]


def key(c, lv):
    metal = c["light"]
    return [part("Bow", "cylinder", (0, 0.75, 0), (1.0, 0.18, 1.0), metal, rotation=(90, 0, 0)),
            part("BowHole", "cylinder", (0, 0.75, 0), (0.5, 0.22, 0.5), BLACK, rotation=(90, 0, 0)),
            part("Gem", "sphere", (0, 0.75, 0.14), (0.26, 0.26, 0.14), c["accent"]),
            part("Shaft", "cylinder", (0, -0.35, 0), (0.2, 1.6, 0.2), metal),
            part("ToothLow", "cube", (0.25, -1.0, 0), (0.4, 0.16, 0.14), metal),
            part("ToothHigh", "cube", (0.2, -0.72, 0), (0.3, 0.14, 0.14), metal),
            part("Collar", "cylinder", (0, 0.2, 0), (0.34, 0.1, 0.34), c["dark"])]


def rune(c, lv):
    parts = [part("Stone", "cube", (0, 0, 0), (1.5, 2.1, 0.45), c["dark"]),
             part("Crown", "cube", (0, 1.0, 0), (1.06, 1.06, 0.45), c["dark"], rotation=(0, 0, 45)),
             part("Stroke", "cube", (0, 0.05, 0.24), (0.16, 1.3, 0.04), c["light"], shader="unlit"),
             part("Branch", "cube", (0.22, 0.35, 0.24), (0.16, 0.6, 0.04), c["light"], rotation=(0, 0, -45),
                  shader="unlit")]
    if lv:  # the first rune carries one more stroke
        parts.append(part("Branch2", "cube", (-0.22, -0.25, 0.24), (0.16, 0.6, 0.04), c["light"],
                          rotation=(0, 0, -45), shader="unlit"))
    return parts


# Weapons stand on their origin (grip at the bottom) and reach about 3.2 up.
def scythe(c, lv):
    parts = [part("Haft", "cylinder", (0, 1.5, 0), (0.16, 3.0, 0.16), CLOTH_DARK),
             part("Cap", "sphere", (0, 0.02, 0), (0.24, 0.24, 0.24), c["accent"]),
             part("Collar", "cylinder", (0, 2.95, 0), (0.26, 0.18, 0.26), GOLD),
             part("Blade", "cube", (-0.6, 2.85, 0), (1.3, 0.34, 0.05), STEEL, rotation=(0, 0, 14)),
             part("Tip", "cube", (-1.3, 2.55, 0), (0.5, 0.2, 0.05), STEEL, rotation=(0, 0, 55)),
             part("Edge", "cube", (-0.62, 2.7, 0.01), (1.25, 0.07, 0.06), c["light"], rotation=(0, 0, 14),
                  shader="unlit")]
    return parts + grade_gems(c, lv, 2.3)


def sword(c, lv):
    parts = [part("Grip", "cylinder", (0, 0.35, 0), (0.16, 0.6, 0.16), CLOTH_DARK),
             part("Pommel", "sphere", (0, 0.02, 0), (0.26, 0.26, 0.26), c["accent"]),
             part("Guard", "cube", (0, 0.72, 0), (0.95, 0.13, 0.2), GOLD),
             part("Blade", "cube", (0, 1.95, 0), (0.3, 2.3, 0.06), STEEL),
             part("Point", "cube", (0, 3.1, 0), (0.21, 0.21, 0.06), STEEL, rotation=(0, 0, 45)),
             part("Fuller", "cube", (0, 1.85, 0), (0.08, 1.9, 0.08), c["light"], shader="unlit")]
    return parts + grade_gems(c, lv, 0.72, z=0.12)


def staff(c, lv):
    parts = [part("Rod", "cylinder", (0, 1.25, 0), (0.17, 2.5, 0.17), WOOD),
             part("Foot", "sphere", (0, 0.02, 0), (0.22, 0.22, 0.22), GOLD),
             part("Cradle", "cylinder", (0, 2.55, 0), (0.45, 0.14, 0.45), GOLD),
             part("ProngLeft", "cube", (-0.2, 2.75, 0), (0.08, 0.42, 0.08), GOLD, rotation=(0, 0, 20)),
             part("ProngRight", "cube", (0.2, 2.75, 0), (0.08, 0.42, 0.08), GOLD, rotation=(0, 0, -20)),
             part("Orb", "sphere", (0, 2.85, 0), (0.48, 0.48, 0.48), c["light"]),
             glow("Glow", (0, 2.85, 0), (0.8 + 0.08 * lv, 0.8 + 0.08 * lv, 0.8 + 0.08 * lv), c["glow"])]
    return parts + grade_gems(c, lv, 2.0)


def grade_gems(c, lv, y, z=0.1):
    """One small gem per grade on the weapon's haft or guard."""
    gems = []
    for i in range(lv):
        x = (i - (lv - 1) / 2.0) * 0.17
        gems.append(part("Grade%d" % i, "sphere", (x, y, z), (0.13, 0.13, 0.09), c["accent"]))
    return gems


# Armour stands on its origin: a dress form on a post, about 3 units tall.
def armour(c, lv, style):
    body, trim = c["light"], c["dark"]
    parts = [part("Foot", "cylinder", (0, 0.05, 0), (1.0, 0.1, 1.0), WOOD),
             part("Post", "cylinder", (0, 0.6, 0), (0.12, 1.1, 0.12), WOOD)]
    if style == "plate":
        parts += [part("Chest", "capsule", (0, 2.05, 0), (1.2, 1.5, 0.75), body),
                  part("Plate", "cube", (0, 2.15, 0.28), (0.8, 0.8, 0.2), trim),
                  part("ShoulderLeft", "sphere", (-0.6, 2.45, 0), (0.62, 0.36, 0.62), trim, rotation=(0, 0, 20)),
                  part("ShoulderRight", "sphere", (0.6, 2.45, 0), (0.62, 0.36, 0.62), trim, rotation=(0, 0, -20)),
                  part("Gorget", "cylinder", (0, 2.78, 0), (0.55, 0.16, 0.45), trim),
                  part("Tasset", "cylinder", (0, 1.3, 0), (1.05, 0.45, 0.7), trim)]
    elif style == "dress":
        parts += [part("Bodice", "capsule", (0, 2.15, 0), (0.95, 1.2, 0.6), body),
                  part("Skirt", "cylinder", (0, 1.3, 0), (1.5, 0.75, 1.1), body),
                  part("Hem", "cylinder", (0, 0.95, 0), (1.58, 0.1, 1.18), trim),
                  part("Collar", "cube", (0, 2.7, 0.05), (0.75, 0.12, 0.5), trim),
                  part("Feather", "cube", (0, 2.15, 0.3), (0.14, 0.5, 0.05), WHITE, rotation=(0, 0, 30))]
    else:  # robe
        parts += [part("Robe", "capsule", (0, 1.85, 0), (1.15, 2.0, 0.75), body),
                  part("Hood", "sphere", (0, 2.85, -0.1), (0.75, 0.55, 0.6), trim),
                  part("Sash", "cylinder", (0, 1.85, 0), (1.2, 0.14, 0.8), GOLD),
                  part("Sigil", "cube", (0, 2.3, 0.38), (0.3, 0.3, 0.04), c["accent"], rotation=(0, 0, 45),
                       shader="unlit")]
    for i in range(lv):  # grade studs down the front
        parts.append(part("Grade%d" % i, "sphere", (0, 1.55 + i * 0.2, 0.42), (0.11, 0.11, 0.07), c["accent"]))
    return parts


# --- Materials: one shape per material, by its sheet tag --------------------------------
def material(c, lv, tag):
    t = tag.rstrip("G12345")
    L, D = c["light"], c["dark"]
    if t == "SoulShard":
        parts = [part("Shard", "cube", (0, 0.1, 0), (0.7, 1.9, 0.45), L, rotation=(0, 30, 12)),
                 part("Splinter", "cube", (0.55, -0.45, 0.1), (0.35, 0.9, 0.3), D, rotation=(0, 10, -25))]
    elif t == "AshboneDust":
        parts = [part("Pile", "sphere", (0, -0.45, 0), (2.1, 1.1, 1.9), BONE),
                 part("Heap", "sphere", (0.1, 0.0, 0), (1.2, 1.0, 1.1), "#CFC7B3FF"),
                 part("Bone", "capsule", (-0.4, 0.1, 0.2), (0.22, 1.2, 0.22), BONE, rotation=(0, 0, 65)),
                 part("Knot", "sphere", (-0.9, 0.35, 0.2), (0.3, 0.3, 0.3), BONE),
                 part("Tint", "sphere", (0.3, -0.1, 0.4), (0.5, 0.3, 0.4), D)]
    elif t == "Moonstone":
        parts = [part("Stone", "sphere", (0, 0, 0), (1.8, 1.35, 1.5), L),
                 part("Crescent", "sphere", (0.35, 0.2, 0.45), (0.8, 0.8, 0.5), WHITE),
                 part("Shade", "sphere", (0.5, 0.3, 0.55), (0.7, 0.7, 0.45), L)]
    elif t == "Stardust":
        parts = [part("Jar", "cylinder", (0, -0.3, 0), (1.3, 1.5, 1.3), GLASS),
                 part("Dust", "cylinder", (0, -0.55, 0), (1.15, 0.9, 1.15), L),
                 part("Lid", "cylinder", (0, 0.55, 0), (1.0, 0.25, 1.0), CORK)]
        for i, (x, y) in enumerate([(-0.8, 0.9), (0.7, 1.05), (0.15, 1.3)]):
            parts.append(part("Star%d" % i, "cube", (x, y, 0), (0.22, 0.22, 0.22), GOLD, rotation=(45, 45, 0),
                              shader="unlit"))
    elif t == "RavenFeather":
        parts = [part("Vane", "capsule", (0, 0.1, 0), (0.8, 2.3, 0.08), "#2B2A3AFF", rotation=(0, 0, 18)),
                 part("Sheen", "capsule", (0.1, 0.3, 0.04), (0.35, 1.6, 0.04), D, rotation=(0, 0, 18)),
                 part("Quill", "cylinder", (0.05, 0, 0.05), (0.06, 2.5, 0.06), WHITE, rotation=(0, 0, 18))]
    elif t == "CrystalChip":
        parts = [part("Chip", "cube", (0, 0.1, 0), (0.8, 1.4, 0.8), L, rotation=(45, 20, 45)),
                 part("ChipSmall", "cube", (0.7, -0.55, 0.1), (0.45, 0.7, 0.45), D, rotation=(30, 0, 40)),
                 part("ChipTiny", "cube", (-0.65, -0.6, 0.2), (0.35, 0.5, 0.35), L, rotation=(20, 45, 10))]
    elif t == "RosePetal":
        petal = "#4A1A3AFF"
        parts = [part("PetalBack", "sphere", (0, 0.2, -0.1), (1.3, 1.7, 0.22), petal),
                 part("PetalLeft", "sphere", (-0.35, -0.05, 0.05), (1.0, 1.4, 0.2), D, rotation=(0, 0, 25)),
                 part("PetalRight", "sphere", (0.35, -0.05, 0.05), (1.0, 1.4, 0.2), D, rotation=(0, 0, -25)),
                 part("Curl", "sphere", (0, -0.35, 0.15), (0.7, 0.6, 0.25), petal),
                 part("Dew", "sphere", (0.3, 0.3, 0.18), (0.2, 0.2, 0.2), GLASS)]
    elif t == "SpireRubble":
        parts = [part("Block", "cube", (-0.3, -0.35, 0), (1.2, 0.9, 1.0), "#7C7A86FF", rotation=(0, 20, 8)),
                 part("Slab", "cube", (0.45, -0.1, 0.15), (0.8, 1.3, 0.7), "#8E8C98FF", rotation=(10, -15, -12)),
                 part("Chunk", "cube", (-0.1, 0.55, -0.1), (0.7, 0.6, 0.6), "#6A6874FF", rotation=(25, 35, 15)),
                 part("Moss", "cube", (-0.3, 0.12, 0.05), (1.0, 0.08, 0.9), D, rotation=(0, 20, 8))]
    elif t == "SoulSteel":
        parts = [part("Ingot", "cube", (0, -0.3, 0), (2.0, 0.6, 0.95), STEEL),
                 part("IngotTop", "cube", (0, 0.25, 0), (1.7, 0.5, 0.8), STEEL, rotation=(0, 12, 0)),
                 part("Vein", "cube", (0, 0.25, 0.41), (1.3, 0.1, 0.03), L, rotation=(0, 12, 0), shader="unlit")]
    elif t == "MoonThread":
        parts = [part("Spool", "cylinder", (0, 0, 0), (0.5, 1.9, 0.5), WOOD),
                 part("Thread", "cylinder", (0, 0, 0), (1.2, 1.4, 1.2), L),
                 part("RimTop", "cylinder", (0, 0.85, 0), (1.5, 0.16, 1.5), WOOD),
                 part("RimBottom", "cylinder", (0, -0.85, 0), (1.5, 0.16, 1.5), WOOD),
                 part("Loose", "cylinder", (0.75, -0.5, 0.4), (0.05, 1.0, 0.05), L, rotation=(0, 0, 40))]
    elif t == "AncientGear":
        parts = [part("Wheel", "cylinder", (0, 0, 0), (1.7, 0.3, 1.7), "#9C7A3CFF", rotation=(90, 0, 0)),
                 part("Hub", "cylinder", (0, 0, 0), (0.5, 0.4, 0.5), D, rotation=(90, 0, 0))]
        for i in range(8):
            parts.append(part("Tooth%d" % i, "cube", (0, 0, 0), (0.3, 2.2, 0.26), "#9C7A3CFF",
                              rotation=(0, 0, i * 22.5)))
    else:  # GhostMoss and any newer material: a tuft on a stone
        parts = [part("Stone", "sphere", (0, -0.45, 0), (1.9, 0.9, 1.6), "#5E6270FF"),
                 part("Tuft", "sphere", (-0.2, 0.05, 0), (1.2, 0.7, 1.0), L),
                 part("TuftSmall", "sphere", (0.45, -0.05, 0.25), (0.7, 0.5, 0.6), D)]
    for i in range(lv):  # grade pips circle the base
        x = (i - (lv - 1) / 2.0) * 0.3
        parts.append(part("Grade%d" % i, "sphere", (x, -1.05, 0.6), (0.17, 0.17, 0.17), GOLD))
    return parts


def headband(colour, radius=0.85, y=-0.35):
    """The arc of a hairband, in segments, over the top of the head."""
    parts = []
    for i in range(7):
        a = math.radians(-90 + i * 30)
        parts.append(part("Band%d" % i, "cube", (radius * math.sin(a), y + radius * math.cos(a), 0),
                          (0.48, 0.12, 0.16), colour, rotation=(0, 0, -math.degrees(a))))
    return parts


# --- Gear: small worn pieces, by sub-category, with a few tags of their own ---------------
def gear(c, lv, sub, tag):
    L, D, A = c["light"], c["dark"], c["accent"]
    band = headband(D)
    if sub == 0:  # head
        if "Ear" in tag:
            colour = PINK if "Cat" in tag else "#B9B2C4FF"
            return band + [part("EarLeft", "sphere", (-0.65, 0.75, 0), (0.55, 0.7, 0.2), L, rotation=(0, 0, 20)),
                           part("EarRight", "sphere", (0.65, 0.75, 0), (0.55, 0.7, 0.2), L, rotation=(0, 0, -20)),
                           part("InnerLeft", "sphere", (-0.65, 0.72, 0.08), (0.3, 0.45, 0.1), colour,
                                rotation=(0, 0, 20)),
                           part("InnerRight", "sphere", (0.65, 0.72, 0.08), (0.3, 0.45, 0.1), colour,
                                rotation=(0, 0, -20))]
        if "Bunny" in tag:
            fur = WHITE if "White" in tag else "#C9A7B8FF"
            return band + [part("Head", "sphere", (0, 0.55, 0), (0.9, 0.8, 0.8), fur),
                           part("EarLeft", "capsule", (-0.25, 1.2, 0), (0.25, 0.9, 0.18), fur, rotation=(0, 0, 12)),
                           part("EarRight", "capsule", (0.25, 1.2, 0), (0.25, 0.9, 0.18), fur, rotation=(0, 0, -12)),
                           part("EyeLeft", "sphere", (-0.18, 0.6, 0.38), (0.1, 0.1, 0.05), BLACK),
                           part("EyeRight", "sphere", (0.18, 0.6, 0.38), (0.1, 0.1, 0.05), BLACK)]
        if "Hat" in tag:
            return band + [part("Brim", "cylinder", (0, 0.75, 0), (1.2, 0.08, 1.2), BLACK),
                           part("Crown", "cylinder", (0, 1.05, 0), (0.75, 0.6, 0.75), BLACK),
                           part("Ribbon", "cylinder", (0, 0.85, 0), (0.78, 0.14, 0.78), L)]
        if "Beret" in tag:
            return band + [part("Beret", "sphere", (0.1, 0.85, 0), (1.5, 0.5, 1.4), BLACK, rotation=(0, 0, -10)),
                           part("Stalk", "cylinder", (0.15, 1.15, 0), (0.08, 0.2, 0.08), BLACK)]
        if "Tiara" in tag:
            parts = band + [part("Spire", "cube", (0, 0.75, 0.1), (0.35, 0.35, 0.1), BONE, rotation=(0, 0, 45))]
            for i, x in enumerate((-0.55, 0.55)):
                parts.append(part("Point%d" % i, "cube", (x, 0.55, 0.1), (0.22, 0.22, 0.1), BONE, rotation=(0, 0, 45)))
            return parts + [part("Jewel", "sphere", (0, 0.75, 0.18), (0.2, 0.2, 0.1), A)]
        if "Hairpin" in tag:
            return [part("Pin", "cylinder", (0, -0.3, 0), (0.1, 2.0, 0.1), GOLD, rotation=(0, 0, 35)),
                    part("Lamp", "sphere", (-0.55, 0.55, 0), (0.6, 0.75, 0.6), GLASS),
                    part("Flame", "sphere", (-0.55, 0.5, 0), (0.3, 0.45, 0.3), L),
                    glow("Glow", (-0.55, 0.5, 0), (0.9, 1.0, 0.9), c["glow"])]
        # ribbons
        return [part("LoopLeft", "sphere", (-0.6, 0, 0), (1.1, 0.8, 0.35), L, rotation=(0, 0, 15)),
                part("LoopRight", "sphere", (0.6, 0, 0), (1.1, 0.8, 0.35), L, rotation=(0, 0, -15)),
                part("Knot", "sphere", (0, 0, 0.05), (0.42, 0.42, 0.4), D),
                part("TailLeft", "cube", (-0.3, -0.7, 0), (0.25, 0.9, 0.08), L, rotation=(0, 0, -20)),
                part("TailRight", "cube", (0.3, -0.7, 0), (0.25, 0.9, 0.08), L, rotation=(0, 0, 20))]
    if sub == 1:  # back
        if "Cloak" in tag:
            return [part("Cape", "cube", (0, -0.15, 0), (1.7, 2.2, 0.12), D, rotation=(8, 0, 0)),
                    part("Lining", "cube", (0, -0.1, 0.07), (1.5, 2.0, 0.04), L, rotation=(8, 0, 0)),
                    part("Collar", "cylinder", (0, 0.95, 0), (1.5, 0.2, 0.5), D),
                    part("Clasp", "sphere", (0, 0.95, 0.28), (0.26, 0.26, 0.12), GOLD)]
        if "Bag" in tag:
            return [part("Case", "cube", (0, -0.1, 0), (1.8, 1.4, 0.6), "#3A3A4AFF"),
                    part("Flap", "cube", (0, 0.25, 0.31), (1.82, 0.7, 0.05), "#4A4A5CFF"),
                    part("Buckle", "cube", (0, 0.0, 0.35), (0.3, 0.22, 0.05), GOLD),
                    part("Handle", "cylinder", (0, 0.75, 0), (0.7, 0.1, 0.1), "#3A3A4AFF", rotation=(0, 0, 90))]
        # wings
        parts = []
        for side in (-1, 1):
            n = "Left" if side < 0 else "Right"
            parts += [part("Wing" + n, "sphere", (side * 0.7, 0.2, 0), (1.3, 0.6, 0.12), L, rotation=(0, 0, side * 30)),
                      part("Tip" + n, "sphere", (side * 1.1, -0.25, 0), (0.8, 0.4, 0.1), D, rotation=(0, 0, side * 60))]
        return parts + [part("Root", "sphere", (0, 0, 0), (0.35, 0.35, 0.3), A)]
    if sub == 2:  # waist
        if "Tail" in tag:
            return [part("Base", "capsule", (0, -0.6, 0), (0.3, 1.1, 0.3), "#3A3040FF", rotation=(0, 0, 30)),
                    part("Curl", "capsule", (0.45, 0.35, 0), (0.28, 1.1, 0.28), "#3A3040FF", rotation=(0, 0, -20)),
                    part("Tip", "sphere", (0.55, 0.95, 0), (0.3, 0.3, 0.3), WHITE),
                    part("Bow", "sphere", (-0.2, -0.95, 0.1), (0.5, 0.3, 0.2), L)]
        if "Pouch" in tag:
            return [part("Pouch", "cube", (0, -0.2, 0), (1.3, 1.2, 0.7), WOOD),
                    part("Flap", "sphere", (0, 0.35, 0.15), (1.35, 0.5, 0.75), "#7D5A3AFF"),
                    part("Stone", "sphere", (0, 0.2, 0.5), (0.35, 0.35, 0.2), L),
                    part("Belt", "cube", (0, 0.55, -0.2), (2.2, 0.2, 0.1), CLOTH_DARK)]
        if "Corsage" in tag:
            parts = [part("Petal%d" % i, "sphere", (0.4 * math.sin(a), 0.4 * math.cos(a), 0), (0.6, 0.9, 0.15),
                          "#3A1830FF", rotation=(0, 0, -math.degrees(a)))
                     for i, a in enumerate(k * 2 * math.pi / 5 for k in range(5))]
            return parts + [part("Heart", "sphere", (0, 0, 0.1), (0.4, 0.4, 0.4), D),
                            part("LeafLeft", "sphere", (-0.7, -0.5, 0), (0.6, 0.25, 0.15), "#35523AFF",
                                 rotation=(0, 0, 35)),
                            part("LeafRight", "sphere", (0.7, -0.5, 0), (0.6, 0.25, 0.15), "#35523AFF",
                                 rotation=(0, 0, -35))]
        # sash charm
        return [part("Sash", "cube", (0, 0.2, 0), (2.3, 0.4, 0.1), D),
                part("Charm", "cube", (0.2, -0.45, 0.05), (0.6, 0.6, 0.12), L, rotation=(0, 0, 45)),
                part("Rune", "cube", (0.2, -0.45, 0.12), (0.1, 0.45, 0.02), A, shader="unlit"),
                part("Cord", "cylinder", (0.2, -0.05, 0.05), (0.05, 0.3, 0.05), GOLD)]
    # face
    if "Mask" in tag:
        return [part("Mask", "sphere", (0, 0.05, 0), (1.9, 0.85, 0.5), D),
                part("EyeLeft", "sphere", (-0.45, 0.1, 0.2), (0.42, 0.22, 0.2), BLACK),
                part("EyeRight", "sphere", (0.45, 0.1, 0.2), (0.42, 0.22, 0.2), BLACK),
                part("Weave", "cube", (0, -0.2, 0.22), (1.3, 0.06, 0.05), L)]
    if "Eyepatch" in tag:
        return [part("Patch", "sphere", (0.35, 0, 0.05), (0.8, 0.65, 0.2), BLACK),
                part("Star", "cube", (0.35, 0, 0.16), (0.25, 0.25, 0.04), GOLD, rotation=(0, 0, 45), shader="unlit"),
                part("Strap", "cube", (0, 0.15, 0), (2.2, 0.1, 0.05), BLACK, rotation=(0, 0, -12))]
    if "Glasses" in tag or "Whiskers" in tag:
        if "Whiskers" in tag:
            parts = [part("Nose", "sphere", (0, 0, 0.1), (0.3, 0.25, 0.2), PINK)]
            for i, (x, rz) in enumerate([(-0.7, 8), (-0.7, -8), (0.7, 8), (0.7, -8)]):
                parts.append(part("Whisker%d" % i, "cylinder", (x, 0.12 * (1 if rz > 0 else -1), 0), (0.05, 1.1, 0.05),
                                  CLOTH_DARK, rotation=(0, 0, 90 + rz)))
            return parts
        return [part("RimLeft", "cylinder", (-0.55, 0, 0), (0.85, 0.12, 0.85), BLACK, rotation=(90, 0, 0)),
                part("RimRight", "cylinder", (0.55, 0, 0), (0.85, 0.12, 0.85), BLACK, rotation=(90, 0, 0)),
                part("LensLeft", "cylinder", (-0.55, 0, 0.01), (0.7, 0.13, 0.7), GLASS, rotation=(90, 0, 0)),
                part("LensRight", "cylinder", (0.55, 0, 0.01), (0.7, 0.13, 0.7), GLASS, rotation=(90, 0, 0)),
                part("Bridge", "cube", (0, 0.05, 0), (0.3, 0.08, 0.08), BLACK),
                part("ArmLeft", "cube", (-1.0, 0.05, -0.5), (0.06, 0.06, 1.0), BLACK),
                part("ArmRight", "cube", (1.0, 0.05, -0.5), (0.06, 0.06, 1.0), BLACK)]
    # monocle
    return [part("Rim", "cylinder", (0, 0.2, 0), (1.2, 0.12, 1.2), SILVER, rotation=(90, 0, 0)),
            part("Lens", "cylinder", (0, 0.2, 0.01), (1.0, 0.13, 1.0), GLASS, rotation=(90, 0, 0)),
            part("Chain", "cylinder", (0.45, -0.6, 0), (0.05, 1.2, 0.05), SILVER, rotation=(0, 0, 25)),
            part("Fob", "sphere", (0.7, -1.15, 0), (0.2, 0.2, 0.2), A)]


# --- The sheet -----------------------------------------------------------------------
def colours(kind, name):
    hue = item_icons.HUE.get(kind, item_icons.name_hue(name))
    return {"light": hls(hue, 0.62, 0.65), "dark": hls(hue, 0.32, 0.55),
            "accent": hls(hue + 0.5, 0.6, 0.75), "glow": hls(hue, 0.7, 0.8, 0.22)}


def parts_of(kind, tag, name, amount):
    c = colours(kind, name)
    lv = item_icons.level(name)
    cat, sub = (int(x) for x in kind.split("/"))
    if cat == 2:
        return potion(c, lv) if sub == 0 else scroll(c, lv) if sub == 4 else elixir(c, lv)
    if cat == 3:
        return lantern(c, lv)
    if cat == 9:
        return coins(c, lv, amount) if sub == 0 else bag(c, lv)
    if cat == 7:
        return crystal(c, lv)
    if cat == 0:  # every key shares the family colour; its gem tells them apart
        c["accent"] = hls(item_icons.name_hue(name), 0.6, 0.75)
        return key(c, lv)
    if cat == 6:
        return rune(c, sub)
    if cat == 5 and sub == 0:
        return scythe(c, lv) if "Vornhollow" in tag else sword(c, lv) if "Nox" in tag else staff(c, lv)
    if cat == 5:
        style = "plate" if "Vornhollow" in tag else "dress" if "Dress" in tag else "robe"
        return armour(c, lv, style)
    if cat == 4:
        return material(c, lv, tag)
    if cat == 8:
        return gear(c, lv, sub, tag)
    return crystal(c, lv)


def model(name, parts):
    return {"name": name, "layer": UI_LAYER, "children": parts}


def rows():
    with open(SHEET, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines[1:]:
        f = line.split(",")
        if len(f) < 14 or f[0] == "EOF" or not f[9]:
            continue
        yield f


def main():
    written = 0
    for f in rows():
        tag, kind, name, template = f[1], "%s/%s" % (f[5], f[6]), f[11], f[9]
        amount = int(f[11].split("SC")[0]) if "SC(" in f[11] else 0
        text = json.dumps(model(template, parts_of(kind, tag, name, amount)), indent=1, ensure_ascii=False) + "\n"
        with open(os.path.join(OUT, template + ".json"), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
        written += 1
    print("%d models" % written)


if __name__ == "__main__":
    main()
