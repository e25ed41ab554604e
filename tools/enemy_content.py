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
                "EnemySummonersCircle#CircleLine/0/0.5/0/3.5/3/0/0#"
                "EnemyRangeAttackInit#1.5/FanType/RangeAttackRight/0/3/25/0"),
            4: ("EnemyRangeAttackInit", "2/FanOffsetType/RangeAttackLeft/2/8/45/1")},
        14: {0: ("TurnToPlayerInit", "0.6"), 1: ("FarAwayCournerPositionRunInit", "2/8"),
             5: ("EnemyAttackRightInit", "1")},
    }, after={0: ("MoveRoundToKeepPlayerInit", "4/7/2/80")}),
    # A hovering orb: drifts round her shooting, then darts in to bite.
    "floater": with_attacks({
        0: {0: ("MoveRoundToKeepPlayerInit", "3/4/1.5/90"), 1: ("TurnToPlayerInit", "0.3")},
        3: {0: ("MoveRoundToKeepPlayerInit", "3/4/1.5/90"), 4: ("EnemyAttackRightInit", "0.8")},
        8: {0: ("MoveToPlayerRunInit", "2")},
        14: {0: ("TurnToPlayerInit", "0.4"), 1: ("MoveToBackKeepPlayerInit", "1.5/5"),
             2: ("EnemyRangeAttackInit", "1.4/FanType/RangeAttackRight/0/1/0/0")},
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
            4: ("EnemyRangeAttackInit", "1.5/FixLaserType/RangeAttackRight/2/1/0/0")},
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
        8: {0: ("RandomActionChoice", "EnemySummonersCircle#CircleLine/0/0.5/0/4/2/0/0#MoveToPlayerWalkInit#4"),
            4: ("EnemyAttackLeftInit", "1.5")},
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
        2: {0: ("MoveToBackKeepPlayerInit", "2/7"), 1: ("GroundEffectSet", "GroundImpactDust"),
            4: ("EnemyAttackRightInit", "2")},
        8: {0: ("RandomActionChoice", "EnemySummonersCircle#CircleLine/0/0.5/0/4/2/0/0#MoveToPlayerWalkInit#5")},
        13: {0: ("EnemyRangeAttackInit", "2/FanType/RangeAttackRight/0/3/30/0")},
    }, after={0: ("TurnToPlayerInit", "1.5")}),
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


# --- Combat ------------------------------------------------------------------------
def enemy_parameters():
    """The hub's parameter table, read from its source: 59 rows of 20 values."""
    import re
    src = open(os.path.join(ROOT, "game/flow/GameMaster_EnemyData.cpp"), encoding="utf-8").read()
    block = src[src.index("kEnemyParameters"):]
    block = block[block.index("{") + 1:block.index("};")]
    values = [float(v[:-1]) for v in re.findall(r"-?\d+(?:\.\d+)?f", block)]
    assert len(values) == 59 * 20, len(values)
    return [values[i * 20:(i + 1) * 20] for i in range(59)]


WEAPON = "Prefab/EnemyWeapon/"

# Per family: the hands' height and spread, the attack attributes of the right
# and left swings (0 hit, 1 blow, 2 knock-back, 3 stun), the death sound, the
# cast point (where projectiles appear) and the five projectile slots.
COMBAT = {
    "skeleton": {"hand": (0.9, 0.3), "attrs": (0, 1), "death": "BoneExplode - Mono"},
    "goblin": {"hand": (0.6, 0.3), "attrs": (0, 0), "death": "BoneExplode - Mono"},
    "gazer": {"hand": (1.2, 0.35), "attrs": (0, 3), "death": "GazerRedDeathBomb01", "cast": (0, 1.3, 0.5),
              "slots": ["GazeOrb", "GazeLaser"], "muzzle": [None, "LaserCharge"],
              "slotSE": ["MagicRunes07", "MagicRunes34"]},
    "lich": {"hand": (1.2, 0.4), "attrs": (0, 2), "death": "Ancient_Game_Creature_Groan_1", "cast": (0.42, 1.98, 0.3),
             "slots": ["DarkBolt", "DarkSeeker", "ChaosFlame"], "slotSE": ["Spell05 - Mono", "MagicRunes34", "Wick02"]},
    "rock": {"hand": (1.0, 0.8), "attrs": (2, 2), "death": "BigBluntingImpact - Mono", "cast": (0, 1.9, 0.6),
             "slots": ["Boulder", "QuakeWave", "RockFall"],
             "slotSE": ["monster-growl1", "BigBluntingImpact - Mono", "Explosive13"]},
    "vehimorse": {"hand": (0.9, 0.25), "attrs": (1, 2), "death": "BoneExplode - Mono"},
    "icemage": {"hand": (1.0, 0.38), "attrs": (0, 3), "death": "IceImpact - Mono", "cast": (0.38, 1.9, 0.3),
                "slots": ["IceShard", "IceShard", "IceLance"], "muzzle": [None, None, "LaserCharge"],
                "slotSE": ["MagicRunes07", "MagicRunes07", "MagicRunes34"]},
    "bruce": {"hand": (1.7, 1.0), "attrs": (1, 2), "death": "Ancient_Game_Monster_Attack_Death", "cast": (0, 0.5, 1.2),
              "slots": ["Shockwave"], "slotSE": ["BigBluntingImpact - Mono"]},
    "ghost": {"hand": (1.0, 0.3), "attrs": (0, 0), "death": "BreakingWoodBarrel10 - Mono"},
    "gargoyle": {"hand": (1.1, 0.35), "attrs": (1, 0), "death": "BoneExplode - Mono"},
    "k7h": {"hand": (1.6, 1.0), "attrs": (1, 3), "death": "Ancient_Game_Monster_Attack_Death", "cast": (1.1, 1.8, 1.2),
            "slots": ["WarlordBlade", "WarlordFlame"], "slotSE": ["sword-slash5", "FireImpact - Mono"]},
}

