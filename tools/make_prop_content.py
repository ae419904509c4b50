#!/usr/bin/env python3
"""Writes the props the fighter smashes, the level's object pool and what it serves, as prototypes in
content/prototypes/.

    ObjectPooler.json                      the level's object pool (R_ObjectPooler) and its tags
    PowerFireBall.json                     the fighter's special power (tag "FireBall", the power clip's event)
    ElectricHitEffect.json, HitEffect.json the pooled hit sparks ("ElectricHit", "HitEffect")
    WarningMarker.json, FallingBox.json    the falling-box hazard: its pooled marker ("Warning") and the box
    SmashCar.json, SmashBarrel.json, ...   destructible props that shatter into pieces and count for the level
    WreckCar.json                          a car that burns on its last hit, explodes and goes (carscript)
    BreakableCrate.json, HealthCrate.json  crates that leave a broken copy (CrateBroken.json) and drop an item
    LevelsDestruction.json                 the destruction mode object: environments and five level layouts

Every smashable prop and crate has a box collider, so the fighter bumps into it until it is broken; its
component puts it on the "DestroyableObject" layer, where the attacks look. The layouts are drawn from a seeded
random source, so running this again gives the same files. Edit this file, not its output, and commit both.

    python3 tools/make_prop_content.py          write the files
    python3 tools/make_prop_content.py --check  write nothing; exit 1 naming the files that differ
"""

import random
import sys

import generated_content
from make_level_content import (START_POSITION, START_ROTATION, box, cylinder, dump, group, rgba, sphere)

DESTRUCTION_LEVELS = 5
DESTRUCTION_OBJECTIVES = [
    "Smash every car on the street",
    "Wreck the whole car park",
    "Leave nothing standing",
    "Clear the scrapyard",
    "Break everything in the alley",
]

# --- the object pool and what it serves ---

POOLS = [("FireBall", "PowerFireBall", 2), ("ElectricHit", "ElectricHitEffect", 6), ("HitEffect", "HitEffect", 12),
         ("Warning", "WarningMarker", 1)]


def object_pooler():
    return {"name": "ObjectPooler",
            "components": [{"type": "R_ObjectPooler",
                            "_pools": [{"tag": tag, "prefab": f"prototype:{name}", "size": size}
                                       for tag, name, size in POOLS]}]}


def power_fireball():
    """A glowing ball that flies along the fighter's facing; its trigger box arms 0.1 s after it appears."""
    return {"name": "PowerFireBall",
            "components": [
                {"type": "Rigidbody", "useGravity": False, "freezeRotationX": True, "freezeRotationY": True,
                 "freezeRotationZ": True},
                {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 1.6, 1.6]},
                {"type": "SpecialPower", "speed": 9, "effectDuration": 0.6, "timetodisappear": 0.1,
                 "Collider": "/PowerFireBall", "isProjectileObject": True, "HitEffect": "ElectricHit"},
            ],
            "children": [sphere("Core", [0, 0, 0], 0.45, rgba(0.4, 0.8, 1.0)),
                         sphere("Glow", [0, 0, 0], 0.7, rgba(0.6, 0.9, 1.0, 0.35))]}


def spark(name, color, radius, seconds):
    return {"name": name, "components": [{"type": "PooledLifetime", "seconds": seconds}],
            "children": [sphere("Spark", [0, 0, 0], radius, color),
                         box("RayA", [0, 0, 0], [radius * 3, 0.06, 0.06], color, [0, 0, 35]),
                         box("RayB", [0, 0, 0], [radius * 3, 0.06, 0.06], color, [0, 0, -35])]}


def warning_marker():
    """A red ring on the ground where a box is about to fall; the box starts 9 units above it."""
    return {"name": "WarningMarker", "tag": "Fallingobject",
            "components": [{"type": "Fallingobject", "Box": "prototype:FallingBox",
                            "particles": "/WarningMarker/Particles", "warningimg": "/WarningMarker/Ring",
                            "spawnpointforbox": "/WarningMarker/BoxStart"}],
            "children": [cylinder("Ring", [0, 0.02, 0], 0.9, 0.03, rgba(0.95, 0.1, 0.1, 0.8)),
                         group("Particles", [0, 0, 0], [sphere(f"Dot{i}", [x, 0.4 + 0.3 * i, z], 0.08,
                                                               rgba(1.0, 0.5, 0.1))
                                                        for i, (x, z) in enumerate([(0.5, 0), (-0.5, 0.2), (0, -0.5)])]),
                         {"name": "BoxStart", "position": [0, 9, 0]}]}


