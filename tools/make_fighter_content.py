#!/usr/bin/env python3
"""Writes the fighters' animation content and their segmented models:

    content/animations/controllers/Fighter.json    the one controller every fighter plays
    content/animations/clips/Fighter_*.json        its clips: key frames per bone, with the combat events
    content/prototypes/FighterModel0..3.json       four fighters built from primitives over one skeleton
    content/animations/controllers/Girl.json       the girl of the girl-mission levels: waiting, then dancing
    content/animations/clips/Girl_Wait.json        her waving for help (she dances the fighters' Dance clip)
    content/prototypes/GirlModel.json              her model, on the fighters' skeleton

    python3 tools/make_fighter_content.py           write the files
    python3 tools/make_fighter_content.py --check   write nothing: validate, and compare with the files on disk
                                                   (exit 1 naming the files that differ, or when a pose fails
                                                   its checks)
    python3 tools/make_fighter_content.py --table   print the attack timing table in Markdown

Conventions. A model faces its own -x at rest, with +y up, so its right hand is on -z. A unit turns to look
along +z times -direction: facing Right it is not rotated and the model looks along world -x; facing Left it is
turned 180 degrees about y and the model looks along world +x. Feet stand on y = 0 and fighters are about
1.8 units tall. Every fighter shares the leg lengths, so clips that key the hips' height suit them all; they
differ in torso, arms, head, colours and extras.

Standard library only. Poses are checked before anything is written: no part of any fighter sinks into the
floor, planted feet touch it, and no bone turns more than 175 degrees between two keys (rotations interpolate
the short way round).
"""

import sys

import animation_json
import generated_content
from model_parts import add, angle_between, capsule, mesh, obj, quat_from_euler, quat_mul, rotate

# Below the content folder.
CLIP_DIR = "animations/clips"
CONTROLLER_DIR = "animations/controllers"
PROTOTYPE_DIR = "prototypes"
SOUND_DIR = "sounds"

CONTROLLER_NAME = "Fighter"
CLIP_PREFIX = "Fighter_"

# Put the dust puffs in the jump and land clips. The movement code shows them too when it jumps and lands; keep
# one of the two.
DUST_EVENTS_IN_CLIPS = True
# Add the ProjectileSpawnPos marker component to its object (needs that component type registered).
SPAWN_MARKER_COMPONENT = False

# ----------------------------------------------------------------------------------------------------------------
# The shared skeleton. Bone paths below the model's root; the clips key these.

BONES = {  # short name -> path
    "Hips": "Hips",
    "Spine": "Hips/Spine",
    "Head": "Hips/Spine/Head",
    "ArmL": "Hips/Spine/ArmL",
    "ForearmL": "Hips/Spine/ArmL/ForearmL",
    "ArmR": "Hips/Spine/ArmR",
    "ForearmR": "Hips/Spine/ArmR/ForearmR",
    "LegL": "Hips/LegL",
    "ShinL": "Hips/LegL/ShinL",
    "LegR": "Hips/LegR",
    "ShinR": "Hips/LegR/ShinR",
    "FootL": "Hips/LegL/ShinL/FootL",
    "FootR": "Hips/LegR/ShinR/FootR",
}
PARENT = {"Hips": None, "Spine": "Hips", "Head": "Spine", "ArmL": "Spine", "ForearmL": "ArmL", "ArmR": "Spine",
          "ForearmR": "ArmR", "LegL": "Hips", "ShinL": "LegL", "LegR": "Hips", "ShinR": "LegR",
          "FootL": "ShinL", "FootR": "ShinR"}
FEET = ("FootL", "FootR")
FLAT_FOOT_LIMIT = 50  # a planted pose sets a foot flat on the floor when its thigh is within this of upright

HIP_Y = 0.96             # the hips' rest height
HIP_JOINT = (0.0, -0.06, 0.1)  # a thigh's joint below the hips, +z for the left leg
THIGH = 0.43
SHIN = 0.41
SPINE_BASE = 0.06        # the spine's joint above the hips
FOOT_OFFSET = (-0.05, -0.02, 0.0)  # shoe centre from the ankle: toes forward
FOOT_SIZE = (0.23, 0.08, 0.10)
LYING_HIP_Y = 0.14       # hips' height when lying on the back

# ----------------------------------------------------------------------------------------------------------------
# The four fighters. Colours are sRGB.

FIGHTERS = [
    {   # 0: street brawler in a red tank top and jeans
        "torso": (0.24, 0.48, 0.40), "pelvis": (0.24, 0.20, 0.36), "neck": 0.07, "head": 0.12,
        "upperArm": (0.29, 0.062), "forearm": (0.26, 0.054), "hand": 0.062, "thigh": 0.078, "shin": 0.066,
        "skin": (0.87, 0.67, 0.52), "top": (0.80, 0.12, 0.10), "upperSleeve": None, "lowerSleeve": None,
        "pants": (0.20, 0.30, 0.55), "shoes": (0.16, 0.12, 0.10), "hair": (0.08, 0.07, 0.07),
        "extras": ["tankTopHem"],
    },
    {   # 1: tall, lean, blue hoodie with its hood down, grey joggers, white trainers
        "torso": (0.23, 0.50, 0.37), "pelvis": (0.23, 0.20, 0.34), "neck": 0.06, "head": 0.115,
        "upperArm": (0.30, 0.058), "forearm": (0.27, 0.052), "hand": 0.058, "thigh": 0.072, "shin": 0.062,
        "skin": (0.96, 0.80, 0.69), "top": (0.15, 0.35, 0.80), "upperSleeve": (0.15, 0.35, 0.80),
        "lowerSleeve": (0.15, 0.35, 0.80), "pants": (0.36, 0.36, 0.39), "shoes": (0.93, 0.93, 0.93),
        "hair": (0.36, 0.22, 0.12), "extras": ["hood", "pocket"],
    },
    {   # 2: short and stocky, green T-shirt, khaki cargo trousers, red headband
        "torso": (0.26, 0.44, 0.44), "pelvis": (0.26, 0.20, 0.40), "neck": 0.05, "head": 0.12,
        "upperArm": (0.27, 0.068), "forearm": (0.25, 0.060), "hand": 0.066, "thigh": 0.084, "shin": 0.070,
        "skin": (0.76, 0.57, 0.42), "top": (0.16, 0.62, 0.26), "upperSleeve": "shortSleeve", "lowerSleeve": None,
        "pants": (0.62, 0.54, 0.36), "shoes": (0.10, 0.10, 0.10), "hair": (0.22, 0.14, 0.08),
        "extras": ["headband"],
    },
    {   # 3: the big one: black gi with a gold belt and gold wrist bands, bald
        "torso": (0.27, 0.50, 0.47), "pelvis": (0.27, 0.21, 0.42), "neck": 0.06, "head": 0.125,
        "upperArm": (0.29, 0.074), "forearm": (0.26, 0.066), "hand": 0.07, "thigh": 0.088, "shin": 0.074,
        "skin": (0.45, 0.30, 0.22), "top": (0.09, 0.09, 0.10), "upperSleeve": (0.09, 0.09, 0.10),
        "lowerSleeve": (0.09, 0.09, 0.10), "pants": (0.12, 0.12, 0.13), "shoes": (0.06, 0.06, 0.06),
        "hair": None, "extras": ["goldBelt", "wristBands"],
    },
]
EYE_COLOUR = (0.06, 0.05, 0.05)

