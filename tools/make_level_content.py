#!/usr/bin/env python3
"""Writes the level layouts of the level scene "01_Game" as prototypes in content/prototypes/.

    LevelsBelt1.json .. LevelsBelt4.json   an adventure belt: its Beltlevelmanager and five level layouts
    LevelsMonster.json                     the monster mode object: environments and level layouts
    PropCrate.json, PropCar.json, ...      the street props the layouts place
    Girl.json                              the girl of the girl-mission levels, waiting to be freed
    Street.json                            the street every level is played on: road, kerbs, pavements, lane
                                           marks, the row of buildings and the invisible bounds

Each layout is an inactive object "LevelN" holding the level's EnemyWaveSystem (its objective, prize, start point
and waves), the start point "PlayerPosition", a row of street props and, for the adventure and monster modes,
its waves: "WaveK" groups of enemies, each fought in front of its boundary "AreaK", a wall across the street
that opens once the wave is beaten (the fighter walking through it releases the next wave). The props are drawn from a seeded random
source, so running this again gives the same files. The scene instances these prototypes; edit this file, not
its output, and commit both.

    python3 tools/make_level_content.py          write the files
    python3 tools/make_level_content.py --check  write nothing; exit 1 naming the files that differ
"""

import json
import random
import sys

import generated_content

BELTS = 4
LEVELS_PER_BELT = 5
MONSTER_LEVELS = 5

# The fighter starts on the left of the screen and fights toward the right, which is world -x (the camera
# looks along -z); rotation y -90 faces -x.
START_POSITION = [12, 0, 0]
START_ROTATION = [0, -90, 0]
# Props stand along the street between these x values, clear of the start point.
PROP_X_RANGE = (-38.0, 8.0)
BACK_ROW_Z = (-4.6, -3.2)   # in front of the buildings
FRONT_ROW_Z = (3.4, 4.4)    # near the camera: only low props

ADVENTURE_OBJECTIVES = [
    "Beat up every thug on the street",
    "Clear the block of the gang",
    "Survive the ambush",
    "Drive the gang out of the alley",
    "Knock out the gang's boss",
]
MONSTER_OBJECTIVES = ["Defeat the monsters in the street", "Stop the monster pack", "Beat the monster leader",
                      "Survive the monster night", "Clear the factory of monsters"]


def rgba(r, g, b, a=1.0):
    return [r, g, b, a]


def box(name, position, size, color, rotation=None):
    obj = {"name": name, "position": position}
    if rotation:
        obj["rotation"] = rotation
    obj["components"] = [{"type": "MeshRenderer", "shape": "Box", "size": size, "material": {"color": color}}]
    return obj


def cylinder(name, position, radius, height, color, rotation=None):
    obj = {"name": name, "position": position}
    if rotation:
        obj["rotation"] = rotation
    obj["components"] = [{"type": "MeshRenderer", "shape": "Cylinder", "radius": radius, "height": height,
                          "material": {"color": color}}]
    return obj


def sphere(name, position, radius, color):
    return {"name": name, "position": position,
            "components": [{"type": "MeshRenderer", "shape": "Sphere", "radius": radius,
                            "material": {"color": color}}]}


def group(name, position, children, rotation=None):
    obj = {"name": name}
    if position is not None:
        obj["position"] = position
    if rotation:
        obj["rotation"] = rotation
    obj["children"] = children
    return obj


def r2(value):
    return round(value, 2)


# --- props: small prototypes of their own ("PropCrate"), placed by the layouts as instances ---

BROWN = rgba(0.55, 0.38, 0.2)
TYRE = rgba(0.08, 0.08, 0.08)


# --- the street: one prototype that the scene places once; every level layout stands on it ---

ENVIRONMENT = "Environment"