def pieces(root, size, color, count=4):
    """Inactive pieces of a prop, spread over its volume, that fly off when it shatters."""
    sx, sy, sz = size
    chunks = []
    for i in range(count):
        x = (i % 2 - 0.5) * sx / 2
        z = ((i // 2) % 2 - 0.5) * sz / 2
        piece = box(f"Piece{i + 1}", [round(x, 2), round(sy / 2, 2), round(z, 2)],
                    [round(sx / 2.2, 2), round(sy / 2.2, 2), round(sz / 2.2, 2)], color)
        piece["active"] = False
        piece["components"] += [{"type": "BoxCollider", "size": piece["components"][0]["size"]},
                                {"type": "Rigidbody", "mass": 1}]
        chunks.append(piece)
    return chunks, [f"/{root}/{c['name']}" for c in chunks]


def smashable(name, size, color, parts, falling=False):
    """A destructible prop: a collider of its size, its look under "Whole", and its pieces."""
    chunks, chunk_paths = pieces(name, size, color)
    controller = {"type": "DestructionandFallingController", "Chunks": chunk_paths, "HidingObjs": [f"/{name}/Whole"],
                  "AutoDestroy": False, "time": 4 if not falling else 3}
    components = [{"type": "BoxCollider", "center": [0, round(size[1] / 2, 2), 0], "size": size}]
    if falling:
        controller.update({"fallingobject": True, "givedamage": 5})
        components.append({"type": "Rigidbody", "mass": 4, "freezeRotationX": True, "freezeRotationY": True,
                           "freezeRotationZ": True})
    components.append(controller)
    return {"name": name, "components": components, "children": [group("Whole", [0, 0, 0], parts)] + chunks}


SMASHABLES = {
    "SmashCar": smashable("SmashCar", [3.8, 1.4, 1.8], rgba(0.75, 0.12, 0.1), [
        box("Body", [0, 0.65, 0], [3.8, 0.8, 1.8], rgba(0.75, 0.12, 0.1)),
        box("Cabin", [-0.2, 1.3, 0], [2.1, 0.6, 1.6], rgba(0.2, 0.25, 0.3)),
        cylinder("WheelFront", [1.2, 0.3, 0], 0.35, 1.9, rgba(0.08, 0.08, 0.08), [90, 0, 0]),
        cylinder("WheelBack", [-1.2, 0.3, 0], 0.35, 1.9, rgba(0.08, 0.08, 0.08), [90, 0, 0])]),
    "SmashBarrel": smashable("SmashBarrel", [0.8, 1.1, 0.8], rgba(0.85, 0.45, 0.05), [
        cylinder("Barrel", [0, 0.55, 0], 0.4, 1.1, rgba(0.85, 0.45, 0.05))]),
    "SmashDumpster": smashable("SmashDumpster", [2.0, 1.3, 1.1], rgba(0.16, 0.42, 0.24), [
        box("Bin", [0, 0.65, 0], [2.0, 1.3, 1.1], rgba(0.16, 0.42, 0.24)),
        box("Lid", [0, 1.33, -0.1], [2.0, 0.06, 1.0], rgba(0.1, 0.3, 0.16))]),
    "SmashVending": smashable("SmashVending", [1.0, 1.9, 0.8], rgba(0.2, 0.3, 0.75), [
        box("Cabinet", [0, 0.95, 0], [1.0, 1.9, 0.8], rgba(0.2, 0.3, 0.75)),
        box("Window", [0, 1.2, 0.41], [0.7, 0.8, 0.02], rgba(0.8, 0.9, 1.0))]),
    "FallingBox": smashable("FallingBox", [1.0, 1.0, 1.0], rgba(0.55, 0.38, 0.2), [
        box("Crate", [0, 0.5, 0], [1, 1, 1], rgba(0.55, 0.38, 0.2))], falling=True),
}



def wreck_car():
    """A car that takes 30 hit points of punches, burns, explodes and is removed: a unit of the level."""
    paint = rgba(0.2, 0.45, 0.8)
    return {"name": "WreckCar",
            "components": [{"type": "BoxCollider", "center": [0, 0.7, 0], "size": [3.8, 1.4, 1.8]},
                           {"type": "HealthSystem", "MaxHp": 30, "CurrentHp": 30},
                           {"type": "carscript", "hitSFX": "HeavyHit", "explosionsfx": "Drop", "box": "/WreckCar",
                            "fire": "/WreckCar/Fire", "explosion": "/WreckCar/Explosion", "startcolor": paint,
                            "colorEnd": rgba(0.08, 0.08, 0.08), "destroyedScale": [1, 0.7, 1],
                            "body": "/WreckCar/Body"}],
            "children": [box("Body", [0, 0.65, 0], [3.8, 0.8, 1.8], paint),
                         box("Cabin", [-0.2, 1.3, 0], [2.1, 0.6, 1.6], rgba(0.2, 0.25, 0.3)),
                         cylinder("WheelFront", [1.2, 0.3, 0], 0.35, 1.9, rgba(0.08, 0.08, 0.08), [90, 0, 0]),
                         cylinder("WheelBack", [-1.2, 0.3, 0], 0.35, 1.9, rgba(0.08, 0.08, 0.08), [90, 0, 0]),
                         {**group("Fire", [0, 1.6, 0], [sphere(f"Flame{i}", [x, 0, 0], 0.45, rgba(1.0, 0.45, 0.05))
                                                        for i, x in enumerate((-0.8, 0.0, 0.8))]), "active": False},
                         {**sphere("Explosion", [0, 1.0, 0], 2.0, rgba(1.0, 0.85, 0.3, 0.6)), "active": False}]}


CRATE_BROWN = rgba(0.6, 0.42, 0.22)


def crate(name, havehealth):
    item = ({"havehealth": True, "health": "prototype:PickupHealth", "spawnChance": 100} if havehealth else
            {"spawnItem": ["prototype:PickupBat", "prototype:PickupPipe"], "spawnChance": 60})
    return {"name": name,
            "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]},
                           {"type": "BreakableObject", "hitSFX": "Drop", "destroyedGO": "prototype:CrateBroken",
                            "orientToImpactDir": True, "destroyOnHit": True, **item}],
            "children": [box("Crate", [0, 0.5, 0], [1, 1, 1], CRATE_BROWN),
                         box("Mark", [0, 0.5, 0.51], [0.5, 0.5, 0.02],
                             rgba(0.9, 0.15, 0.15) if havehealth else rgba(0.3, 0.2, 0.1))]}


def crate_broken():
    boards = [box(f"Board{i}", [round(-0.4 + 0.27 * i, 2), 0.05, round(0.2 * (i % 2), 2)], [0.9, 0.08, 0.2],
                  CRATE_BROWN, [0, 25 * i, 0]) for i in range(4)]
    return {"name": "CrateBroken", "components": [{"type": "TimeToLive", "LifeTime": 6}], "children": boards}


# --- the destruction layouts ---

PROP_X_RANGE = (-36.0, 6.0)
LANE_Z = (-1.2, 1.2)     # where the fighter walks: the props stand in its way
BACK_Z = (-3.8, -2.6)


def environment(name, pieces_):
    return {"name": name, "active": False, "children": pieces_}


def environments():
    scrapyard = [box("Fence", [x, 1.2, -8.2], [7.6, 2.4, 0.1], rgba(0.45, 0.45, 0.4)) for x in (-30, -22, -14, -6, 2)]
    scrapyard += [cylinder("TyrePile", [x, 0.5, -6.5], 0.7, 1.0, rgba(0.1, 0.1, 0.1)) for x in (-26, -9, 5)]
    car_park = [box("ParkingLine", [x, 0.01, -3.9], [0.15, 0.02, 2.4], rgba(0.95, 0.95, 0.9)) for x in range(-36, 9, 4)]
    car_park += [box("Barrier", [x, 0.5, -6.2], [3.5, 1.0, 0.3], rgba(0.9, 0.75, 0.1)) for x in (-28, -16, -4)]
    return [environment("Scrapyard", scrapyard), environment("CarPark", car_park)]


KINDS = ["SmashCar", "SmashBarrel", "SmashDumpster", "SmashVending", "BreakableCrate", "HealthCrate", "WreckCar"]
# Crates only drop items; every other prop announces its removal as a destroyed unit, so it is one of the
# level's units: counted on the progress bar, and the last one removed wins the level.
CRATES = ("BreakableCrate", "HealthCrate")


def layout(number, rng):
    """Level n: 4 + n smashables and crates along the street, every other one in the fighter's lane; in the first
    level all of them, so a new player meets each prop head on. The props that count are the units of the
    layout's one wave, released when the level starts; the first prop is always a car, so no wave is empty."""
    path = f"/Destruction/Levels/Level{number}"
    count = 4 + number
    low, high = PROP_X_RANGE
    step = (high - low) / count
    placed = []
    for i in range(count):
        # The first level has no car that takes several hits.
        kind = KINDS[0] if i == 0 else rng.choice(KINDS[:-1] if number == 1 else KINDS)
        # Props from the start end: the first stands 6 units ahead of the fighter.
        x = round(high - step * i - rng.uniform(0, step * 0.3), 2)
        z = round(rng.uniform(*(LANE_Z if i % 2 == 0 or number == 1 else BACK_Z)), 2)
        if kind in ("SmashCar", "WreckCar"):
            z = round(max(z, -2.9), 2)  # clear of the buildings' kerb
        placed.append({"prototype": kind, "name": f"{kind}{i + 1}", "position": [x, 0, z]})
    return {
        "name": f"Level{number}",
        "active": False,
        "components": [{"type": "EnemyWaveSystem", "MaxAttackers": 3,
                        "EnemyWaves": [{"WaveName": "Props", "EnemyList": [f"{path}/Props/{prop['name']}"
                                                                           for prop in placed
                                                                           if prop["prototype"] not in CRATES]}],
                        "levelObjectivetext": DESTRUCTION_OBJECTIVES[number - 1],
                        "PlayerPosition": f"{path}/PlayerPosition", "Levelprice": 150 + 25 * number}],
        "children": [{"name": "PlayerPosition", "position": START_POSITION, "rotation": START_ROTATION},
                     group("Props", [0, 0, 0], placed)],
    }


def destruction():
    rng = random.Random("destruction-props")
    envs = environments()
    levels = [layout(n, rng) for n in range(1, DESTRUCTION_LEVELS + 1)]
    return {
        "name": "Destruction",
        "components": [{"type": "destructionmodeingame",
                        "Levels": [f"/Destruction/Levels/Level{n}" for n in range(1, DESTRUCTION_LEVELS + 1)],
                        "randomenviroment": [f"/Destruction/Environments/{env['name']}" for env in envs]}],
        "children": [group("Environments", [0, 0, 0], envs), group("Levels", [0, 0, 0], levels)],
    }


def outputs():
    files = {name: tree for name, tree in SMASHABLES.items()}
    files.update({
        "ObjectPooler": object_pooler(),
        "PowerFireBall": power_fireball(),
        "ElectricHitEffect": spark("ElectricHitEffect", rgba(0.55, 0.85, 1.0), 0.35, 0.4),
        "HitEffect": spark("HitEffect", rgba(1.0, 0.9, 0.4), 0.2, 0.25),
        "WarningMarker": warning_marker(),
        "BreakableCrate": crate("BreakableCrate", False),
        "HealthCrate": crate("HealthCrate", True),
        "CrateBroken": crate_broken(),
        "WreckCar": wreck_car(),
        "LevelsDestruction": destruction(),
    })
    return {f"{name}.json": tree for name, tree in files.items()}


def main():
    args = generated_content.parser(__doc__.split("\n\n")[0]).parse_args()
    files = {f"prototypes/{name}": dump(generated_content.stamped(tree, __file__)) + "\n"
             for name, tree in outputs().items()}
    return generated_content.finish(files, args, __file__, stamped_folders=["prototypes"])


if __name__ == "__main__":
    sys.exit(main())