# The girl to free in the girl-mission levels: slighter than the fighters, in a pink top, a short skirt over dark
# leggings, with long hair. She stands on the same legs, so the fighters' Dance clip suits her.
GIRL = {
    "torso": (0.20, 0.44, 0.32), "pelvis": (0.21, 0.20, 0.33), "neck": 0.07, "head": 0.11,
    "upperArm": (0.27, 0.048), "forearm": (0.24, 0.042), "hand": 0.05, "thigh": 0.07, "shin": 0.058,
    "skin": (0.95, 0.78, 0.66), "top": (0.93, 0.42, 0.62), "upperSleeve": "shortSleeve", "lowerSleeve": None,
    "pants": (0.16, 0.16, 0.30), "shoes": (0.85, 0.85, 0.88), "hair": (0.40, 0.22, 0.10),
    "extras": ["skirt", "longHair"],
}
GIRL_CONTROLLER_NAME = "Girl"
GIRL_CLIP_PREFIX = "Girl_"


def shoulder_joint(fighter, side):
    """The shoulder's position on the spine; side +1 left (+z), -1 right."""
    depth, height, width = fighter["torso"]
    return (0.0, height - 0.07, side * (width / 2 + fighter["upperArm"][1] * 0.6))


def head_joint(fighter):
    return (0.0, fighter["torso"][1] + fighter["neck"], 0.0)


# ----------------------------------------------------------------------------------------------------------------
# Poses. A pose gives every bone its rotation; the hips also get a position. A planted pose computes the hips'
# height so that the lower foot stands on the floor (lifted by `lift` for a hop); an unplanted one puts the hips
# at HIP_Y + shift[1]. shift[0] moves the body forward (-x) or back (+x), shift[2] sideways.

class Pose:
    def __init__(self, rotations, shift=(0.0, 0.0, 0.0), planted=True, lift=0.0, swing=False):
        missing = set(BONES) - set(FEET) - set(rotations)
        if missing:
            raise ValueError("a pose needs every bone but the feet; missing " + ", ".join(sorted(missing)))
        self.given = dict(rotations)
        self.shift = shift
        self.planted = planted
        self.lift = lift
        self.swing = swing  # a planted pose with one foot off the floor on purpose (a step, a kick)
        self.rotations = dict(rotations)
        for foot in FEET:
            if foot not in self.rotations:
                self.rotations[foot] = self.auto_foot(foot[-1])

    def auto_foot(self, side):
        """Flat on the floor under a standing leg of a planted pose; in line with the shin otherwise."""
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
        """The same pose, hips at lying height (not planted)."""
        return self.but(shift=(0.0, LYING_HIP_Y - HIP_Y, 0.0), planted=False, **rotations)

    def airborne(self, dy=0.0, **rotations):
        return self.but(shift=(self.shift[0], dy, self.shift[2]), planted=False, **rotations)


def z(angle):
    return (0.0, 0.0, float(angle))


def bone_frames(pose, fighter, hips_y):
    """World (position, rotation) of every bone of `fighter` in `pose` with the hips at hips_y."""
    rest = {
        "Hips": (pose.shift[0], hips_y, pose.shift[2]),
        "Spine": (0.0, SPINE_BASE, 0.0),
        "Head": head_joint(fighter),
        "ArmL": shoulder_joint(fighter, 1), "ForearmL": (0.0, -fighter["upperArm"][0], 0.0),
        "ArmR": shoulder_joint(fighter, -1), "ForearmR": (0.0, -fighter["upperArm"][0], 0.0),
        "LegL": HIP_JOINT, "ShinL": (0.0, -THIGH, 0.0),
        "LegR": (HIP_JOINT[0], HIP_JOINT[1], -HIP_JOINT[2]), "ShinR": (0.0, -THIGH, 0.0),
        "FootL": (0.0, -SHIN, 0.0), "FootR": (0.0, -SHIN, 0.0),
    }
    frames = {}
    for bone in BONES:  # parents come first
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


REFERENCE = FIGHTERS[0]


def hips_height(pose):
    """The hips' height the pose puts them at (the legs are the same for every fighter)."""
    if not pose.planted:
        return HIP_Y + pose.shift[1]
    frames = bone_frames(pose, REFERENCE, HIP_Y)
    lowest = min(p[1] for p in sole_points(frames))
    return HIP_Y - lowest + pose.lift


def settle(pose, side):
    """The pose with the knee of leg `side` ("L" or "R") bent so that both feet stand on the floor."""
    def mismatch(angle):
        soles = sole_points(bone_frames(pose.but(**{"Shin" + side: z(angle)}), REFERENCE, HIP_Y))
        return abs(min(p[1] for p in soles[:4]) - min(p[1] for p in soles[4:]))
    best = min(range(-30, 131), key=mismatch)
    if mismatch(best) > 0.01:
        raise ValueError(f"leg {side} cannot reach the floor in this pose (best {best} degrees, "
                         f"{mismatch(best):.2f} apart)")
    return pose.but(**{"Shin" + side: z(best)})


def foot_gap(pose):
    """How far the higher foot's sole is above the floor."""
    soles = sole_points(bone_frames(pose, REFERENCE, hips_height(pose)))
    return max(min(p[1] for p in soles[:4]), min(p[1] for p in soles[4:]))


def lowest_point(pose, fighter):
    """The lowest y any part of the fighter reaches in the pose (spheres and capsules exactly, boxes by corners)."""
    frames = bone_frames(pose, fighter, hips_height(pose))
    low = min(p[1] for p in sole_points(frames))
    for fore in ("ForearmL", "ForearmR"):
        hand = point(frames, fore, (0.0, -fighter["forearm"][0] - fighter["hand"] * 0.6, 0.0))
        low = min(low, hand[1] - fighter["hand"])
        elbow = frames[fore][0]
        low = min(low, elbow[1] - fighter["upperArm"][1])
    for shin in ("ShinL", "ShinR"):  # the knees
        low = min(low, frames[shin][0][1] - fighter["thigh"])
    head = point(frames, "Head", (0.0, fighter["head"], 0.0))
    low = min(low, head[1] - fighter["head"])
    depth, height, width = fighter["torso"]
    for cx in (-1, 1):
        for cy in (0, 1):
            for cz in (-1, 1):
                low = min(low, point(frames, "Spine", (cx * depth / 2, cy * height, cz * width / 2))[1])
    pd, ph, pw = fighter["pelvis"]
    for cx in (-1, 1):
        for cz in (-1, 1):
            low = min(low, point(frames, "Hips", (cx * pd / 2, -0.03 - ph / 2, cz * pw / 2))[1])
    return low


# The fighting stance: orthodox, left foot and left hand leading, torso turned so the left shoulder is ahead.
STANCE = Pose({
    "Hips": (0, -10, 0),
    "Spine": (0, -12, 6),
    "Head": (0, 14, -4),
    "ArmL": (12, 0, -42), "ForearmL": z(-98),
    "ArmR": (-12, 0, -28), "ForearmR": z(-122),
    "LegL": z(-18), "ShinL": z(14),
    "LegR": z(12), "ShinR": z(2),
})
# Knees a little deeper: the bounce of the stance.
STANCE_LOW = STANCE.but(LegL=z(-28), ShinL=z(38), LegR=z(16), ShinR=z(9), Spine=(0, -12, 9),
                        ArmL=(12, 0, -38), ForearmL=z(-102))
LYING = STANCE.lying(Hips=z(-90), Spine=z(0), Head=(0, 0, 8),
                     ArmL=(-25, 0, -10), ForearmL=z(-15), ArmR=(25, 0, -10), ForearmR=z(-15),
                     LegL=(-4, 0, -4), ShinL=z(6), LegR=(4, 0, -8), ShinR=z(10))
