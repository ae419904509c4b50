#!/usr/bin/env python3
"""Writes the playable fighters, content/prototypes/Fighter0..3.json: a unit root (body, capsule, hit points,
state, movement and attacks) around the segmented model FighterModelN, whose Model root gets the UnitAnimator.

Attack timings follow the clips of the Fighter controller (see make_fighter_content.py --table): each attack's
duration ends a little before its clip does, so a buffered next link starts before the clip blends out.

    python3 tools/make_fighter_units.py           write the files
    python3 tools/make_fighter_units.py --check   write nothing; exit 1 naming the files that differ
"""

import json
import sys

import generated_content


def attack(trigger, damage, duration, reach, height=1.0, size=1.0, **extra):
    record = {"animTrigger": trigger, "damage": damage, "duration": duration, "comboResetTime": 0.5,
              "CollSize": size, "collDistance": reach, "collHeight": height}
    record.update(extra)
    return record


# Per fighter: (hit points, damage scale, walk speed, run speed, name)
FIGHTERS = [
    (100.0, 1.0, 3.0, 6.0, "Rico"),
    (90.0, 0.9, 3.3, 6.6, "Jay"),
    (115.0, 1.1, 2.8, 5.6, "Bruno"),
    (130.0, 1.25, 2.7, 5.4, "Kenji"),
]


def fighter(index, hit_points, scale, walk, run, name):
    s = lambda d: round(d * scale, 2)
    combat = {
        "type": "PlayerCombat",
        "PunchCombo": [attack("Punch1", s(3), 0.30, 0.8, hitSFX="Punch1"),
                       attack("Punch2", s(3), 0.35, 0.8, hitSFX="Punch2"),
                       attack("Punch3", s(5), 0.45, 0.9, hitSFX="Punch1", knockDown=True, slowMotionEffect=True)],
        "KickCombo": [attack("Kick1", s(4), 0.45, 0.9, hitSFX="Kick1"),
                      attack("Kick2", s(4), 0.50, 0.9, hitSFX="Kick1"),
                      attack("Kick3", s(6), 0.55, 1.0, hitSFX="Kick1", knockDown=True)],
        "MegaCombodata": [attack("MegaCombo", s(12), 1.15, 1.2, size=1.6, hitSFX="HeavyHit", knockDown=True,
                                 DefenceOverride=True)],
        "SpecialPower": [attack("SpecialPower", s(15), 0.95, 1.5, hitSFX="HeavyHit", knockDown=True)],
        "JumpKickData": attack("JumpKick", s(5), 0.5, 0.8, height=0.8, hitSFX="Kick1", knockDown=True),
        "GroundPunchData": attack("GroundPunch", s(3), 0.45, 0.9, height=0.3, hitSFX="EnemyGroundPunchHit",
                                  isGroundAttack=True),
        "GroundKickData": attack("GroundKick", s(4), 0.45, 0.9, height=0.3, hitSFX="EnemyGroundPunchHit",
                                 isGroundAttack=True),
        "RunningPunch": attack("RunningPunch", s(5), 0.45, 0.9, forwardForce=4.0, hitSFX="Punch2", knockDown=True),
        "RunningKick": attack("RunningKick", s(6), 0.50, 1.0, forwardForce=4.0, hitSFX="Kick1", knockDown=True),
        "weaponBone": f"/Fighter{index}/Model/Hips/Spine/ArmR/ForearmR/HandR/weaponBone",
        "PowerEmiter": f"/Fighter{index}/Model/PowerEmiter",
    }
    return {
        "name": f"Fighter{index}",
        "tag": "Player",
        "layer": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 70.0, "freezeRotationX": True, "freezeRotationY": True,
             "freezeRotationZ": True},
            # No friction: the movement sets the speed it wants every physics step.
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "friction": 0.0},
            {"type": "HealthSystem", "MaxHp": hit_points, "CurrentHp": hit_points, "PlayerName": name,
             "HUDPortrait": f"PortraitFighter{index}"},
            {"type": "UnitState"},
            {"type": "PlayerMovement", "walkSpeed": walk, "runSpeed": run, "CollisionLayer": ["Environment"]},
            combat,
            # Counts the coins the fighter touches and frees the girl of a girl-mission level.
            {"type": "TriggerCheck", "pickupEffect": "prototype:CoinPickupEffect"},
        ],
        "children": [
            {"prototype": f"FighterModel{index}", "name": "Model",
             "components": [{"type": "UnitAnimator"}]},
        ],
    }


def outputs():
    return {f"prototypes/Fighter{index}.json":
            json.dumps(generated_content.stamped(fighter(index, *values), __file__), indent=2,
                       ensure_ascii=False) + "\n"
            for index, values in enumerate(FIGHTERS)}


def main():
    args = generated_content.parser(__doc__.split("\n\n")[0]).parse_args()
    return generated_content.finish(outputs(), args, __file__, stamped_folders=["prototypes"])


if __name__ == "__main__":
    sys.exit(main())