_PROP_SHAPES = {
    "PropCrate": box("Crate", [0, 0, 0], [1, 1, 1], BROWN),
    "PropCrateStack": group("CrateStack", [0, 0, 0], [
        box("Crate", [0, 0.5, 0], [1, 1, 1], BROWN),
        box("Crate", [1.05, 0.5, 0], [1, 1, 1], rgba(0.5, 0.34, 0.18)),
        box("Crate", [0.5, 1.5, 0], [1, 1, 1], rgba(0.6, 0.42, 0.22), [0, 20, 0]),
    ]),
    "PropBarrel": cylinder("Barrel", [0, 0, 0], 0.4, 1.1, rgba(0.7, 0.15, 0.1)),
    # The root is the body, so that a layout repaints a car by overriding the root's MeshRenderer.
    "PropCar": {"name": "Car", "components": box("", [0, 0, 0], [3.8, 0.8, 1.8], rgba(0.8, 0.1, 0.1))["components"],
                "children": [box("Cabin", [-0.2, 0.7, 0], [2.1, 0.65, 1.6], rgba(0.2, 0.25, 0.3)),
                             cylinder("WheelFront", [1.2, -0.25, 0], 0.35, 1.9, TYRE, [90, 0, 0]),
                             cylinder("WheelBack", [-1.2, -0.25, 0], 0.35, 1.9, TYRE, [90, 0, 0])]},
    "PropDumpster": box("Dumpster", [0, 0, 0], [2.0, 1.3, 1.1], rgba(0.16, 0.42, 0.24)),
    "PropLampPost": group("LampPost", [0, 0, 0], [
        cylinder("Pole", [0, 2.0, 0], 0.1, 4.0, rgba(0.25, 0.25, 0.28)),
        box("Lamp", [0, 4.05, 0.35], [0.3, 0.2, 0.8], rgba(1.0, 0.95, 0.7)),
    ]),
    "PropTrashBags": group("TrashBags", [0, 0, 0], [
        sphere("Bag", [0, 0.35, 0], 0.38, rgba(0.1, 0.1, 0.12)),
        sphere("Bag", [0.55, 0.3, 0.2], 0.32, rgba(0.12, 0.12, 0.14)),
    ]),
    "PropHydrant": cylinder("Hydrant", [0, 0, 0], 0.18, 0.7, rgba(0.8, 0.12, 0.1)),
    "PropBench": group("Bench", [0, 0, 0], [
        box("Seat", [0, 0.45, 0], [1.8, 0.1, 0.5], rgba(0.45, 0.3, 0.18)),
        box("Back", [0, 0.8, -0.22], [1.8, 0.5, 0.08], rgba(0.45, 0.3, 0.18)),
    ]),
}

# The box each prop blocks (centre, size); trash bags are soft and stay walk-through.
PROP_COLLIDERS = {
    "PropCrate": ([0, 0, 0], [1, 1, 1]),
    "PropCrateStack": ([0.5, 1.0, 0], [2.05, 2.0, 1]),
    "PropBarrel": ([0, 0, 0], [0.8, 1.1, 0.8]),
    "PropCar": ([0, 0.3, 0], [3.8, 1.4, 1.8]),
    "PropDumpster": ([0, 0, 0], [2.0, 1.3, 1.1]),
    "PropLampPost": ([0, 2.0, 0], [0.25, 4.0, 0.25]),
    "PropHydrant": ([0, 0, 0], [0.4, 0.7, 0.4]),
    "PropBench": ([0, 0.5, -0.05], [1.8, 1.0, 0.6]),
}


def solid_prop(name, tree):
    if name not in PROP_COLLIDERS:
        return tree
    center, size = PROP_COLLIDERS[name]
    tree = dict(tree)
    tree["layer"] = ENVIRONMENT
    tree["components"] = list(tree.get("components", [])) + [{"type": "BoxCollider", "center": center, "size": size}]
    return tree


PROP_PROTOTYPES = {name: solid_prop(name, tree) for name, tree in _PROP_SHAPES.items()}

BUILDING_COLORS = [rgba(0.62, 0.45, 0.38), rgba(0.5, 0.52, 0.58), rgba(0.7, 0.62, 0.45), rgba(0.42, 0.4, 0.44),
                   rgba(0.58, 0.36, 0.3), rgba(0.66, 0.66, 0.6)]
BUILDING_HEIGHTS = [9, 14, 7, 11, 16, 8, 12, 10, 15, 7, 13, 9]
BUILDING_WIDTH, BUILDING_DEPTH, BUILDING_GAP = 7.6, 8, 0.7
FIRST_BUILDING_X, BUILDINGS_Z = -61.0, -13
LANE_MARK_XS = range(-60, 31, 6)
STREET_CENTER_X, STREET_LENGTH, ROAD_WIDTH = -15, 100, 12