CROUCH = STANCE.but(LegL=z(-70), ShinL=z(100), LegR=z(-32), ShinR=z(91), Spine=(0, -8, 25))


# ----------------------------------------------------------------------------------------------------------------
# Clips.

class Clip:
    def __init__(self, length, keys, events=(), loop=False):
        self.length = length
        self.keys = keys          # [(time, Pose)], in time order, the first at 0
        self.events = list(events)  # [(time, operation, argument or None)]
        self.loop = loop


def sfx(time, name):
    return (time, "PlaySFX", name)


def hit(time):
    return (time, "Check4Hit", None)


def shake(time, intensity):
    return (time, "CamShake", float(intensity))


# Attacks: trigger -> (clip, seconds until the fighter is ready again, as the attack records should give it).
# The duration ends a little before the clip so that a buffered next link starts before the clip blends out.
ATTACKS = {
    "Punch1": ("Punch1", 0.30), "Punch2": ("Punch2", 0.35), "Punch3": ("Punch3", 0.45),
    "Kick1": ("Kick1", 0.45), "Kick2": ("Kick2", 0.50), "Kick3": ("Kick3", 0.55),
    "RunningPunch": ("RunningPunch", 0.45), "RunningKick": ("RunningKick", 0.50),
    "GroundPunch": ("GroundPunch", 0.45), "GroundKick": ("GroundKick", 0.45),
    "JumpKick": ("JumpKick", None),  # ends on landing
    "MegaCombo": ("MegaCombo", 1.15), "SpecialPower": ("PowerMove", 0.95),
    "WeaponAttack": ("WeaponAttack", 0.50),
}

JAB = STANCE.but(Spine=(0, -32, 4), Head=(0, 30, -4), ArmL=(-35, 0, -88), ForearmL=z(-4),
                 ArmR=(-14, 0, -24), ForearmR=z(-128), LegL=z(-18), ShinL=z(14), shift=(-0.05, 0, 0))
CROSS = settle(STANCE.but(Hips=(0, 12, 0), Spine=(0, 22, 8), Head=(0, -30, -6), ArmR=(30, 0, -90),
                          ForearmR=z(-2), ArmL=(12, 0, -22), ForearmL=z(-135), LegR=z(18), shift=(-0.06, 0, 0)), "R")
UPPERCUT = STANCE.but(Hips=(0, 15, 0), Spine=(0, 28, -8), Head=(0, -30, -10), ArmR=(10, 0, -100),
                      ForearmR=z(-50), ArmL=(12, 0, -24), ForearmL=z(-135), LegL=z(-10), ShinL=z(6),
                      LegR=z(16), ShinR=z(2), shift=(-0.08, 0, 0))
FRONT_KICK = STANCE.but(swing=True, Spine=(0, -10, -16), Head=(0, 10, 10), LegL=z(-86), ShinL=z(4), LegR=z(6),
                        ShinR=z(10), ArmL=(12, 0, -30), ForearmL=z(-110))
ROUNDHOUSE = STANCE.but(swing=True, Hips=(0, 25, 0), Spine=(0, -10, -24), Head=(0, -12, 20), LegR=(18, 0, -96),
                        ShinR=z(6), LegL=z(6), ShinL=z(10), ArmR=(-20, 0, 30), ForearmR=z(-60))
HIGH_KICK = STANCE.but(swing=True, Spine=(0, -10, -30), Head=(0, 10, 26), LegL=z(-128), ShinL=z(8), LegR=z(4),
                       ShinR=z(8), ArmL=(-40, 0, 10), ForearmL=z(-40), ArmR=(40, 0, 10), ForearmR=z(-40))
DOUBLE_FIST = STANCE.but(Hips=(0, 0, 0), Spine=(0, 0, -10), Head=(0, 0, 6), ArmL=(8, 0, -125), ForearmL=z(-20),
                         ArmR=(-8, 0, -125), ForearmR=z(-20), LegL=z(-20), ShinL=z(10), LegR=z(20), ShinR=z(6))
THRUST = settle(STANCE.but(Hips=(0, 0, 0), Spine=(0, 0, -4), Head=(0, 0, 0), ArmL=(16, 0, -90), ForearmL=z(0),
                           ArmR=(-16, 0, -90), ForearmR=z(0), LegL=z(-32), ShinL=z(28), LegR=z(24),
                           shift=(-0.05, 0, 0)), "R")
GUARD_UP = STANCE.but(Spine=(0, -8, 12), Head=(0, 8, 12), ArmL=(16, 0, -52), ForearmL=z(-118),
                      ArmR=(-16, 0, -48), ForearmR=z(-122), LegL=z(-22), ShinL=z(26), LegR=z(14), ShinR=z(3))


def stance_to(impact, impact_time, length, chamber=None, recover=None):
    """A strike: stance, optional chamber, the impact pose, optional recovery, stance at the end."""
    keys = [(0.0, STANCE)]
    if chamber:
        keys.append(chamber)
    keys.append((impact_time, impact))
    if recover:
        keys.append(recover)
    keys.append((length, STANCE))
    return keys


def walk_cycle():
    def step(lead_leg, lead_shin, back_leg, back_shin, swing, twist):
        return STANCE.but(Hips=(0, -10 + twist, 0), Spine=(0, -12 - twist, 6),
                          LegL=z(lead_leg), ShinL=z(lead_shin), LegR=z(back_leg), ShinR=z(back_shin),
                          ArmL=(12, 0, -42 + swing), ArmR=(-12, 0, -28 - swing))
    a = settle(step(-26, 6, 20, 12, 6, 4), "R")
    b = step(-2, 8, -8, 42, 0, 0).but(swing=True)
    c = settle(step(20, 12, -26, 6, -6, -4), "L")
    d = step(-8, 42, -2, 8, 0, 0).but(swing=True)
    return [(0.0, a), (0.25, b), (0.5, c), (0.75, d), (1.0, a)]


def run_cycle():
    def stride(front, front_shin, back, back_shin, arm):
        return STANCE.but(swing=True, Hips=(0, 0, 0), Spine=(0, 0, 16), Head=(0, 0, -10),
                          LegL=z(front), ShinL=z(front_shin), LegR=z(back), ShinR=z(back_shin),
                          ArmL=(6, 0, arm), ForearmL=z(-95), ArmR=(-6, 0, -arm - 10), ForearmR=z(-95))
    a = stride(-45, 18, 32, 55, 38)
    b = stride(-4, 22, -48, 100, 0)
    c = stride(32, 55, -45, 18, -48)
    d = stride(-48, 100, -4, 22, 0)
    return [(0.0, a), (0.15, b), (0.3, c), (0.45, d), (0.6, a)]


