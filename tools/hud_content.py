#!/usr/bin/env python3
"""Writes the battle HUD's progression parts into the HUD canvas template.

The canvas (assets/UIparameter/ParameterCanvas.json) is otherwise authored by
hand; this tool owns only the parts below and replaces them by name, so it can
run again after hand edits:

- SpPointBoardRoot: the board behind the SP counter at the top centre
  ("SpPointBoardRoot"; the counter template UI/MultipleDigitsSP lands on it);
- LevelBoard: the base level ("NowLevelText") and the EXP gauge
  ("ExpSpPointGaugeImage", a filled image) under the HP board;
- SpBounusBoard: the board that pops up with each SP gain, with its number
  ("MultipleDigitsSpBounusNumText") and three revealed captions;
- EquipOptionInformationBoard: the lines of firing equipment options.

The combo gauge leaves the canvas for a template of its own
(assets/UIparameter/ComboGage.json): the scene hands it to the hub, which
places it under the canvas.

Usage: tools/hud_content.py [assets folder]
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
CANVAS = os.path.join(ROOT, "UIparameter", "ParameterCanvas.json")
COMBO = os.path.join(ROOT, "UIparameter", "ComboGage.json")
COUNTER = os.path.join(ROOT, "UI", "MultipleDigitsSP.json")

PANEL = [0.07, 0.06, 0.13, 0.85]
CREAM = [0.95, 0.93, 0.88, 1]
GOLD = [0.93, 0.78, 0.42, 1]
SOUL = [0.55, 0.78, 0.98, 1]


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {
        "anchorMin": list(anchor),
        "anchorMax": list(anchor),
        "pivot": list(pivot),
        "anchoredPosition": list(pos),
        "sizeDelta": list(size),
    }


def image(color, filled=False):
    if filled:
        return {"component": "Image", "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
                "color": color, "raycastTarget": False}
    return {"type": "Image", "color": color, "raycastTarget": False}


def text(value, size, align, color):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def node(name, r, components, children=None):
    n = {"name": name, "rect": r, "components": components}
    if children:
        n["children"] = children
    return n


def digits(name, pos, size, font, anchor, pivot):
    """A number widget laid out like UI/MultipleDigitsSP, scaled to `font`."""
    k = font / 52.0
    h = round(70 * k)

    def slot(slot_name, x, w, align, color):
        return node(slot_name, rect((round(x * k), 0), (round(w * k), h), (0, 0.5), (0, 0.5)),
                    [text("", font, align, color)])

    back = [0.05, 0.04, 0.09, 1]
    return node(name, rect(pos, size, anchor, pivot), [{"type": "MultipleDigits"}], [
        slot("Point1TextBack", 4, 200, "MiddleRight", back),
        slot("Point1Text", 0, 200, "MiddleRight", CREAM),
        slot("UnitNumber1", 206, 170, "MiddleLeft", GOLD),
        slot("Point2Text", 380, 130, "MiddleRight", CREAM),
        slot("UnitNumber2", 514, 150, "MiddleLeft", GOLD),
        slot("RemainderNumber", 600, 300, "MiddleLeft", CREAM),
    ])


def reveal(name, pos, size, value, font, color):
    return node(name, rect(pos, size, (0, 0), (0.5, 0.5)),
                [text(value, font, "MiddleCenter", color), {"type": "TextReveal", "duration": 0.3}])


def sp_point_board():
    # Centred on the counter's own place (UI/MultipleDigitsSP), so the bonus
    # number's flight from the bonus board ends on the counter.
    return node("SpPointBoardRoot", rect((0, -50), (1000, 76), (0.5, 1)), [image(PANEL)], [
        node("SpPointLabel", rect((-460, 0), (70, 56)), [text("SP", 40, "MiddleCenter", GOLD)]),
    ])


def level_board():
    # Narrow and at the left edge, clear of the middle of a small window.
    return node("LevelBoard", rect((180, -172), (300, 44), (0, 1)), [image(PANEL)], [
        node("LevelLabel", rect((-115, 0), (60, 40)), [text("Lv", 30, "MiddleCenter", GOLD)]),
        node("NowLevelText", rect((-50, 0), (80, 40)), [text("1", 30, "MiddleLeft", CREAM)]),
        node("ExpSpPointGaugeBack", rect((65, 0), (160, 14)), [image([0.16, 0.15, 0.26, 1])]),
        node("ExpSpPointGaugeImage", rect((65, 0), (160, 14)), [image(SOUL, filled=True)]),
    ])


def sp_bonus_board():
    # The number's place is where each gain puts it back: (242, 157) from the
    # board's lower left; the captions reveal below it. Folded until a gain.
    board = node("SpBounusBoard", rect((0, -200), (640, 200), (0.5, 1)), [image([0.12, 0.09, 0.2, 0.9])], [
        digits("MultipleDigitsSpBounusNumText", (242, 157), (440, 60), 44, (0, 0), (0.5, 0.5)),
        reveal("GetPoint1Text", (150, 55), (140, 56), "SP", 38, GOLD),
        reveal("GetPoint2Text", (320, 55), (200, 56), "BONUS", 38, GOLD),
        reveal("GetRemainderNumber", (500, 55), (140, 56), "GET", 38, SOUL),
    ])
    board["transform"] = {"scale": [0, 0, 1]}
    return board


def option_board():
    return node("EquipOptionInformationBoard", rect((-230, 60), (400, 230), (1, 0.5)), [], [
        node("EquipOptionInformationText", rect((0, 0), (400, 230)),
             [text("", 28, "UpperRight", CREAM)]),
    ])


def combo_gauge():
    # The hub anchors it on the canvas centre and scales it to 0.9.
    return node("ComboGage", rect((-110, -201), (320, 20)), [], [
        node("ComboGageBack", rect((0, 0), (300, 14)), [image([0.16, 0.15, 0.26, 0.9])]),
        node("ComboGageParameter", rect((0, 0), (300, 14)), [image([0.98, 0.62, 0.24, 1], filled=True)]),
    ])


def dump(path, obj):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(obj, indent=1, ensure_ascii=False) + "\n")


def main():
    with open(CANVAS, encoding="utf-8") as f:
        canvas = json.load(f)
    parts = [sp_point_board(), level_board(), sp_bonus_board(), option_board()]
    owned = {p["name"] for p in parts} | {"ComboGage"}
    kept = [c for c in canvas.get("children", []) if c.get("name") not in owned]
    # Behind the other HUD parts, so the SP counter and the boards draw over them.
    canvas["children"] = parts[:1] + kept + parts[1:]
    dump(CANVAS, canvas)
    dump(COMBO, combo_gauge())
    # The SP counter keeps its template placement on the canvas: the board's.
    with open(COUNTER, encoding="utf-8") as f:
        counter = json.load(f)
    counter["rect"] = rect((0, -50), counter["rect"]["sizeDelta"], (0.5, 1))
    dump(COUNTER, counter)


if __name__ == "__main__":
    main()
