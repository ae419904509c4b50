#!/usr/bin/env python3
"""Writes the enemies of the street: their one animation controller, its clips, their segmented models and the
enemy units themselves.

    content/animations/controllers/Enemy.json     the controller every enemy and monster plays
    content/animations/clips/Enemy_*.json         its clips: key frames per bone, with the combat events
    content/prototypes/EnemyModel0..4.json        five street enemies built from primitives over one skeleton
    content/prototypes/MonsterModel0..1.json      two monsters: the same skeleton, bigger and heavier
    content/prototypes/Enemy0..4.json             the enemy units: body, capsule, hit points, EnemyAI, model
    content/prototypes/Monster0..1.json           the monster units
    content/prototypes/StreetGang.json            a practice group of enemies outside any wave (EnemyGroup)
    content/assets/EnemyNames.json                the names enemies draw from, one per line

    python3 tools/make_enemy_content.py               write the files
    python3 tools/make_enemy_content.py --check       write nothing; exit 1 naming every file that differs from
                                                      what would be written, or every check that fails
    python3 tools/make_enemy_content.py --content DIR work on DIR instead of content/
    python3 tools/make_enemy_content.py --table       print the attack table in Markdown

Every JSON file it writes starts with the "generatedBy" note (tools/generated_content.py); a file with that note
that it no longer makes is reported by --check and removed by writing.

Conventions. A model is built facing its own -x, +y up, feet on y = 0, its right hand on -z, over the same
skeleton and leg lengths as the fighters. An enemy looks along +z times its direction, so every enemy model's
root is turned 180 degrees about y: facing Right (world -x) the unit is turned half round and the model looks
along world -x. Monsters are the same skeleton scaled up, so every clip suits every kind.

Each attack record's duration (when the enemy is ready again) lies after the clip's impact event and no later
than the clip's end, so the impact always lands before the enemy goes back to idle.

Standard library only. Everything is checked before anything is written: no part of any kind sinks into the
floor, planted feet touch it, no bone turns more than 175 degrees between two keys, every sound played is one
the audio player knows, and every attack trigger is a state of the controller.
"""

import json
import sys

import animation_json
import generated_content
from model_parts import add, angle_between, capsule, mesh, obj, quat_from_euler, quat_mul, rotate

# Below the content folder.
CLIP_DIR = "animations/clips"
CONTROLLER_DIR = "animations/controllers"
PROTOTYPE_DIR = "prototypes"
ASSET_DIR = "assets"
AUDIO_PLAYER = f"{PROTOTYPE_DIR}/AudioPlayer.json"

CONTROLLER_NAME = "Enemy"
CLIP_PREFIX = "Enemy_"
NAMES_ASSET = "EnemyNames"

# ----------------------------------------------------------------------------------------------------------------
# The skeleton, shared with the fighters so that the leg lengths (which the clips' hip heights assume) agree.

BONES = {
    "Hips": "Hips", "Spine": "Hips/Spine", "Head": "Hips/Spine/Head",
    "ArmL": "Hips/Spine/ArmL", "ForearmL": "Hips/Spine/ArmL/ForearmL",
    "ArmR": "Hips/Spine/ArmR", "ForearmR": "Hips/Spine/ArmR/ForearmR",
    "LegL": "Hips/LegL", "ShinL": "Hips/LegL/ShinL", "LegR": "Hips/LegR", "ShinR": "Hips/LegR/ShinR",
    "FootL": "Hips/LegL/ShinL/FootL", "FootR": "Hips/LegR/ShinR/FootR",
}
PARENT = {"Hips": None, "Spine": "Hips", "Head": "Spine", "ArmL": "Spine", "ForearmL": "ArmL", "ArmR": "Spine",
          "ForearmR": "ArmR", "LegL": "Hips", "ShinL": "LegL", "LegR": "Hips", "ShinR": "LegR",
          "FootL": "ShinL", "FootR": "ShinR"}
FEET = ("FootL", "FootR")
FLAT_FOOT_LIMIT = 50
HIP_Y = 0.96
HIP_JOINT = (0.0, -0.06, 0.1)
THIGH = 0.43
SHIN = 0.41
SPINE_BASE = 0.06
FOOT_OFFSET = (-0.05, -0.02, 0.0)
FOOT_SIZE = (0.24, 0.09, 0.11)
LYING_HIP_Y = 0.14

# ----------------------------------------------------------------------------------------------------------------
# The kinds. Colours are sRGB. `unit` holds the fighting values of the EnemyAI and its body; `attacks` name
# entries of ATTACKS with their damage and extras.

def attack(name, damage, **extra):
    return (name, damage, extra)


ENEMIES = [
    {   # 0: the street thug: grey hoodie with the hood up, black jeans, white trainers
        "label": "Thug", "torso": (0.24, 0.46, 0.40), "pelvis": (0.24, 0.20, 0.36), "neck": 0.07, "head": 0.12,
        "upperArm": (0.29, 0.064), "forearm": (0.26, 0.056), "hand": 0.062, "thigh": 0.08, "shin": 0.068,
        "skin": (0.88, 0.70, 0.56), "top": (0.42, 0.43, 0.46), "upperSleeve": (0.42, 0.43, 0.46),
        "lowerSleeve": (0.42, 0.43, 0.46), "pants": (0.12, 0.12, 0.14), "shoes": (0.92, 0.92, 0.90),
        "hair": None, "extras": ["hoodUp", "pocket"], "scale": 1.0,
        "unit": {"hp": 30, "walk": 1.95, "back": 1.2, "defend": 10, "interval": 1.4, "radius": 0.3},
        "attacks": [attack("Jab", 3.0), attack("Hook", 4.0)],
        "drops": 25,
    },
    {   # 1: the punk: lean, green mohawk, black leather vest on bare arms, red trousers, black boots
        "label": "Punk", "torso": (0.21, 0.48, 0.34), "pelvis": (0.21, 0.19, 0.32), "neck": 0.07, "head": 0.115,
        "upperArm": (0.30, 0.055), "forearm": (0.27, 0.05), "hand": 0.056, "thigh": 0.07, "shin": 0.06,
        "skin": (0.95, 0.80, 0.70), "top": (0.08, 0.08, 0.09), "upperSleeve": None, "lowerSleeve": None,
        "pants": (0.70, 0.10, 0.14), "shoes": (0.05, 0.05, 0.05), "hair": None,
        "extras": ["mohawk", "vestOpen", "wristSpikes"], "scale": 1.0,
        "unit": {"hp": 24, "walk": 2.3, "back": 1.5, "defend": 5, "interval": 1.1, "radius": 0.28,
                 "random": True},
        "attacks": [attack("Jab", 2.5), attack("FrontKick", 4.0)],
        "drops": 0,
    },
    {   # 2: the bruiser: wide and heavy, white vest over a belly, red braces, brown trousers, bald and bearded
        "label": "Bruiser", "torso": (0.30, 0.46, 0.50), "pelvis": (0.30, 0.22, 0.44), "neck": 0.05, "head": 0.13,
        "upperArm": (0.28, 0.085), "forearm": (0.25, 0.075), "hand": 0.075, "thigh": 0.095, "shin": 0.08,
        "skin": (0.80, 0.58, 0.45), "top": (0.94, 0.94, 0.90), "upperSleeve": None, "lowerSleeve": None,
        "pants": (0.40, 0.27, 0.16), "shoes": (0.20, 0.13, 0.08), "hair": None,
        "extras": ["belly", "braces", "beard"], "scale": 1.0,
        "unit": {"hp": 45, "walk": 1.6, "back": 1.0, "defend": 15, "interval": 1.8, "radius": 0.36,
                 "knockback": 3.0},
        "attacks": [attack("Hook", 5.0), attack("Haymaker", 8.0, knockDown=True)],
        "drops": 30,
    },
    {   # 3: the biker: brown leather jacket, blue jeans, black helmet with a visor, grey beard
        "label": "Biker", "torso": (0.26, 0.47, 0.44), "pelvis": (0.26, 0.21, 0.40), "neck": 0.06, "head": 0.125,
        "upperArm": (0.29, 0.072), "forearm": (0.26, 0.064), "hand": 0.068, "thigh": 0.086, "shin": 0.072,
        "skin": (0.78, 0.60, 0.48), "top": (0.36, 0.22, 0.12), "upperSleeve": (0.36, 0.22, 0.12),
        "lowerSleeve": (0.36, 0.22, 0.12), "pants": (0.18, 0.26, 0.50), "shoes": (0.10, 0.08, 0.06),
        "hair": None, "extras": ["helmet", "greyBeard", "jacketCollar"], "scale": 1.0,
        "unit": {"hp": 38, "walk": 1.8, "back": 1.2, "defend": 25, "interval": 1.5, "radius": 0.32},
        "attacks": [attack("Jab", 3.0), attack("Roundhouse", 6.0, knockDown=True)],
        "drops": 25,
    },
    {   # 4: the boxer: bare chest, gold satin shorts, big red gloves, red head guard; blocks a lot
        "label": "Boxer", "torso": (0.23, 0.47, 0.40), "pelvis": (0.23, 0.20, 0.36), "neck": 0.06, "head": 0.12,
        "upperArm": (0.29, 0.066), "forearm": (0.26, 0.058), "hand": 0.095, "thigh": 0.078, "shin": 0.066,
        "skin": (0.55, 0.38, 0.28), "top": (0.55, 0.38, 0.28), "upperSleeve": None, "lowerSleeve": None,
        "pants": (0.92, 0.72, 0.16), "shoes": (0.85, 0.10, 0.10), "hair": (0.05, 0.04, 0.04),
        "extras": ["gloves", "headGuard", "shorts"], "scale": 1.0,
        "unit": {"hp": 34, "walk": 2.1, "back": 1.6, "defend": 40, "interval": 1.0, "radius": 0.3,
                 "defendDuringAttack": True},
        "attacks": [attack("Jab", 2.5), attack("Jab", 2.5), attack("Uppercut", 6.0, knockDown=True)],
        "drops": 0,
    },
]

