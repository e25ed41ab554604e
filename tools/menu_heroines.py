#!/usr/bin/env python3
"""menu_heroines.py: writes the heroine who stands behind the menus and the
weapon models she holds, derived from the play templates so the two stay alike.

- assets/Prefab/Player/HeroineMenuBack<N>.json from HeroinePlayer<N>.json: the
  same body (everything under "Hips", "LegL" and "LegR", the right hand's
  "WeaponRightHands" included), an animator of her own menu poses, the pose
  component and HeroineMenuBackControll; none of the play parts (controls,
  physics body, colliders, effects, camera points).
- assets/Prefab/Weapon/MenuWeapon<Kind>.json from PlayWeapon<Kind>.json: the
  model and its glow, without the hit box and the attack marker.
- assets/Animation/HeroineMenuBack.anim.json: one state per pose number the
  menu stagings set through the int parameter "animation".
Run it again after changing the play templates."""
import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
ARMOURS = 3
WEAPONS = ["Scythe", "Sword", "Staff"]
BODY = {"Hips", "LegL", "LegR"}
HAND_PATH = "Hips/Spine/RightArm/WeaponRightHands"
WEAPON_DROPS = {"HitBox", "AttackMarker"}
CONTROLLER = "Animation/HeroineMenuBack"
# The menu stagings frame a heroine of three quarters of a metre: their cameras
# stand an arm's length from her, and the area maps hover above her head.
MENU_SCALE = 0.45
# The pose numbers the menu stagings ask for (the hub's staging table).
POSES = [2, 21, 22, 29, 50]


def load(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        return json.load(f)


def save(rel, data):
    path = os.path.join(ASSETS, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def menu_heroine(n):
    play = load("Prefab/Player/HeroinePlayer%d.json" % n)
    body = [copy.deepcopy(c) for c in play.get("children", []) if c.get("name") in BODY]
    menu = {
        "name": "HeroineMenuBack%d" % n,
        "transform": {"scale": [MENU_SCALE, MENU_SCALE, MENU_SCALE]},
        "components": [
            {"type": "Animator", "controller": CONTROLLER},
            {"type": "HeroinePose"},
            {"type": "HeroineMenuBackControll", "WeaponRightHandsObj": HAND_PATH},
        ],
        "children": body,
    }
    hand = find({"children": body}, "WeaponRightHands")
    if hand is None or find(menu, "Hips") is None:
        raise SystemExit("HeroinePlayer%d.json has no Hips or WeaponRightHands" % n)
    return menu


def strip_weapon(node):
    node.pop("layer", None)
    node.pop("tag", None)
    kids = [strip_weapon(c) for c in node.get("children", []) if c.get("name") not in WEAPON_DROPS]
    if "children" in node:
        node["children"] = kids
    return node


def menu_weapon(kind):
    play = load("Prefab/Weapon/PlayWeapon%s.json" % kind)
    weapon = strip_weapon(copy.deepcopy(play))
    weapon["name"] = "MenuWeapon%s" % kind
    return weapon


def controller():
    states = [{"name": "MenuIdle", "length": 3.0, "loop": True}]
    transitions = []
    for pose in POSES:
        name = "MenuPose%d" % pose
        states.append({"name": name, "length": 3.0, "loop": True})
        transitions.append({"from": "Any State", "to": name, "duration": 0.2, "canTransitionToSelf": False,
                            "conditions": [{"parameter": "animation", "mode": "Equals", "threshold": pose}]})
    return {"parameters": [{"name": "animation", "type": "int", "default": 0}], "defaultState": "MenuIdle",
            "states": states, "transitions": transitions}


def main():
    for n in range(ARMOURS):
        save("Prefab/Player/HeroineMenuBack%d.json" % n, menu_heroine(n))
    for kind in WEAPONS:
        save("Prefab/Weapon/MenuWeapon%s.json" % kind, menu_weapon(kind))
    save(CONTROLLER + ".anim.json", controller())


if __name__ == "__main__":
    main()