# Projectiles: body (mesh, size, colour), flight and hit values.
def shot(mesh, size, colour, speed, life, attribute, damage, effect, se="", **extra):
    d = {"mesh": mesh, "size": size, "colour": colour, "speedNormal": speed, "lifeTime": life,
         "attackAttribute": attribute, "rangeWeaponDamage": damage, "hitEffectName": effect, "hitSeName": se}
    d.update(extra)
    return d


PROJECTILES = {
    "DarkBolt": shot("sphere", 0.35, "#B070FFFF", 8, 3, 0, 12, "DarkBurst", "Spell05 - Mono"),
    "DarkSeeker": shot("sphere", 0.45, "#7A40E0FF", 5, 4, 1, 14, "DarkBurst", "Spell05 - Mono", playerTarget=True,
                       turnSpeed=0.03, hormingStartTime=0.35),
    "ChaosFlame": shot("sphere", 0.6, "#FF6A30FF", 5, 2, 2, 16, "FireImpact", "FireImpact - Mono", destroyOfHit=True),
    "GazeOrb": shot("sphere", 0.3, "#FF5AA0FF", 7, 2.5, 0, 8, "MagicRuneFlash", "DropVaseJar04- Mono"),
    "GazeLaser": shot("laser", (0.25, 9), "#FF3050FF", 0, 1.1, 3, 10, "MagicRuneFlash", hitCheckOnly=True,
                      destroyOfHit=True),
    "IceShard": shot("cube", 0.28, "#A8E8FFFF", 9, 2.5, 0, 10, "IceImpact", "IceImpact - Mono"),
    "IceLance": shot("laser", (0.3, 9), "#8FE0FFFF", 0, 1.2, 3, 12, "IceImpact", hitCheckOnly=True, destroyOfHit=True),
    "Boulder": shot("sphere", 0.9, "#8A7A66FF", 6, 3, 2, 20, "SmokePuff", "BlockImpact - Mono"),
    "QuakeSpike": shot("spike", 0.9, "#9C7040FF", 0, 0.55, 2, 18, "GroundImpactDust", hitCheckOnly=True,
                       destroyOfHit=True),
    "FallingRock": shot("sphere", 1.0, "#6E6255FF", 0, 2.2, 2, 25, "GroundImpactDust", "BigBluntingImpact - Mono",
                        hitCheckOnly=True, falls=True),
    "Shockwave": shot("ring", 1.2, "#FFB060C0", 7, 1.4, 2, 22, "GroundImpactDust", destroyOfHit=True),
    "WarlordBlade": shot("blade", 1.2, "#E0303AFF", 8, 1.8, 1, 18, "slash", "sword-slash5", destroyOfHit=True),
    "WarlordFlame": shot("sphere", 0.5, "#FF7A20FF", 6, 3.5, 0, 15, "FireImpact", "FireImpact - Mono",
                         playerTarget=True, turnSpeed=0.04, hormingStartTime=0.3),
    "BombBurst": shot("sphere", 0.7, "#FF9040FF", 4, 1.2, 2, 15, "FireImpact", "Explosive13", destroyOfHit=True),
}
# Spawners: a line of spikes marching out, a rock dropped on the spot.
SPAWNERS = {
    "QuakeWave": {"type": "EnemyRangeWeaponAmmoSpown", "ammoObj": WEAPON + "QuakeSpike", "ammoCounter": 6,
                  "distance": 1.4, "lifeTime": 1.4, "startSpowntime": 0.05, "nextSpownTime": 0.1,
                  "directionCopy": True, "scaleDelta": 0.12, "originalScale": 1, "forwardOffset": 1,
                  "hitSeName": "BlockImpact - Mono"},
    "RockFall": {"type": "rengeAmmoFallMain", "ammoObject": WEAPON + "FallingRock", "appearTime": 0.7},
}


def projectile_template(name, p):
    body = {"name": "Body", "components": []}
    if p["mesh"] == "laser":
        radius, length = p["size"]
        body["transform"] = {"position": [0, 0, length / 2], "rotation": [90, 0, 0],
                             "scale": [radius * 2, length / 2, radius * 2]}
        body["components"].append({"type": "MeshRenderer", "mesh": "cylinder", "color": p["colour"],
                                   "shader": "additive", "castShadows": False})
        collider = {"type": "CapsuleCollider", "isTrigger": True, "radius": radius, "height": length,
                    "direction": 2, "center": [0, 0, length / 2]}
    elif p["mesh"] in ("ring", "blade"):
        w = p["size"]
        body["transform"] = {"scale": [w * 1.6, 0.08, w * 0.5] if p["mesh"] == "blade" else [w * 1.6, 0.06, w * 0.6]}
        body["components"].append({"type": "MeshRenderer", "mesh": "cube" if p["mesh"] == "blade" else "cylinder",
                                   "color": p["colour"], "shader": "additive", "castShadows": False})
        collider = {"type": "BoxCollider", "isTrigger": True, "size": [w * 1.6, 1.2, w * 0.6], "center": [0, 0.6, 0]}
    elif p["mesh"] == "spike":
        h = p["size"]
        body["transform"] = {"position": [0, h / 2, 0], "scale": [0.5, h / 2, 0.5]}
        body["components"].append({"type": "MeshRenderer", "mesh": "cylinder", "color": p["colour"]})
        collider = {"type": "BoxCollider", "isTrigger": True, "size": [0.9, h, 0.9], "center": [0, h / 2, 0]}
    else:
        d = p["size"]
        body["transform"] = {"scale": [d, d, d]}
        body["components"].append({"type": "MeshRenderer", "mesh": p["mesh"], "color": p["colour"],
                                   "shader": "additive", "castShadows": False})
        collider = {"type": "SphereCollider", "isTrigger": True, "radius": round(d / 2, 3)}
    main = {"type": "EnemyRangeWeaponMain"}
    for k in ("hitEffectName", "hitSeName", "attackAttribute", "rangeWeaponDamage", "speedNormal", "lifeTime",
              "hitCheckOnly", "playerTarget", "turnSpeed", "hormingStartTime", "destroyOfHit"):
        if k in p:
            main[k] = p[k]
    # A kinematic body lets the shot meet the stage's walls as well as the heroine;
    # a falling rock is a body that drops.
    rb = {"type": "Rigidbody", "isKinematic": not p.get("falls", False), "useGravity": p.get("falls", False),
          "mass": 1.0}
    # Layer 8 tells the heroine a hit came from afar.
    return {"name": name, "tag": "EnemyWeapon", "layer": 8, "components": [collider, rb, main], "children": [body]}