MONSTERS = [
    {   # 0: the brute: green skin, huge arms, torn purple trousers, tusks
        "label": "Brute", "name": "Brute", "torso": (0.32, 0.48, 0.54), "pelvis": (0.30, 0.22, 0.46),
        "neck": 0.05, "head": 0.13, "upperArm": (0.30, 0.10), "forearm": (0.27, 0.095), "hand": 0.095,
        "thigh": 0.10, "shin": 0.09, "skin": (0.36, 0.58, 0.25), "top": (0.36, 0.58, 0.25), "upperSleeve": None,
        "lowerSleeve": None, "pants": (0.40, 0.20, 0.50), "shoes": (0.30, 0.45, 0.20), "hair": (0.10, 0.12, 0.06),
        "extras": ["tusks", "belly"], "scale": 1.45,
        # Slow and heavy: a fighter with its starting hit points can beat one and, with the health it drops,
        # the next one.
        "unit": {"hp": 120, "walk": 1.3, "back": 0.9, "defend": 0, "interval": 2.6, "radius": 0.45,
                 "knockback": 1.5, "knockup": 3.0, "recovery": 0.25, "mass": 200},
        "attacks": [attack("MonsterSwipe", 6.0), attack("MonsterSlam", 11.0, knockDown=True)],
        "drops": 100,
    },
    {   # 1: the ogre: blue-grey stone skin, bone horns, brown loincloth, bigger still
        "label": "Ogre", "name": "Ogre", "torso": (0.34, 0.50, 0.56), "pelvis": (0.32, 0.22, 0.48), "neck": 0.05,
        "head": 0.14, "upperArm": (0.31, 0.105), "forearm": (0.28, 0.10), "hand": 0.10, "thigh": 0.105,
        "shin": 0.095, "skin": (0.45, 0.52, 0.60), "top": (0.45, 0.52, 0.60), "upperSleeve": None,
        "lowerSleeve": None, "pants": (0.35, 0.22, 0.12), "shoes": (0.35, 0.40, 0.46), "hair": None,
        "extras": ["horns", "loincloth"], "scale": 1.6,
        "unit": {"hp": 160, "walk": 1.1, "back": 0.8, "defend": 10, "interval": 2.8, "radius": 0.5,
                 "knockback": 1.2, "knockup": 2.5, "recovery": 0.25, "mass": 260, "random": True},
        "attacks": [attack("MonsterSlam", 12.0, knockDown=True), attack("Haymaker", 8.0),
                    attack("MonsterSwipe", 7.0)],
        "drops": 100,
    },
]
EYE_COLOUR = (0.9, 0.85, 0.2)
HUMAN_EYES = (0.06, 0.05, 0.05)


def z(angle):
    return (0.0, 0.0, float(angle))


# ----------------------------------------------------------------------------------------------------------------
# Poses: every bone's rotation; a planted pose sets the hips so that the lower foot stands on the floor.

class Pose:
    def __init__(self, rotations, shift=(0.0, 0.0, 0.0), planted=True, lift=0.0, swing=False):
        missing = set(BONES) - set(FEET) - set(rotations)
        if missing:
            raise ValueError("a pose needs every bone but the feet; missing " + ", ".join(sorted(missing)))
        self.given = dict(rotations)
        self.shift = shift
        self.planted = planted
        self.lift = lift
        self.swing = swing
        self.rotations = dict(rotations)
        for foot in FEET:
            if foot not in self.rotations:
                self.rotations[foot] = self.auto_foot(foot[-1])

    def auto_foot(self, side):
        hips, leg, shin = (self.given[b][2] for b in ("Hips", "Leg" + side, "Shin" + side))
        if self.planted and abs(hips + leg) <= FLAT_FOOT_LIMIT:
            return z(-(hips + leg + shin))
        return z(0)

    def but(self, shift=None, planted=None, lift=None, swing=None, **rotations):
        unknown = set(rotations) - set(BONES)
        if unknown:
            raise ValueError("unknown bones " + ", ".join(sorted(unknown)))
        merged = dict(self.given)
        merged.update(rotations)
        return Pose(merged, self.shift if shift is None else shift, self.planted if planted is None else planted,
                    self.lift if lift is None else lift, self.swing if swing is None else swing)

    def lying(self, **rotations):
        return self.but(shift=(0.0, LYING_HIP_Y - HIP_Y, 0.0), planted=False, **rotations)

    def airborne(self, dy=0.0, **rotations):
        return self.but(shift=(self.shift[0], dy, self.shift[2]), planted=False, **rotations)


def shoulder_joint(kind, side):
    depth, height, width = kind["torso"]
    return (0.0, height - 0.07, side * (width / 2 + kind["upperArm"][1] * 0.6))


def head_joint(kind):
    return (0.0, kind["torso"][1] + kind["neck"], 0.0)