def solid(obj, size):
    """A shape that bodies stand on or bump into: a box collider of the shape's size on the Environment layer."""
    obj["layer"] = ENVIRONMENT
    obj["components"].append({"type": "BoxCollider", "size": size})
    return obj


def bound(name, position, size):
    return {"name": name, "position": position, "layer": ENVIRONMENT,
            "components": [{"type": "BoxCollider", "size": size}]}


# The inner faces of the invisible walls: the street the fighters can walk on.
ROAD_INNER_Z = 5.4
START_END_X, FAR_END_X = 17.8, -47.8
BOUND_THICKNESS, BOUND_HEIGHT = 4.0, 4


def wall(name, axis, inner_face, length, along=0.0):
    """An invisible wall whose inner face stands at `inner_face` on `axis`, reaching away from the street."""
    outward = 1.0 if inner_face > 0 else -1.0
    middle = r2(inner_face + outward * BOUND_THICKNESS / 2)
    if axis == "x":
        return bound(name, [middle, BOUND_HEIGHT / 2, 0], [BOUND_THICKNESS, BOUND_HEIGHT, length])
    return bound(name, [along, BOUND_HEIGHT / 2, middle], [length, BOUND_HEIGHT, BOUND_THICKNESS])


def street():
    x, length = STREET_CENTER_X, STREET_LENGTH
    kerb, pavement = rgba(0.7, 0.7, 0.68), rgba(0.55, 0.55, 0.53)
    buildings = []
    for i, height in enumerate(BUILDING_HEIGHTS):
        size = [BUILDING_WIDTH, height, BUILDING_DEPTH]
        position = [r2(FIRST_BUILDING_X + (BUILDING_WIDTH + BUILDING_GAP) * i), height / 2, BUILDINGS_Z]
        buildings.append(solid(box(f"Building{i + 1}", position, size, BUILDING_COLORS[i % len(BUILDING_COLORS)]),
                               size))
    return {
        "name": "Street",
        "children": [
            solid(box("Road", [x, -0.1, 0], [length, 0.2, ROAD_WIDTH], rgba(0.22, 0.22, 0.24)),
                  [length, 0.2, ROAD_WIDTH]),
            box("BackKerb", [x, 0.08, -6.15], [length, 0.16, 0.3], kerb),
            box("BackPavement", [x, 0.06, -7.9], [length, 0.12, 3.2], pavement),
            box("FrontKerb", [x, 0.08, 6.15], [length, 0.16, 0.3], kerb),
            box("FrontPavement", [x, 0.06, 7.9], [length, 0.12, 3.2], pavement),
            group("LaneMarks", None, [box("Mark", [mark_x, 0.005, 0], [2.5, 0.01, 0.18], rgba(0.95, 0.9, 0.7))
                                      for mark_x in LANE_MARK_XS]),
            group("Buildings", None, buildings),
            # Invisible walls that keep the fighters on the road, between the start and the far end. Each is
            # thick, its inner face where the road ends: a body pushed into a thin wall (a fighter shoving an
            # enemy, a knock-back) came out on its far side, where nobody could reach it again.
            group("Bounds", None, [wall("Back", "z", -ROAD_INNER_Z, length, x),
                                   wall("Front", "z", ROAD_INNER_Z, length, x),
                                   wall("StartEnd", "x", START_END_X, ROAD_WIDTH),
                                   wall("FarEnd", "x", FAR_END_X, ROAD_WIDTH)]),
        ],
    }


# --- practice and pickups: a dummy to hit, weapons and a health pack near the start point ---

WOOD = rgba(0.62, 0.45, 0.26)
STEEL = rgba(0.6, 0.62, 0.66)


def hand_weapon(name, length, radius, color):
    """Held in the fighter's hand: upright, the grip at the origin."""
    return cylinder(name, [0, length / 2, 0], radius, length, color)


def broken_pieces(name, length, radius, color):
    return group(name, [0, 0, 0], [
        cylinder("Piece", [0, radius, 0], radius, length * 0.45, color, [0, 0, 90]),
        cylinder("Piece", [0.3, radius, 0.25], radius, length * 0.35, color, [0, 40, 90]),
    ])