def spawner_template(name, fields):
    return {"name": name, "tag": "EnemyWeapon", "components": [dict(fields)]}


def effect_templates():
    return {
        # The glow gathering on a fixed beam's start point.
        "LaserCharge": {"name": "LaserCharge", "components": [{"type": "SelfDestruct", "selfdestruct_in": 1.0}],
                        "children": [{"name": "Glow", "transform": {"scale": [0.6, 0.6, 0.6]}, "components": [
                            {"type": "MeshRenderer", "mesh": "sphere", "color": "#FFF0F0C0", "shader": "additive",
                             "castShadows": False}]}]},
        # The flash of a bomber bursting.
        "BombFlash": {"name": "BombFlash", "children": [{"name": "Flash", "transform": {"scale": [2.2, 2.2, 2.2]},
                                                          "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                                                          "color": "#FFB05090", "shader": "additive",
                                                                          "castShadows": False}]}]},
        # A scorch left where a bomber fell.
        "BombScorch": {"name": "BombScorch", "components": [{"type": "SelfDestruct", "selfdestruct_in": 3.0}],
                       "children": [{"name": "Scorch", "transform": {"position": [0, 0.03, 0],
                                                                     "scale": [1.6, 0.01, 1.6]},
                                     "components": [{"type": "MeshRenderer", "mesh": "cylinder",
                                                     "color": "#20140CB0", "shader": "transparent",
                                                     "castShadows": False}]}]},
    }


# --- Boss stress: commands per family, levels 0 to 4 -------------------------------------------
def marker(number, scale, ahead, hold):
    return "%d,%s,%s,%s" % (number, scale, ahead, hold)


