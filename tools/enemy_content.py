#!/usr/bin/env python3
"""Writes the enemy content: the 59 action tables (assets/text/), the 59 enemy
templates (assets/Prefab/) and one animator controller per family
(assets/Anim/Enemy/). Run it from the repository root after changing a
behaviour or a body below; its output is committed, so a build never runs it.

    python3 tools/enemy_content.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# --- The kinds, in AI-number order: template name, action table resource,
# family, variant, behaviour -------------------------------------------------
KINDS = [
    ("SkeletonNormalAi", "000enemyDataSkeleton", "skeleton", "", "swordsman"),
    ("RockGiantAi", "001enemyDataRockGiant", "rock", "", "heavy"),
    ("Lich_ChaosAi", "002enemyDataLich_Chaos", "lich", "", "caster"),
    ("GazerAi", "003enemyDataGazer", "gazer", "", "floater"),
    ("GoblinAi", "004enemyDataGoblin", "goblin", "", "flanker"),
    ("VehimorseAi", "005enemyDataVehimorse", "vehimorse", "", "charger"),
    ("IceMagicianAi", "006enemyDataIceMagician", "icemage", "", "sentinel"),
    ("BruceBossAi", "007enemyDataBruce", "bruce", "boss", "brute"),
    ("Ghost_WeakAi", "008enemyDataGhost_WeakAi", "ghost", "", "wanderer"),
    ("Gazer_RedAi", "009enemyDataGazer_RedAi", "gazer", "red", "floater"),
    ("Gazer_DarkAi", "010enemyDataGazer_DarkAi", "gazer", "dark", "stalker"),
    ("IceMagicianAiTutorial", "011enemyDataIceMagicianTutorial", "icemage", "tutorial", "still"),
    ("Lich_ChaosBossAi", "012enemyDataLich_ChaosBossAi", "lich", "boss", "archlich"),
    ("Gazer_BossAi", "013enemyDataGazer_BossAi", "gazer", "boss", "orbiter"),
    ("Gazer_BombAi", "014enemyDataGazer_BombAi", "gazer", "bomb", "bomber"),
    ("RockGiantBombAi", "015enemyDataRockGiant_BombAi", "rock", "bomb", "bomber"),
    ("GargoyleAi", "016enemyDataGargoyle", "gargoyle", "", "swooper"),
    ("k7BossHAi", "017enemyDataK7H", "k7h", "boss", "warlord"),
    ("k7BossHAi_Normal", "018enemyDataK7HNormal", "k7h", "boss", "warlord"),
    ("k7BossHAi_Dark", "019enemyDataK7HDark", "k7h", "bossdark", "warlord"),
    ("Lich_ChaosBossAiNormal", "020enemyDataLich_ChaosBossAiNormal", "lich", "boss", "archlich"),
    ("BruceBossAiNormal", "021enemyDataBruceNormal", "bruce", "boss", "brute"),
    ("Gazer_BossAiNormal", "022enemyDataGazer_BossAiNormal", "gazer", "boss", "orbiter"),
    ("k7BossHAiNormal", "023enemyDataK7HNormal", "k7h", "boss", "warlord"),
    ("k7BossHAi_NormalNormal", "024enemyDataK7HNormalNormal", "k7h", "boss", "warlord"),
    ("RockGiant_G_BossAi", "025enemyDataRockGiant_G_BossAi", "rock", "boss", "colossus"),
    ("Lich_ChaosR_BossAi", "026enemyDataLich_ChaosR_BossAi", "lich", "bossred", "archlich"),
    ("UR_Gazer_RedAi", "027enemyDataUR_Gazer_RedAi", "gazer", "ur", "stalker"),
    ("RockGiant_G_BossAi_Normal", "028enemyDataRockGiant_G_BossAiNormal", "rock", "boss", "colossus"),
    ("UR_SkeletonNormalAi", "029enemyDataUR_Skeleton", "skeleton", "ur", "duelist"),
    ("UR_RockGiantAi", "030enemyDataUR_RockGiant", "rock", "ur", "heavy"),
    ("UR_Lich_ChaosAi", "031enemyDataUR_Lich_ChaosAi", "lich", "ur", "caster"),
    ("UR_VehimorseAi", "032enemyDataUR_Vehimorse", "vehimorse", "ur", "charger"),
    ("UR_Ghost_WeakAi", "033enemyDataGhost_WeakAi", "ghost", "ur", "wanderer"),
    ("UR_GargoyleAi", "034enemyDataUR_Gargoyle", "gargoyle", "ur", "swooper"),
    ("UR_GoblinAi", "035enemyDataUR_Goblin", "goblin", "boss", "skirmisher"),
    ("UR_IceMagicianAi", "036enemyDataUR_IceMagician", "icemage", "ur", "sentinel"),
    ("UR_IceMagicianAi_Summon", "037enemyDataUR_IceMagician_Summon", "icemage", "ur", "blinker"),
    ("UR_Lich_ChaosBossAi", "038enemyDataUR_Lich_ChaosBossAi", "lich", "bossur", "archlich"),
    ("UR_Lich_ChaosBossRAi", "039enemyDataUR_Lich_ChaosRBossAi", "lich", "bossur", "archlich"),
    ("UR_RockGiant_G_BossAi", "040enemyDataUR_RockGiant_G_BossAi", "rock", "bossur", "colossus"),
    ("UR_BruceBossAi", "041enemyDataUR_Bruce", "bruce", "bossur", "brute"),
    ("UR_Gazer_BossAi", "042enemyDataUR_Gazer_BossAi", "gazer", "bossur", "orbiter"),
    ("UR_k7BossHAi", "043enemyDataUR_K7H", "k7h", "bossur", "warlord"),
    ("UR_k7BossHAi_Normal", "044enemyUR_DataK7HNormal", "k7h", "bossur", "warlord"),
    ("UR_k7BossHAi_Dark", "045enemyDataUR_K7HDark", "k7h", "bossdark", "warlord"),
    ("UR_k7BossHAinormal", "046enemyDataUR_K7Hnormal", "k7h", "bossur", "warlord"),
    ("UR_k7BossHAi_Normal_Normal", "047enemyUR_DataK7HNormalnormal", "k7h", "bossur", "warlord"),
    ("UR_k7BossHAi_Dark_Normal", "048enemyDataUR_K7HDarknormal", "k7h", "bossdark", "warlord"),
    ("Lich_ChaosR_BossAiNormal", "049enemyDataLich_ChaosR_BossAiNormal", "lich", "bossred", "archlich"),
    ("UR_Lich_ChaosBossAiNormal", "050enemyDataUR_Lich_ChaosBossAiNormal", "lich", "bossur", "archlich"),
    ("UR_Lich_ChaosBossRAiNormal", "051enemyDataUR_Lich_ChaosRBossAiNormal", "lich", "bossur", "archlich"),
    ("UR_RockGiant_G_BossAiNormal", "052enemyDataUR_RockGiant_G_BossAiNormal", "rock", "bossur", "colossus"),
    ("UR_Gazer_BossAiNormal", "053enemyDataUR_Gazer_BossAiNormal", "gazer", "bossur", "orbiter"),
    ("UR_BruceBossAiNormal", "054enemyDataUR_BruceNormal", "bruce", "bossur", "brute"),
    ("UR_IceMagicianAiNormal", "055enemyDataUR_IceMagicianNormal", "icemage", "ur", "sentinel"),
    ("Gazer_DarkAi_single", "056enemyDataGazer_DarkAi_single", "gazer", "dark", "lurker"),
    ("TutorialSkeletonBotNormalAi", "057enemyDataTutorialSkeletonBotNormalAi", "skeleton", "tutorial", "still"),
    ("TutorialUR_Lich_ChaosBossAiNormal", "058enemyDataTutorialUR_Lich_ChaosBossAiNormal", "lich", "tutorialboss",
     "still"),
]

# --- Behaviours ----------------------------------------------------------------
# A behaviour lists, per action type, the checks that are switched on:
# {action type: {check: (command, argument)}}. Every action type a command can
# enter leaves through its time-out (check 0); rows not given idle for a second.
TYPE_NAMES = ["idle", "search", "walk to her", "run to her", "walk to point", "run to point", "patrol walk",
              "patrol run", "turn to her", "right attack", "left attack", "range attack", "unused", "back off",
              "circle"]
CHECK_NAMES = ["timeout", "hit", "in view", "out of view", "in reach", "close behind", "arrived"]
IDLE_A_MOMENT = ("EnemyIdolInit", "1")

# After any attack: a short pause facing her.
AFTER_ATTACK = {0: ("TurnToPlayerInit", "0.5")}


def with_attacks(rows, after=None):
    out = {9: dict(after or AFTER_ATTACK), 10: dict(after or AFTER_ATTACK), 11: dict(after or AFTER_ATTACK)}
    out.update(rows)
    return out


BEHAVIOURS = {
    # Tutorial targets: they stand and only turn to face a hit.
    "still": {
        0: {0: ("EnemyIdolInit", "4"), 1: ("TurnToPlayerInit", "0.6")},
        8: {0: ("EnemyIdolInit", "4")},
    },
    # A steady melee walker: closes in, strikes with the right hand, turns on a hit.
    "swordsman": with_attacks({
        0: {0: ("MoveToPlayerWalkInit", "4"), 1: ("TurnToPlayerInit", "0.4"), 4: ("EnemyAttackRightInit", "1.2")},
        1: {0: ("MoveToPlayerWalkInit", "3"), 2: ("MoveToPlayerWalkInit", "4")},
        2: {0: ("TurnToPlayerInit", "0.5"), 1: ("TurnToPlayerInit", "0.4"), 3: ("SearchPlayerInit", "1.5"),
            4: ("EnemyAttackRightInit", "1.2"), 5: ("TurnToPlayerInit", "0.3")},
        8: {0: ("MoveToPlayerWalkInit", "4"), 4: ("EnemyAttackRightInit", "1.2")},
    }),
    # The elite swordsman runs in and mixes both hands.
    "duelist": with_attacks({
        0: {0: ("MoveToPlayerRunInit", "3"), 1: ("TurnToPlayerInit", "0.3"),
            4: ("RandomActionChoice", "EnemyAttackLeftInit#1#EnemyAttackRightInit#1")},
        2: {0: ("MoveToPlayerRunInit", "3"), 4: ("EnemyAttackRightInit", "1")},
        3: {0: ("TurnToPlayerInit", "0.4"), 1: ("TurnToPlayerInit", "0.3"),
            4: ("RandomActionChoice", "EnemyAttackLeftInit#1#EnemyAttackRightInit#1"),
            5: ("TurnToPlayerInit", "0.3")},
        8: {0: ("MoveToPlayerRunInit", "3"), 4: ("EnemyAttackLeftInit", "1")},
        13: {0: ("MoveToPlayerRunInit", "3")},
    }, after={0: ("MoveToBackKeepPlayerInit", "1/3")}),
    # Slow and heavy: long pauses, a single crushing blow, slow to turn.
    "heavy": with_attacks({
        0: {0: ("MoveToPlayerWalkInit", "6"), 1: ("EnemyIdolInit", "0.8"), 4: ("EnemyAttackRightInit", "2")},
        2: {0: ("EnemyIdolInit", "1.5"), 3: ("TurnToPlayerInit", "1.5"), 4: ("EnemyAttackRightInit", "2")},
        8: {0: ("MoveToPlayerWalkInit", "6"), 4: ("EnemyAttackRightInit", "2")},
    }, after={0: ("EnemyIdolInit", "2")}),
    # Runs straight at her and never stops to think.
    "bomber": with_attacks({
        0: {0: ("MoveToPlayerRunInit", "10")},
        3: {0: ("MoveToPlayerRunInit", "10"), 4: ("EnemyAttackRightInit", "0.5"), 5: ("EnemyAttackRightInit", "0.5")},
        8: {0: ("MoveToPlayerRunInit", "10")},
    }),
    # Keeps its distance and casts; slips away when struck.
    "caster": with_attacks({
        0: {0: ("MoveToBackKeepPlayerInit", "3/6"), 1: ("RandomPositionRunInit", "1.5/6"),
            2: ("EnemyRangeAttackInit", "1.5/FanType/RangeAttackRight/0/3/20/0")},
        5: {0: ("TurnToPlayerInit", "0.8"), 6: ("TurnToPlayerInit", "0.8")},
        8: {0: ("MoveToBackKeepPlayerInit", "3/6"),
            2: ("EnemyRangeAttackInit", "1.5/FanType/RangeAttackRight/0/3/20/0")},
        13: {0: ("TurnToPlayerInit", "1"), 1: ("RandomPositionRunInit", "1.5/6")},
    }, after={0: ("MoveToBackKeepPlayerInit", "2/6")}),
    # A boss caster: circles wide, volleys, and runs across the room when hurt.
    "archlich": with_attacks({
        0: {0: ("MoveRoundToKeepPlayerInit", "4/7/2/80"), 1: ("FarAwayCournerPositionRunInit", "2/8")},
        5: {0: ("TurnToPlayerInit", "0.6"), 6: ("TurnToPlayerInit", "0.6")},
        8: {0: ("RandomActionChoice",
                "EnemyRangeAttackInit#2/FanOffsetType/RangeAttackLeft/1/5/15/1#"
                "EnemyRangeAttackInit#1.5/FanType/RangeAttackRight/0/3/25/0")},
        14: {0: ("TurnToPlayerInit", "0.6"), 1: ("FarAwayCournerPositionRunInit", "2/8"),
             5: ("EnemyAttackRightInit", "1")},
    }, after={0: ("MoveRoundToKeepPlayerInit", "4/7/2/80")}),
    # A hovering orb: drifts round her, then darts in to bite.
    "floater": with_attacks({
        0: {0: ("MoveRoundToKeepPlayerInit", "3/4/1.5/90"), 1: ("TurnToPlayerInit", "0.3")},
        3: {0: ("MoveRoundToKeepPlayerInit", "3/4/1.5/90"), 4: ("EnemyAttackRightInit", "0.8")},
        8: {0: ("MoveToPlayerRunInit", "2")},
        14: {0: ("TurnToPlayerInit", "0.4"), 1: ("MoveToBackKeepPlayerInit", "1.5/5")},
        13: {0: ("MoveRoundToKeepPlayerInit", "3/4/1.5/90")},
    }),
    # The dark orb circles the other way and spirals inward.
    "stalker": with_attacks({
        0: {0: ("MoveRoundToKeepPlayerInit", "4/5/2/-70"), 1: ("MoveToBackKeepPlayerInit", "1/6")},
        3: {0: ("MoveRoundToKeepPlayerInit", "4/5/2/-70"), 4: ("EnemyAttackRightInit", "0.8")},
        8: {0: ("MoveToPlayerRunInit", "1.5")},
        13: {0: ("MoveRoundToKeepPlayerInit", "4/5/2/-70")},
        14: {0: ("TurnToPlayerInit", "0.3"), 1: ("MoveToBackKeepPlayerInit", "1/6")},
    }),
    # A single orb that lurks still until she looks away.
    "lurker": with_attacks({
        0: {0: ("EnemyIdolInit", "1"), 3: ("MoveToPlayerRunInit", "2"), 1: ("MoveToBackKeepPlayerInit", "2/7")},
        3: {0: ("MoveToBackKeepPlayerInit", "2/7"), 4: ("EnemyAttackRightInit", "0.8"),
            2: ("MoveToBackKeepPlayerInit", "2/7")},
        13: {0: ("EnemyIdolInit", "1")},
    }),
    # The boss orb orbits far out and fires rings.
    "orbiter": with_attacks({
        0: {0: ("MoveRoundToKeepPlayerInit", "5/8/3/95"), 1: ("FarAwayCournerPositionRunInit", "2/9")},
        5: {0: ("TurnToPlayerInit", "0.5"), 6: ("TurnToPlayerInit", "0.5")},
        8: {0: ("EnemyRangeAttackInit", "2/FixInjectionType/RangeAttackRight/0/8/45/0")},
        14: {0: ("TurnToPlayerInit", "0.6"), 5: ("EnemyAttackRightInit", "1")},
    }, after={0: ("MoveRoundToKeepPlayerInit", "5/8/3/95")}),
    # Small and quick: circles close, darts in, strikes and backs off.
    "flanker": with_attacks({
        0: {0: ("MoveRoundToKeepPlayerInit", "2.5/3/2.5/90"), 1: ("TurnToPlayerInit", "0.2")},
        3: {0: ("MoveRoundToKeepPlayerInit", "2.5/3/2.5/90"), 4: ("EnemyAttackRightInit", "0.8"),
            5: ("TurnToPlayerInit", "0.2")},
        8: {0: ("MoveToPlayerRunInit", "1.5"), 4: ("EnemyAttackRightInit", "0.8")},
        13: {0: ("MoveRoundToKeepPlayerInit", "2.5/3/2.5/90")},
        14: {0: ("TurnToPlayerInit", "0.2"), 1: ("MoveToBackKeepPlayerInit", "1/4"), 4: ("EnemyAttackRightInit", "0.8")},
    }, after={0: ("MoveToBackKeepPlayerInit", "1/4")}),
    # The goblin chief: circles both ways in turn and charges.
    "skirmisher": with_attacks({
        0: {0: ("RandomActionChoice", "MoveRoundToKeepPlayerInit#2.5/4/3/90#MoveRoundToKeepPlayerInit#2.5/4/3/-90"),
            1: ("MoveToBackKeepPlayerInit", "1/5")},
        3: {0: ("TurnToPlayerInit", "0.3"), 4: ("RandomActionChoice", "EnemyAttackLeftInit#1#EnemyAttackRightInit#1")},
        8: {0: ("MoveToPlayerRunInit", "2")},
        13: {0: ("MoveToPlayerRunInit", "2")},
        14: {0: ("TurnToPlayerInit", "0.3"), 4: ("EnemyAttackRightInit", "1")},
    }, after={0: ("MoveToBackKeepPlayerInit", "1/5")}),
    # A horned beast: backs off across the room, then charges through her.
    "charger": with_attacks({
        0: {0: ("FarAwayCournerPositionWalkInit", "3/8"), 1: ("TurnToPlayerInit", "0.3")},
        4: {0: ("TurnToPlayerInit", "1"), 6: ("TurnToPlayerInit", "1")},
        8: {0: ("MoveToPlayerRunInit", "3")},
        3: {0: ("FarAwayCournerPositionWalkInit", "3/8"), 4: ("EnemyAttackRightInit", "1"),
            5: ("FarAwayCournerPositionWalkInit", "3/8")},
    }, after={0: ("FarAwayCournerPositionWalkInit", "3/8")}),
    # Walks its patrol route until she comes into view, then keeps off and casts.
    "sentinel": with_attacks({
        0: {0: ("MoveToPointSequenceWalkInit", "8/4"), 1: ("TurnToPlayerInit", "0.4")},
        6: {0: ("MoveToPointSequenceWalkContinue", ""), 1: ("TurnToPlayerInit", "0.4"), 2: ("TurnToPlayerInit", "0.6")},
        8: {0: ("MoveToBackKeepPlayerInit", "3/5"),
            4: ("EnemyRangeAttackInit", "1.5/FixLaserType/RangeAttackRight/0/1/0/0")},
        13: {0: ("EnemyRangeAttackInit", "1.5/FanType/RangeAttackRight/0/2/30/0"), 3: ("MoveToPointSequenceWalkContinue", "")},
    }, after={0: ("MoveToBackKeepPlayerInit", "2/5")}),
    # Blinks from corner to corner and casts from each.
    "blinker": with_attacks({
        0: {0: ("FarAwayCournerPositionRunInit", "2/9"), 1: ("RandomPositionRunInit", "1/5")},
        5: {0: ("TurnToPlayerInit", "0.5"), 6: ("TurnToPlayerInit", "0.5")},
        8: {0: ("EnemyRangeAttackInit", "1.5/FanType/RangeAttackLeft/1/4/20/0")},
    }, after={0: ("FarAwayCournerPositionRunInit", "2/9")}),
    # A boss brute: walks her down, left-right combinations, turns hard on a hit.
    "brute": with_attacks({
        0: {0: ("MoveToPlayerWalkInit", "4"), 1: ("TurnToPlayerInit", "0.3"),
            4: ("RandomActionChoice", "EnemyAttackLeftInit#1.5#EnemyAttackRightInit#1.5")},
        2: {0: ("MoveToPlayerRunInit", "2"), 1: ("TurnToPlayerInit", "0.3"), 3: ("TurnToPlayerInit", "0.8"),
            4: ("RandomActionChoice", "EnemyAttackLeftInit#1.5#EnemyAttackRightInit#1.5")},
        3: {0: ("MoveToPlayerWalkInit", "4"), 4: ("EnemyAttackRightInit", "1.5"), 5: ("TurnToPlayerInit", "0.4")},
        8: {0: ("MoveToPlayerWalkInit", "4"), 4: ("EnemyAttackLeftInit", "1.5")},
    }, after={0: ("TurnToPlayerInit", "0.8")}),
    # Drifts about searching, darts to random points, follows once she is seen.
    "wanderer": with_attacks({
        0: {0: ("SearchPlayerInit", "3"), 1: ("RandomPositionRunInit", "1.5/5")},
        1: {0: ("RandomPositionRunInit", "2/6"), 2: ("MoveToPlayerWalkInit", "3")},
        2: {0: ("SearchPlayerInit", "2"), 3: ("SearchPlayerInit", "2"), 4: ("EnemyAttackRightInit", "1")},
        5: {0: ("SearchPlayerInit", "3"), 6: ("SearchPlayerInit", "3")},
    }),
    # Swoops between points of the room, then dives at her.
    "swooper": with_attacks({
        0: {0: ("MoveToPointSingleRunInit", "3/6/0/-5"), 1: ("TurnToPlayerInit", "0.3")},
        5: {0: ("TurnToPlayerInit", "0.5"), 6: ("MoveToPlayerRunInit", "3")},
        3: {0: ("MoveToPointSingleRunInit", "3/-6/0/5"), 4: ("EnemyAttackRightInit", "1")},
        8: {0: ("MoveToPointSingleRunInit", "3/-6/0/5")},
    }, after={0: ("MoveToPointSingleRunInit", "3/6/0/5")}),
    # The rock colossus: slow stamps toward her, backs off to hurl boulders.
    "colossus": with_attacks({
        0: {0: ("MoveToPlayerWalkInit", "5"), 1: ("MoveToBackKeepPlayerInit", "2/7"),
            4: ("EnemyAttackRightInit", "2")},
        2: {0: ("MoveToBackKeepPlayerInit", "2/7"), 4: ("EnemyAttackRightInit", "2")},
        8: {0: ("MoveToPlayerWalkInit", "5")},
        13: {0: ("EnemyRangeAttackInit", "2/FanType/RangeAttackRight/0/3/30/0")},
    }, after={0: ("EnemyIdolInit", "1.5")}),
    # The dark warlord: patrols at a run, circles, then presses with combinations.
    "warlord": with_attacks({
        0: {0: ("MoveToPointSequenceRunInit", "3/2"), 1: ("TurnToPlayerInit", "0.3")},
        7: {0: ("MoveRoundToKeepPlayerInit", "3/5/3/85"), 1: ("TurnToPlayerInit", "0.3"),
            4: ("EnemyAttackRightInit", "1.2")},
        14: {0: ("MoveToPlayerRunInit", "3"), 1: ("TurnToPlayerInit", "0.3"), 4: ("EnemyAttackRightInit", "1.2")},
        3: {0: ("MoveToPointSequenceRunInit", "3/2"),
            4: ("RandomActionChoice", "EnemyAttackLeftInit#1.2#EnemyAttackRightInit#1.2"),
            5: ("TurnToPlayerInit", "0.3")},
        8: {0: ("EnemyRangeAttackInit", "1.5/FanOffsetType/RangeAttackRight/0/5/15/1")},
    }, after={0: ("TurnToPlayerInit", "0.5")}),
}


def table_text(behaviour):
    rows = BEHAVIOURS[behaviour]
    # Line 0 and every even line are for the reader; the rows sit on the odd lines.
    lines = ["label,switch,command,argument"]
    for t in range(15):
        for c in range(7):
            if t or c:
                lines.append("-- " + TYPE_NAMES[t] if c == 0 else "--")
            label = TYPE_NAMES[t] + " " + CHECK_NAMES[c]
            if c in rows.get(t, {}):
                command, argument = rows[t][c]
                lines.append(",".join([label, "true", command, argument]))
            elif c == 0 and t != 12:
                lines.append(",".join([label, "true", IDLE_A_MOMENT[0], IDLE_A_MOMENT[1]]))
            else:
                lines.append(",".join([label, "false", "EnemyIdolInit", "1"]))
    return "\n".join(lines) + "\n"


# --- Bodies ------------------------------------------------------------------------
# Each family: physical capsule (radius, height), the hurt box, and its parts:
# (name, mesh, position, scale, colour key, rotation). Colour keys are resolved
# per variant; the accent colour marks the family.
FAMILIES = {
    "skeleton": {
        "capsule": (0.3, 1.7), "mass": 1.0, "box": (0.6, 1.7, 0.6),
        "colours": {"body": "#E6E0CFFF", "dark": "#8C8470FF", "accent": "#9AA3AEFF"},
        "parts": [
            ("Body", "capsule", (0, 0.72, 0), (0.42, 0.6, 0.42), "body", None),
            ("Ribs", "cube", (0, 0.95, 0.05), (0.46, 0.36, 0.3), "dark", None),
            ("Head", "sphere", (0, 1.5, 0), (0.38, 0.42, 0.38), "body", None),
            ("EyeLeft", "sphere", (-0.08, 1.53, 0.16), (0.08, 0.08, 0.06), "eye", None),
            ("EyeRight", "sphere", (0.08, 1.53, 0.16), (0.08, 0.08, 0.06), "eye", None),
            ("Sword", "cube", (0.32, 0.95, 0.35), (0.06, 0.06, 0.9), "accent", None),
        ],
    },
    "goblin": {
        "capsule": (0.3, 1.1), "mass": 0.8, "box": (0.6, 1.1, 0.6),
        "colours": {"body": "#5E8C3AFF", "dark": "#3F5E27FF", "accent": "#8A5A2BFF"},
        "parts": [
            ("Body", "capsule", (0, 0.45, 0), (0.55, 0.4, 0.5), "body", None),
            ("Head", "sphere", (0, 0.98, 0.04), (0.5, 0.44, 0.46), "body", None),
            ("EarLeft", "cube", (-0.3, 1.05, 0), (0.26, 0.08, 0.1), "dark", (0, 0, 20)),
            ("EarRight", "cube", (0.3, 1.05, 0), (0.26, 0.08, 0.1), "dark", (0, 0, -20)),
            ("EyeLeft", "sphere", (-0.1, 1.02, 0.22), (0.09, 0.09, 0.06), "eye", None),
            ("EyeRight", "sphere", (0.1, 1.02, 0.22), (0.09, 0.09, 0.06), "eye", None),
            ("Club", "cylinder", (0.33, 0.6, 0.25), (0.1, 0.35, 0.1), "accent", (60, 0, 0)),
        ],
    },
    "gazer": {
        "capsule": (0.45, 1.8), "mass": 1.0, "box": (0.9, 1.8, 0.9),
        "colours": {"body": "#8E5FB0FF", "dark": "#5A3A73FF", "accent": "#F2EEDCFF"},
        "parts": [
            ("Body", "sphere", (0, 1.25, 0), (0.85, 0.85, 0.85), "body", None),
            ("Eye", "sphere", (0, 1.3, 0.36), (0.42, 0.42, 0.2), "accent", None),
            ("Pupil", "sphere", (0, 1.3, 0.45), (0.16, 0.16, 0.06), "dark", None),
            ("StalkLeft", "cylinder", (-0.25, 1.75, 0), (0.06, 0.2, 0.06), "dark", (0, 0, 25)),
            ("StalkRight", "cylinder", (0.25, 1.75, 0), (0.06, 0.2, 0.06), "dark", (0, 0, -25)),
            ("Shadow", "cylinder", (0, 0.02, 0), (0.6, 0.01, 0.6), "shadow", None),
        ],
    },
    "lich": {
        "capsule": (0.4, 1.9), "mass": 1.0, "box": (0.8, 1.9, 0.8),
        "colours": {"body": "#5B3A7AFF", "dark": "#2C1C3DFF", "accent": "#B98CE6FF"},
        "parts": [
            ("Robe", "cylinder", (0, 0.6, 0), (0.8, 0.6, 0.8), "body", None),
            ("Chest", "capsule", (0, 1.25, 0), (0.55, 0.4, 0.5), "body", None),
            ("Hood", "sphere", (0, 1.72, 0), (0.44, 0.46, 0.44), "dark", None),
            ("Face", "sphere", (0, 1.7, 0.12), (0.26, 0.28, 0.2), "bone", None),
            ("Staff", "cylinder", (0.42, 1.0, 0.2), (0.06, 0.95, 0.06), "wood", None),
            ("Orb", "sphere", (0.42, 1.98, 0.2), (0.18, 0.18, 0.18), "accent", None),
        ],
    },
    "rock": {
        "capsule": (0.6, 2.2), "mass": 4.0, "box": (1.3, 2.2, 1.1),
        "colours": {"body": "#7A6E62FF", "dark": "#4E463EFF", "accent": "#C98A3CFF"},
        "parts": [
            ("Body", "cube", (0, 1.05, 0), (1.2, 1.2, 0.9), "body", None),
            ("Head", "cube", (0, 1.9, 0.1), (0.55, 0.45, 0.5), "dark", None),
            ("ArmLeft", "cube", (-0.8, 1.0, 0.1), (0.4, 1.1, 0.45), "dark", (0, 0, 8)),
            ("ArmRight", "cube", (0.8, 1.0, 0.1), (0.4, 1.1, 0.45), "dark", (0, 0, -8)),
            ("Core", "sphere", (0, 1.2, 0.45), (0.3, 0.3, 0.1), "accent", None),
        ],
    },
    "vehimorse": {
        "capsule": (0.45, 1.4), "mass": 2.0, "box": (0.9, 1.4, 1.6),
        "colours": {"body": "#6B4A3AFF", "dark": "#3B281FFF", "accent": "#E8DCC0FF"},
        "parts": [
            ("Body", "capsule", (0, 0.85, 0), (0.75, 0.8, 0.75), "body", (90, 0, 0)),
            ("Head", "sphere", (0, 1.05, 0.85), (0.5, 0.45, 0.55), "body", None),
            ("HornLeft", "cylinder", (-0.2, 1.35, 1.0), (0.07, 0.25, 0.07), "accent", (-40, 0, 15)),
            ("HornRight", "cylinder", (0.2, 1.35, 1.0), (0.07, 0.25, 0.07), "accent", (-40, 0, -15)),
            ("LegFront", "cube", (0, 0.3, 0.5), (0.7, 0.6, 0.2), "dark", None),
            ("LegBack", "cube", (0, 0.3, -0.5), (0.7, 0.6, 0.2), "dark", None),
        ],
    },
    "icemage": {
        "capsule": (0.35, 1.75), "mass": 1.0, "box": (0.7, 1.75, 0.7),
        "colours": {"body": "#8FC8E8FF", "dark": "#3D6E8FFF", "accent": "#E8FBFFFF"},
        "parts": [
            ("Robe", "cylinder", (0, 0.55, 0), (0.65, 0.55, 0.65), "body", None),
            ("Chest", "capsule", (0, 1.15, 0), (0.45, 0.35, 0.42), "body", None),
            ("Head", "sphere", (0, 1.58, 0), (0.34, 0.36, 0.34), "bone", None),
            ("Hat", "cylinder", (0, 1.82, 0), (0.42, 0.06, 0.42), "dark", None),
            ("Staff", "cylinder", (0.38, 0.95, 0.18), (0.05, 0.9, 0.05), "dark", None),
            ("Crystal", "cube", (0.38, 1.9, 0.18), (0.2, 0.2, 0.2), "accent", (45, 0, 45)),
        ],
    },
    "bruce": {
        "capsule": (0.7, 3.6), "mass": 8.0, "box": (1.5, 3.6, 1.2),
        "colours": {"body": "#A8322DFF", "dark": "#5E1A17FF", "accent": "#C9C2B8FF"},
        "parts": [
            ("Body", "capsule", (0, 1.5, 0), (1.4, 1.2, 1.1), "body", None),
            ("Head", "sphere", (0, 2.95, 0.1), (0.8, 0.75, 0.8), "dark", None),
            ("ArmLeft", "capsule", (-1.0, 1.7, 0.1), (0.45, 0.75, 0.45), "dark", (0, 0, 15)),
            ("ArmRight", "capsule", (1.0, 1.7, 0.1), (0.45, 0.75, 0.45), "dark", (0, 0, -15)),
            ("Axe", "cube", (1.25, 1.3, 0.7), (0.1, 0.9, 0.6), "accent", None),
        ],
    },
    "ghost": {
        "capsule": (0.35, 1.6), "mass": 0.6, "box": (0.7, 1.6, 0.7),
        "colours": {"body": "#C8D8E8A0", "dark": "#55657AC0", "accent": "#7FE3FFFF"},
        "parts": [
            ("Body", "capsule", (0, 1.05, 0), (0.7, 0.55, 0.7), "body", None),
            ("Tail", "sphere", (0, 0.45, -0.1), (0.4, 0.5, 0.4), "body", None),
            ("EyeLeft", "sphere", (-0.12, 1.3, 0.3), (0.1, 0.14, 0.05), "accent", None),
            ("EyeRight", "sphere", (0.12, 1.3, 0.3), (0.1, 0.14, 0.05), "accent", None),
            ("Shadow", "cylinder", (0, 0.02, 0), (0.5, 0.01, 0.5), "shadow", None),
        ],
    },
    "gargoyle": {
        "capsule": (0.4, 1.8), "mass": 1.5, "box": (0.8, 1.8, 0.8),
        "colours": {"body": "#6F7A70FF", "dark": "#3E4640FF", "accent": "#D94F2BFF"},
        "parts": [
            ("Body", "capsule", (0, 1.15, 0), (0.6, 0.5, 0.55), "body", None),
            ("Head", "sphere", (0, 1.75, 0.15), (0.4, 0.36, 0.42), "body", None),
            ("WingLeft", "cube", (-0.65, 1.45, -0.2), (0.9, 0.6, 0.05), "dark", (0, 20, 25)),
            ("WingRight", "cube", (0.65, 1.45, -0.2), (0.9, 0.6, 0.05), "dark", (0, -20, -25)),
            ("EyeLeft", "sphere", (-0.1, 1.78, 0.33), (0.07, 0.07, 0.05), "accent", None),
            ("EyeRight", "sphere", (0.1, 1.78, 0.33), (0.07, 0.07, 0.05), "accent", None),
            ("Shadow", "cylinder", (0, 0.02, 0), (0.55, 0.01, 0.55), "shadow", None),
        ],
    },
    "k7h": {
        "capsule": (0.7, 3.6), "mass": 8.0, "box": (1.4, 3.6, 1.2),
        "colours": {"body": "#2E2E3AFF", "dark": "#18181FFF", "accent": "#E0303AFF"},
        "parts": [
            ("Body", "capsule", (0, 1.55, 0), (1.2, 1.3, 1.0), "body", None),
            ("Helm", "cube", (0, 3.05, 0.05), (0.7, 0.7, 0.7), "dark", None),
            ("Visor", "cube", (0, 3.05, 0.4), (0.5, 0.12, 0.05), "accent", None),
            ("ShoulderLeft", "sphere", (-0.85, 2.4, 0), (0.6, 0.5, 0.6), "dark", None),
            ("ShoulderRight", "sphere", (0.85, 2.4, 0), (0.6, 0.5, 0.6), "dark", None),
            ("Blade", "cube", (1.1, 1.6, 0.9), (0.1, 0.2, 2.0), "steel", None),
        ],
    },
}

SHARED_COLOURS = {"eye": "#1A1414FF", "bone": "#E9E2D0FF", "wood": "#6B4B2AFF", "steel": "#B8BEC8FF",
                  "shadow": "#00000050"}

# Elite variants recolour their family's body; bosses also grow and glow.
VARIANT_BODY = {"red": "#B8332BFF", "dark": "#2B2340FF", "ur": "#D4A537FF", "bomb": "#E07A2EFF",
                "bossred": "#B8332BFF", "bossdark": "#2B2340FF", "bossur": "#D4A537FF"}
GLOW = {"boss": "#FFC85740", "bossred": "#FF504040", "bossdark": "#A060FF40", "bossur": "#FFE08040",
        "tutorialboss": "#FFC85740"}
BOSS_SIZE = {"bruce": 1.0, "k7h": 1.0}  # these families are bosses at their own size


def is_boss(variant):
    return variant.startswith("boss") or variant == "tutorialboss"


def round3(v):
    return [round(x, 3) for x in v]


def template(name, family, variant):
    f = FAMILIES[family]
    colours = dict(SHARED_COLOURS)
    colours.update(f["colours"])
    if variant in VARIANT_BODY:
        colours["body"] = VARIANT_BODY[variant]
    boss = is_boss(variant)
    scale = BOSS_SIZE.get(family, 2.0) if boss else 1.0
    radius, height = f["capsule"]
    box = f["box"]
    ai = {"type": "EnemyMainAi"}
    if boss:
        ai["bossFlag"] = True
        ai["areaBossFlag"] = variant != "tutorialboss"
    components = [
        {"type": "CapsuleCollider", "radius": round(radius * scale, 3), "height": round(height * scale, 3),
         "center": round3([0, height * scale / 2, 0])},
        # The hurt box the controller switches on when it lands.
        {"type": "BoxCollider", "isTrigger": True, "size": round3([b * scale for b in box]),
         "center": round3([0, box[1] * scale / 2, 0])},
        {"type": "Rigidbody", "mass": f["mass"] * (4 if boss else 1), "useGravity": True},
        {"type": "Animator", "controller": "Anim/Enemy/" + family},
        ai,
        # Hands the heroine's weapon contacts on the hurt box to the controller.
        {"type": "EnemyDamegeControllAi"},
    ]
    children = []
    for part, mesh, position, size, colour, rotation in f["parts"]:
        child = {"name": part, "transform": {"position": round3([p * scale for p in position]),
                                             "scale": round3([s * scale for s in size])}}
        if rotation:
            child["transform"]["rotation"] = list(rotation)
        renderer = {"type": "MeshRenderer", "mesh": mesh, "color": colours[colour]}
        if not colours[colour].endswith("FF"):  # see-through parts blend and cast no shadow
            renderer["shader"] = "transparent"
            renderer["castShadows"] = False
        child["components"] = [renderer]
        children.append(child)
    if boss or variant == "tutorialboss":
        children.append({"name": "Glow", "transform": {"position": round3([0, height * scale / 2, 0]),
                                                       "scale": round3([box[0] * scale * 1.3, height * scale / 2,
                                                                        box[2] * scale * 1.3])},
                         "components": [{"type": "MeshRenderer", "mesh": "capsule", "color": GLOW[variant],
                                         "shader": "additive", "castShadows": False}]})
    # Shown while stunned.
    stars = {"name": "blackOutStars", "active": False,
             "transform": {"position": round3([0, height * scale + 0.3, 0])}, "children": []}
    for i, (x, z) in enumerate([(0.3, 0), (-0.15, 0.26), (-0.15, -0.26)]):
        stars["children"].append({"name": "Star%d" % i, "transform": {"position": [x, 0, z], "scale": [0.14, 0.14, 0.14]},
                                  "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#FFE14DFF"}]})
    children.append(stars)
    return {"name": name, "tag": "Enemy", "components": components, "children": children}


# --- Animator controllers ----------------------------------------------------------
TIMINGS = {  # attack, second attack, range attack, damage lengths in seconds
    "skeleton": (1.0, 1.0, 1.2, 0.5), "goblin": (0.8, 0.8, 1.0, 0.4), "gazer": (0.9, 0.9, 1.2, 0.5),
    "lich": (1.2, 1.2, 1.4, 0.5), "rock": (1.6, 1.6, 1.8, 0.6), "vehimorse": (1.0, 1.0, 1.2, 0.5),
    "icemage": (1.1, 1.1, 1.3, 0.5), "bruce": (1.4, 1.4, 1.6, 0.6), "ghost": (0.9, 0.9, 1.2, 0.4),
    "gargoyle": (1.0, 1.0, 1.2, 0.5), "k7h": (1.3, 1.3, 1.5, 0.6),
}
BOOLS = ["WalkF", "RunF", "BackWalkF", "RightSideStep", "LeftSideStep", "BlackOutF", "AttackF", "Attack2F",
         "RangeAttackRight", "RangeAttackLeft"]
TRIGGERS = ["DamegeF", "KnockBackF", "KnockBackEnd", "DeathTrigger", "DamageReactionOFF"]


def controller(family):
    attack, attack2, ranged, damage = TIMINGS[family]
    states = [
        {"name": "Idle", "length": 1.0, "loop": True},
        {"name": "Walk", "length": 1.0, "loop": True},
        {"name": "Run", "length": 0.6, "loop": True},
        {"name": "BackWalk", "length": 1.0, "loop": True},
        # The weapon is live between the two collider events; the last event ends the attack.
        {"name": "Attack", "length": attack, "events": [
            {"time": round(attack * 0.35, 3), "function": "EnemyWeaponColliderOn", "int": 0},
            {"time": round(attack * 0.6, 3), "function": "EnemyWeaponColliderOff"},
            {"time": round(attack * 0.95, 3), "function": "EnemyAttackOff"}]},
        {"name": "Attack2", "length": attack2, "events": [
            {"time": round(attack2 * 0.4, 3), "function": "EnemyWeapon2ColliderOn", "int": 1},
            {"time": round(attack2 * 0.65, 3), "function": "EnemyWeapon2ColliderOff"},
            {"time": round(attack2 * 0.95, 3), "function": "EnemyAttack2Off"}]},
        {"name": "RangeAttack", "length": ranged, "events": [
            {"time": round(ranged * 0.5, 3), "function": "RangeAttackInstantiate"},
            {"time": round(ranged * 0.95, 3), "function": "EnemyAttackOff"}]},
        {"name": "Damage", "length": damage},
        {"name": "KnockBack", "length": 1.0, "loop": True},
        {"name": "BlackOut", "length": 1.0, "loop": True},
        {"name": "Death", "length": 1.5},
    ]
    moves = {"Walk": "WalkF", "Run": "RunF", "BackWalk": "BackWalkF"}
    transitions = []
    locomotion = ["Idle", "Walk", "Run", "BackWalk"]
    for src in locomotion:
        for dst in locomotion:
            if src == dst:
                continue
            if dst == "Idle":
                conditions = [{"parameter": p, "mode": "IfNot"} for p in moves.values()]
            else:
                conditions = [{"parameter": moves[dst], "mode": "If"}]
            transitions.append({"from": src, "to": dst, "conditions": conditions, "duration": 0.1})

    def any_state(dst, parameter, mode="If"):
        return {"from": "Any State", "to": dst, "conditions": [{"parameter": parameter, "mode": mode}],
                "duration": 0.05, "canTransitionToSelf": False}

    transitions += [
        any_state("Death", "DeathTrigger"),
        any_state("KnockBack", "KnockBackF"),
        any_state("Damage", "DamegeF"),
        any_state("BlackOut", "BlackOutF"),
        any_state("Attack", "AttackF"),
        any_state("Attack2", "Attack2F"),
        any_state("RangeAttack", "RangeAttackRight"),
        any_state("RangeAttack", "RangeAttackLeft"),
        {"from": "KnockBack", "to": "Idle", "conditions": [{"parameter": "KnockBackEnd", "mode": "If"}],
         "duration": 0.1},
        {"from": "BlackOut", "to": "Idle", "conditions": [{"parameter": "BlackOutF", "mode": "IfNot"}],
         "duration": 0.1},
    ]
    for src in ["Attack", "Attack2", "RangeAttack", "Damage"]:
        transitions.append({"from": src, "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1})
    parameters = [{"name": b, "type": "bool", "default": False} for b in BOOLS]
    parameters += [{"name": t, "type": "trigger"} for t in TRIGGERS]
    return {"parameters": parameters, "defaultState": "Idle", "states": states, "transitions": transitions}


def write(path, text):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    assert len(KINDS) == 59
    for name, resource, family, variant, behaviour in KINDS:
        write("assets/text/%s.txt" % resource, table_text(behaviour))
        write("assets/Prefab/%s.json" % name, json.dumps(template(name, family, variant), indent=2,
                                                         ensure_ascii=False) + "\n")
    for family in FAMILIES:
        write("assets/Anim/Enemy/%s.anim.json" % family, json.dumps(controller(family), indent=2) + "\n")
    print("%d kinds, %d behaviours, %d families" % (len(KINDS), len({k[4] for k in KINDS}), len(FAMILIES)))


if __name__ == "__main__":
    main()