def weapon_pickup(name, weapon_name, damage, uses, length, radius, color):
    return {"name": name,
            "components": [
                {"type": "WeaponPickup", "pickUpRange": 1.2, "SFX": "Whoosh",
                 "weapon": {"weaponName": weapon_name, "playerHandPrefab": f"prototype:{name}Hand",
                            "WeaponEndState": f"prototype:{name}Broken", "timesToUse": uses,
                            "degenerateType": "DEGENERATEONHIT", "useSound": "Whoosh", "breakSound": "SwordHit",
                            "damageObject": {"animTrigger": "WeaponAttack", "damage": damage, "duration": 0.5,
                                             "CollSize": 0.8, "collDistance": 0.9, "collHeight": 1.0,
                                             "hitTime": 0.2}}},
                {"type": "BlobShadow", "size": 0.8}],
            "children": [cylinder("Model", [0, 0.08, 0], radius, length, color, [0, 0, 90])]}


PICKUP_PROTOTYPES = {
    "TrainingDummy": {"name": "TrainingDummy",
                      "components": [{"type": "BoxCollider", "center": [0, 0.9, 0], "size": [0.7, 1.8, 0.7]},
                                     {"type": "TrainingDummy"}, {"type": "BlobShadow", "size": 0.9}],
                      "children": [group("Model", [0, 0, 0], [
                          cylinder("Post", [0, 0.2, 0], 0.08, 0.4, rgba(0.3, 0.3, 0.3)),
                          cylinder("Body", [0, 1.0, 0], 0.28, 1.2, rgba(0.75, 0.6, 0.35)),
                          sphere("Head", [0, 1.8, 0], 0.22, rgba(0.75, 0.6, 0.35)),
                      ])]},
    "PickupBat": weapon_pickup("PickupBat", "Bat", 15, 6, 0.9, 0.05, WOOD),
    "PickupBatHand": hand_weapon("BatHand", 0.9, 0.05, WOOD),
    "PickupBatBroken": broken_pieces("BatBroken", 0.9, 0.05, WOOD),
    "PickupPipe": weapon_pickup("PickupPipe", "Pipe", 20, 4, 1.0, 0.04, STEEL),
    "PickupPipeHand": hand_weapon("PipeHand", 1.0, 0.04, STEEL),
    "PickupPipeBroken": broken_pieces("PipeBroken", 1.0, 0.04, STEEL),
    "PickupHealth": {"name": "PickupHealth",
                     "components": [{"type": "HealthPickup", "RestoreHP": 30, "pickUpRange": 1.0},
                                    {"type": "BlobShadow", "size": 0.7}],
                     "children": [box("Model", [0, 0.2, 0], [0.5, 0.4, 0.5], rgba(0.9, 0.9, 0.9)),
                                  box("Cross", [0, 0.41, 0], [0.3, 0.02, 0.1], rgba(0.85, 0.1, 0.1)),
                                  box("Cross", [0, 0.41, 0], [0.1, 0.02, 0.3], rgba(0.85, 0.1, 0.1))]},
}


# --- the girl of the girl-mission levels: a trigger the fighter walks into, her model and her sparkles ---

GIRL_PROTOTYPES = {
    "Girl": {"name": "Girl", "layer": "Girl",
             "components": [
                 # A trigger: the fighter walks into her, the enemies and the fight pass through.
                 {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.45, "height": 1.8, "isTrigger": True},
                 {"type": "GirlDancing", "GirlParticle": "/Girl/Sparkles", "GirlAnimator": "/Girl/Model"}],
             "children": [
                 # Turned to look up the street toward the fighter and out at the camera.
                 {"prototype": "GirlModel", "name": "Model", "rotation": [0, 135, 0]},
                 group("Sparkles", [0, 0, 0], [sphere(f"Sparkle{i}", [x, y, z], 0.07, rgba(1.0, 0.85, 0.95))
                                               for i, (x, y, z) in enumerate([(0.5, 1.9, 0.1), (-0.45, 1.6, 0.3),
                                                                              (0.1, 2.2, -0.4), (-0.2, 1.2, -0.5)])])]},
}


def practice_corner(number):
    """Two dummies straight ahead of the start point (the fighter faces -x), a weapon and a health pack off the
    walking line, so a player can try every attack before the first wave."""
    sx, _, sz = START_POSITION
    weapon = "PickupBat" if number % 2 else "PickupPipe"
    return [
        {"prototype": "TrainingDummy", "name": "Dummy1", "position": [sx - 3.0, 0, sz]},
        {"prototype": "TrainingDummy", "name": "Dummy2", "position": [sx - 4.5, 0, sz - 2.2]},
        {"prototype": weapon, "name": "Weapon", "position": [sx - 1.5, 0, sz + 2.4]},
        {"prototype": "PickupHealth", "name": "Health", "position": [sx + 0.5, 0, sz - 2.6]},
    ]