def dance_cycle():
    beat = 0.4
    def groove(down, arms, twist, sway):
        knees = (-24, 30, 20, 18) if down else (-12, 10, 10, 4)
        return settle(STANCE.but(Hips=(0, twist, 0), Spine=(sway, -twist, 12 if down else 2),
                                 Head=(-sway, 0, 16 if down else -6),
                                 LegL=(-6, 0, knees[0]), ShinL=z(knees[1]),
                                 LegR=(6, 0, knees[2]), ShinR=z(knees[3]), **arms), "R")
    right_up = {"ArmR": (150, 0, 0), "ForearmR": z(-20), "ArmL": (-20, 0, -30), "ForearmL": z(-100)}
    crossed = {"ArmL": (40, 0, -80), "ForearmL": z(-30), "ArmR": (-40, 0, -80), "ForearmR": z(-30)}
    left_up = {"ArmL": (-150, 0, 0), "ForearmL": z(-20), "ArmR": (20, 0, -30), "ForearmR": z(-100)}
    pump = {"ArmL": (-10, 0, -50), "ForearmL": z(-110), "ArmR": (10, 0, -50), "ForearmR": z(-110)}
    moves = [(True, right_up, 20, 6), (False, right_up, 10, 3), (True, crossed, 0, 0), (False, crossed, -10, -3),
             (True, left_up, -20, -6), (False, left_up, -10, -3), (True, pump, 0, 0), (False, pump, 10, 3)]
    keys = [(round(i * beat / 2, 3), groove(*m)) for i, m in enumerate(moves)]
    keys.append((round(4 * beat, 3), keys[0][1]))
    return keys