def bone_frames(pose, kind, hips_y):
    rest = {
        "Hips": (pose.shift[0], hips_y, pose.shift[2]), "Spine": (0.0, SPINE_BASE, 0.0), "Head": head_joint(kind),
        "ArmL": shoulder_joint(kind, 1), "ForearmL": (0.0, -kind["upperArm"][0], 0.0),
        "ArmR": shoulder_joint(kind, -1), "ForearmR": (0.0, -kind["upperArm"][0], 0.0),
        "LegL": HIP_JOINT, "ShinL": (0.0, -THIGH, 0.0),
        "LegR": (HIP_JOINT[0], HIP_JOINT[1], -HIP_JOINT[2]), "ShinR": (0.0, -THIGH, 0.0),
        "FootL": (0.0, -SHIN, 0.0), "FootR": (0.0, -SHIN, 0.0),
    }
    frames = {}
    for bone in BONES:
        local_q = quat_from_euler(pose.rotations[bone])
        parent = PARENT[bone]
        if parent is None:
            frames[bone] = (rest[bone], local_q)
        else:
            parent_pos, parent_q = frames[parent]
            frames[bone] = (add(parent_pos, rotate(parent_q, rest[bone])), quat_mul(parent_q, local_q))
    return frames


def point(frames, bone, local):
    pos, q = frames[bone]
    return add(pos, rotate(q, local))


def sole_points(frames):
    half = (FOOT_SIZE[0] / 2, FOOT_SIZE[1] / 2, FOOT_SIZE[2] / 2)
    points = []
    for foot in FEET:
        for sx in (-1, 1):
            for sz in (-1, 1):
                corner = (FOOT_OFFSET[0] + sx * half[0], FOOT_OFFSET[1] - half[1], FOOT_OFFSET[2] + sz * half[2])
                points.append(point(frames, foot, corner))
    return points


REFERENCE = ENEMIES[0]


def hips_height(pose):
    if not pose.planted:
        return HIP_Y + pose.shift[1]
    lowest = min(p[1] for p in sole_points(bone_frames(pose, REFERENCE, HIP_Y)))
    return HIP_Y - lowest + pose.lift


def settle(pose, side):
    """The pose with the knee of leg `side` bent so that both feet stand on the floor."""
    def mismatch(angle):
        soles = sole_points(bone_frames(pose.but(**{"Shin" + side: z(angle)}), REFERENCE, HIP_Y))
        return abs(min(p[1] for p in soles[:4]) - min(p[1] for p in soles[4:]))
    best = min(range(-30, 131), key=mismatch)
    if mismatch(best) > 0.01:
        raise ValueError(f"leg {side} cannot reach the floor in this pose")
    return pose.but(**{"Shin" + side: z(best)})


def foot_gap(pose):
    soles = sole_points(bone_frames(pose, REFERENCE, hips_height(pose)))
    return max(min(p[1] for p in soles[:4]), min(p[1] for p in soles[4:]))


def lowest_point(pose, kind):
    """The lowest y any part of the kind reaches in the pose, in model units (before the model's scale)."""
    frames = bone_frames(pose, kind, hips_height(pose))
    low = min(p[1] for p in sole_points(frames))
    for fore in ("ForearmL", "ForearmR"):
        hand = point(frames, fore, (0.0, -kind["forearm"][0] - kind["hand"] * 0.6, 0.0))
        low = min(low, hand[1] - kind["hand"])
        low = min(low, frames[fore][0][1] - kind["upperArm"][1])
    for shin in ("ShinL", "ShinR"):
        low = min(low, frames[shin][0][1] - kind["thigh"])
    head = point(frames, "Head", (0.0, kind["head"], 0.0))
    low = min(low, head[1] - kind["head"])
    depth, height, width = kind["torso"]
    for cx in (-1, 1):
        for cy in (0, 1):
            for cz in (-1, 1):
                low = min(low, point(frames, "Spine", (cx * depth / 2, cy * height, cz * width / 2))[1])
    return low


# The street stance: square on, fists low and loose, shoulders hunched, chin down.
STANCE = Pose({
    "Hips": (0, -6, 0), "Spine": (0, -6, 10), "Head": (0, 6, -8),
    "ArmL": (14, 0, -30), "ForearmL": z(-92), "ArmR": (-14, 0, -18), "ForearmR": z(-105),
    "LegL": z(-16), "ShinL": z(12), "LegR": z(12), "ShinR": z(4),
})
STANCE_LOW = STANCE.but(LegL=z(-24), ShinL=z(32), LegR=z(16), ShinR=z(10), Spine=(0, -6, 13),
                        ArmL=(14, 0, -26), ForearmL=z(-96))
LYING = STANCE.lying(Hips=z(-90), Spine=z(0), Head=(0, 0, 8), ArmL=(-25, 0, -10), ForearmL=z(-15),
                     ArmR=(25, 0, -10), ForearmR=z(-15), LegL=(-4, 0, -4), ShinL=z(6), LegR=(4, 0, -8), ShinR=z(10))
CROUCH = STANCE.but(LegL=z(-70), ShinL=z(100), LegR=z(-32), ShinR=z(91), Spine=(0, -8, 25))
GUARD = STANCE.but(Spine=(0, -6, 14), Head=(0, 6, 16), ArmL=(18, 0, -60), ForearmL=z(-120),
                   ArmR=(-18, 0, -56), ForearmR=z(-124), LegL=z(-22), ShinL=z(26), LegR=z(14), ShinR=z(4))

JAB = STANCE.but(Spine=(0, -28, 6), Head=(0, 24, -6), ArmL=(-32, 0, -88), ForearmL=z(-6), shift=(-0.05, 0, 0))
HOOK_WINDUP = STANCE.but(Spine=(0, -30, 8), Head=(0, 26, -6), ArmR=(-40, 0, -40), ForearmR=z(-90))
HOOK = settle(STANCE.but(Hips=(0, 14, 0), Spine=(0, 30, 10), Head=(0, -32, -6), ArmR=(70, 0, -78),
                         ForearmR=z(-72), ArmL=(14, 0, -24), ForearmL=z(-120), LegR=z(18), shift=(-0.06, 0, 0)), "R")
HAYMAKER_WINDUP = STANCE.but(Spine=(0, -30, -8), Head=(0, 24, 4), ArmR=(-20, 0, 60), ForearmR=z(-70),
                             ArmL=(10, 0, -50), ForearmL=z(-90))
HAYMAKER = settle(STANCE.but(Hips=(0, 16, 0), Spine=(0, 30, 26), Head=(0, -30, -18), ArmR=(34, 0, -110),
                             ForearmR=z(-20), ArmL=(20, 0, 10), ForearmL=z(-60), LegL=z(-30), ShinL=z(30),
                             LegR=z(22), shift=(-0.14, 0, 0)), "R")
UPPERCUT = STANCE.but(Hips=(0, 15, 0), Spine=(0, 28, -8), Head=(0, -30, -10), ArmR=(10, 0, -100),
                      ForearmR=z(-50), ArmL=(12, 0, -24), ForearmL=z(-125), LegL=z(-10), ShinL=z(6),
                      LegR=z(16), ShinR=z(2), shift=(-0.08, 0, 0))
FRONT_KICK = STANCE.but(swing=True, Spine=(0, -10, -16), Head=(0, 10, 10), LegL=z(-86), ShinL=z(4), LegR=z(6),
                        ShinR=z(10), ArmL=(12, 0, -30), ForearmL=z(-100))
ROUNDHOUSE = STANCE.but(swing=True, Hips=(0, 25, 0), Spine=(0, -10, -24), Head=(0, -12, 20), LegR=(18, 0, -96),
                        ShinR=z(6), LegL=z(6), ShinL=z(10), ArmR=(-20, 0, 30), ForearmR=z(-60))