RECOVER = "NomalActionRecover,0"
STRESS = {
    # The brute: runs off the wall and slams the ground; when hurt, a guarded slam and a shock ring.
    "bruce": {
        "position": [
            "Escape8SAInit,2,7,8,player$TurnToPlayerSAInit,1$" + RECOVER,
            "Escape8SAInit,2,7,9,way$AttackSAInit,1.6,AttackSpecial," + marker(1, "3/3/1", 2, 1.1) + "$" + RECOVER,
            "Escape8SAInit,2,6,9,player$AttackSAInit,1.2,AttackRangeNow,0/FanOffsetType/RangeAttackLeft/0/12/30/1,"
            + marker(4, "3.5/3.5/1", 0, 0.6) + "$" + RECOVER,
        ],
        "attack": [
            "DamageReactionOFF,0$TurnToPlayerSAInit,1$AttackSAInit,1.6,AttackSpecial," + marker(7, "3.5/3.5/1", 2, 1.1)
            + "$DamageReactionON,0$" + RECOVER,
            "WaitForSecond,0.4$AttackSAInit,1.4,AttackRight$AttackSAInit,1.4,AttackLeft$" + RECOVER,
            "DamageReactionOFF,0$AttackSAInit,1.2,AttackRangeNow,0/FanOffsetType/RangeAttackLeft/0/16/22.5/1,"
            + marker(15, "4/4/1", 0, 0.6) + "$WaitForSecond,0.6$DamageReactionON,0$" + RECOVER,
        ],
    },
    # The archlich: slips away from the wall and lays a beam of bolts; when hurt, a ring of flame and seekers.
    "lich": {
        "position": [
            "Escape8SAInit,2,9,10,player$AttackSAInit,1.8,LookAtAttackRange,1.5/FanType/RangeAttackRight/0/5/12/0,"
            + marker(6, "1/1/4", 3, 1.2) + "$" + RECOVER,
            "Escape8SAInit,1.5,8,11,way$AttackSAInit,2,AttackRange,2/FanType/RangeAttackRight/1/3/30/10,"
            + marker(0, "1/1/1", 0, 0) + "$" + RECOVER,
        ],
        "attack": [
            "Escape8SAInit,1.5,8,11,way$AttackSAInit,1.5,AttackRangeNow,0/FanOffsetType/RangeAttackLeft/2/16/22.5/1.2,"
            + marker(15, "2.5/2.5/1", 0, 0.8) + "$" + RECOVER,
            "DamageReactionOFF,0$AttackSAInit,2,AttackRange,2/FanType/RangeAttackRight/1/5/20/10,"
            + marker(2, "2/2/1", 1.5, 1.4) + "$DamageReactionON,0$" + RECOVER,
        ],
    },
    # The great eye: sweeps a marked beam; when hurt, bursts a ring of orbs.
    "gazer": {
        "position": [
            "Escape8SAInit,1.5,8,9,way$AttackSAInit,2,LookAtAttackRange,1.5/FixLaserType/RangeAttackRight/1/1/0/0,"
            + marker(5, "0.6/0.6/3.6", 4.5, 1.5) + "$" + RECOVER,
            "TurnToPlayerSAInit,2$AttackSAInit,1.5,AttackRange,1.5/FixInjectionType/RangeAttackRight/0/8/45/0,"
            + marker(10, "2.5/2.5/1", 0, 1.0) + "$" + RECOVER,
        ],
        "attack": [
            "AttackSAInit,1,AttackRangeNow,0/FanOffsetType/RangeAttackLeft/0/12/30/1," + marker(4, "3/3/1", 0, 0.6)
            + "$WaitForSecond,0.8$" + RECOVER,
            "Escape8SAInit,1.2,7,10,player$AttackSAInit,1,AttackRangeNow,0/FanType/RangeAttackRight/0/7/15/0,"
            + marker(3, "2.5/2.5/1", 2, 0.6) + "$" + RECOVER,
        ],
    },
    # The warlord: a stunning cross cut; when hurt, a ring of blades and homing flame under super armour.
    "k7h": {
        "position": [
            "Escape8SAInit,1.5,7,10,player$AttackSAInit,1.6,AttackSpecial2," + marker(11, "4/4/1", 0, 1.1) + "$"
            + RECOVER,
            "TurnToPlayerSAInit,1$AttackSAInit,1.3,AttackRight$AttackSAInit,1.3,AttackLeft$" + RECOVER,
        ],
        "attack": [
            "DamageReactionOFF,0$AttackSAInit,1.2,AttackRangeNow,0/FanOffsetType/RangeAttackRight/0/10/36/1,"
            + marker(10, "3/3/1", 0, 0.5) + "$AttackSAInit,2,AttackRange,2/FanType/RangeAttackLeft/1/3/25/5,"
            + marker(0, "1/1/1", 0, 0) + "$DamageReactionON,0$" + RECOVER,
            "AttackSAInit,1.6,AttackSpecial2," + marker(17, "3/3/1", 2.5, 1.1) + "$" + RECOVER,
        ],
    },
    # The colossus: hurls a marked line of quakes; when hurt, stamps and drops rocks round itself.
    "rock": {
        "position": [
            "Escape8SAInit,2,6,7,way$AttackSAInit,1.8,LookAtAttackRange,1.5/FanType/RangeAttackRight/1/3/25/0,"
            + marker(12, "1.2/1.2/4", 5, 1.3) + "$" + RECOVER,
            "TurnToPlayerSAInit,1.5$AttackSAInit,1.6,AttackSpecial," + marker(17, "3/3/1", 2.5, 1.2) + "$" + RECOVER,
        ],
        "attack": [
            "DamageReactionOFF,0$AttackSAInit,1.6,AttackSpecial," + marker(1, "3/3/1", 0, 1.2)
            + "$AttackSAInit,1,AttackRangeNow,0/FanOffsetType/RangeAttackRight/2/6/60/2,"
            + marker(9, "3.2/3.2/1", 0, 1.0) + "$DamageReactionON,0$" + RECOVER,
            "AttackSAInit,1.8,LookAtAttackRange,1.5/FanType/RangeAttackRight/0/3/20/0," + marker(13, "1.5/1.5/4", 5, 1.3)
            + "$" + RECOVER,
        ],
    },
    # The goblin chief: darts clear of the wall and strikes.
    "goblin": {
        "position": ["Escape8SAInit,1.5,6,9,player$AttackSAInit,1,AttackRight$" + RECOVER],
        "attack": ["DamageReactionOFF,0$Escape8SAInit,1,5,10,way$TurnToPlayerSAInit,0.8$DamageReactionON,0$"
                   + RECOVER, "TurnToPlayerSAInit,0.6$AttackSAInit,1,AttackLeft$" + RECOVER],
    },
}
# The tutorial's boss only pauses: the lesson sets its pace.
TUTORIAL_STRESS = {"position": ["WaitForSecond,1$" + RECOVER], "attack": ["WaitForSecond,1$" + RECOVER]}


def stress_component(family, variant):
    commands = TUTORIAL_STRESS if variant == "tutorialboss" else STRESS[family]
    cycle = lambda lst: [lst[i % len(lst)] for i in range(5)]
    return {"type": "EnemyStressMain", "positionStressThreshold": 240, "positionStressLevelCoolDownTime":
            [6, 6, 8, 8, 10], "positionStressSpecialActionCommand": cycle(commands["position"]),
            "attackStressThreshold": 100, "attackStressLevelCoolDownTime": [6, 6, 8, 8, 10],
            "attackStressSpecialActionCommand": cycle(commands["attack"])}