def make_clips():
    dust_jump = [(0.0, "ShowDustEffectJump", None)] if DUST_EVENTS_IN_CLIPS else []
    dust_land = [(0.0, "ShowDustEffectLand", None)] if DUST_EVENTS_IN_CLIPS else []
    in_air_tuck = STANCE.airborne(Spine=(0, 0, 10), LegL=z(-70), ShinL=z(100), LegR=z(-40), ShinR=z(90),
                                  ArmL=(10, 0, -100), ForearmL=z(-40), ArmR=(-10, 0, -90), ForearmR=z(-50))
    falling = STANCE.airborne(Hips=(0, 0, 0), Spine=(0, 0, 4), LegL=z(-22), ShinL=z(30), LegR=z(6), ShinR=z(26),
                              ArmL=(-60, 0, -30), ForearmL=z(-20), ArmR=(60, 0, -30), ForearmR=z(-20))
    knock_flight = STANCE.airborne(Hips=(0, 0, -35), Spine=z(-20), Head=z(-30), ArmL=(-20, 0, -130),
                                   ForearmL=z(-20), ArmR=(20, 0, -110), ForearmR=z(-30),
                                   LegL=z(-30), ShinL=z(20), LegR=z(-45), ShinR=z(25))
    knock_fall = STANCE.airborne(dy=-0.4, Hips=(0, 0, -78), Spine=z(-6), Head=z(-10), ArmL=(-30, 0, -150),
                                 ForearmL=z(-10), ArmR=(30, 0, -140), ForearmR=z(-20),
                                 LegL=z(-40), ShinL=z(30), LegR=z(-22), ShinR=z(20))
    sitting = LYING.but(shift=(0.0, 0.16 - HIP_Y, 0.0), Spine=z(100), Head=z(-5), LegL=z(-40), ShinL=z(80),
                        LegR=z(-50), ShinR=z(100), ArmL=(-10, 0, 30), ForearmL=z(-10), ArmR=(10, 0, 30),
                        ForearmR=z(-10))
    kneel_windup = STANCE.but(planted=False, shift=(0, 0.55 - HIP_Y, 0), Hips=(0, 0, 0), Spine=(0, 10, 20),
                              LegL=z(-85), ShinL=z(85), LegR=z(16), ShinR=z(84),
                              ArmR=(-10, 0, 130), ForearmR=z(-40), ArmL=(10, 0, -40), ForearmL=z(-100))
    kneel_punch = kneel_windup.but(Spine=(0, -10, 50), Head=z(-25), ArmR=(-6, 0, -62), ForearmR=z(-8),
                                   ArmL=(10, 0, 20), ForearmL=z(-90))

    clips = {
        "Idle": Clip(1.2, [(0.0, STANCE), (0.6, STANCE_LOW), (1.2, STANCE)], loop=True),
        "Walk": Clip(1.0, walk_cycle(), loop=True),
        "Run": Clip(0.6, run_cycle(), [sfx(0.0, "FootStep"), sfx(0.3, "FootStep")], loop=True),
        "JumpUp": Clip(0.4, [(0.0, CROUCH.but(ArmL=(10, 0, 40), ForearmL=z(-20), ArmR=(-10, 0, 40),
                                              ForearmR=z(-20))),
                             (0.08, STANCE.airborne(Hips=(0, 0, 0), Spine=z(-4), LegL=z(-6), ShinL=z(6),
                                                    LegR=z(8), ShinR=z(10), ArmL=(10, 0, -160), ForearmL=z(-10),
                                                    ArmR=(-10, 0, -150), ForearmR=z(-10))),
                             (0.4, in_air_tuck)], dust_jump),
        "Falling": Clip(0.6, [(0.0, falling),
                              (0.3, falling.but(ArmL=(-75, 0, -20), ArmR=(75, 0, -40), LegL=z(-26), LegR=z(10))),
                              (0.6, falling)], loop=True),
        "Land": Clip(0.3, [(0.0, CROUCH.but(LegL=z(-55), ShinL=z(90), LegR=z(-30), ShinR=z(80),
                                            ArmL=(20, 0, -50), ForearmL=z(-60), ArmR=(-20, 0, -50),
                                            ForearmR=z(-60))),
                           (0.12, settle(STANCE_LOW.but(LegL=z(-30), ShinL=z(45), LegR=z(18)), "R")),
                           (0.3, STANCE)], dust_land),
        "Punch1": Clip(0.35, stance_to(JAB, 0.12, 0.35,
                                       chamber=(0.05, STANCE.but(ArmL=(12, 0, -52), ForearmL=z(-90))),
                                       recover=(0.22, STANCE.but(ArmL=(10, 0, -70), ForearmL=z(-50)))),
                       [sfx(0.04, "Whoosh"), hit(0.12)]),
        "Punch2": Clip(0.4, stance_to(CROSS, 0.16, 0.4,
                                      chamber=(0.07, STANCE.but(Spine=(0, -25, 6), ArmR=(-12, 0, -20),
                                                                ForearmR=z(-130))),
                                      recover=(0.27, CROSS.but(ArmR=(-10, 0, -65), ForearmR=z(-60)))),
                      [sfx(0.07, "Whoosh"), hit(0.16)]),
        "Punch3": Clip(0.5, stance_to(UPPERCUT, 0.22, 0.5,
                                      chamber=(0.11, STANCE_LOW.but(Spine=(0, -20, 16), ArmR=(-10, 0, 18),
                                                                    ForearmR=z(-70))),
                                      recover=(0.34, UPPERCUT.but(ArmR=(-8, 0, -120), ForearmR=z(-60)))),
                      [sfx(0.11, "Whoosh"), hit(0.22)]),
        "Kick1": Clip(0.5, stance_to(FRONT_KICK, 0.22, 0.5,
                                     chamber=(0.11, FRONT_KICK.but(LegL=z(-80), ShinL=z(100))),
                                     recover=(0.35, FRONT_KICK.but(LegL=z(-70), ShinL=z(95), Spine=(0, -10, -8)))),
                      [sfx(0.1, "Whoosh"), hit(0.22)]),
        "Kick2": Clip(0.55, stance_to(ROUNDHOUSE, 0.26, 0.55,
                                      chamber=(0.13, ROUNDHOUSE.but(Hips=(0, 10, 0), LegR=(-20, 0, -70),
                                                                    ShinR=z(105))),
                                      recover=(0.4, ROUNDHOUSE.but(Hips=(0, 10, 0), LegR=(-10, 0, -60),
                                                                   ShinR=z(90)))),
                       [sfx(0.14, "Whoosh"), hit(0.26)]),
        "Kick3": Clip(0.6, stance_to(HIGH_KICK, 0.3, 0.6,
                                     chamber=(0.15, HIGH_KICK.but(LegL=z(-100), ShinL=z(110), Spine=(0, -10, -16))),
                                     recover=(0.45, HIGH_KICK.but(LegL=z(-60), ShinL=z(70), Spine=(0, -10, -12)))),
                      [sfx(0.16, "Whoosh"), hit(0.3)]),
        "RunningPunch": Clip(0.5, [
            (0.0, STANCE.but(swing=True, Spine=(0, 0, 16), LegL=z(-30), ShinL=z(20), LegR=z(24), ShinR=z(40))),
            (0.08, STANCE.but(swing=True, Spine=(0, 15, 20), ArmR=(-10, 0, 20), ForearmR=z(-100), LegL=z(-36),
                              ShinL=z(30), LegR=z(30), ShinR=z(20), shift=(-0.06, 0, 0))),
            (0.16, settle(STANCE.but(Hips=(0, 10, 0), Spine=(0, 22, 24), Head=(0, -25, -22), ArmR=(-8, 0, -98),
                                     ForearmR=z(0), ArmL=(20, 0, 40), ForearmL=z(-60), LegL=z(-42), ShinL=z(36),
                                     LegR=z(30), shift=(-0.15, 0, 0)), "R")),
            (0.32, settle(STANCE.but(Spine=(0, 10, 14), ArmR=(-8, 0, -80), ForearmR=z(-30), LegL=z(-30),
                                     ShinL=z(30), LegR=z(22), shift=(-0.1, 0, 0)), "R")),
            (0.5, STANCE)], [sfx(0.07, "Whoosh"), hit(0.16)]),
        "RunningKick": Clip(0.55, [
            (0.0, STANCE.but(swing=True, Spine=(0, 0, 16), LegL=z(-30), ShinL=z(20), LegR=z(24), ShinR=z(40))),
            (0.08, STANCE.but(LegR=z(-60), ShinR=z(90), LegL=z(10), ShinL=z(30), lift=0.12)),
            (0.2, STANCE.but(Spine=(0, -10, -26), Head=(0, 10, 22), LegR=(-6, 0, -88), ShinR=z(2),
                             LegL=z(14), ShinL=z(100), ArmL=(20, 0, 30), ForearmL=z(-60), ArmR=(-20, 0, 30),
                             ForearmR=z(-60), lift=0.18, shift=(-0.12, 0, 0))),
            (0.36, STANCE_LOW.but(LegR=z(-30), ShinR=z(40), shift=(-0.08, 0, 0))),
            (0.55, STANCE)], [sfx(0.08, "Whoosh"), hit(0.2)]),
        "GroundPunch": Clip(0.5, [(0.0, STANCE), (0.15, kneel_windup),
                                  (0.22, kneel_windup.but(Spine=(0, 0, 35), ArmR=(-8, 0, 40), ForearmR=z(-20))),
                                  (0.28, kneel_punch),
                                  (0.38, kneel_punch.but(Spine=(0, -5, 40), ArmR=(-6, 0, -50))),
                                  (0.5, STANCE_LOW)], [sfx(0.17, "Whoosh"), hit(0.28)]),
        "GroundKick": Clip(0.5, [
            (0.0, STANCE),
            (0.15, STANCE.but(swing=True, Spine=(0, -10, -4), LegR=z(-95), ShinR=z(98), LegL=z(-2), ShinL=z(12),
                              ArmR=(-30, 0, 10), ForearmR=z(-80))),
            (0.28, STANCE.but(Spine=(0, -10, 14), Head=z(10), LegR=z(-38), ShinR=z(14), LegL=z(10), ShinL=z(40),
                              ArmR=(-30, 0, 20), ForearmR=z(-80))),
            (0.38, STANCE_LOW.but(LegR=z(-30), ShinR=z(20))),
            (0.5, STANCE)], [sfx(0.18, "Whoosh"), hit(0.28)]),
        "JumpKick": Clip(0.5, [
            (0.0, in_air_tuck),
            (0.12, STANCE.airborne(Hips=(0, 0, 0), Spine=(0, 0, -22), Head=(0, 0, 20), LegR=(-6, 0, -60),
                                   ShinR=z(0), LegL=z(22), ShinL=z(110), ArmL=(-40, 0, -60), ForearmL=z(-30),
                                   ArmR=(-10, 0, 40), ForearmR=z(-40))),
            (0.5, STANCE.airborne(Hips=(0, 0, 0), Spine=(0, 0, -24), Head=(0, 0, 22), LegR=(-6, 0, -58),
                                  ShinR=z(0), LegL=z(24), ShinL=z(112), ArmL=(-45, 0, -60), ForearmL=z(-30),
                                  ArmR=(-10, 0, 44), ForearmR=z(-40)))],
            [sfx(0.05, "Whoosh")]),
        "MegaCombo": Clip(1.2, [
            (0.0, STANCE), (0.12, JAB), (0.2, STANCE), (0.3, CROSS),
            (0.44, ROUNDHOUSE.but(Hips=(0, 10, 0), LegR=(-20, 0, -70), ShinR=z(105))),
            (0.58, ROUNDHOUSE),
            (0.72, STANCE_LOW.but(ArmL=(10, 0, 30), ForearmL=z(-80), ArmR=(-10, 0, 30), ForearmR=z(-80),
                                  Spine=(0, 0, 20))),
            (0.86, DOUBLE_FIST.but(lift=0.08)), (1.0, DOUBLE_FIST.but(Spine=(0, 0, 4))), (1.2, STANCE)],
            [sfx(0.05, "Whoosh"), sfx(0.22, "Whoosh"), sfx(0.46, "Whoosh"), sfx(0.78, "Whoosh"), hit(0.86),
             shake(0.86, 0.2)]),
        "PowerMove": Clip(1.0, [
            (0.0, STANCE),
            (0.2, settle(STANCE_LOW.but(Hips=(0, 0, 0), Spine=(0, 0, 14), Head=(0, 0, 12), ArmL=(0, 0, 30),
                                        ForearmL=z(-100), ArmR=(0, 0, 30), ForearmR=z(-100), LegL=z(-30),
                                        ShinL=z(40), LegR=z(24)), "R")),
            (0.42, settle(STANCE_LOW.but(Hips=(0, 0, 0), Spine=(0, 4, 18), Head=(0, 0, 16), ArmL=(0, 0, 36),
                                         ForearmL=z(-104), ArmR=(0, 0, 36), ForearmR=z(-104), LegL=z(-32),
                                         ShinL=z(44), LegR=z(24)), "R")),
            (0.5, THRUST), (0.75, THRUST.but(Spine=(0, 0, 0))), (1.0, STANCE)],
            [sfx(0.12, "Power"), (0.5, "SpecialPower", "FireBall"), shake(0.5, 0.25)]),
        "Pickup": Clip(0.4, [
            (0.0, STANCE),
            (0.2, STANCE.but(Hips=(0, 0, 0), Spine=(0, 0, 50), Head=z(-20), LegL=z(-70), ShinL=z(95),
                             LegR=z(-20), ShinR=z(90), ArmR=(-10, 0, -40), ForearmR=z(-10), ArmL=(10, 0, -20),
                             ForearmL=z(-40))),
            (0.4, STANCE)]),
        "WeaponAttack": Clip(0.55, [
            (0.0, STANCE),
            (0.15, STANCE.but(Spine=(0, -20, -8), Head=(0, 20, 0), ArmR=(-10, 0, 140), ForearmR=z(-30))),
            (0.21, STANCE.but(Spine=(0, -5, 0), ArmR=(-8, 0, 40), ForearmR=z(-20))),
            (0.27, STANCE.but(Hips=(0, 10, 0), Spine=(0, 20, 18), Head=(0, -20, -10), ArmR=(-6, 0, -72),
                              ForearmR=z(-10), LegL=z(-24), ShinL=z(24), LegR=z(20), ShinR=z(8),
                              shift=(-0.06, 0, 0))),
            (0.4, STANCE.but(Hips=(0, 10, 0), Spine=(0, 15, 14), ArmR=(-6, 0, -30), ForearmR=z(-10))),
            (0.55, STANCE)], [hit(0.27)]),
        "Defend": Clip(0.5, [(0.0, STANCE), (0.1, GUARD_UP), (0.5, GUARD_UP)], [(0.5, "Ready", None)]),
        "DefendHold": Clip(0.3, [(0.0, GUARD_UP), (0.15, GUARD_UP.but(Spine=(0, -8, 13))), (0.3, GUARD_UP)]),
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
                                    (0.08, LYING.but(shift=(0, 0.12 - HIP_Y, 0), LegL=z(-50), ShinL=z(20),
                                                     LegR=z(-40), ShinR=z(20))),
                                    (0.22, LYING.but(shift=(0, 0.17 - HIP_Y, 0))), (0.6, LYING)]),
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
                            (0.75, LYING.but(shift=(0.15, 0.12 - HIP_Y, 0), ArmL=(-50, 0, -40),
                                             ArmR=(50, 0, -40))),
                            (0.9, LYING.but(shift=(0.15, 0.17 - HIP_Y, 0))),
                            (1.2, LYING.but(shift=(0.15, LYING_HIP_Y - HIP_Y, 0), Head=(0, 40, 8)))]),
        "Dance": Clip(1.6, dance_cycle(), loop=True),
    }
    return clips