SLAM_RAISE = STANCE.but(Spine=(0, 0, -16), Head=(0, 0, 12), ArmL=(-8, 0, -165), ForearmL=z(-30),
                        ArmR=(8, 0, -165), ForearmR=z(-30), LegL=z(-18), ShinL=z(14), LegR=z(14), ShinR=z(4))
SLAM = settle(STANCE.but(Spine=(0, 0, 38), Head=(0, 0, -22), ArmL=(8, 0, -70), ForearmL=z(-8), ArmR=(-8, 0, -70),
                         ForearmR=z(-8), LegL=z(-40), ShinL=z(60), LegR=z(20), shift=(-0.08, 0, 0)), "R")
SWIPE_WINDUP = STANCE.but(Spine=(0, 35, 4), Head=(0, -30, -4), ArmL=(70, 0, 10), ForearmL=z(-40))
SWIPE = STANCE.but(Hips=(0, -14, 0), Spine=(0, -38, 14), Head=(0, 34, -10), ArmL=(-60, 0, -90),
                   ForearmL=z(-20), ArmR=(-14, 0, -10), ForearmR=z(-90), shift=(-0.06, 0, 0))


def strike(chamber, impact, impact_time, length, recover=None):
    """stance, chamber, the impact pose, optional recovery, stance at the end"""
    keys = [(0.0, STANCE), chamber, (impact_time, impact)]
    if recover:
        keys.append(recover)
    keys.append((length, STANCE))
    return keys


# Attacks: clip -> (length, impact time, the record's duration, hit box reach, width, height, hit sound).
# Monster reaches are in model units; the record's box is scaled with the kind.
ATTACKS = {
    "Jab": (0.55, 0.18, 0.45, 1.0, 1.0, 1.1, "Punch1"),
    "Hook": (0.65, 0.26, 0.55, 1.0, 1.0, 1.1, "Punch2"),
    "Haymaker": (0.95, 0.44, 0.85, 1.05, 1.1, 1.1, "HeavyHit"),
    "Uppercut": (0.65, 0.26, 0.55, 1.0, 1.0, 1.2, "Punch1"),
    "FrontKick": (0.7, 0.3, 0.6, 1.1, 1.0, 0.9, "Kick1"),
    "Roundhouse": (0.8, 0.36, 0.7, 1.1, 1.1, 1.1, "Kick1"),
    "MonsterSwipe": (0.95, 0.42, 0.85, 1.05, 1.2, 1.0, "HeavyHit"),
    "MonsterSlam": (1.25, 0.62, 1.1, 1.05, 1.3, 0.8, "HeavyHit"),
}


def sfx(time, name):
    return (time, "PlaySFX", name)


def hit(time):
    return (time, "Check4Hit", None)


class Clip:
    def __init__(self, length, keys, events=(), loop=False):
        self.length = length
        self.keys = keys
        self.events = list(events)
        self.loop = loop


def walk_cycle():
    def step(lead_leg, lead_shin, back_leg, back_shin, swing, twist):
        return STANCE.but(Hips=(0, -6 + twist, 0), Spine=(0, -6 - twist, 10),
                          LegL=z(lead_leg), ShinL=z(lead_shin), LegR=z(back_leg), ShinR=z(back_shin),
                          ArmL=(14, 0, -30 + swing), ArmR=(-14, 0, -18 - swing))
    a = settle(step(-26, 6, 20, 12, 8, 5), "R")
    b = step(-2, 8, -8, 42, 0, 0).but(swing=True)
    c = settle(step(20, 12, -26, 6, -8, -5), "L")
    d = step(-8, 42, -2, 8, 0, 0).but(swing=True)
    return [(0.0, a), (0.25, b), (0.5, c), (0.75, d), (1.0, a)]


def attack_clip(name, chamber, impact, recover=None):
    length, impact_time, _, _, _, _, _ = ATTACKS[name]
    return Clip(length, strike(chamber, impact, impact_time, length, recover),
                [sfx(round(impact_time * 0.5, 3), "Whoosh"), hit(impact_time)])


