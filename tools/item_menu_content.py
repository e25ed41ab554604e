#!/usr/bin/env python3
"""item_menu_content.py <assets folder>: writes the templates of the item menu
and the exchange (assets/UI/*.json) in the look of the other menus: a gold edge,
a dark violet face and light text. Run it again after changing a layout here."""
import copy
import json
import os
import sys

EDGE = [0.55, 0.44, 0.22, 1]
FACE = [0.18, 0.14, 0.3, 1]
BOARD = [0.07, 0.06, 0.13, 0.9]
INK = [0.95, 0.93, 0.88, 1]
GOLD = [0.93, 0.78, 0.42, 1]
# The item menu's two boards leave a column between themselves and the list, where
# the menus' 3D camera shows the selected item's model (the menu script places it).
BOARD_WIDTH = 540


def rect(size, pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return rect([-inset, -inset], amin=(0, 0), amax=(1, 1))


def node(name, r, components=None, children=None, active=True):
    n = {"name": name, "rect": r, "components": components or []}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text(name, pos, size, jp="", font=40, colour=INK, align="MiddleCenter", translate=True):
    comps = [{"type": "Text", "text": jp, "fontSize": font, "alignment": align, "color": colour,
              "raycastTarget": False}]
    if jp and translate:
        comps.append({"type": "TextBoxToTranslation", "transOriginalMessage": jp})
    return node(name, rect(size, pos), comps)


def image(name, pos, size, colour, raycast=False, sprite=None):
    c = {"type": "Image", "color": colour, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = True
    return node(name, rect(size, pos), [c])


def framed(children, face=BOARD):
    return [node("Edge", rect([8, 8], amin=(0, 0), amax=(1, 1)),
                 [{"type": "Image", "color": EDGE, "raycastTarget": False}]),
            node("Face", fill(), [{"type": "Image", "color": face, "raycastTarget": False}])] + children


def code_button(name, pos, size, jp, target, method, font=36, translate=True):
    """A button inside a part that calls a method of the part (or a board) by name."""
    return node(name, rect(size, pos),
                [{"type": "Image", "color": EDGE},
                 {"type": "Button", "onClick": {"target": target, "method": method}}],
                [node("Face", fill(6), [{"type": "Image", "color": FACE, "raycastTarget": False}]),
                 text("Label", (0, 0), (size[0] - 20, size[1] - 16), jp, font, translate=translate)])


def menu_button(name, jp, size=(400, 110), extra=None):
    """A button placed by a menu script line: the script names its operation."""
    comps = [{"type": "Image", "color": EDGE}, {"type": "Button"},
             {"type": "UIButtonScript", "MethodString": "", "buttonType": ""},
             {"type": "CanvasGroup"}] + (extra or [])
    return node(name, rect(size), comps,
                [node("Face", fill(8), [{"type": "Image", "color": FACE, "raycastTarget": False}]),
                 text("Label", (0, 0), (size[0] - 32, size[1] - 24), jp, 32)])


def digits(assets, name, pos, scale=1.0):
    """A number widget whose digits start at `pos` and run to the right."""
    with open(os.path.join(assets, "UI", "MultipleDigitsSP.json"), encoding="utf-8") as f:
        d = json.load(f)
    d = copy.deepcopy(d)
    d["name"] = name
    d["rect"] = rect([560, 70], pos, pivot=(0, 0.5))
    if scale != 1.0:
        d["transform"] = {"scale": [scale, scale, 1]}
    d["components"] = [c for c in d["components"]] + [{"type": "CanvasGroup"}]
    return d


def item_menu(assets):
    out = {}
    out["IconButton"] = node(
        "IconButton", rect([150, 150]),
        [{"type": "Image", "color": [1, 1, 1, 1]},
         {"type": "Button", "onClick": {"method": "IconButtonPush"}},
         {"type": "IconButton", "iconImage": "Icon", "equippedObj": "Equipped"}],
        [node("Inner", fill(10), [{"type": "Image", "color": FACE, "raycastTarget": False}]),
         image("Icon", (0, 0), (120, 120), [1, 1, 1, 1]),
         node("Equipped", rect([56, 40], (-40, 46)), [{"type": "Image", "color": [0.75, 0.15, 0.12, 1],
                                                       "raycastTarget": False}],
              [text("Mark", (0, 0), (52, 36), "E", 28, translate=False)], active=False)])

    tags = ["所持ボックス", "武器", "アーマー", "ギア", "ポーション", "ルーン", "結晶"]
    methods = ["AllPush", "EquipmentWeaponPush", "EquipmentArmorPush", "EventGearPush", "PosionPush",
               "RunePush", "CrystalPush"]
    tag_buttons = []
    for i, (jp, m) in enumerate(zip(tags, methods)):
        b = code_button("Tag%d" % i, (-405 + i * 135, 0), (132, 84), jp, "../..", m, 18)
        b["components"][0]["color"] = [150 / 255, 78 / 255, 0, 1]
        b["components"][1]["colors"] = {"normalColor": [150 / 255, 78 / 255, 0, 1],
                                        "highlightedColor": [150 / 255, 78 / 255, 0, 1]}
        tag_buttons.append(b)
    content = node("Content", rect([0, 0], amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)),
                   [{"type": "GridLayoutGroup", "cellSize": [150, 150], "spacing": [14, 14],
                     "constraint": 1, "constraintCount": 5,
                     "padding": {"left": 20, "right": 20, "top": 16, "bottom": 16}},
                    {"type": "ContentSizeFitter", "verticalFit": 2}])
    scroll = node("ScrollView", rect([900, 620], (0, -60)),
                  [{"type": "Image", "color": [0, 0, 0, 0.25]},
                   {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                    "horizontal": False, "vertical": True}],
                  [node("Viewport", fill(), [{"type": "Image", "color": [1, 1, 1, 0.01]}, {"type": "RectMask"}],
                        [content])])
    discard = code_button("DiscardButton", (330, -440), (220, 90), "捨てる", "../", "DiscardButtonPush")
    discard["components"] += [{"type": "CanvasGroup"},
                              {"type": "DispTagCheck", "itemTag": True, "weaponTag": True, "armorTag": True}]
    out["ItemListSelectMenu"] = node(
        "ItemListSelectMenu", rect([960, 1000]),
        [{"type": "ItemListSelectMenu", "tagName": "Title", "tagNameEN": "TitleEN",
          "contentObject": "ScrollView/Viewport/Content",
          "tagButton": ["Tags/Tag0", "Tags/Tag1", "Tags/Tag2", "Tags/Tag3", "Tags/Tag4", "Tags/Tag5"]}],
        framed([text("Title", (-200, 440), (520, 80), "", 48, GOLD, "MiddleLeft"),
                text("TitleEN", (300, 440), (300, 60), "", 30, INK, "MiddleRight", translate=False),
                node("Tags", rect([960, 90], (0, 350)), [], tag_buttons),
                scroll, discard]))

    gear_board = node("GearBoard", fill(), [{"type": "Image", "color": BOARD}],
                      [text("GearName", (0, 150), (500, 70), "", 40, GOLD),
                       text("GearDescription", (0, 20), (500, 170), "", 30),
                       text("GearPosLabel", (-120, -130), (260, 60), "装備位置", 30),
                       text("GearPos", (150, -130), (200, 60), "", 34, GOLD)], active=False)
    out["ItemMenuInformarionBoard"] = node(
        "ItemMenuInformarionBoard", rect([BOARD_WIDTH, 420]),
        [{"type": "ItemMenuInformarionBoard", "ContinueItemNameText": "Name",
          "ContinueitemDescriptionNameText": "Description", "ContinueItemCountText": "Count",
          "ContinueItemMaxCountText": "MaxCount", "GearItemInformatoinBoardObj": "GearBoard",
          "GearItemNameText": "GearBoard/GearName", "GearItemDescriptionNameText": "GearBoard/GearDescription",
          "GearItemEquipPosText": "GearBoard/GearPos"}],
        framed([text("Name", (0, 150), (500, 70), "", 40, GOLD),
                text("Description", (0, 20), (500, 170), "", 30),
                text("CountLabel", (-120, -110), (260, 50), "所持数", 30),
                text("Count", (150, -110), (160, 50), "", 34, GOLD),
                text("MaxCountLabel", (-120, -165), (260, 50), "最大所持数", 30),
                text("MaxCount", (150, -165), (160, 50), "", 34, GOLD),
                gear_board]))

    out["ItemMenuInformarionEquipmentBoard"] = node(
        "ItemMenuInformarionEquipmentBoard", rect([BOARD_WIDTH, 360]),
        [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
         {"type": "ItemMenuCategoryCheck", "checkMainCategory": 5},
         {"type": "ItemMenuInformarionEquipmentBoard", "ItemMenuInformarionEquipmentNameText": "Name",
          "ItemMenuInformarionEquipmentLevelText": "Level", "ItemMenuInformarionEquipmentMAxLevelText": "MaxLevel",
          "AtkPowMultidigitObj": "AtkPow", "HealthMultidigitObj": "Health"}],
        framed([text("Name", (0, 120), (500, 70), "", 40, GOLD),
                text("LevelLabel", (-190, 30), (150, 60), "レベル", 30),
                text("Level", (-75, 30), (90, 60), "", 34, GOLD),
                text("MaxLevelLabel", (75, 30), (200, 60), "限界レベル", 30),
                text("MaxLevel", (215, 30), (90, 60), "", 34, GOLD),
                text("AtkLabel", (-170, -90), (180, 60), "攻撃力", 30),
                text("HealthLabel", (-170, -150), (180, 60), "最大HP", 30),
                digits(assets, "AtkPow", (-95, -90), 0.65), digits(assets, "Health", (-95, -150), 0.65)]))

    out["ItemMenuItemPreview3D"] = node(
        "ItemMenuItemPreview3D", None,
        [{"type": "Event3DObjectScript"}],
        [node("Preview", None, [{"type": "ItemMenuItemPreview3DObjectUI", "ItemGearMannequinRootbj": "../MannequinRoot"},
                                {"type": "ItemTurnY", "turnBase": "y"}]),
         node("MannequinRoot", None, [{"type": "ItemTurnY", "turnBase": "y"}])])
    for n in ("ItemMenuItemPreview3D",):
        strip_rects(out[n])

    out["ItemMenuEquipButton"] = menu_button("ItemMenuEquipButton", "装備する", extra=[
        {"type": "DispTagCheck", "weaponTag": True, "armorTag": True, "gearTag": True}])
    out["ItemMenuGearRemoveButton"] = menu_button("ItemMenuGearRemoveButton", "外す", extra=[
        {"type": "DispTagCheck", "gearTag": True, "equipCheck": True, "gearRemoveCheck": True}])
    out["ItemMenuWeaponWorkshopButton"] = menu_button("ItemMenuWeaponWorkshopButton", "武器工房", extra=[
        {"type": "DispTagCheck", "weaponTag": True, "tagOnlyCheck": True}])
    out["ItemMenuArmorWorkshopButton"] = menu_button("ItemMenuArmorWorkshopButton", "アーマー工房", extra=[
        {"type": "DispTagCheck", "armorTag": True, "tagOnlyCheck": True}])
    # The synthesis entries sit on the list board beside its discard button: the
    # right-hand rows are full with the equip, workshop, detail and home buttons.
    out["ItemMenuWeaponSynthesisButton"] = menu_button("ItemMenuWeaponSynthesisButton", "武器合成", extra=[
        {"type": "DispTagCheck", "weaponTag": True, "tagOnlyCheck": True}])
    out["ItemMenuArmorSynthesisButton"] = menu_button("ItemMenuArmorSynthesisButton", "アーマー合成", extra=[
        {"type": "DispTagCheck", "armorTag": True, "tagOnlyCheck": True}])
    out["ItemMenuWeaponDetailButton"] = menu_button("ItemMenuWeaponDetailButton", "詳細", extra=[
        {"type": "DispTagCheck", "weaponTag": True, "tagOnlyCheck": True}])
    out["ItemMenuArmorDetailButton"] = menu_button("ItemMenuArmorDetailButton", "詳細", extra=[
        {"type": "DispTagCheck", "armorTag": True, "tagOnlyCheck": True}])
    out["ItemMenuHomeButton"] = menu_button("ItemMenuHomeButton", "拠点へ戻る", extra=[
        {"type": "BackKeyInput", "topMenuButtonFlag": True, "CloseMethodType": 0}])
    out["ItemMenuEquippedBoard"] = node(
        "ItemMenuEquippedBoard", rect([240, 80]),
        [{"type": "Image", "color": [0.75, 0.15, 0.12, 1], "raycastTarget": False},
         {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
         {"type": "ItemMenuEquippedCheck"}],
        [text("Label", (0, 0), (220, 70), "装備中", 36)])

    board = node("Board", rect([760, 560]), [], framed([
        image("Thumbnail", (0, 150), (150, 150), [1, 1, 1, 1]),
        text("Name", (0, 30), (700, 70), "", 40, GOLD),
        code_button("Minus", (-200, -70), (110, 90), "-", "../..", "DiscardItemCountPlusMinus", 48, False),
        text("Count", (0, -70), (240, 80), "", 44, INK, translate=False),
        code_button("Plus", (200, -70), (110, 90), "+", "../..", "DiscardItemCountPlusPush", 48, False),
        code_button("Return", (-170, -200), (280, 100), "戻る", "../..", "ReturnButtonPush"),
        code_button("Discard", (170, -200), (280, 100), "捨てる", "../..", "DescardButtonPush")]))
    out["ItemDiscardMenu"] = node(
        "ItemDiscardMenu", rect([1080, 1920]),
        [{"type": "Image", "color": [0, 0, 0, 0.5]},
         {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
         {"type": "ItemDiscardMenu", "ItemThumnail": "Board/Thumbnail", "DiscardItemNameText": "Board/Name",
          "DiscardItemCountText": "Board/Count", "discoardMenuBoardObj": "Board"}],
        [board])
    return out


def exchange(assets):
    out = {}
    tabs = []
    for i, jp in enumerate(["アイテム購入", "アイテム売却"]):
        b = code_button("Tab%d" % i, (-170 + i * 340, 0), (320, 90), jp, "", "", 30)
        b["components"][1] = {"type": "Button"}
        tabs.append(b)
    content = node("Content", rect([0, 0], amin=(0, 1), amax=(1, 1), pivot=(0.5, 1)),
                   [{"type": "GridLayoutGroup", "cellSize": [130, 130], "spacing": [14, 14],
                     "constraint": 1, "constraintCount": 6,
                     "padding": {"left": 20, "right": 20, "top": 16, "bottom": 16}},
                    {"type": "ContentSizeFitter", "verticalFit": 2}])
    scroll = node("ScrollView", rect([900, 560], (0, -90)),
                  [{"type": "Image", "color": [0, 0, 0, 0.25]},
                   {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                    "horizontal": False, "vertical": True}],
                  [node("Viewport", fill(), [{"type": "Image", "color": [1, 1, 1, 0.01]}, {"type": "RectMask"}],
                        [content])])
    out["ExchangesItemListSelectMenu"] = node(
        "ExchangesItemListSelectMenu", rect([960, 900]),
        [{"type": "ExchangesItemListSelectMenu", "tagName": "Title", "tagNameEN": "TitleEN",
          "contentObject": "ScrollView/Viewport/Content", "tagButton": ["Tabs/Tab0", "Tabs/Tab1"]}],
        framed([text("Title", (-200, 390), (520, 80), "", 48, GOLD, "MiddleLeft"),
                text("TitleEN", (300, 390), (300, 60), "", 30, INK, "MiddleRight", translate=False),
                node("Tabs", rect([960, 100], (0, 290)), [], tabs), scroll]))
    paper = [0.93, 0.9, 0.82, 1]
    black = [0, 0, 0, 1]
    out["ExchangesItemCountSelectMenu"] = node(
        "ExchangesItemCountSelectMenu", rect([800, 420]),
        [{"type": "ExchangesItemCountSelectMenu", "priceText": "Price", "piecesText": "Pieces",
          "totalCountText": "Total", "allSCCountText": "AllSC", "plusButton": "Plus", "minusButton": "Minus"}],
        framed([text("PriceLabel", (-250, 140), (240, 60), "価格", 30, black),
                text("Price", (-40, 140), (200, 60), "", 36, black, translate=False),
                text("PiecesLabel", (-250, 50), (240, 60), "個数", 30, black),
                code_button("Minus", (-60, 50), (100, 80), "-", "", "", 44, False),
                text("Pieces", (80, 50), (160, 60), "", 40, black, translate=False),
                code_button("Plus", (220, 50), (100, 80), "+", "", "", 44, False),
                text("TotalLabel", (-250, -40), (240, 60), "合計", 30, black),
                text("Total", (-40, -40), (200, 60), "", 36, black, translate=False),
                text("AllSCLabel", (-250, -140), (240, 60), "所持SC", 30, black),
                text("AllSC", (-40, -140), (200, 60), "", 36, black, translate=False)], face=paper))
    for n in ("Minus", "Plus"):
        for c in out["ExchangesItemCountSelectMenu"]["children"]:
            if c["name"] == n:
                c["components"][1] = {"type": "Button"}
    out["ExchangesSelectButton"] = menu_button("ExchangesSelectButton", "交換する")
    out["ExchangesBackButton"] = menu_button("ExchangesBackButton", "戻る", extra=[
        {"type": "BackKeyInput", "topMenuButtonFlag": True, "CloseMethodType": 0}])
    out["ExchangesItemOKBoard"] = node(
        "ExchangesItemOKBoard", rect([900, 520]),
        [{"type": "ExchangesItemOKBoard", "priceText": "Price", "piecesText": "Pieces", "totalCountText": "Total",
          "itemNameText": "Name", "itemIconImage": "Icon"},
         {"type": "ExchangesMenuPrintSellBuyBoard", "message": "Deal"}],
        framed([text("Deal", (0, 200), (800, 70), "", 44, GOLD, translate=False),
                image("Icon", (-300, 60), (140, 140), [1, 1, 1, 1]),
                text("Name", (100, 60), (560, 70), "", 38),
                text("PriceLabel", (-260, -60), (200, 56), "価格", 28),
                text("Price", (-260, -120), (200, 56), "", 34, GOLD, translate=False),
                text("PiecesLabel", (0, -60), (200, 56), "個数", 28),
                text("Pieces", (0, -120), (200, 56), "", 34, GOLD, translate=False),
                text("TotalLabel", (260, -60), (200, 56), "合計", 28),
                text("Total", (260, -120), (200, 56), "", 34, GOLD, translate=False)]))
    return out


def strip_rects(n):
    """3D parts carry a plain transform, not a rect."""
    n.pop("rect", None)
    for c in n.get("children", []):
        strip_rects(c)


def main():
    if len(sys.argv) != 2:
        print("usage: item_menu_content.py <assets folder>", file=sys.stderr)
        return 2
    assets = sys.argv[1]
    for name, tpl in {**item_menu(assets), **exchange(assets)}.items():
        with open(os.path.join(assets, "UI", name + ".json"), "w", encoding="utf-8", newline="\n") as f:
            json.dump(tpl, f, ensure_ascii=False, indent=1)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