# ----------------------------------------------------------------------------------------------------------------
# The girl's clip and controller. She stands upright, not in a fighting stance, and waves for help until the
# fighter reaches her; then she dances.

STANDING = Pose({
    "Hips": (0, 0, 0), "Spine": z(2), "Head": z(-4),
    "ArmL": (-8, 0, 0), "ForearmL": z(-10), "ArmR": (8, 0, 0), "ForearmR": z(-10),
    "LegL": (-3, 0, 0), "ShinL": z(0), "LegR": (3, 0, 0), "ShinR": z(0),
})


def wave_for_help():
    def wave(forearm, lean):
        return STANDING.but(Spine=(lean, 0, 2), Head=(-lean * 2, 0, -10),
                            ArmR=(150, 0, 0), ForearmR=(forearm, 0, 0),
                            ArmL=(-12, 0, -30), ForearmL=z(-105))
    out, back = wave(-35, 3), wave(30, -3)
    return [(0.0, out), (0.35, back), (0.7, out)]


def make_girl_clips():
    return {"Wait": Clip(0.7, wave_for_help(), loop=True)}


def make_girl_controller():
    return {"parameters": [{"name": "Dance", "type": "trigger"}],
            "states": [{"name": "Wait", "clip": GIRL_CLIP_PREFIX + "Wait"},
                       {"name": "Dance", "clip": CLIP_PREFIX + "Dance"}],
            "defaultState": "Wait",
            # Freed again (every later touch fires the trigger once more) she dances on without starting over.
            "transitions": [{"from": "any", "to": "Dance", "duration": 0.2, "conditions": [set_("Dance")]}]}


# ----------------------------------------------------------------------------------------------------------------
# The controller.

TRIGGERS = ["Idle", "Hit1", "Hit2", "Pickup", "JumpUp", "KnockDown_Up", "KnockDown_Down", "KnockDown_End",
            "StandUp", "GroundHit", "Dancinghiphop", "Dance", "Combo1", "Combo2", "Defend"] + list(ATTACKS)
BOOLS = [("Run", False), ("Death", False), ("isGrounded", True), ("Falling", False), ("JumpInProgress", False),
         ("JumpKickActive", False), ("isDead", False), ("IsDancing", False)]
FLOATS = [("MovementSpeed", 0.0)]
MOVING = 0.3  # MovementSpeed above this walks; a grounded body's own fall speed stays below it


def condition(parameter, mode, value=None):
    c = {"parameter": parameter, "mode": mode}
    if value is not None:
        c["value"] = value
    return c


def set_(trigger):
    return condition(trigger, "set")


ALIVE = [condition("Death", "false"), condition("isDead", "false")]