def make_clips():
    knock_flight = STANCE.airborne(Hips=(0, 0, -35), Spine=z(-20), Head=z(-30), ArmL=(-20, 0, -130),
                                   ForearmL=z(-20), ArmR=(20, 0, -110), ForearmR=z(-30),
                                   LegL=z(-30), ShinL=z(20), LegR=z(-45), ShinR=z(25))
    knock_fall = STANCE.airborne(dy=-0.4, Hips=(0, 0, -78), Spine=z(-6), Head=z(-10), ArmL=(-30, 0, -150),
                                 ForearmL=z(-10), ArmR=(30, 0, -140), ForearmR=z(-20),
                                 LegL=z(-40), ShinL=z(30), LegR=z(-22), ShinR=z(20))
    sitting = LYING.but(shift=(0.0, 0.19 - HIP_Y, 0.0), Spine=z(100), Head=z(-5), LegL=z(-40), ShinL=z(80),
                        LegR=z(-50), ShinR=z(100), ArmL=(-10, 0, 30), ForearmL=z(-10), ArmR=(10, 0, 30),
                        ForearmR=z(-10))
    return {
        "Idle": Clip(1.4, [(0.0, STANCE), (0.7, STANCE_LOW), (1.4, STANCE)], loop=True),
        "Walk": Clip(1.0, walk_cycle(), loop=True),
        "Jab": attack_clip("Jab", (0.08, STANCE.but(ArmL=(14, 0, -50), ForearmL=z(-90))), JAB,
                           (0.32, STANCE.but(ArmL=(12, 0, -70), ForearmL=z(-50)))),
        "Hook": attack_clip("Hook", (0.12, HOOK_WINDUP), HOOK, (0.4, HOOK.but(ArmR=(40, 0, -60), ForearmR=z(-80)))),
        "Haymaker": attack_clip("Haymaker", (0.26, HAYMAKER_WINDUP), HAYMAKER,
                                (0.62, HAYMAKER.but(ArmR=(20, 0, -80), ForearmR=z(-40)))),
        "Uppercut": attack_clip("Uppercut", (0.12, STANCE_LOW.but(Spine=(0, -20, 16), ArmR=(-10, 0, 18),
                                                                  ForearmR=z(-70))), UPPERCUT,
                                (0.4, UPPERCUT.but(ArmR=(-8, 0, -120), ForearmR=z(-60)))),
        "FrontKick": attack_clip("FrontKick", (0.14, FRONT_KICK.but(LegL=z(-80), ShinL=z(100))), FRONT_KICK,
                                 (0.44, FRONT_KICK.but(LegL=z(-70), ShinL=z(95), Spine=(0, -10, -8)))),
        "Roundhouse": attack_clip("Roundhouse", (0.18, ROUNDHOUSE.but(Hips=(0, 10, 0), LegR=(-20, 0, -70),
                                                                      ShinR=z(105))), ROUNDHOUSE,
                                  (0.52, ROUNDHOUSE.but(Hips=(0, 10, 0), LegR=(-10, 0, -60), ShinR=z(90)))),
        "MonsterSwipe": attack_clip("MonsterSwipe", (0.24, SWIPE_WINDUP), SWIPE,
                                    (0.62, SWIPE.but(ArmL=(-40, 0, -60), ForearmL=z(-50)))),
        "MonsterSlam": attack_clip("MonsterSlam", (0.36, SLAM_RAISE), SLAM,
                                   (0.85, SLAM.but(Spine=(0, 0, 30), ArmL=(8, 0, -60), ArmR=(-8, 0, -60)))),
        "Defend": Clip(0.6, [(0.0, STANCE), (0.1, GUARD), (0.45, GUARD), (0.6, STANCE)], [(0.55, "Ready", None)]),
        "Hit1": Clip(0.4, [(0.0, STANCE),
                           (0.08, STANCE_LOW.but(Spine=(0, -5, -25), Head=(0, 0, -28), ArmL=(20, 0, -12),
                                                 ForearmL=z(-60), ArmR=(-20, 0, 10), ForearmR=z(-50),
                                                 shift=(0.05, 0, 0))),
                           (0.2, STANCE_LOW.but(Spine=(0, -8, -8), Head=z(-10))), (0.4, STANCE)]),
        "Hit2": Clip(0.4, [(0.0, STANCE),
                           (0.08, STANCE_LOW.but(Spine=(0, -5, 38), Head=(0, 0, 16), ArmL=(10, 0, -32),
                                                 ForearmL=z(-64), ArmR=(-10, 0, -30), ForearmR=z(-64),
                                                 shift=(0.06, 0, 0))),
                           (0.2, STANCE_LOW.but(Spine=(0, -8, 20))), (0.4, STANCE)]),
        "KnockDown_Up": Clip(0.4, [(0.0, STANCE.airborne(Spine=z(-20), Head=z(-25))), (0.15, knock_flight),
                                   (0.4, knock_flight.but(Hips=(0, 0, -55)))]),
        "KnockDown_Down": Clip(0.4, [(0.0, knock_flight.but(Hips=(0, 0, -55))), (0.4, knock_fall)]),
        "KnockDown_End": Clip(0.6, [(0.0, LYING.but(shift=(0, 0.22 - HIP_Y, 0), ArmL=(-30, 0, -60),
                                                    ArmR=(30, 0, -50), LegL=z(-40), LegR=z(-30))),
                                    (0.08, LYING.but(shift=(0, 0.15 - HIP_Y, 0), LegL=z(-50), ShinL=z(20),
                                                     LegR=z(-40), ShinR=z(20))),
                                    (0.22, LYING.but(shift=(0, 0.17 - HIP_Y, 0))), (0.6, LYING)]),
        "Lying": Clip(1.0, [(0.0, LYING), (0.5, LYING.but(Head=(0, 10, 10))), (1.0, LYING)], loop=True),
        "GroundHit": Clip(0.4, [(0.0, LYING),
                                (0.06, LYING.but(shift=(0, 0.2 - HIP_Y, 0), Spine=z(10), Head=z(-10),
                                                 LegL=z(-30), ShinL=z(25), LegR=z(-24), ShinR=z(20),
                                                 ArmL=(-40, 0, -40), ArmR=(40, 0, -40))),
                                (0.4, LYING)]),
        "StandUp": Clip(0.8, [(0.0, LYING), (0.25, sitting),
                              (0.5, settle(CROUCH.but(Hips=(0, 0, 0), Spine=(0, 0, 35), LegL=z(-72),
                                                      ShinL=z(100), LegR=z(-20)), "R")),
                              (0.8, STANCE)]),
        "Death": Clip(1.2, [(0.0, STANCE),
                            (0.2, STANCE_LOW.but(LegL=z(-40), ShinL=z(80), LegR=z(-20), ShinR=z(70),
                                                 Spine=(0, 0, -15), Head=z(-25), ArmL=(10, 0, -10),
                                                 ForearmL=z(-20), ArmR=(-10, 0, -10), ForearmR=z(-20))),
                            (0.55, STANCE.but(planted=False, shift=(0.1, 0.42 - HIP_Y, 0), Hips=(0, 0, -60),
                                              Spine=z(-10), Head=z(-20), LegL=z(-60), ShinL=z(70),
                                              LegR=z(-40), ShinR=z(60), ArmL=(-40, 0, -60), ForearmL=z(-20),
                                              ArmR=(40, 0, -60), ForearmR=z(-20))),
                            (0.75, LYING.but(shift=(0.15, 0.15 - HIP_Y, 0), ArmL=(-50, 0, -40),
                                             ArmR=(50, 0, -40))),
                            (0.9, LYING.but(shift=(0.15, 0.17 - HIP_Y, 0))),
                            (1.2, LYING.but(shift=(0.15, LYING_HIP_Y - HIP_Y, 0), Head=(0, 40, 8)))]),
    }


# ----------------------------------------------------------------------------------------------------------------
# The controller: every trigger the enemy code sets, and the attack triggers of every kind.

def trigger_of(attack_clip_name):
    return "Enemy" + attack_clip_name if not attack_clip_name.startswith("Monster") else attack_clip_name


TRIGGERS = ["Idle", "Hit1", "Hit2", "Defend", "KnockDown_Up", "KnockDown_Down", "KnockDown_End", "StandUp",
            "GroundHit", "Death"] + [trigger_of(name) for name in ATTACKS]
BOOLS = [("isDead", False)]
FLOATS = [("MovementSpeed", 0.0)]
MOVING = 0.3        # MovementSpeed (the squared speed) above this walks
WALK_RATE = 0.34    # walk cycles per second per unit of MovementSpeed: about 1.3 a second at 1.95 units a second


def condition(parameter, mode, value=None):
    c = {"parameter": parameter, "mode": mode}
    if value is not None:
        c["value"] = value
    return c


def set_(trigger):
    return condition(trigger, "set")


ALIVE = [condition("isDead", "false")]


def make_controller():
    states = [{"name": "Idle", "clip": "Idle"},
              {"name": "Walk", "clip": "Walk", "speed": WALK_RATE, "speedParameter": "MovementSpeed"}]
    for name in ("Defend", "Hit1", "Hit2", "KnockDown_Up", "KnockDown_Down", "KnockDown_End", "Lying", "GroundHit",
                 "StandUp", "Death"):
        states.append({"name": name, "clip": name})
    states += [{"name": trigger_of(name), "clip": name} for name in ATTACKS]
    for state in states:
        state["clip"] = CLIP_PREFIX + state["clip"]

    def any_to(state, conditions, duration, self_=False):
        t = {"from": "any", "to": state, "duration": duration, "conditions": conditions}
        if self_:
            t["canTransitionToSelf"] = True
        return t

    def exit_to(source, state="Idle", duration=0.12):
        return {"from": source, "to": state, "hasExitTime": True, "exitTime": 1.0, "duration": duration}

    def when(source, state, conditions, duration):
        return {"from": source, "to": state, "duration": duration, "conditions": conditions}

    transitions = [
        # Death comes by its trigger only: an enemy that dies lying on the ground plays the ground hit instead and
        # stays down, which needs the ground hit to play for the dead too.
        any_to("Death", [set_("Death")], 0.1),
        any_to("GroundHit", [set_("GroundHit")], 0.04, self_=True),
        any_to("KnockDown_Up", [set_("KnockDown_Up")] + ALIVE, 0.06, self_=True),
        any_to("KnockDown_Down", [set_("KnockDown_Down")] + ALIVE, 0.15),
        any_to("KnockDown_End", [set_("KnockDown_End")] + ALIVE, 0.06),
        any_to("StandUp", [set_("StandUp")] + ALIVE, 0.1),
        any_to("Hit1", [set_("Hit1")] + ALIVE, 0.04, self_=True),
        any_to("Hit2", [set_("Hit2")] + ALIVE, 0.04, self_=True),
        any_to("Defend", [set_("Defend")] + ALIVE, 0.05, self_=True),
        any_to("Idle", [set_("Idle")] + ALIVE, 0.12),
    ]
    transitions += [any_to(trigger_of(name), [set_(trigger_of(name))] + ALIVE, 0.05, self_=True)
                    for name in ATTACKS]
    transitions += [
        when("Idle", "Walk", [condition("MovementSpeed", "greater", MOVING)], 0.15),
        when("Walk", "Idle", [condition("MovementSpeed", "less", MOVING)], 0.15),
        exit_to("KnockDown_End", "Lying", 0.05),
        exit_to("GroundHit", "Lying", 0.05),
        exit_to("StandUp", duration=0.1),
        exit_to("Hit1", duration=0.1),
        exit_to("Hit2", duration=0.1),
        exit_to("Defend"),
    ]
    transitions += [exit_to(trigger_of(name), duration=0.15) for name in ATTACKS]

    parameters = [{"name": name, "type": "trigger"} for name in TRIGGERS]
    parameters += [{"name": name, "type": "bool", "default": value} for name, value in BOOLS]
    parameters += [{"name": name, "type": "float", "default": value} for name, value in FLOATS]
    return {"parameters": parameters, "states": states, "defaultState": "Idle", "transitions": transitions}