# How high each prop's origin stands above the street (the centre of a plain shape, the ground for a group).
PROP_HEIGHT = {"PropCrate": 0.5, "PropBarrel": 0.55, "PropCar": 0.6, "PropDumpster": 0.65, "PropHydrant": 0.35}


def repaint(color):
    return [{"type": "MeshRenderer", "material": {"color": color}}]


def place(prototype, x, z, yaw=0, paint=None):
    obj = {"prototype": prototype, "position": [x, PROP_HEIGHT.get(prototype, 0), z]}
    if yaw:
        obj["rotation"] = [0, yaw, 0]
    if paint:
        obj["components"] = repaint(paint)
    return obj


def crate(rng, x, z, palette):
    return place("PropCrate", x, z, rng.choice([0, 15, 30, 45]))


def crate_stack(rng, x, z, palette):
    return place("PropCrateStack", x, z)


def barrel(rng, x, z, palette):
    return place("PropBarrel", x, z, paint=rng.choice(palette["barrels"]))


def car(rng, x, z, palette):
    return place("PropCar", x, z, rng.choice([0, 180]), paint=rng.choice(palette["cars"]))


def dumpster(rng, x, z, palette):
    return place("PropDumpster", x, z)


def lamp_post(rng, x, z, palette):
    return place("PropLampPost", x, z)


def trash_bags(rng, x, z, palette):
    return place("PropTrashBags", x, z)


def hydrant(rng, x, z, palette):
    return place("PropHydrant", x, z)


def bench(rng, x, z, palette):
    return place("PropBench", x, z)


BACK_PROPS = [crate, crate_stack, barrel, car, dumpster, lamp_post, trash_bags, bench]
FRONT_PROPS = [crate, barrel, trash_bags, hydrant]

PALETTES = {
    "adventure": {"barrels": [rgba(0.7, 0.15, 0.1), rgba(0.15, 0.3, 0.7)],
                  "cars": [rgba(0.8, 0.1, 0.1), rgba(0.1, 0.3, 0.8), rgba(0.9, 0.75, 0.1), rgba(0.85, 0.85, 0.85)]},
    "monster": {"barrels": [rgba(0.3, 0.6, 0.2), rgba(0.4, 0.1, 0.5)],
                "cars": [rgba(0.25, 0.2, 0.35), rgba(0.3, 0.3, 0.3)]},
}


def props(rng, palette, back_count, front_count, favour=None):
    """A row of props along the street, spaced so that none overlaps the next."""
    chosen = []
    for row, count, kinds, z_range in (("back", back_count, BACK_PROPS, BACK_ROW_Z),
                                       ("front", front_count, FRONT_PROPS, FRONT_ROW_Z)):
        low, high = PROP_X_RANGE
        step = (high - low) / count
        for i in range(count):
            x = r2(low + step * (i + 0.25 + 0.5 * rng.random()))
            z = r2(rng.uniform(*z_range))
            make = rng.choice(favour) if favour and row == "back" and rng.random() < 0.6 else rng.choice(kinds)
            chosen.append(make(rng, x, z, palette))
    return chosen


# --- waves: groups of enemies along the street, each held behind a boundary until the one before is beaten ---

# The fight runs from just ahead of the start point to the far end; the street is cut into one area per wave.
FIGHT_X_RANGE = (8.0, -40.0)
BOUNDARY_SIZE = [0.4, 4, 11.2]   # across the road, between the invisible side walls
ENEMY_Z_RANGE = (-2.6, 2.6)
ENEMY_NAMES = {"Enemy0": "Thug", "Enemy1": "Punk", "Enemy2": "Bruiser", "Enemy3": "Biker", "Enemy4": "Boxer",
               "Monster0": "Brute", "Monster1": "Ogre"}


def boundaries(wave_count):
    """The x of each wave's boundary: the street from the start to the far end cut into equal areas."""
    near, far = FIGHT_X_RANGE
    width = (near - far) / wave_count
    return [r2(near - width * (k + 1)) for k in range(wave_count)]