# --- Marker sprites ------------------------------------------------------------------------------------
def png_bytes(width, height, pixels):
    """RGBA rows (bytes) as a PNG file."""
    import struct
    import zlib
    raw = b"".join(b"\x00" + row for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def marker_shape(number):
    """Signed distance (positive inside) of marker `number` at (u, v): u to the
    right, v toward the boss's front (the picture's bottom, which lies ahead of
    the boss once the marker is laid flat), both -0.5 to 0.5."""
    import math
    R = 0.47

    def disc(u, v, cu=0.0, cv=0.0, r=R):
        return r - math.hypot(u - cu, v - cv)

    def ring(u, v, r0, r1=R):
        d = math.hypot(u, v)
        return min(d - r0, r1 - d)

    def wedge(u, v, half):  # around the front direction, half-angle in degrees
        d = math.hypot(u, v)
        if d < 1e-9:
            return 0.0
        a = abs(math.degrees(math.atan2(u, v)))
        return d * math.sin(math.radians(max(min(half - a, 90), -90)))

    def bar(u, v, cu, w, v0=-R, v1=R):
        return min(w / 2 - abs(u - cu), v - v0, v1 - v)

    def bars(u, v, n):
        w = 0.5 / n
        return max(bar(u, v, -R + (i + 0.5) * (2 * R / n), w * 0.9) for i in range(n))

    shapes = {
        1: lambda u, v: disc(u, v),
        2: lambda u, v: min(disc(u, v), wedge(u, v, 45)),
        3: lambda u, v: min(disc(u, v), wedge(u, v, 22.5)),
        4: lambda u, v: ring(u, v, 0.26),
        5: lambda u, v: bar(u, v, 0, 0.22),
        6: lambda u, v: bar(u, v, 0, 0.22, 0, R),
        7: lambda u, v: min(disc(u, v), v),
        8: lambda u, v: min(ring(u, v, 0.36), wedge(u, v, 45)),
        9: lambda u, v: min(ring(u, v, 0.3), v),
        10: lambda u, v: ring(u, v, 0.41),
        11: lambda u, v: max(bar(u, v, 0, 0.14), bar(v, u, 0, 0.14)),
        12: lambda u, v: bars(u, v, 4),
        13: lambda u, v: bars(u, v, 6),
        14: lambda u, v: bars(u, v, 8),
        15: lambda u, v: ring(u, v, 0.14),
        16: lambda u, v: bars(u, v, 10),
        17: lambda u, v: disc(u, v, 0, 0.22, 0.25),
    }
    return shapes[number]


def marker_png(number, size=128):
    f = marker_shape(number)
    px = 1.0 / size
    rows = []
    for y in range(size):
        v = (y + 0.5) / size - 0.5
        row = bytearray()
        for x in range(size):
            u = (x + 0.5) / size - 0.5
            d = f(u, v)
            cover = max(0.0, min(1.0, d / px + 0.5))
            if cover <= 0:
                row += b"\x00\x00\x00\x00"
                continue
            edge = 1.0 - max(0.0, min(1.0, (d - 0.02) / (2 * px)))  # a bright rim inside the edge
            r = 255
            g = int(70 + 150 * edge)
            b = int(40 + 110 * edge)
            a = int((85 + 160 * edge) * cover)
            row += bytes((r, g, b, a))
        rows.append(bytes(row))
    return png_bytes(size, size, rows)


def marker_template():
    # Laid flat by the stress layer; the sprite shows the attack's reach.
    return {"name": "BossEnemyAtkMarker", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprite/BossAtkMaker001Round", "color": "#FFFFFFFF", "castShadows": False},
        {"type": "BossEnemyAtkMarker"}]}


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


MARKER_SPRITES = ["BossAtkMaker001Round", "BossAtkMaker002QuarterRound", "BossAtkMaker003QuarterHarf",
                  "BossAtkMaker004Donuts", "BossAtkMaker005straightFull", "BossAtkMaker006straightHalf",
                  "BossAtkMaker007HarfRound", "BossAtkMaker008ThisQuarterRound", "BossAtkMaker009ThisHalfDonuts",
                  "BossAtkMaker010ThinDonuts", "BossAtkMaker011crossStraightLine", "BossAtkMaker012straightLine4",
                  "BossAtkMaker013straightLine6", "BossAtkMaker014straightLine8",
                  "BossAtkMaker015DonutsMiddleHole", "BossAtkMaker016straightLine10",
                  "BossAtkMaker017roundFrontAtk"]


def weapon_child(name, hand_x, hand_y, reach, radius, glow_colour, right):
    """A hand's weapon: a capsule trigger reaching `reach` ahead, off until a clip event."""
    child = {"name": name, "transform": {"position": round3([hand_x, hand_y, 0])},
             "components": [{"type": "CapsuleCollider", "isTrigger": True, "enabled": False,
                             "radius": round(radius, 3), "height": round(reach, 3), "direction": 2,
                             "center": round3([0, 0, reach / 2])},
                            {"type": "EnemyWeaponRightAi" if right else "EnemyWeaponLeftAi"}]}
    if right:
        # The swing's glow, shown exactly while the weapon is live.
        child["components"].append({"type": "EnemyRightAtkEffectCheck", "setEffectObject": "SwingGlow"})
        child["children"] = [{"name": "SwingGlow", "active": False,
                              "transform": {"position": round3([0, 0, reach * 0.6]),
                                            "scale": round3([radius * 1.6, 0.08, reach * 0.8])},
                              "components": [{"type": "MeshRenderer", "mesh": "cube", "color": glow_colour,
                                              "shader": "additive", "castShadows": False}]}]
    return child