# ----------------------------------------------------------------------------------------------------------------
# The models, from the primitive parts.

def build_model(kind, monster):
    skin, top, pants, shoes = kind["skin"], kind["top"], kind["pants"], kind["shoes"]
    upper_len, upper_r = kind["upperArm"]
    fore_len, fore_r = kind["forearm"]
    torso_d, torso_h, torso_w = kind["torso"]
    head_r = kind["head"]
    extras = set(kind["extras"])

    def arm(side):
        s = "L" if side > 0 else "R"
        upper_colour = kind["upperSleeve"] or skin
        lower_colour = kind["lowerSleeve"] or skin
        fore_children = []
        if "wristSpikes" in extras:
            fore_children.append(obj("Cuff" + s, (0, -fore_len * 0.85, 0), components=[
                mesh("Cylinder", (0.1, 0.1, 0.1), radius=round(fore_r * 1.35, 4), height=0.07)]))
        hand_r = kind["hand"]
        hand_colour = (0.85, 0.08, 0.08) if "gloves" in extras else skin
        hand = obj("Hand" + s, (0, -fore_len, 0), components=[mesh("Sphere", hand_colour, (0, -hand_r * 0.6, 0),
                                                                      radius=hand_r)])
        forearm = obj("Forearm" + s, (0, -upper_len, 0),
                      components=[capsule(lower_colour, fore_len, fore_r, (0, -fore_len / 2, 0))],
                      children=fore_children + [hand])
        return obj("Arm" + s, shoulder_joint(kind, side),
                   components=[capsule(upper_colour, upper_len, upper_r, (0, -upper_len / 2, 0))],
                   children=[forearm])

    def leg(side):
        s = "L" if side > 0 else "R"
        foot = obj("Foot" + s, (0, -SHIN, 0), components=[mesh("Box", shoes, FOOT_OFFSET, size=FOOT_SIZE)])
        shin_colour = skin if "shorts" in extras or "loincloth" in extras else pants
        shin = obj("Shin" + s, (0, -THIGH, 0),
                   components=[capsule(shin_colour, SHIN, kind["shin"], (0, -SHIN / 2, 0))], children=[foot])
        thigh_colour = skin if "loincloth" in extras else pants
        return obj("Leg" + s, (HIP_JOINT[0], HIP_JOINT[1], side * HIP_JOINT[2]),
                   components=[capsule(thigh_colour, THIGH, kind["thigh"], (0, -THIGH / 2, 0))], children=[shin])

    eye = EYE_COLOUR if monster else HUMAN_EYES
    head_children = [
        obj("EyeL", (-head_r * 0.88, head_r * 1.15, head_r * 0.38), components=[mesh("Sphere", eye, radius=0.02)]),
        obj("EyeR", (-head_r * 0.88, head_r * 1.15, -head_r * 0.38), components=[mesh("Sphere", eye, radius=0.02)]),
    ]
    if kind["hair"]:
        head_children.append(obj("Hair", (head_r * 0.08, head_r * 1.32, 0), scale=(1, 0.6, 1),
                                 components=[mesh("Sphere", kind["hair"], radius=round(head_r * 1.04, 4))]))
    if "hoodUp" in extras:
        head_children.append(obj("Hood", (head_r * 0.12, head_r * 1.05, 0), scale=(1, 1.05, 1),
                                 components=[mesh("Sphere", top, radius=round(head_r * 1.22, 4))]))
    if "mohawk" in extras:
        head_children.append(obj("Mohawk", (head_r * 0.1, head_r * 2.0, 0), components=[
            mesh("Box", (0.20, 0.85, 0.15), size=(head_r * 1.7, 0.11, 0.035))]))
    if "beard" in extras or "greyBeard" in extras:
        beard = (0.28, 0.18, 0.10) if "beard" in extras else (0.62, 0.62, 0.60)
        head_children.append(obj("Beard", (-head_r * 0.55, head_r * 0.55, 0), scale=(0.8, 0.9, 1),
                                 components=[mesh("Sphere", beard, radius=round(head_r * 0.72, 4))]))
    if "helmet" in extras:
        head_children.append(obj("Helmet", (head_r * 0.05, head_r * 1.22, 0), scale=(1, 0.85, 1),
                                 components=[mesh("Sphere", (0.07, 0.07, 0.08), radius=round(head_r * 1.2, 4))]))
        head_children.append(obj("Visor", (-head_r * 1.0, head_r * 1.25, 0), components=[
            mesh("Box", (0.55, 0.70, 0.80), size=(0.03, head_r * 0.55, head_r * 1.6))]))
    if "headGuard" in extras:
        head_children.append(obj("HeadGuard", (head_r * 0.1, head_r * 1.45, 0), scale=(1, 0.55, 1),
                                 components=[mesh("Sphere", (0.80, 0.10, 0.10), radius=round(head_r * 1.12, 4))]))
    if "tusks" in extras:
        for s, dz in (("L", 1), ("R", -1)):
            head_children.append(obj("Tusk" + s, (-head_r * 0.85, head_r * 0.55, dz * head_r * 0.45),
                                     rotation=(0, 0, -30), components=[
                                         mesh("Capsule", (0.95, 0.92, 0.80), radius=0.018, height=0.09)]))
    if "horns" in extras:
        for s, dz in (("L", 1), ("R", -1)):
            head_children.append(obj("Horn" + s, (0, head_r * 1.75, dz * head_r * 0.7), rotation=(dz * 35, 0, 10),
                                     components=[mesh("Capsule", (0.92, 0.88, 0.75), radius=0.028, height=0.2)]))
    head = obj("Head", head_joint(kind), components=[mesh("Sphere", skin, (0, head_r, 0), radius=head_r)],
               children=head_children)

    spine_children = [obj("Neck", (0, torso_h + 0.01, 0), components=[
        mesh("Cylinder", skin, radius=0.05, height=round(kind["neck"] + 0.04, 4))])]
    if "pocket" in extras:
        spine_children.append(obj("Pocket", (-torso_d / 2 - 0.006, torso_h * 0.22, 0), components=[
            mesh("Box", (0.30, 0.31, 0.34), size=(0.02, 0.12, torso_w * 0.55))]))
    if "vestOpen" in extras:  # bare chest between the open fronts of the vest
        spine_children.append(obj("Chest", (-torso_d / 2 - 0.004, torso_h * 0.55, 0), components=[
            mesh("Box", kind["skin"], size=(0.02, torso_h * 0.8, torso_w * 0.28))]))
    if "belly" in extras:
        spine_children.append(obj("Belly", (-torso_d * 0.32, torso_h * 0.3, 0), scale=(0.8, 0.9, 1.0),
                                  components=[mesh("Sphere", top, radius=round(torso_w * 0.42, 4))]))
    if "braces" in extras:
        for s, dz in (("L", 1), ("R", -1)):
            spine_children.append(obj("Brace" + s, (-torso_d / 2 - 0.008, torso_h * 0.5, dz * torso_w * 0.25),
                                      components=[mesh("Box", (0.80, 0.12, 0.10), size=(0.02, torso_h, 0.04))]))
    if "jacketCollar" in extras:
        spine_children.append(obj("Collar", (0, torso_h - 0.02, 0), components=[
            mesh("Box", (0.30, 0.18, 0.09), size=(torso_d + 0.03, 0.07, torso_w * 0.8))]))
    spine = obj("Spine", (0, SPINE_BASE, 0), components=[mesh("Box", top, (0, torso_h / 2, 0), size=kind["torso"])],
                children=spine_children + [head, arm(1), arm(-1)])

    pd, ph, pw = kind["pelvis"]
    hips_children = [spine, leg(1), leg(-1)]
    if "loincloth" in extras:
        hips_children.append(obj("Loincloth", (-pd / 2 - 0.01, -0.14, 0), components=[
            mesh("Box", pants, size=(0.02, 0.26, pw * 0.6))]))
    hips = obj("Hips", (0, HIP_Y, 0), components=[mesh("Box", pants, (0, -0.03, 0), size=kind["pelvis"])],
               children=hips_children)
    s = kind["scale"]
    return obj("Model", rotation=(0, 180, 0), scale=(s, s, s) if s != 1.0 else None, components=[
        {"type": "Animator", "controller": CONTROLLER_NAME},
        {"type": "BlobShadow", "size": round(0.8 * s, 3), "opacity": 0.45},
    ], children=[hips])


