#!/usr/bin/env python3
"""Writes the versus mode object of the level scene: content/prototypes/LevelsVersus.json.

The prototype's root, "Versus", carries the versus controller (Multiplayeringame) with its arenas, one picked
per fight, and its opponents in the menu's order (VIPER, TANK, BLAZE, GHOST: Multiplayer.selectedenemy 0 to 3).
Each opponent is an instance of one of the enemy prototypes (its own model) with its own name and stats, kept
inactive and with its AI off until the countdown ends. The fighter's and the opponent's starting points and the
countdown text (on a canvas of its own, above the HUD) are here too. What lies outside the prototype (the fight
controls, the follow camera) is wired by the scene's instance line.
"""

import json
import sys

import generated_content

ROOT = "Versus"

# The fighter and the opponent face each other across the middle of the street's first stretch, where the
# level camera stands at the start.
FIGHTER_START = {"position": [10, 0, 0], "rotation": [0, -90, 0]}
OPPONENT_START = {"position": [6, 0, 0], "rotation": [0, 90, 0]}

# name, enemy prototype (each its own model), hit points, walk speed, seconds between attacks, defend chance %
OPPONENTS = [
    ("VIPER", "Enemy1", 32, 2.6, 1.0, 10),   # quick and light
    ("TANK", "Enemy2", 60, 1.5, 1.8, 20),    # slow, hard to put down
    ("BLAZE", "Enemy3", 42, 2.2, 1.2, 15),   # all-rounder
    ("GHOST", "Enemy4", 36, 2.4, 0.9, 45),   # blocks often
]


def box(name, position, size, color):
    return {"name": name, "position": position,
            "components": [{"type": "MeshRenderer", "shape": "Box", "size": size,
                            "material": {"color": color + [1.0]}}]}


def cylinder(name, position, radius, height, color):
    return {"name": name, "position": position,
            "components": [{"type": "MeshRenderer", "shape": "Cylinder", "radius": radius, "height": height,
                            "material": {"color": color + [1.0]}}]}


# Scenery set behind the fighting line; the street's ground and walls stay as they are.
ARENAS = {
    "Rooftop": [
        box("WaterTank", [0, 5, -11], [3, 4, 3], [0.45, 0.35, 0.3]),
        box("Sign", [8, 6.5, -10.4], [8, 2.5, 0.2], [0.9, 0.2, 0.3]),
        cylinder("Antenna", [16, 7, -11], 0.15, 10, [0.6, 0.6, 0.65]),
        box("Railing", [8, 1.2, -8.8], [30, 0.2, 0.2], [0.7, 0.7, 0.7]),
    ],
    "Dockyard": [
        box("ContainerRed", [-2, 1.3, -10], [6, 2.6, 2.4], [0.7, 0.15, 0.1]),
        box("ContainerBlue", [5, 1.3, -10.5], [6, 2.6, 2.4], [0.1, 0.3, 0.7]),
        box("ContainerStacked", [2, 3.9, -10.2], [6, 2.6, 2.4], [0.2, 0.55, 0.25]),
        cylinder("Crane", [15, 8, -12], 0.4, 16, [0.9, 0.7, 0.1]),
    ],
}


def opponent(name, prototype, hit_points, walk, interval, defend):
    return {
        "prototype": prototype,
        "name": name,
        "active": False,
        "components": [
            {"type": "HealthSystem", "MaxHp": hit_points, "CurrentHp": hit_points},
            {"type": "EnemyAI", "enableAI": False, "randomizeValues": False, "pickARandomName": False,
             "enemyName": name, "walkSpeed": walk, "attackInterval": interval, "defendChance": defend},
        ],
    }


def countdown_canvas():
    return {
        "name": "CountdownCanvas",
        "layer": "UI",
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                        "sortOrder": 1}],
        "children": [{
            "name": "Countdown",
            "layer": "UI",
            "active": False,
            "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                 "anchoredPosition": [0, 80], "sizeDelta": [600, 160]},
                {"type": "Text", "text": "", "fontSize": 120, "alignment": "MiddleCenter",
                 "raycastTarget": False, "color": [1, 0.85, 0.1, 1.0]},
            ],
        }],
    }


def versus():
    return {
        "name": ROOT,
        "components": [{
            "type": "Multiplayeringame",
            "enemieslist": [f"/{ROOT}/Opponents/{name}" for name, *_ in OPPONENTS],
            "randomenviroment": [f"/{ROOT}/Arenas/{name}" for name in ARENAS],
            "SpawnPoint": f"/{ROOT}/SpawnPoint",
            "PlayerPosinmultilayer": f"/{ROOT}/PlayerPosinmultilayer",
            "Countdowntxt": f"/{ROOT}/CountdownCanvas/Countdown",
        }],
        "children": [
            {"name": "Arenas", "children": [{"name": name, "active": False, "children": parts}
                                            for name, parts in ARENAS.items()]},
            {"name": "Opponents", "children": [opponent(*values) for values in OPPONENTS]},
            {"name": "SpawnPoint", **OPPONENT_START},
            {"name": "PlayerPosinmultilayer", **FIGHTER_START},
            countdown_canvas(),
        ],
    }


def outputs():
    return {"prototypes/LevelsVersus.json":
            json.dumps(generated_content.stamped(versus(), __file__), indent=2, ensure_ascii=False) + "\n"}


def main():
    args = generated_content.parser(__doc__.split("\n\n")[0]).parse_args()
    return generated_content.finish(outputs(), args, __file__, stamped_folders=["prototypes"])


if __name__ == "__main__":
    sys.exit(main())