def template(name, family, variant, params):
    f = FAMILIES[family]
    colours = dict(SHARED_COLOURS)
    colours.update(f["colours"])
    if variant in VARIANT_BODY:
        colours["body"] = VARIANT_BODY[variant]
    boss = is_boss(variant)
    scale = BOSS_SIZE.get(family, 2.0) if boss else 1.0
    radius, height = f["capsule"]
    box = f["box"]
    combat = COMBAT[family]
    ai = {"type": "EnemyMainAi", "enemyWeaponRightObjCnt": 1, "enemyWeaponRightObjBuffer": ["WeaponRight"],
          "enemyWeaponLeftObjCnt": 1, "enemyWeaponLeftObjBuffer": ["WeaponLeft"], "deathSEName": combat["death"]}
    if combat.get("slots"):
        slots = combat["slots"]
        ai["rangeWeaponStartPosObj"] = ["CastPoint"] * len(slots)
        ai["rangeWeaponPrefab"] = [WEAPON + n for n in slots]
        muzzles = combat.get("muzzle", [])
        if any(muzzles):
            ai["rangeWeaponEffectPrefab"] = [WEAPON + m if m else "" for m in muzzles]
        ai["rangeWeaponSoundEffect"] = combat["slotSE"]
    if boss:
        ai["bossFlag"] = True
        ai["areaBossFlag"] = variant != "tutorialboss"
        # Under super armour a swallowed reaction shows as a guard spark.
        ai["damageReactionCancelEffectName"] = "GuardCancelSpark"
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
    if boss:
        components.append(stress_component(family, variant))
    if variant == "bomb":
        # Bombers burst a ring of fire a second after they fall.
        components.append({"type": "EnamyActionAfterDeath", "deathEffect": WEAPON + "BombFlash", "destroyTime": 0.6,
                           "deathEffectSE": "GazerRedDeathBomb01", "colliderObject": WEAPON + "BombScorch",
                           "colliderPopTime": 1.0,
                           "deathAfterRangeCommand": "0/FanOffsetType/RangeAttackRight/4/8/45/0.6"})
        ai.setdefault("rangeWeaponStartPosObj", ["CastPoint"] * 5)
        prefabs = ai.setdefault("rangeWeaponPrefab", [])
        prefabs += [""] * (5 - len(prefabs))
        prefabs[4] = WEAPON + "BombBurst"
        ses = ai.setdefault("rangeWeaponSoundEffect", [])
        ses += [""] * (5 - len(ses))
        ses[4] = "Explosive13"
        ai["rangeWeaponStartPosObj"] += [""] * (5 - len(ai["rangeWeaponStartPosObj"]))
        ai["rangeWeaponStartPosObj"][4] = "CastPoint"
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
    # The weapons of both hands reach a little past the attack range the kind attacks from.
    hand_y, spread = combat["hand"]
    reach = params[12] + 0.4
    radius = 0.3 * (1.6 if boss else 1.0)
    glow = colours["accent"][:7] + "90"
    children.append(weapon_child("WeaponRight", spread * scale, min(hand_y * scale, 1.1), reach, radius, glow, True))
    children.append(weapon_child("WeaponLeft", -spread * scale, min(hand_y * scale, 1.1), reach, radius, glow, False))
    # Where projectiles appear.
    # Shots fly level from chest height, where they meet her whatever the caster's size.
    cast = combat.get("cast", (0, 1.2, 0.4))
    children.append({"name": "CastPoint",
                     "transform": {"position": round3([cast[0] * scale, min(cast[1] * scale, 1.1), cast[2] * scale])}})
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
TRIGGERS = ["DamegeF", "KnockBackF", "KnockBackEnd", "DeathTrigger", "DamageReactionOFF", "SpecialAttack",
            "SpecialAttack2"]


def controller(family):
    attack, attack2, ranged, damage = TIMINGS[family]
    right, left = COMBAT[family]["attrs"]
    special = round(attack2 * 1.5, 3)
    states = [
        {"name": "Idle", "length": 1.0, "loop": True},
        {"name": "Walk", "length": 1.0, "loop": True},
        {"name": "Run", "length": 0.6, "loop": True},
        {"name": "BackWalk", "length": 1.0, "loop": True},
        # The weapon is live between the two collider events; the last event ends the attack.
        {"name": "Attack", "length": attack, "events": [
            {"time": round(attack * 0.35, 3), "function": "EnemyWeaponColliderOn", "int": right},
            {"time": round(attack * 0.6, 3), "function": "EnemyWeaponColliderOff"},
            {"time": round(attack * 0.95, 3), "function": "EnemyAttackOff"}]},
        {"name": "Attack2", "length": attack2, "events": [
            {"time": round(attack2 * 0.4, 3), "function": "EnemyWeapon2ColliderOn", "int": left},
            {"time": round(attack2 * 0.65, 3), "function": "EnemyWeapon2ColliderOff"},
            {"time": round(attack2 * 0.95, 3), "function": "EnemyAttack2Off"}]},
        {"name": "RangeAttack", "length": ranged, "events": [
            {"time": round(ranged * 0.5, 3), "function": "RangeAttackInstantiate"},
            {"time": round(ranged * 0.95, 3), "function": "EnemyAttackOff"}]},
        # A boss's special attacks: a wind-up, then the left hand strikes wide
        # (knocking back, or stunning for the second).
        {"name": "SpecialAttack", "length": special, "events": [
            {"time": round(special * 0.55, 3), "function": "EnemyWeapon2ColliderOn", "int": 2},
            {"time": round(special * 0.75, 3), "function": "EnemyWeapon2ColliderOff"},
            {"time": round(special * 0.95, 3), "function": "EnemyAttack2Off"}]},
        {"name": "SpecialAttack2", "length": special, "events": [
            {"time": round(special * 0.5, 3), "function": "EnemyWeapon2ColliderOn", "int": 3},
            {"time": round(special * 0.7, 3), "function": "EnemyWeapon2ColliderOff"},
            {"time": round(special * 0.95, 3), "function": "EnemyAttack2Off"}]},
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
        any_state("SpecialAttack", "SpecialAttack"),
        any_state("SpecialAttack2", "SpecialAttack2"),
    ]
    # Attacks start from standing or moving only: a special attack holds "Attack2F"
    # too, and must not be taken over by the plain left-hand attack.
    for src in locomotion:
        for dst, parameter in [("Attack", "AttackF"), ("Attack2", "Attack2F"), ("RangeAttack", "RangeAttackRight"),
                               ("RangeAttack", "RangeAttackLeft")]:
            transitions.append({"from": src, "to": dst, "conditions": [{"parameter": parameter, "mode": "If"}],
                                "duration": 0.05})
    transitions += [
        {"from": "KnockBack", "to": "Idle", "conditions": [{"parameter": "KnockBackEnd", "mode": "If"}],
         "duration": 0.1},
        {"from": "BlackOut", "to": "Idle", "conditions": [{"parameter": "BlackOutF", "mode": "IfNot"}],
         "duration": 0.1},
    ]
    for src in ["Attack", "Attack2", "RangeAttack", "SpecialAttack", "SpecialAttack2", "Damage"]:
        transitions.append({"from": src, "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1})
    parameters = [{"name": b, "type": "bool", "default": False} for b in BOOLS]
    parameters += [{"name": t, "type": "trigger"} for t in TRIGGERS]
    return {"parameters": parameters, "defaultState": "Idle", "states": states, "transitions": transitions}


def write(path, text):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# --- The older controllers ----------------------------------------------------------------
def old_parts():
    f = FAMILIES["skeleton"]
    colours = dict(SHARED_COLOURS)
    colours.update(f["colours"])
    children = []
    for part, mesh, position, size, colour, rotation in f["parts"]:
        child = {"name": part, "transform": {"position": list(position), "scale": list(size)},
                 "components": [{"type": "MeshRenderer", "mesh": mesh, "color": colours[colour]}]}
        if rotation:
            child["transform"]["rotation"] = list(rotation)
        children.append(child)
    children.append({"name": "blackOutStars", "active": False, "transform": {"position": [0, 2.0, 0]}, "children": [
        {"name": "Star", "transform": {"scale": [0.14, 0.14, 0.14]},
         "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#FFE14DFF"}]}]})
    return children