def model_height(kind):
    return (HIP_Y + SPINE_BASE + head_joint(kind)[1] + 2 * kind["head"]) * kind["scale"]


# ----------------------------------------------------------------------------------------------------------------
# The units.

def damage_record(name, damage, extra, scale):
    length, impact, duration, reach, width, height, sound = ATTACKS[name]
    record = {"animTrigger": trigger_of(name), "damage": damage, "duration": duration, "CollSize": round(width * scale, 3),
              "collDistance": round(reach * scale, 3), "collHeight": round(height * scale, 3), "hitSFX": sound}
    record.update(extra)
    return record


def unit(kind, index, prefix, monster):
    s = kind["scale"]
    u = kind["unit"]
    name = f"{prefix}{index}"
    radius = u["radius"]
    height = round(1.8 * s, 3)
    ai = {
        "type": "EnemyAI",
        "enableAI": True,
        "AttackList": [damage_record(n, d, e, s) for n, d, e in kind["attacks"]],
        "PickRandomAttack": u.get("random", False),
        "hitZRange": round(2.0 * max(1.0, s * 0.85), 3),
        "defendChance": float(u["defend"]),
        "hitRecoveryTime": u.get("recovery", 0.4),
        "standUpTime": 0.85,
        "canDefendDuringAttack": u.get("defendDuringAttack", False),
        "pickARandomName": not monster,
        "enemyNamesList": NAMES_ASSET,
        "enemyName": kind.get("name", kind["label"]),
        "attackRangeDistance": round(1.4 * s, 3),
        "closeRangeDistance": round(2.0 * s, 3),
        "midRangeDistance": round(3.0 * s, 3),
        "farRangeDistance": round(4.5 * s, 3),
        "walkSpeed": u["walk"],
        "walkBackwardSpeed": u["back"],
        "attackInterval": u["interval"],
        "lookaheadDistance": round(0.3 * s, 3),
        "KnockdownTimeout": 1.0 if not monster else 0.6,
        "KnockdownUpForce": u.get("knockup", 5.0),
        "KnockbackForce": u.get("knockback", 4.0),
        "CollisionLayer": ["Environment"],
    }
    components = [
        {"type": "Rigidbody", "mass": float(u.get("mass", 70)), "freezeRotationX": True, "freezeRotationY": True,
         "freezeRotationZ": True},
        {"type": "CapsuleCollider", "center": [0, round(height / 2, 3), 0], "radius": radius, "height": height,
         "friction": 0.0},
        {"type": "HealthSystem", "MaxHp": float(u["hp"]), "CurrentHp": float(u["hp"])},
        ai,
    ]
    if kind["drops"]:
        components.append({"type": "spawnitemsinenemy", "Spawnitems": ["prototype:PickupHealth"],
                           "spawnChance": float(kind["drops"])})
        ai["spawnitems"] = f"/{name}"
    return {
        "name": name, "tag": "Enemy", "layer": "Enemy", "components": components,
        "children": [{"prototype": f"{prefix}Model{index}", "name": "Model", "components": [{"type": "UnitAnimator"}]}],
    }


# A practice group on the street: four enemies in a loose line, spread in depth, and the group that deals their
# tactics and counts their destruction. Scripts and practice corners place it where the fight should be.
GANG = [("Thug", "Enemy0", (0.0, 0, -1.2)), ("Punk", "Enemy1", (-1.2, 0, 1.4)), ("Bruiser", "Enemy2", (-2.4, 0, -0.4)),
        ("Biker", "Enemy3", (-3.6, 0, 1.8))]


def street_gang():
    return {"name": "StreetGang", "components": [{"type": "EnemyGroup"}],
            "children": [{"prototype": proto, "name": name, "position": list(pos)} for name, proto, pos in GANG]}


NAMES = ["Vinnie", "Knuckles", "Sal", "Rocco", "Big Tony", "Spike", "Razor", "Dutch", "Mickey", "Snake", "Bull",
         "Tank", "Jimmy Two-Times", "Lefty", "Moose", "Ricky", "Fang", "Duke", "Slick", "Boomer", "Cutter", "Mad Dog",
         "Sonny", "Scar", "Brick", "Frankie", "Joey Bones", "Nails", "Stitches", "Gus"]


def names_asset():
    return {"type": "TextAsset", "text": "\n".join(NAMES) + "\n"}


# ----------------------------------------------------------------------------------------------------------------
# Checks.

def known_sounds(content):
    with open(content / AUDIO_PLAYER, encoding="utf-8") as f:
        player = json.load(f)
    for component in player["components"]:
        if component.get("type") == "AudioPlayer":
            return {entry["name"] for entry in component["AudioList"]}
    return set()


# The sounds the enemy code itself plays (EnemyHits.cpp, EnemyAI.cpp).
CODE_SOUNDS = ["DefendHit", "Drop", "EnemyGroundPunchHit", "EnemyDeath"]