def waves(path, rng, kinds_per_wave):
    """The wave groups and the wave list of a layout. `kinds_per_wave` lists each wave's enemy prototypes. A
    wave's enemies stand in the far part of its area, so the fighter walks in before they see it."""
    xs = boundaries(len(kinds_per_wave))
    near = FIGHT_X_RANGE[0]
    children, wave_list = [], []
    for k, kinds in enumerate(kinds_per_wave):
        start_x = near if k == 0 else xs[k - 1]
        area_width = start_x - xs[k]
        counts, units = {}, []
        for j, kind in enumerate(kinds):
            counts[kind] = counts.get(kind, 0) + 1
            name = f"{ENEMY_NAMES[kind]}{counts[kind]}"
            x = r2(xs[k] + area_width * (0.15 + 0.35 * rng.random()))
            low, high = ENEMY_Z_RANGE
            z = r2(low + (high - low) * (j + 0.5) / len(kinds) + rng.uniform(-0.4, 0.4))
            units.append({"prototype": kind, "name": name, "position": [x, 0, z]})
        children.append(group(f"Wave{k + 1}", [0, 0, 0], units))
        # On the default layer: a solid boundary stops the bodies, while the fighter's look-ahead for walls (on
        # the Environment layer, triggers included) does not take the opened boundary for a wall.
        children.append({"name": f"Area{k + 1}", "active": False,
                         "position": [xs[k], BOUNDARY_SIZE[1] / 2, 0],
                         "components": [{"type": "BoxCollider", "size": BOUNDARY_SIZE}, {"type": "AreaColliderTrigger"}]})
        wave_list.append({"WaveName": f"Wave {k + 1}", "AreaCollider": f"{path}/Area{k + 1}",
                          "EnemyList": [f"{path}/Wave{k + 1}/{unit['name']}" for unit in units]})
    return children, wave_list


# The last belt's waves grow no further than its first level's: three, three, four, four.
LAST_BELT_WAVE_SIZES = [3, 3, 4, 4]