def old_body(extra, animator):
    return [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0]},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 1.7, 0.6], "center": [0, 0.85, 0]},
            {"type": "Rigidbody", "mass": 1.0, "useGravity": True,
             "constraints": 116},
            {"type": "Animator", "controller": animator}] + extra


def enemy_main_template():
    """A swordsman of the older controller: the skeleton's table, its own values."""
    children = old_parts()
    for name, trigger, x in [("WeaponRight", "EnemyWeaponRight", 0.3), ("WeaponLeft", "EnemyWeaponLeft", -0.3)]:
        children.append({"name": name, "transform": {"position": [x, 0.9, 0]}, "components": [
            {"type": "CapsuleCollider", "isTrigger": True, "enabled": False, "radius": 0.3, "height": 2.4,
             "direction": 2, "center": [0, 0, 1.2]}, {"type": trigger}]})
    main = {"type": "EnemyMain", "enemyNumber": 0, "speed": 1.2, "turnSpeed": 2, "speedRun": 3, "turnSpeedRun": 3,
            "enemyMaxHp": 120, "rangeAttack": 2.2, "rangeMinDistance": 1.8, "rangeAngle": 60,
            "attackSE1RightName": "sword-gesture3", "attackSE2LeftName": "sword-gesture3",
            "damageSEName": "fracture1short", "enemyWeaponRightObjCnt": 1, "enemyWeaponRightObjBuffer": ["WeaponRight"],
            "enemyWeaponLeftObjCnt": 1, "enemyWeaponLeftObjBuffer": ["WeaponLeft"],
            "testRangeMagic": WEAPON + "DarkBolt"}
    return {"name": "EnemyMainSkeleton", "tag": "Enemy",
            "components": old_body([main, {"type": "EnemyDamegeControll"}], "Anim/Enemy/skeleton"),
            "children": children}


def skeleton_skin_template():
    children = old_parts()
    children.append({"name": "SwordHit", "transform": {"position": [0.3, 0.9, 0.8]}, "components": [
        {"type": "BoxCollider", "isTrigger": True, "enabled": False, "size": [0.4, 0.4, 1.6]},
        {"type": "SkeletonSword"}]})
    return {"name": "SkeletonSkin", "tag": "Enemy",
            "components": old_body([{"type": "SkeletonSkin", "skeletonSwordObj": "SwordHit"},
                                    {"type": "SkeletonDamegeControll"}], "Anim/Enemy/skeletonSkin"),
            "children": children}