def make_controller():
    states = [
        {"name": "Idle", "clip": "Idle"},
        {"name": "Walk", "clip": "Walk", "speed": 0.5, "speedParameter": "MovementSpeed"},
        {"name": "Run", "clip": "Run", "speed": 0.2, "speedParameter": "MovementSpeed"},
        {"name": "JumpUp", "clip": "JumpUp"},
        {"name": "Falling", "clip": "Falling"},
        {"name": "Land", "clip": "Land"},
        {"name": "Defend", "clip": "Defend"},
        {"name": "DefendHold", "clip": "DefendHold"},
        {"name": "Pickup", "clip": "Pickup"},
        {"name": "Hit1", "clip": "Hit1"},
        {"name": "Hit2", "clip": "Hit2"},
        {"name": "KnockDown_Up", "clip": "KnockDown_Up"},
        {"name": "KnockDown_Down", "clip": "KnockDown_Down"},
        {"name": "KnockDown_End", "clip": "KnockDown_End"},
        {"name": "GroundHit", "clip": "GroundHit"},
        {"name": "StandUp", "clip": "StandUp"},
        {"name": "Death", "clip": "Death"},
        {"name": "Dance", "clip": "Dance"},
    ]
    states += [{"name": trigger, "clip": clip} for trigger, (clip, _) in ATTACKS.items()]
    combos = {"Combo1": ["Punch1", "Punch2", "Punch3"], "Combo2": ["Kick1", "Kick2", "Kick3"]}
    for combo, clips in combos.items():
        states += [{"name": f"{combo}_{i + 1}", "clip": clip} for i, clip in enumerate(clips)]
    for state in states:
        state["clip"] = CLIP_PREFIX + state["clip"]

    def any_to(state, conditions, duration, self_=False):
        t = {"from": "any", "to": state, "duration": duration, "conditions": conditions}
        if self_:
            t["canTransitionToSelf"] = True
        return t

    def exit_to(source, state="Idle", duration=0.12, at=1.0):
        return {"from": source, "to": state, "hasExitTime": True, "exitTime": at, "duration": duration}

    def when(source, state, conditions, duration):
        return {"from": source, "to": state, "duration": duration, "conditions": conditions}

    transitions = [
        # Death first, and every other any-state transition needs the fighter alive, so nothing moves the dead.
        any_to("Death", [condition("Death", "true")], 0.1),
        any_to("Death", [condition("isDead", "true")], 0.1),
        any_to("Dance", [condition("IsDancing", "true")] + ALIVE, 0.2),
        any_to("Dance", [set_("Dancinghiphop")] + ALIVE, 0.2),
        any_to("Dance", [set_("Dance")] + ALIVE, 0.2),
        any_to("KnockDown_Up", [set_("KnockDown_Up")] + ALIVE, 0.06, self_=True),
        any_to("KnockDown_Down", [set_("KnockDown_Down")] + ALIVE, 0.15),
        any_to("KnockDown_End", [set_("KnockDown_End")] + ALIVE, 0.06),
        any_to("GroundHit", [set_("GroundHit")] + ALIVE, 0.04, self_=True),
        any_to("StandUp", [set_("StandUp")] + ALIVE, 0.1),
        any_to("Hit1", [set_("Hit1")] + ALIVE, 0.04, self_=True),
        any_to("Hit2", [set_("Hit2")] + ALIVE, 0.04, self_=True),
        any_to("Idle", [set_("Idle")] + ALIVE, 0.12),
        any_to("JumpUp", [set_("JumpUp")] + ALIVE, 0.05),
        any_to("Pickup", [set_("Pickup")] + ALIVE, 0.08),
    ]
    transitions += [any_to(trigger, [set_(trigger)] + ALIVE, 0.05, self_=True) for trigger in ATTACKS]
    for combo in combos:
        transitions.append(any_to(f"{combo}_1", [set_(combo)] + ALIVE, 0.1))
        transitions.append(exit_to(f"{combo}_1", f"{combo}_2", 0.05))
        transitions.append(exit_to(f"{combo}_2", f"{combo}_3", 0.05))
        transitions.append(exit_to(f"{combo}_3", "Idle", 0.2))

    moving = condition("MovementSpeed", "greater", MOVING)
    stopped = condition("MovementSpeed", "less", MOVING)
    falling = [condition("Falling", "true"), condition("isGrounded", "false")]
    # Defend is entered from the states a block starts in, never from "any": the held block keeps setting it,
    # and an any-state transition would restart the block from DefendHold every frame.
    for source in ("Idle", "Walk", "Run", "Land", "Hit1", "Hit2"):
        transitions.append(when(source, "Defend", [set_("Defend")], 0.08))
    transitions += [
        when("Idle", "Run", [condition("Run", "true"), moving], 0.1),
        when("Idle", "Walk", [moving], 0.15),
        when("Idle", "Falling", falling, 0.2),
        when("Walk", "Run", [condition("Run", "true")], 0.15),
        when("Walk", "Idle", [stopped], 0.15),
        when("Walk", "Falling", falling, 0.2),
        when("Run", "Walk", [condition("Run", "false"), moving], 0.15),
        when("Run", "Idle", [stopped], 0.15),
        when("Run", "Falling", falling, 0.2),
        when("JumpUp", "Falling", [condition("Falling", "true")], 0.2),
        {"from": "JumpUp", "to": "Land", "hasExitTime": True, "exitTime": 1.0, "duration": 0.05,
         "conditions": [condition("isGrounded", "true")]},
        when("Falling", "Land", [condition("isGrounded", "true")], 0.05),
        when("JumpKick", "Land", [condition("isGrounded", "true")], 0.05),
        exit_to("Land", duration=0.1),
        # A held block (the fighter sets the trigger every frame) goes on in DefendHold, which has no Ready: only
        # a one-off block (an enemy's) plays to the end of Defend, whose Ready ends it.
        {"from": "Defend", "to": "DefendHold", "hasExitTime": True, "exitTime": 0.2, "duration": 0,
         "conditions": [set_("Defend")]},
        exit_to("Defend"),
        {"from": "DefendHold", "to": "DefendHold", "hasExitTime": True, "exitTime": 1.0, "duration": 0,
         "conditions": [set_("Defend")]},
        exit_to("DefendHold"),
        exit_to("Pickup"),
        exit_to("Hit1", duration=0.1),
        exit_to("Hit2", duration=0.1),
        exit_to("StandUp", duration=0.1),
    ]
    transitions += [exit_to(trigger) for trigger in ATTACKS if trigger != "JumpKick"]

    parameters = [{"name": name, "type": "trigger"} for name in TRIGGERS]
    parameters += [{"name": name, "type": "bool", "default": value} for name, value in BOOLS]
    parameters += [{"name": name, "type": "float", "default": value} for name, value in FLOATS]
    return {"parameters": parameters, "states": states, "defaultState": "Idle", "transitions": transitions}


# ----------------------------------------------------------------------------------------------------------------
# The models, from the primitive parts.

def build_model(f, controller=CONTROLLER_NAME, power_emitter=True):
    skin, top, pants, shoes = f["skin"], f["top"], f["pants"], f["shoes"]
    upper_len, upper_r = f["upperArm"]
    fore_len, fore_r = f["forearm"]
    torso_d, torso_h, torso_w = f["torso"]
    head_r = f["head"]
    extras = set(f["extras"])

    def arm(side):
        s = "L" if side > 0 else "R"
        upper_colour = f["upperSleeve"] if isinstance(f["upperSleeve"], tuple) else skin
        lower_colour = f["lowerSleeve"] or skin
        upper_children = []
        if f["upperSleeve"] == "shortSleeve":
            upper_children.append(obj("Sleeve" + s, components=[
                capsule(top, upper_len * 0.45, upper_r * 1.25, (0, -upper_len * 0.2, 0))]))
        fore_children = []
        if "wristBands" in extras:
            fore_children.append(obj("WristBand" + s, (0, -fore_len * 0.86, 0), components=[
                mesh("Cylinder", (0.95, 0.75, 0.2), radius=round(fore_r * 1.2, 4), height=0.06)]))
        hand_children = []
        if side < 0:
            spawn_components = [{"type": "ProjectileSpawnPos"}] if SPAWN_MARKER_COMPONENT else []
            # The weapon bone's +y points forward out of the fist when the arm hangs: a held weapon is modelled
            # upright with its grip at the origin.
            hand_children.append(obj("weaponBone", (0, -f["hand"] * 0.6, 0), rotation=(0, 0, 90), children=[
                obj("ProjectileSpawnPos", (0, 0.2, 0), components=spawn_components)]))
        hand = obj("Hand" + s, (0, -fore_len, 0), components=[mesh("Sphere", skin, (0, -f["hand"] * 0.6, 0),
                                                                      radius=f["hand"])],
                   children=hand_children)
        forearm = obj("Forearm" + s, (0, -upper_len, 0),
                      components=[capsule(lower_colour, fore_len, fore_r, (0, -fore_len / 2, 0))],
                      children=fore_children + [hand])
        return obj("Arm" + s, shoulder_joint(f, side),
                   components=[capsule(upper_colour, upper_len, upper_r, (0, -upper_len / 2, 0))],
                   children=upper_children + [forearm])

    def leg(side):
        s = "L" if side > 0 else "R"
        foot = obj("Foot" + s, (0, -SHIN, 0), components=[mesh("Box", shoes, FOOT_OFFSET, size=FOOT_SIZE)])
        shin = obj("Shin" + s, (0, -THIGH, 0), components=[capsule(pants, SHIN, f["shin"], (0, -SHIN / 2, 0))],
                   children=[foot])
        return obj("Leg" + s, (HIP_JOINT[0], HIP_JOINT[1], side * HIP_JOINT[2]),
                   components=[capsule(pants, THIGH, f["thigh"], (0, -THIGH / 2, 0))], children=[shin])

    head_children = [
        obj("EyeL", (-head_r * 0.88, head_r * 1.15, head_r * 0.38), components=[mesh("Sphere", EYE_COLOUR,
                                                                                     radius=0.02)]),
        obj("EyeR", (-head_r * 0.88, head_r * 1.15, -head_r * 0.38), components=[mesh("Sphere", EYE_COLOUR,
                                                                                      radius=0.02)]),
    ]
    if f["hair"]:
        head_children.append(obj("Hair", (head_r * 0.08, head_r * 1.32, 0), scale=(1, 0.6, 1),
                                 components=[mesh("Sphere", f["hair"], radius=round(head_r * 1.04, 4))]))
    if "longHair" in extras:  # down the back of the head to the shoulders
        head_children.append(obj("LongHair", (head_r * 0.75, head_r * 0.55, 0), components=[
            mesh("Box", f["hair"], size=(0.07, round(head_r * 2.4, 4), round(head_r * 1.7, 4)))]))
    if "headband" in extras:
        head_children.append(obj("Headband", (0, head_r * 1.3, 0), components=[
            mesh("Cylinder", (0.85, 0.1, 0.1), radius=round(head_r * 1.03, 4), height=0.05)]))
    head = obj("Head", head_joint(f), components=[mesh("Sphere", skin, (0, head_r, 0), radius=head_r)],
               children=head_children)

    spine_children = [obj("Neck", (0, torso_h + 0.01, 0), components=[
        mesh("Cylinder", skin, radius=0.05, height=round(f["neck"] + 0.04, 4))])]
    if "tankTopHem" in extras:  # the jeans' waistband under the top
        spine_children.append(obj("Waistband", (0, 0.01, 0), components=[
            mesh("Box", (0.45, 0.32, 0.18), size=(torso_d + 0.01, 0.04, torso_w + 0.01))]))
    if "hood" in extras:
        spine_children.append(obj("Hood", (torso_d * 0.45, torso_h + 0.02, 0), components=[
            mesh("Box", (0.10, 0.24, 0.58), size=(0.12, 0.12, torso_w * 0.7))]))
    if "pocket" in extras:
        spine_children.append(obj("Pocket", (-torso_d / 2 - 0.006, torso_h * 0.22, 0), components=[
            mesh("Box", (0.10, 0.24, 0.58), size=(0.02, 0.12, torso_w * 0.55))]))
    spine = obj("Spine", (0, SPINE_BASE, 0),
                components=[mesh("Box", top, (0, torso_h / 2, 0), size=f["torso"])],
                children=spine_children + [head, arm(1), arm(-1)])

    hips_children = [spine, leg(1), leg(-1)]
    pd, ph, pw = f["pelvis"]
    if "skirt" in extras:
        hips_children.append(obj("Skirt", (0, -0.08, 0), components=[
            mesh("Cylinder", (0.55, 0.12, 0.38), radius=round(pw * 0.62, 4), height=0.26)]))
    if "goldBelt" in extras:
        hips_children.append(obj("Belt", (0, 0.05, 0), components=[
            mesh("Box", (0.95, 0.75, 0.2), size=(pd + 0.02, 0.06, pw + 0.02))]))
        hips_children.append(obj("Buckle", (-pd / 2 - 0.012, 0.05, 0), components=[
            mesh("Box", (1.0, 0.86, 0.35), size=(0.02, 0.075, 0.09))]))
    hips = obj("Hips", (0, HIP_Y, 0), components=[mesh("Box", pants, (0, -0.03, 0), size=f["pelvis"])],
               children=hips_children)
    return obj("Model", components=[
        {"type": "Animator", "controller": controller},
        {"type": "BlobShadow", "size": 0.8, "opacity": 0.45},
    ], children=[hips] + ([obj("PowerEmiter", (-0.8, 1.0, 0))] if power_emitter else []))