def adventure_waves(belt_number, level, rng):
    """Belt 1 level 1 is two pairs of thugs; from there the waves, their sizes and the kinds grow with the belt
    and the level: two waves up to four, two enemies a wave up to four, tougher kinds joining belt by belt, and
    three attackers at once instead of two on the last belt, whose waves grow no further than its first level's."""
    index = (belt_number - 1) * LEVELS_PER_BELT + level - 1
    wave_count = 2 + index // 7
    kinds = ["Enemy0", "Enemy1", "Enemy3", "Enemy2", "Enemy4"][:belt_number + 1]
    result = []
    for k in range(wave_count):
        size = min(4, 2 + index // 8 + (k // 2 if index >= LEVELS_PER_BELT else 0))
        if belt_number == BELTS:
            # Three attack at once on the last belt: a fighter with the starting stats beat its first
            # level's waves, but four of its kinds in every wave were too many.
            size = min(size, LAST_BELT_WAVE_SIZES[min(k, len(LAST_BELT_WAVE_SIZES) - 1)])
        if index == 0:
            result.append(["Enemy0"] * size)
        else:
            result.append([rng.choice(kinds) for _ in range(size)])
    return result


def monster_waves(number, rng):
    """A monster a wave, with thugs at its side from the second level, and the bigger Ogre from the third."""
    wave_count = 2 + (number - 1) // 2
    result = []
    for k in range(wave_count):
        monster = "Monster1" if number >= 3 and k == wave_count - 1 else "Monster0"
        helpers = [rng.choice(["Enemy0", "Enemy1"]) for _ in range(min(2, (number - 1 + k) // 2))]
        result.append([monster] + helpers)
    return result


def coins(count):
    """A row of coins down the middle of the street, the first a step ahead of the start point, so walking
    straight on picks it up."""
    near, far = FIGHT_X_RANGE
    step = (near - far) / max(count, 1)
    return [{"prototype": "Coin", "name": f"Coin{k + 1}",
             "position": [r2(near + 2.0 - step * k), 0.6, 0]} for k in range(count)]


# The girl waits at the far end of the last wave's area, by the back pavement, behind where its enemies stand.
GIRL_POSITION = [FIGHT_X_RANGE[1] + 2.0, 0, -3.6]
# Cars to smash (carscript) stand in the back row, out of the fighter's way: one just ahead of the start point,
# one in the far part of the street. They are in no wave, so the level is won without them.
WRECK_CAR_XS, WRECK_CAR_Z = (4.0, -26.0), -3.7
# Street props closer than this in x to a girl or a car are left out, so that none stands in them.
CLEARANCE_X = 4.0


def clear_of(placed, xs):
    return [prop for prop in placed if all(abs(prop["position"][0] - x) >= CLEARANCE_X for x in xs)]


def layout(root_path, number, objective, price, palette, rng, back_count=8, front_count=3, favour=None,
           practice=False, wave_kinds=None, max_attackers=3, falling_boxes=False, coin_count=0, countdown=None,
           girl=False, cars=False):
    """`countdown` is None, or ("bonus" | "timelimit", seconds): a bonus level's countdown ends it won, a
    time-limit level's ends it lost. `girl` makes it a girl mission: won when the waves are beaten and the girl
    is freed. `cars` stands cars to smash in the back row."""
    path = f"{root_path}/Level{number}"
    wave_children, wave_list = waves(path, rng, wave_kinds) if wave_kinds else ([], [])
    street_props = props(rng, palette, back_count, front_count, favour)
    extras = []
    if girl:
        street_props = clear_of(street_props, [GIRL_POSITION[0]])
        extras.append({"prototype": "Girl", "name": "Girl", "position": GIRL_POSITION})
    if cars:
        street_props = clear_of(street_props, WRECK_CAR_XS)
        extras.append(group("Cars", [0, 0, 0], [{"prototype": "WreckCar", "name": f"WreckCar{k + 1}",
                                                 "position": [x, 0, WRECK_CAR_Z]}
                                                for k, x in enumerate(WRECK_CAR_XS)]))
    timing = {}
    if countdown:
        kind, seconds = countdown
        timing = {"isbonuslevel" if kind == "bonus" else "istimelimitlevel": True, "Leveltime": seconds}
    return {
        "name": f"Level{number}",
        "active": False,
        "components": [{"type": "EnemyWaveSystem", "MaxAttackers": max_attackers, "EnemyWaves": wave_list,
                        "levelObjectivetext": objective, "PlayerPosition": f"{path}/PlayerPosition",
                        "Levelprice": price, **({"fallingboxes": True} if falling_boxes else {}),
                        **({"Girlmission": True} if girl else {}), **timing}],
        "children": [
            {"name": "PlayerPosition", "position": START_POSITION, "rotation": START_ROTATION},
            group("Props", [0, 0, 0], street_props),
        ] + (practice_corner(number) if practice else []) + wave_children + extras
          + ([group("Coins", [0, 0, 0], coins(coin_count))] if coin_count else []),
    }


# Adventure levels (counted from 0 across the belts) where boxes fall on the fighter every few seconds: from the
# second level on, once the player has learnt to fight without them.
FALLING_BOX_LEVELS = {1, 3}
# In every belt (levels counted from 1): one bonus level, where the coins count and the countdown's end wins,
# and one time-limit level, where the countdown's end loses. The bonus countdown in seconds; the time limit
# grows with the level's enemies, so a crowded street is not lost to the clock alone.
BONUS_LEVEL, BONUS_SECONDS = 3, 60.0
TIME_LIMIT_LEVEL, TIME_LIMIT_MINIMUM_SECONDS, TIME_LIMIT_SECONDS_PER_ENEMY = 4, 120.0, 15.0
# Coins on each level; the bonus level has more. Belt 1 level 1 has none, it stays the plain first fight.
COINS_PER_LEVEL, BONUS_COINS = 3, 8
# In every belt: the girl-mission level, and the level with cars to smash (the bonus level, where the
# progress bar is hidden and the coins and the clock are what count).
GIRL_LEVEL, GIRL_OBJECTIVE = 2, "Beat the gang and free the girl"
CAR_LEVEL = BONUS_LEVEL


def belt(number):
    rng = random.Random(f"belt-{number}")
    root = f"/Belt{number}"
    levels = []
    for level in range(1, LEVELS_PER_BELT + 1):
        index = (number - 1) * LEVELS_PER_BELT + level - 1
        wave_kinds = adventure_waves(number, level, rng)
        time_limit = max(TIME_LIMIT_MINIMUM_SECONDS, TIME_LIMIT_SECONDS_PER_ENEMY * sum(map(len, wave_kinds)))
        # Only the first level keeps the practice corner: its dummies stand before the first wave's area.
        objective = GIRL_OBJECTIVE if level == GIRL_LEVEL else ADVENTURE_OBJECTIVES[level - 1]
        levels.append(layout(root, level, objective, 100 + 20 * index,
                             PALETTES["adventure"], rng, practice=index == 0,
                             wave_kinds=wave_kinds, max_attackers=2 if number < BELTS else 3,
                             falling_boxes=index in FALLING_BOX_LEVELS, girl=level == GIRL_LEVEL,
                             cars=level == CAR_LEVEL,
                             coin_count=0 if index == 0 else BONUS_COINS if level == BONUS_LEVEL else COINS_PER_LEVEL,
                             countdown=("bonus", BONUS_SECONDS) if level == BONUS_LEVEL else
                             ("timelimit", time_limit) if level == TIME_LIMIT_LEVEL else None))
    return {
        "name": f"Belt{number}",
        "components": [{"type": "Beltlevelmanager",
                        "Levels": [f"{root}/Level{level}" for level in range(1, LEVELS_PER_BELT + 1)]}],
        "children": levels,
    }


def environment(name, pieces):
    return {"name": name, "active": False, "children": pieces}


def monster_environments():
    night = [box("Billboard", [x, 6.5, -10.4], [6, 3, 0.2], rgba(0.3, 0.1, 0.4)) for x in (-25, -5)]
    night += [sphere("GlowOrb", [x, 4.5, -7.5], 0.3, rgba(0.4, 1.0, 0.5)) for x in (-32, -18, -2)]
    factory = [cylinder("Chimney", [x, 8, -14], 1.0, 16, rgba(0.35, 0.3, 0.28)) for x in (-30, -12, 6)]
    factory += [box("Pipe", [-12, 3.2, -8.6], [40, 0.5, 0.5], rgba(0.5, 0.45, 0.4))]
    return [environment("NightStreet", night), environment("Factory", factory)]


def mode_object(name, controller, count, objectives, base_price, palette_name, environments, favour,
                make_waves=None):
    rng = random.Random(f"{name.lower()}-levels")
    root = f"/{name}"
    levels = [layout(f"{root}/Levels", n, objectives[n - 1], base_price + 25 * n, PALETTES[palette_name], rng,
                     back_count=9, front_count=3, favour=favour,
                     wave_kinds=make_waves(n, rng) if make_waves else None, max_attackers=2 if make_waves else 3)
              for n in range(1, count + 1)]
    return {
        "name": name,
        "components": [{"type": controller,
                        "Levels": [f"{root}/Levels/Level{n}" for n in range(1, count + 1)],
                        "randomenviroment": [f"{root}/Environments/{env['name']}" for env in environments]}],
        "children": [group("Environments", [0, 0, 0], environments), group("Levels", [0, 0, 0], levels)],
    }


def outputs():
    files = {f"{name}.json": tree
             for name, tree in {**PROP_PROTOTYPES, **PICKUP_PROTOTYPES, **GIRL_PROTOTYPES}.items()}
    files["Street.json"] = street()
    files.update({f"LevelsBelt{n}.json": belt(n) for n in range(1, BELTS + 1)})
    files["LevelsMonster.json"] = mode_object("Monster", "monstermodeingame", MONSTER_LEVELS, MONSTER_OBJECTIVES,
                                              200, "monster", monster_environments(), None, monster_waves)
    return files


# --- a JSON layout a reviewer can read: whatever fits on a line stays on one line ---

LINE = 118


def dump(value, indent=0, lead=0):
    """`indent` is the line's indentation, `lead` the width already used on the first line (a key)."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= LINE or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(item, indent + 2) for item in value]
    else:
        items = [pad + json.dumps(key) + ": " + dump(item, indent + 2, len(json.dumps(key)) + 2)
                 for key, item in value.items()]
    opening, closing = ("[", "]") if isinstance(value, list) else ("{", "}")
    return opening + "\n" + ",\n".join(items) + "\n" + " " * indent + closing


def main():
    args = generated_content.parser(__doc__.split("\n\n")[0]).parse_args()
    files = {f"prototypes/{name}": dump(generated_content.stamped(tree, __file__)) + "\n"
             for name, tree in outputs().items()}
    return generated_content.finish(files, args, __file__, stamped_folders=["prototypes"])


if __name__ == "__main__":
    sys.exit(main())