def skeleton_skin_controller():
    states = [
        {"name": "Idle", "length": 1.0, "loop": True},
        {"name": "Walk", "length": 1.0, "loop": True},
        {"name": "Attack", "length": 1.0, "events": [
            {"time": 0.35, "function": "SkeletonSwordColliderOn", "int": 0},
            {"time": 0.6, "function": "SkeletonSwordColliderOff"},
            {"time": 0.95, "function": "SkeletonAttackOff"}]},
        {"name": "Damage", "length": 0.5},
        {"name": "KnockBack", "length": 1.0, "loop": True},
        {"name": "BlackOut", "length": 1.0, "loop": True},
        {"name": "Death", "length": 1.5},
    ]
    any_state = lambda dst, p: {"from": "Any State", "to": dst, "conditions": [{"parameter": p, "mode": "If"}],
                                "duration": 0.05, "canTransitionToSelf": False}
    transitions = [
        any_state("Death", "DeathTrigger"), any_state("KnockBack", "KnockBackF"), any_state("Damage", "DamegeF"),
        any_state("BlackOut", "BlackOutF"),
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "WalkF", "mode": "If"}], "duration": 0.1},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "WalkF", "mode": "IfNot"}], "duration": 0.1},
        {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "AttackF", "mode": "If"}], "duration": 0.05},
        {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "AttackF", "mode": "If"}], "duration": 0.05},
        {"from": "KnockBack", "to": "Idle", "conditions": [{"parameter": "KnockBackEnd", "mode": "If"}],
         "duration": 0.1},
        {"from": "BlackOut", "to": "Idle", "conditions": [{"parameter": "BlackOutF", "mode": "IfNot"}],
         "duration": 0.1},
        {"from": "Attack", "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1},
        {"from": "Damage", "to": "Idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1},
    ]
    parameters = [{"name": b, "type": "bool", "default": False} for b in ["WalkF", "AttackF", "BlackOutF"]]
    parameters += [{"name": t, "type": "trigger"} for t in ["DamegeF", "KnockBackF", "KnockBackEnd", "DeathTrigger"]]
    return {"parameters": parameters, "defaultState": "Idle", "states": states, "transitions": transitions}


def write_bytes(path, data):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_json(path, value):
    write(path, json.dumps(value, indent=2, ensure_ascii=False) + "\n")


# The tutorial's lesson checks ride on its two exercise enemies, beside the damage hand-over.
TUTORIAL_COMPONENTS = {
    "IceMagicianAiTutorial": [{"type": "TutoriaTimerCheck", "limitTime": 20}],
    "TutorialUR_Lich_ChaosBossAiNormal": [{"type": "TutoriaParameterCheck"}],
}


def with_tutorial_components(name, t):
    extra = TUTORIAL_COMPONENTS.get(name)
    if extra:
        comps = t["components"]
        at = next(i for i, c in enumerate(comps) if c["type"] == "EnemyDamegeControllAi") + 1
        t["components"] = comps[:at] + extra + comps[at:]
    return t


# The bosses' menu models, shown by the boss banner and the arena preview: each the
# look of the enemy the floor's wave script calls, without its body, weapons and brain.
BOSS_UI_MODELS = {
    "BossPictureIceWitch": "TutorialUR_Lich_ChaosBossAiNormal",
    "BossPictureRockGiant": "RockGiant_G_BossAi_Normal",
    "BossPictureBoneLord": "k7BossHAi_Normal",
    "BossPictureAbyssKing": "UR_Lich_ChaosBossAiNormal",
    "BossPictureTwilightBishop": "Lich_ChaosBossAiNormal",
    "BossPictureHollowLich": "Lich_ChaosR_BossAiNormal",
    "BossPictureHollowBrute": "BruceBossAiNormal",
    "BossPictureCatacombLich": "Lich_ChaosBossAiNormal",
    "BossPictureCatacombGazer": "Gazer_BossAiNormal",
    "BossPictureCrystalColossus": "RockGiant_G_BossAi_Normal",
    "BossPictureCrystalGazer": "Gazer_BossAi",
    "ArenaBossPicture001": "BruceBossAiNormal",
    "ArenaBossPicture002": "UR_GoblinAi",
    "ArenaBossPicture003": "Gazer_BossAiNormal",
    "ArenaBossPicture004": "Lich_ChaosBossAiNormal",
}
UI_LAYER = 12  # drawn by the menus' 3D camera
UI_MODEL_HEIGHT = 1.2


def boss_ui_model(name, enemy):
    ai = next(i for i, k in enumerate(KINDS) if k[0] == enemy)
    _, _, family, variant, _ = KINDS[ai]
    t = template(enemy, family, variant, enemy_parameters()[ai])
    height = FAMILIES[family]["capsule"][1] * (BOSS_SIZE.get(family, 2.0) if is_boss(variant) else 1.0)
    fit = UI_MODEL_HEIGHT / height
    parts = []
    for child in t["children"]:
        renderer = next((c for c in child.get("components", []) if c["type"] == "MeshRenderer"), None)
        if not renderer:
            continue  # weapons, the cast point and the stun stars
        if child["name"] == "Glow":
            continue  # the battle aura would hide the model at this size
        tr = dict(child["transform"])
        tr["position"] = round3([p * fit for p in tr["position"]])
        tr["scale"] = round3([s * fit for s in tr["scale"]])
        r = dict(renderer)
        r["castShadows"] = False
        parts.append({"name": child["name"], "layer": UI_LAYER, "transform": tr, "components": [r]})
    return {"name": name, "layer": UI_LAYER, "children": parts}


def main():
    assert len(KINDS) == 59
    params = enemy_parameters()
    for ai, (name, resource, family, variant, behaviour) in enumerate(KINDS):
        write("assets/text/%s.txt" % resource, table_text(behaviour))
        write_json("assets/Prefab/%s.json" % name,
                   with_tutorial_components(name, template(name, family, variant, params[ai])))
    for name, enemy in BOSS_UI_MODELS.items():
        write_json("assets/UI/%s.json" % name, boss_ui_model(name, enemy))
    for name, p in PROJECTILES.items():
        write_json("assets/%s%s.json" % (WEAPON, name), projectile_template(name, p))
    for name, fields in SPAWNERS.items():
        write_json("assets/%s%s.json" % (WEAPON, name), spawner_template(name, fields))
    for name, t in effect_templates().items():
        write_json("assets/%s%s.json" % (WEAPON, name), t)
    write_json("assets/Prefab/BossEnemyAtkMarker.json", marker_template())
    write_json("assets/Prefab/EnemyOld/EnemyMainSkeleton.json", enemy_main_template())
    write_json("assets/Prefab/EnemyOld/SkeletonSkin.json", skeleton_skin_template())
    write_json("assets/Anim/Enemy/skeletonSkin.anim.json", skeleton_skin_controller())
    if "--no-sprites" not in os.sys.argv:
        for i, sprite in enumerate(MARKER_SPRITES):
            write_bytes("assets/Sprite/%s.png" % sprite, marker_png(i + 1))
    for family in FAMILIES:
        write("assets/Anim/Enemy/%s.anim.json" % family, json.dumps(controller(family), indent=2) + "\n")
    print("%d kinds, %d behaviours, %d families" % (len(KINDS), len({k[4] for k in KINDS}), len(FAMILIES)))


if __name__ == "__main__":
    main()