# ----------------------------------------------------------------------------------------------------------------
# Checks.

def check_clips(clips, content, figures=None):
    figures = FIGHTERS if figures is None else figures
    problems = []
    for name, clip in clips.items():
        times = [t for t, _ in clip.keys]
        if times[0] != 0 or times[-1] != clip.length or times != sorted(set(times)):
            problems.append(f"{name}: keys must run from 0 to the clip's length in order")
        for t, op, arg in clip.events:
            if not 0 <= t <= clip.length:
                problems.append(f"{name}: event {op} at {t} lies outside the clip")
            if op == "PlaySFX" and not (content / SOUND_DIR / (arg + ".wav")).exists():
                problems.append(f"{name}: there is no sound {arg}")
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
                problems.append(f"{name} at {t}: a foot floats {gap:.2f} above the floor (or mark the pose swing)")
            for index, fighter in enumerate(figures):
                low = lowest_point(pose, fighter)
                if low < -0.04:
                    problems.append(f"{name} at {t}: figure {index} sinks {-low:.2f} into the floor")
    return problems


def check_models():
    problems = []
    for index, fighter in enumerate(FIGHTERS + [GIRL]):
        top = HIP_Y + SPINE_BASE + head_joint(fighter)[1] + 2 * fighter["head"]
        if not 1.7 <= top <= 1.9:
            problems.append(f"figure {index} is {top:.2f} tall; about 1.8 is wanted")
    return problems


# ----------------------------------------------------------------------------------------------------------------
# Output.

JSON = animation_json.Writer(__file__)


def outputs(content):
    clips = make_clips()
    girl_clips = make_girl_clips()
    problems = (check_clips(clips, content) + check_models() +
                check_clips({**girl_clips, "Dance": clips["Dance"]}, content, figures=[GIRL]))
    files = {f"{CONTROLLER_DIR}/{CONTROLLER_NAME}.json": JSON.controller_json(make_controller()),
             f"{CONTROLLER_DIR}/{GIRL_CONTROLLER_NAME}.json": JSON.controller_json(make_girl_controller())}
    for name, clip in clips.items():
        files[f"{CLIP_DIR}/{CLIP_PREFIX}{name}.json"] = JSON.clip_json(clip, BONES, hips_height)
    for name, clip in girl_clips.items():
        files[f"{CLIP_DIR}/{GIRL_CLIP_PREFIX}{name}.json"] = JSON.clip_json(clip, BONES, hips_height)
    for index, fighter in enumerate(FIGHTERS):
        model = generated_content.stamped(build_model(fighter), __file__)
        files[f"{PROTOTYPE_DIR}/FighterModel{index}.json"] = JSON.tree_json(model) + "\n"
    girl = generated_content.stamped(build_model(GIRL, GIRL_CONTROLLER_NAME, power_emitter=False), __file__)
    files[f"{PROTOTYPE_DIR}/GirlModel.json"] = JSON.tree_json(girl) + "\n"
    return files, problems, clips


def attack_table(clips):
    rows = ["| trigger | clip | length (s) | impact (s) | duration (s) | events |", "|---|---|---|---|---|---|"]
    for trigger, (clip_name, duration) in ATTACKS.items():
        clip = clips[clip_name]
        impact = ", ".join(str(t) for t, op, _ in clip.events if op == "Check4Hit") or "-"
        events = ", ".join(op + (f" {arg}" if arg is not None else "") + f" @{t}" for t, op, arg in clip.events)
        rows.append(f"| {trigger} | {CLIP_PREFIX}{clip_name} | {clip.length} | {impact} | "
                    f"{duration if duration else 'until landing'} | {events} |")
    return "\n".join(rows)


def main():
    parser = generated_content.parser(__doc__.split("\n\n")[0])
    parser.add_argument("--table", action="store_true", help="print the attack timing table")
    args = parser.parse_args()
    files, problems, clips = outputs(args.content)
    for problem in problems:
        print("problem: " + problem, file=sys.stderr)
    if args.table:
        print(attack_table(clips))
        return 1 if problems else 0
    if problems:
        return 1
    return generated_content.finish(files, args, __file__,
                                    stamped_folders=[CLIP_DIR, CONTROLLER_DIR, PROTOTYPE_DIR])


if __name__ == "__main__":
    sys.exit(main())