def check_clips(clips, kinds):
    problems = []
    for name, clip in clips.items():
        times = [t for t, _ in clip.keys]
        if times[0] != 0 or times[-1] != clip.length or times != sorted(set(times)):
            problems.append(f"{name}: keys must run from 0 to the clip's length in order")
        for t, op, arg in clip.events:
            if not 0 <= t <= clip.length:
                problems.append(f"{name}: event {op} at {t} lies outside the clip")
        if clip.loop and clip.keys[0][1].rotations != clip.keys[-1][1].rotations:
            problems.append(f"{name}: a looping clip must end in the pose it starts in")
        for bone in BONES:
            for (t0, a), (t1, b) in zip(clip.keys, clip.keys[1:]):
                step = angle_between(quat_from_euler(a.rotations[bone]), quat_from_euler(b.rotations[bone]))
                if step > 175:
                    problems.append(f"{name}: {bone} turns {step:.0f} degrees from {t0} to {t1}; add a key")
        for t, pose in clip.keys:
            gap = foot_gap(pose)
            if pose.planted and not pose.swing and pose.lift == 0 and gap > 0.04:
                problems.append(f"{name} at {t}: a foot floats {gap:.2f} above the floor")
            for kind in kinds:
                low = lowest_point(pose, kind)
                if low < -0.04:
                    problems.append(f"{name} at {t}: {kind['label']} sinks {-low:.2f} into the floor")
    return problems


def check_attacks(clips):
    problems = []
    for name, (length, impact, duration, *_rest) in ATTACKS.items():
        clip = clips[name]
        if clip.length != length:
            problems.append(f"{name}: the clip lasts {clip.length}, the table says {length}")
        impacts = [t for t, op, _ in clip.events if op == "Check4Hit"]
        if impacts != [impact]:
            problems.append(f"{name}: one impact at {impact} is wanted, the clip has {impacts}")
        # The record's Ready sends the enemy back to idle, which cuts the clip: the impact must come first.
        if not impact + 0.05 <= duration <= length:
            problems.append(f"{name}: the duration {duration} must lie between the impact {impact} and the end {length}")
    return problems


def check_sounds(clips, units, content):
    problems = []
    known = known_sounds(content)
    wanted = {(f"clip {name}", arg) for name, clip in clips.items() for _, op, arg in clip.events if op == "PlaySFX"}
    wanted |= {("the enemy code", s) for s in CODE_SOUNDS}
    for u in units:
        for component in u["components"]:
            for record in component.get("AttackList", []):
                wanted.add((u["name"], record["hitSFX"]))
    for where, sound in sorted(wanted):
        if sound not in known:
            problems.append(f"{where}: the audio player has no sound \"{sound}\"")
    return problems


def check_controller(controller, units):
    problems = []
    triggers = {p["name"] for p in controller["parameters"] if p["type"] == "trigger"}
    for u in units:
        for component in u["components"]:
            for record in component.get("AttackList", []):
                if record["animTrigger"] not in triggers:
                    problems.append(f"{u['name']}: no trigger {record['animTrigger']} in the controller")
    return problems


def check_models():
    problems = []
    for kind in ENEMIES:
        if not 1.7 <= model_height(kind) <= 1.95:
            problems.append(f"{kind['label']} is {model_height(kind):.2f} tall; 1.7 to 1.95 is wanted")
    for kind in MONSTERS:
        if model_height(kind) < 2.4:
            problems.append(f"{kind['label']} is {model_height(kind):.2f} tall; a monster is at least 2.4")
    return problems


# ----------------------------------------------------------------------------------------------------------------
# Output.

# The enemies' files have always escaped the dash in their note, and keep their bytes.
JSON = animation_json.Writer(__file__, ascii_only=True)


def unit_json(u):
    """A unit one component per block, its attack list one record a line."""
    def component(c):
        if "AttackList" not in c:
            return "    " + JSON.one_line(c)
        fields = []
        for k, v in c.items():
            if k == "AttackList":
                records = ",\n".join("        " + JSON.one_line(r) for r in v)
                fields.append(f'      "{k}": [\n{records}\n      ]')
            else:
                fields.append(f'      "{k}": {JSON.one_line(v)}')
        return "    {\n" + ",\n".join(fields) + "\n    }"
    lines = ["{", generated_content.note_line(__file__), f'  "name": {JSON.one_line(u["name"])},', f'  "tag": {JSON.one_line(u["tag"])},',
             f'  "layer": {JSON.one_line(u["layer"])},', '  "components": [',
             ",\n".join(component(c) for c in u["components"]), "  ],", '  "children": [',
             ",\n".join("    " + JSON.one_line(c) for c in u["children"]), "  ]", "}"]
    return "\n".join(lines) + "\n"


def all_kinds():
    return [(kind, i, "Enemy", False) for i, kind in enumerate(ENEMIES)] + \
           [(kind, i, "Monster", True) for i, kind in enumerate(MONSTERS)]


def outputs(content):
    """The files ({path below the content folder: text}), the problems the checks found, and the units."""
    clips = make_clips()
    controller = make_controller()
    units = [unit(kind, i, prefix, monster) for kind, i, prefix, monster in all_kinds()]
    problems = (check_clips(clips, ENEMIES + MONSTERS) + check_attacks(clips) + check_sounds(clips, units, content) +
                check_controller(controller, units) + check_models())
    stamped = lambda tree: generated_content.stamped(tree, __file__)  # noqa: E731
    files = {f"{CONTROLLER_DIR}/{CONTROLLER_NAME}.json": JSON.controller_json(controller)}
    for name, clip in clips.items():
        files[f"{CLIP_DIR}/{CLIP_PREFIX}{name}.json"] = JSON.clip_json(clip, BONES, hips_height)
    for (kind, i, prefix, monster), u in zip(all_kinds(), units):
        files[f"{PROTOTYPE_DIR}/{prefix}Model{i}.json"] = JSON.tree_json(stamped(build_model(kind, monster))) + "\n"
        files[f"{PROTOTYPE_DIR}/{prefix}{i}.json"] = unit_json(u)
    files[f"{PROTOTYPE_DIR}/StreetGang.json"] = JSON.tree_json(stamped(street_gang())) + "\n"
    files[f"{ASSET_DIR}/{NAMES_ASSET}.json"] = json.dumps(stamped(names_asset()), indent=2, ensure_ascii=False) + "\n"
    return files, problems, units


def attack_table(units):
    rows = ["| unit | name | trigger | damage | duration (s) | impact (s) | box reach, size, height | extras |",
            "|---|---|---|---|---|---|---|---|"]
    for u in units:
        ai = next(c for c in u["components"] if c["type"] == "EnemyAI")
        for r in ai["AttackList"]:
            clip = next(n for n in ATTACKS if trigger_of(n) == r["animTrigger"])
            extras = ", ".join(k for k in ("knockDown", "DefenceOverride") if r.get(k))
            rows.append(f"| {u['name']} | {ai['enemyName']} | {r['animTrigger']} | {r['damage']} | {r['duration']} | "
                        f"{ATTACKS[clip][1]} | {r['collDistance']}, {r['CollSize']}, {r['collHeight']} | {extras} |")
    return "\n".join(rows)


def main():
    parser = generated_content.parser(__doc__.split("\n\n")[0])
    parser.add_argument("--table", action="store_true", help="print the attack table")
    args = parser.parse_args()
    files, problems, units = outputs(args.content)
    for problem in problems:
        print("problem: " + problem, file=sys.stderr)
    if args.table:
        print(attack_table(units))
        return 1 if problems else 0
    if problems and not args.check:
        return 1  # nothing is written while a check fails
    code = generated_content.finish(files, args, __file__,
                                    stamped_folders=[CLIP_DIR, CONTROLLER_DIR, PROTOTYPE_DIR, ASSET_DIR])
    return 1 if problems else code


if __name__ == "__main__":
    sys.exit(main())
