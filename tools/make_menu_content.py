#!/usr/bin/env python3
"""Writes the menu's content: the panels of "MainMenu" as prototypes in content/prototypes/ and the two scenes
that instance them, content/scenes/Loading.json (build index 0) and content/scenes/MainMenu.json.

    MenuStage.json               the 3D street behind the menu: cameras CM1 and CM2, the fighter stand with the
                                 four fighters, the versus stand with the opponents, the weapon stand
    MenuModes.json, MenuFighterShop.json, MenuFighterUpgrades.json, MenuWeaponShop.json, MenuBelts.json,
    MenuBeltLevels.json, MenuDestructionLevels.json, MenuMonsterLevels.json, MenuSettings.json,
    MenuVersus.json, MenuVersusSearch.json, MenuNoInternet.json, MenuLoadingScreen.json, MenuTopBar.json,
    MenuBuyWarning.json, MenuFocusHighlight.json, MenuDailyReward.json, MenuRewardChest.json,
    MenuSpinWheel.json           the panels, their look and their own references
    RewardAdPanels.json          the notices after a rewarded video, shared with the level scene
    AdsService.json              the ad facade with the loading panel it shows before an interstitial

The prototypes hold structure and look only; every button's calls and every reference from one panel to
another are set in the scenes, which know the whole tree. Every file starts with "generatedBy". The look
follows the level's HUD: dark navy frames, orange buttons, yellow titles, white DejaVu text. Layouts are made for
a 1280x720 canvas that scales with the window and stay inside 1100 units across, so they fit 4:3 windows too.

    python3 tools/make_menu_content.py          write the files
    python3 tools/make_menu_content.py --check  exit 1, writing nothing, naming every file that differs
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
TOOL = "tools/make_menu_content.py"

# --- the look ---------------------------------------------------------------------------------------------
NAVY = [0.12, 0.13, 0.18, 0.95]
NAVY_LIGHT = [0.22, 0.24, 0.33, 1.0]
DEEP = [0.07, 0.08, 0.12, 1.0]
ORANGE = [0.95, 0.62, 0.1, 1.0]
YELLOW = [1.0, 0.85, 0.2, 1.0]
RED = [0.85, 0.2, 0.15, 1.0]
GREEN = [0.2, 0.65, 0.3, 1.0]
BLUE = [0.2, 0.4, 0.85, 1.0]
PURPLE = [0.55, 0.25, 0.75, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
GREY = [0.72, 0.74, 0.82, 1.0]
DIM = [0.0, 0.0, 0.0, 0.55]
DISABLED = [0.55, 0.55, 0.55, 0.6]

# --- the game's data shown by the menu ----------------------------------------------------------------------
FIGHTER_PRICES = [0, 1000, 2000, 3500]
WEAPONS = [("BAT", "PickupBatHand", 0), ("PIPE", "PickupPipeHand", 300), ("HAMMER", "PickupHammerHand", 900)]
BELTS = [("ROOKIE", [0.92, 0.92, 0.9, 1]), ("STREET", [0.95, 0.8, 0.15, 1]), ("CHAMPION", [0.8, 0.15, 0.12, 1]),
         ("LEGEND", [0.08, 0.08, 0.1, 1])]
LEVELS_PER_BELT = 5
DESTRUCTION_LEVELS = 3
MONSTER_LEVELS = 3
# The versus opponents in index order: a name, the fighter model they are built on, their trousers and the
# parts of their top with its colour.
LEGS = ["Hips", "Hips/LegL", "Hips/LegL/ShinL", "Hips/LegR", "Hips/LegR/ShinR"]
OPPONENTS = [
    ("VIPER", 2, [0.1, 0.1, 0.12, 1], {"Hips/Spine": [0.1, 0.32, 0.16, 1],
                                       "Hips/Spine/ArmL/SleeveL": [0.1, 0.32, 0.16, 1],
                                       "Hips/Spine/ArmR/SleeveR": [0.1, 0.32, 0.16, 1]}),
    ("TANK", 3, [0.3, 0.28, 0.22, 1], {"Hips/Spine": [0.36, 0.39, 0.2, 1], "Hips/Spine/ArmL": [0.36, 0.39, 0.2, 1],
                                       "Hips/Spine/ArmR": [0.36, 0.39, 0.2, 1]}),
    ("BLAZE", 0, [0.15, 0.15, 0.18, 1], {"Hips/Spine": [0.95, 0.45, 0.1, 1]}),
    ("GHOST", 1, [0.2, 0.2, 0.24, 1], {"Hips/Spine": [0.86, 0.86, 0.9, 1], "Hips/Spine/Hood": [0.75, 0.75, 0.8, 1],
                                       "Hips/Spine/Pocket": [0.75, 0.75, 0.8, 1],
                                       "Hips/Spine/ArmL": [0.86, 0.86, 0.9, 1],
                                       "Hips/Spine/ArmR": [0.86, 0.86, 0.9, 1]}),
]
LINKS = [("WEBSITE", "LinkWebsite"), ("PRIVACY", "LinkPrivacy"), ("SUPPORT", "LinkSupport")]
FIGHTER_LADDERS = [f"PlayerUpgradeFighter{i}" for i in range(4)]
WEAPON_LADDERS = ["WeaponUpgradeBat", "WeaponUpgradePipe", "WeaponUpgradeHammer"]

# Where the stands are: the fighter at the origin, the opponent on the screen's right of it (world -x, the
# cameras look along -z), the weapons further along the street where CM2 looks.
FIGHTER_SPOT = [0, 0.22, 0]
OPPONENT_SPOT = [-2.5, 0.22, 0]
WEAPON_SPOT = [12, 1.42, 0]
FIGHTER_YAW = 50     # the models face screen right unturned; turned toward the camera and the opponent
OPPONENT_YAW = 130
# The carousel's controls sit around the stand, which the cameras put this far across the screen.
STAND_X = 0.36


def fighter_names():
    names = []
    for i in range(4):
        unit = json.loads((CONTENT / "prototypes" / f"Fighter{i}.json").read_text())
        health = next(c for c in unit["components"] if c["type"] == "HealthSystem")
        names.append(health["PlayerName"].upper())
    return names


def fighter_shirt(i):
    model = json.loads((CONTENT / "prototypes" / f"FighterModel{i}.json").read_text())
    hips = next(c for c in model["children"] if c["name"] == "Hips")
    spine = next(c for c in hips["children"] if c["name"] == "Spine")
    return next(c for c in spine["components"] if c["type"] == "MeshRenderer")["material"]["color"]


# --- building blocks -----------------------------------------------------------------------------------------
def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor)}
    if pivot:
        r["pivot"] = list(pivot)
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def stretch(pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": list(pos),
            "sizeDelta": [0, 0]}


def node(name, components=(), children=(), active=True, **extra):
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj.update(extra)
    if components:
        obj["components"] = list(components)
    if children:
        obj["children"] = list(children)
    return obj


def image(color, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=24, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False}


def outline(distance=2):
    return {"type": "Outline", "effectColor": [0, 0, 0, 0.65], "effectDistance": [distance, -distance]}


def label(name, value, anchor, pos, size, font=24, color=WHITE, align="MiddleCenter", pivot=None, outlined=False,
          extra=(), active=True):
    components = [rect(anchor, pos, size, pivot), text(value, font, color, align)]
    if outlined:
        components.append(outline())
    return node(name, components + list(extra), active=active)


def button(name, caption, anchor, pos, size, color, font=26, extra=(), children=(), active=True, caption_pos=(0, 0)):
    tint = {"type": "Button", "disabledColor": DISABLED}
    parts = [node("Label", [stretch(caption_pos), text(caption, font)])] if caption else []
    return node(name, [rect(anchor, pos, size), image(color), tint] + list(extra), parts + list(children),
                active=active)


def back_button():
    return button("Back", "\u25c0  BACK", (0, 1), (92, -46), (150, 56), NAVY_LIGHT, font=22,
                  extra=[{"type": "CancelButton"}])


def title(value, subtitle=None):
    parts = [label("Title", value, (0, 1), (186, -40), (760, 56), font=40, color=YELLOW, align="MiddleLeft",
                   pivot=(0, 0.5), outlined=True)]
    if subtitle:
        parts.append(label("Subtitle", subtitle, (0, 1), (188, -78), (700, 28), font=20, color=GREY,
                           align="MiddleLeft", pivot=(0, 0.5)))
    return parts


def panel(name, children, active=False, backdrop=None):
    components = [stretch()]
    if backdrop:
        components.append(image(backdrop))
    components.append({"type": "PanelSwitch"})
    return node(name, components, children, active=active)


def bar(name, path, anchor, pos, size, color, maximum, track=(0, 0, 0, 0.5)):
    """A display bar: a slider nobody drags, its fill stretched to the value."""
    return node(name, [rect(anchor, pos, size), image(list(track), raycast=False),
                       {"type": "Slider", "interactable": False, "transition": "None", "minValue": 0,
                        "maxValue": maximum, "value": 0, "fillRect": f"{path}/{name}/FillArea/Fill"}],
                [node("FillArea", [stretch()], [node("Fill", [stretch(), image(color, raycast=False)])])])


def volume_slider(name, path, pos, extra=()):
    here = f"{path}/{name}"
    return node(name, [rect((0.5, 0.5), pos, (340, 22)), image(NAVY_LIGHT),
                       {"type": "Slider", "transition": "None", "minValue": 0.0001, "maxValue": 1, "value": 0.75,
                        "fillRect": f"{here}/FillArea/Fill", "handleRect": f"{here}/HandleArea/Handle"}]
                + list(extra),
                [node("FillArea", [stretch()], [node("Fill", [stretch(), image(ORANGE, raycast=False)])]),
                 node("HandleArea", [stretch()], [node("Handle", [rect((1, 0.5), (0, 0), (24, 46)), image(WHITE)])])])


def padlock(name, pos):
    """A padlock drawn from rectangles: a shackle of three bars over a body with a keyhole."""
    metal = [0.62, 0.64, 0.72, 1]
    return node(name, [rect((0.5, 0.5), pos, (56, 64))], [
        node("ShackleLeft", [rect((0.5, 0.5), (-16, 14), (8, 30)), image(metal, raycast=False)]),
        node("ShackleRight", [rect((0.5, 0.5), (16, 14), (8, 30)), image(metal, raycast=False)]),
        node("ShackleTop", [rect((0.5, 0.5), (0, 27), (40, 8)), image(metal, raycast=False)]),
        node("Body", [rect((0.5, 0.5), (0, -12), (52, 38)), image(metal, raycast=False), outline(1)]),
        node("Keyhole", [rect((0.5, 0.5), (0, -10), (8, 16)), image([0.1, 0.1, 0.14, 1], raycast=False)])])


def lock_overlay():
    return node("Lock", [stretch(), image([0.08, 0.085, 0.12, 1.0], raycast=False)], [
        padlock("Padlock", (0, 18)),
        label("Text", "LOCKED", (0.5, 0.5), (0, -40), (200, 30), font=20, color=GREY)], active=False)


def coin_icon(name, anchor, pos, size=22):
    return node(name, [rect(anchor, pos, (size, size)), image(YELLOW, raycast=False), outline(1)],
                rotation=[0, 0, 45])


def generated(tree):
    return {"generatedBy": TOOL, **tree}


# --- the 3D street behind the menu ---------------------------------------------------------------------------
def mesh(name, position, shape, color, rotation=None, scale=None, **sizes):
    obj = {"name": name, "position": position}
    if rotation:
        obj["rotation"] = rotation
    if scale:
        obj["scale"] = scale
    renderer = {"type": "MeshRenderer", "shape": shape}
    renderer.update(sizes)
    renderer["material"] = {"color": color}
    obj["components"] = [renderer]
    return obj


def stand(name, position, radius, ring_color):
    x, y, z = position
    return node(name, children=[
        mesh("Base", [x, 0.11, z], "Cylinder", [0.24, 0.26, 0.34, 1], radius=radius, height=0.22),
        mesh("Ring", [x, 0.03, z], "Cylinder", ring_color, radius=radius + 0.08, height=0.06),
        mesh("Top", [x, 0.225, z], "Cylinder", [0.32, 0.34, 0.44, 1], radius=radius - 0.1, height=0.01),
    ])


def stage():
    names = fighter_names()
    fighters = [node(f"Fighter{i}", children=[{"prototype": f"FighterModel{i}"}], active=False,
                     position=FIGHTER_SPOT, rotation=[0, FIGHTER_YAW, 0]) for i in range(4)]
    opponents = []
    for name, model, trousers, top in OPPONENTS:
        clothes = {part: trousers for part in LEGS} | top
        overrides = {part: {"components": [{"type": "MeshRenderer", "material": {"color": color}}]}
                     for part, color in clothes.items()}
        opponents.append(node(name.title(), children=[{"prototype": f"FighterModel{model}", "overrides": overrides}],
                              active=False, position=OPPONENT_SPOT, rotation=[0, OPPONENT_YAW, 0]))
    weapons = [node(f"Weapon{i}", [{"type": "DisplayTurntable", "degreesPerSecond": 35}],
                    [{"prototype": hand, "position": [0, 0, 0], "rotation": [0, 0, 28], "scale": [1.3, 1.3, 1.3]}],
                    active=False, position=WEAPON_SPOT) for i, (_, hand, _) in enumerate(WEAPONS)]

    buildings = []
    colours = [[0.42, 0.3, 0.28, 1], [0.3, 0.32, 0.4, 1], [0.46, 0.4, 0.3, 1], [0.28, 0.27, 0.3, 1],
               [0.4, 0.26, 0.22, 1], [0.34, 0.36, 0.33, 1]]
    for i, x in enumerate(range(-10, 22, 4)):
        height = [7, 9, 6, 10, 8, 7.5][i % 6]
        buildings.append(mesh(f"Building{i + 1}", [x + 0.0, height / 2, -7.5], "Box", colours[i % 6],
                              size=[3.9, height, 4]))
    graffiti = [mesh("Tag1", [-6.0, 2.2, -5.37], "Box", [0.85, 0.3, 0.55, 1], size=[2.4, 1.0, 0.02]),
                mesh("Tag2", [5.6, 1.6, -5.37], "Box", [0.2, 0.7, 0.75, 1], size=[1.6, 1.4, 0.02]),
                mesh("ShopBoard", [WEAPON_SPOT[0] - 0.2, 1.75, -5.36], "Box", [0.58, 0.62, 0.72, 1],
                     size=[3.4, 2.3, 0.03]),
                mesh("ShopSign", [WEAPON_SPOT[0] - 0.2, 3.15, -5.36], "Box", [0.95, 0.62, 0.1, 1],
                     size=[3.4, 0.4, 0.03]),
                mesh("Tag4", [16.5, 1.8, -5.37], "Box", [0.4, 0.75, 0.3, 1], size=[1.4, 1.2, 0.02])]
    lamps = []
    for i, x in enumerate([-4.5, 4.5, 16.5]):
        lamps.append(mesh(f"Post{i + 1}", [x, 2.0, -4.6], "Cylinder", [0.15, 0.15, 0.17, 1], radius=0.07,
                          height=4.0))
        lamps.append(mesh(f"Light{i + 1}", [x, 4.05, -4.6], "Sphere", [1.0, 0.92, 0.7, 1], radius=0.22))
    street = node("Street", children=[
        mesh("Road", [4, -0.1, 2], "Box", [0.2, 0.2, 0.22, 1], size=[60, 0.2, 14]),
        mesh("Kerb", [4, 0.06, -4.9], "Box", [0.6, 0.6, 0.58, 1], size=[60, 0.12, 0.3]),
        mesh("Pavement", [4, 0.05, -5.9], "Box", [0.45, 0.45, 0.44, 1], size=[60, 0.1, 2.0]),
        mesh("Wall", [4, 1.5, -5.5], "Box", [0.33, 0.24, 0.22, 1], size=[60, 3.0, 0.2]),
        node("Buildings", children=buildings), node("Graffiti", children=graffiti), node("Lamps", children=lamps),
        mesh("Crate1", [-3.6, 0.35, -3.6], "Box", [0.55, 0.38, 0.2, 1], size=[0.7, 0.7, 0.7], rotation=[0, 18, 0]),
        mesh("Crate2", [-3.1, 0.3, -4.2], "Box", [0.5, 0.34, 0.18, 1], size=[0.6, 0.6, 0.6], rotation=[0, -10, 0]),
        mesh("Barrel", [2.8, 0.45, -3.9], "Cylinder", [0.2, 0.35, 0.55, 1], radius=0.3, height=0.9),
        mesh("Bench", [8.0, 0.35, -4.2], "Box", [0.4, 0.28, 0.18, 1], size=[1.8, 0.12, 0.5]),
        mesh("Crate3", [14.3, 0.35, -3.8], "Box", [0.55, 0.38, 0.2, 1], size=[0.7, 0.7, 0.7], rotation=[0, 30, 0]),
    ])
    level_up = node("LevelUp", [{"type": "ParticleBurst", "playOnStart": False, "settings": {
        "count": 40, "speed": 3.2, "speedJitter": 0.5, "direction": [0, 1, 0], "spreadAngle": 55, "gravity": -0.5,
        "drag": 0.8, "lifetime": 1.0, "lifetimeJitter": 0.3, "size": 0.09, "startColor": [1, 0.85, 0.25, 1],
        "endColor": [1, 0.5, 0.1, 0], "square": True}}], active=False, position=[0, 0.6, 0])
    return node("Stage", children=[
        node("Main Camera", [{"type": "Camera", "fieldOfView": 40, "farClip": 200,
                              "clearColor": [0.16, 0.18, 0.27, 1], "fogDensity": 0.012},
                             {"type": "CameraBrain", "blendTime": 0.8}, {"type": "AudioListener"}],
             tag="MainCamera", position=[-0.9, 1.45, 5.4], rotation=[5, 180, 0]),
        node("CM1", [{"type": "VirtualCamera", "priority": 12, "fieldOfView": 40}],
             position=[-0.9, 1.45, 5.4], rotation=[5, 180, 0]),
        node("CM2", [{"type": "VirtualCamera", "priority": 10, "fieldOfView": 40}],
             position=[WEAPON_SPOT[0] - 0.75, 1.55, 4.4], rotation=[3, 180, 0]),
        node("Sun", [{"type": "Light", "intensity": 1.05, "ambientColor": [0.4, 0.42, 0.52, 1]}],
             rotation=[42, -30, 0]),
        street,
        node("FighterStand", children=[stand("Stand", [0, 0, 0], 0.85, [0.95, 0.62, 0.1, 1]),
                                       node("Spot", position=FIGHTER_SPOT, rotation=[0, FIGHTER_YAW, 0]),
                                       node("Fighters", children=fighters), level_up]),
        node("VersusStage", children=[stand("Stand", [OPPONENT_SPOT[0], 0, 0], 0.85, [0.85, 0.2, 0.15, 1]),
                                      node("Opponents", children=opponents)], active=False),
        node("WeaponStand", children=[
            mesh("Pedestal", [WEAPON_SPOT[0], 0.4, 0], "Cylinder", [0.24, 0.26, 0.34, 1], radius=0.32, height=0.8),
            mesh("Ring", [WEAPON_SPOT[0], 0.82, 0], "Cylinder", [0.95, 0.62, 0.1, 1], radius=0.4, height=0.05),
            node("Spot", position=WEAPON_SPOT),
            node("Weapons", children=weapons)]),
    ])


# --- panels ----------------------------------------------------------------------------------------------------
def top_bar():
    return node("TopBar", [stretch()], [
        node("CoinPill", [rect((1, 1), (-140, -46), (230, 58)), image(NAVY, raycast=False), outline(1)], [
            coin_icon("CoinIcon", (0, 0.5), (32, 0)),
            {"prototype": "CoinLabel", "components": [
                rect((1, 0.5), (-16, 0), (170, 50), pivot=(1, 0.5)),
                {"type": "Text", "fontSize": 30, "alignment": "MiddleRight", "raycastTarget": False}]}]),
    ])


def modes_panel():
    modes = [("Adventure", "ADVENTURE", "Four belts, five fights each", ORANGE),
             ("Versus", "VERSUS", "One on one against a rival", RED),
             ("Destruction", "DESTRUCTION", "Smash the street to pieces", BLUE),
             ("Monster", "MONSTER", "Hold off the monster waves", PURPLE)]
    buttons = []
    for i, (name, caption, line, color) in enumerate(modes):
        extra = [{"type": "FocusStart"}] if i == 0 else []
        buttons.append(button(name, caption, (1, 0.5), (-236, 150 - i * 104), (380, 92), color, font=32,
                              caption_pos=(0, 12), extra=extra,
                              children=[node("Caption", [stretch((0, -25)), text(line, 17, [1, 1, 1, 0.85])])]))
    shops = [button(name, caption, (0, 0), (122 + i * 214, 54), (196, 62), NAVY_LIGHT, font=22)
             for i, (name, caption) in enumerate([("Fighters", "FIGHTERS"), ("Weapons", "WEAPONS"),
                                                   ("Settings", "SETTINGS")])]
    # The rewards sit under the title, apart from the rows the arrow keys walk between the modes and the shops.
    rewards = [button(name, caption, (0, 1), pos, (196, 62), color, font=22)
               for name, caption, color, pos in [("Daily", "DAILY", GREEN, (150, -180)),
                                                 ("Wheel", "WHEEL", PURPLE, (364, -180)),
                                                 ("FreeCoins", "FREE COINS", BLUE, (150, -252))]]
    fighter = node("Fighter", [rect((0, 0), (40, 124), (420, 40), pivot=(0, 0.5))], [
        label("Caption", "FIGHTER", (0, 0.5), (0, 0), (110, 34), font=20, color=GREY, align="MiddleLeft",
              pivot=(0, 0.5)),
        node("Icon", [rect((0, 0.5), (112, 0), (30, 30), pivot=(0, 0.5)), image(WHITE, raycast=False), outline(1)]),
        label("Name", "", (0, 0.5), (156, 0), (260, 40), font=30, align="MiddleLeft", pivot=(0, 0.5),
              outlined=True)])
    return panel("Modes", [
        label("Title", "STREET BRAWLER", (0, 1), (48, -62), (760, 84), font=62, color=YELLOW, align="MiddleLeft",
              pivot=(0, 0.5), outlined=True),
        label("Subtitle", "Fight your way up the belts", (0, 1), (52, -114), (700, 30), font=22, color=GREY,
              align="MiddleLeft", pivot=(0, 0.5)),
        node("ModeButtons", [stretch()], buttons),
        node("Shops", [stretch()], shops),
        node("Rewards", [stretch()], rewards),
        fighter,
    ])


def carousel_controls(path, item, names):
    """The arrows, the shown item's name and its price label around the stand. The focus starts on the next
    arrow unless a buy or select button is shown."""
    return [
        button("Previous", "\u25c0", (STAND_X, 0.5), (-186, 40), (74, 96), NAVY, font=36),
        button("Next", "\u25b6", (STAND_X, 0.5), (186, 40), (74, 96), NAVY, font=36, extra=[{"type": "FocusStart"}]),
        label("ItemName", names[0], (STAND_X, 0), (0, 214), (360, 50), font=40, outlined=True,
              extra=[{"type": "ShownItemName", "item": item, "names": names}]),
        node("PricePill", [rect((STAND_X, 0), (0, 166), (220, 42)), image(NAVY, raycast=False)], [
            label("PriceText", "Owned", (0.5, 0.5), (0, 0), (200, 40), font=26, color=YELLOW)]),
    ]


def fighter_shop():
    names = fighter_names()
    path = "/FighterShop"
    hidden = node("Roster", [stretch()], [
        node("Icons", children=[node(f"Icon{i}", [rect(), image(fighter_shirt(i), raycast=False)])
                                for i in range(4)]),
        node("Names", children=[node(f"Name{i}", [rect(), text(names[i])]) for i in range(4)])], active=False)
    return panel("FighterShop", [
        back_button(), *title("CHOOSE YOUR FIGHTER", "Buy fighters with coins, then select one to play"),
        *carousel_controls(path, "Fighter", names),
        button("Buy", "BUY", (STAND_X, 0), (0, 98), (240, 70), ORANGE, font=30, extra=[{"type": "FocusStart"}],
               active=False),
        button("Select", "SELECT", (STAND_X, 0), (0, 98), (240, 70), GREEN, font=30,
               extra=[{"type": "FocusStart"}]),
        button("Combo1", "COMBO 1", (0, 0.5), (92, -20), (150, 50), NAVY_LIGHT, font=20),
        button("Combo2", "COMBO 2", (0, 0.5), (92, -82), (150, 50), NAVY_LIGHT, font=20),
        hidden,
    ], active=True) | {"components": [stretch(), {"type": "PanelSwitch"}, {
        "type": "characterSelection",
        "Playerimages": [f"{path}/Roster/Icons/Icon{i}" for i in range(4)],
        "PlayerPrice": FIGHTER_PRICES,
        "PriceText": f"{path}/PricePill/PriceText",
        "NextButton": f"{path}/Next", "PreviousButton": f"{path}/Previous",
        "SelectButton": f"{path}/Select", "BuyButton": f"{path}/Buy",
        "Playernames": [f"{path}/Roster/Names/Name{i}" for i in range(4)]}]}


def upgrade_frame(path, heading, rows, maxima):
    """The status and upgrade frame beside a carousel: per row a name, the value, a bar and the buy button
    that shows the next step's price."""
    children = [label("Title", heading, (0.5, 1), (0, -34), (400, 46), font=30, color=YELLOW, outlined=True)]
    for i, (name, caption) in enumerate(rows):
        y = 100 - i * 122
        children.append(node(name, [rect((0.5, 0.5), (0, y), (420, 110))], [
            label("Name", caption, (0.5, 0.5), (-200, 26), (200, 34), font=22, color=GREY, align="MiddleLeft",
                  pivot=(0, 0.5)),
            label("Value", "0", (0.5, 0.5), (80, 26), (150, 34), font=24, align="MiddleRight", pivot=(1, 0.5)),
            bar("Bar", f"{path}/{name}", (0.5, 0.5), (-60, -12), (280, 16), ORANGE, maxima[i]),
            button("Upgrade", "", (0.5, 0.5), (150, -2), (112, 66), GREEN, children=[
                label("Caption", "UPGRADE", (0.5, 1), (0, -14), (110, 20), font=14),
                coin_icon("Coin", (0.5, 0), (-34, 20), size=12),
                label("Price", "0", (0.5, 0), (6, 20), (80, 30), font=22)]),
        ]))
    return node("Frame", [rect((1, 0.5), (-244, -24), (448, 450)), image(NAVY)], children)


def fighter_upgrades():
    path = "/FighterUpgrades/Frame"
    frame = upgrade_frame(path, "UPGRADES", [("Damage", "DAMAGE"), ("Health", "HEALTH"), ("Speed", "SPEED")],
                          [8, 140, 5])
    return panel("FighterUpgrades", [frame], active=True)


def weapon_shop():
    path = "/WeaponShop"
    frame = upgrade_frame(f"{path}/Frame", "WEAPON STATS",
                          [("Damage", "DAMAGE"), ("Durability", "DURABILITY"), ("Speed", "SPEED")], [40, 12, 10])
    names = [name for name, _, _ in WEAPONS]
    return panel("WeaponShop", [
        back_button(), *title("WEAPONS", "The weapon you leave shown is the one you fight with"),
        *carousel_controls(path, "Weapon", names),
        button("Buy", "BUY", (STAND_X, 0), (0, 98), (240, 70), ORANGE, font=30, extra=[{"type": "FocusStart"}],
               active=False),
        frame,
    ])


def belts_panel():
    cards = []
    for i, (name, colour) in enumerate(BELTS):
        extra = [{"type": "FocusStart"}] if i == 0 else []
        cards.append(button(f"Belt{i + 1}", "", (0.5, 0.5), (-372 + i * 248, -20), (228, 300), NAVY, extra=extra,
                            children=[
                                node("Stripe", [rect((0.5, 0.5), (0, 52), (186, 36)), image(colour, raycast=False),
                                                outline(2)], [
                                    node("Buckle", [rect((0.5, 0.5), (0, 0), (40, 46)), image(YELLOW, raycast=False),
                                                    outline(1)])]),
                                label("Number", f"BELT {i + 1}", (0.5, 0.5), (0, -30), (200, 44), font=32),
                                label("Name", name, (0.5, 0.5), (0, -74), (200, 30), font=20, color=GREY),
                                lock_overlay()]))
    tree = panel("Belts", [back_button(), *title("ADVENTURE", "Choose a belt: each holds five fights"),
                           node("Cards", [stretch()], cards)], backdrop=DIM)
    tree["components"].append({"type": "Beltselection",
                               "beltButtons": [f"/Belts/Cards/Belt{i + 1}" for i in range(len(BELTS))],
                               "beltLockedImg": [f"/Belts/Cards/Belt{i + 1}/Lock" for i in range(len(BELTS))]})
    return tree


def level_cards(count, width, step, caption):
    cards = []
    first = -(count - 1) * step / 2
    for i in range(count):
        extra = [{"type": "FocusStart"}] if i == 0 else []
        cards.append(button(f"Level{i + 1}", "", (0.5, 0.5), (first + i * step, -20), (width, width + 20), NAVY,
                            extra=extra, children=[
                                label("Number", str(i + 1), (0.5, 0.5), (0, 16), (width, 80), font=64, color=YELLOW,
                                      outlined=True),
                                label("Caption", caption, (0.5, 0.5), (0, -50), (width, 30), font=20, color=GREY),
                                lock_overlay()]))
    return node("Cards", [stretch()], cards)


def level_list(name, component, buttons_field, locks_field, heading, subtitle, count, width, step, caption):
    path = f"/{name}"
    tree = panel(name, [back_button(), *title(heading, subtitle), level_cards(count, width, step, caption)],
                 backdrop=DIM)
    tree["components"].append({
        "type": component,
        buttons_field: [f"{path}/Cards/Level{i + 1}" for i in range(count)],
        locks_field: [f"{path}/Cards/Level{i + 1}/Lock" for i in range(count)]})
    return tree


def settings_panel():
    path = "/Settings/Frame"
    rows = []
    for i, (name, caption) in enumerate([("Music", "MUSIC"), ("Effects", "EFFECTS")]):
        y = 104 - i * 86
        rows += [label(f"{name}Label", caption, (0.5, 0.5), (-300, y), (150, 34), font=24, color=GREY,
                       align="MiddleLeft", pivot=(0, 0.5)),
                 volume_slider(f"{name}Slider", path, (10, y), [{"type": "FocusStart"}] if i == 0 else []),
                 label(f"{name}Value", "75 %", (0.5, 0.5), (300, y), (110, 34), font=24, align="MiddleRight",
                       pivot=(1, 0.5))]
    # Each link with its picture (tools/make_menu_sprites.py, named as its asset) left of its caption.
    links = [button(f"Link{caption.title()}", caption, (0.5, 0.5), (-212 + i * 212, -150), (192, 60), NAVY_LIGHT,
                    font=22, caption_pos=(20, 0), extra=[{"type": "urlscript", "Urllist": asset}],
                    children=[node("Icon", [rect((0, 0.5), (30, 0), (36, 36)),
                                            image(YELLOW, raycast=False, sprite=asset)])])
             for i, (caption, asset) in enumerate(LINKS)]
    frame = node("Frame", [rect((0.5, 0.5), (0, -30), (700, 470)), image(NAVY)], [
        label("Title", "SETTINGS", (0.5, 1), (0, -40), (500, 54), font=38, color=YELLOW, outlined=True),
        *rows,
        label("LinksLabel", "LINKS", (0.5, 0.5), (0, -84), (300, 30), font=20, color=GREY),
        *links])
    return panel("Settings", [back_button(), frame], backdrop=DIM)


def loading_screen():
    path = "/LoadingScreen"
    return panel("LoadingScreen", [
        label("Title", "LOADING", (0.5, 0.5), (0, 110), (900, 80), font=56, color=YELLOW, outlined=True),
        bar("Bar", path, (0.5, 0.5), (0, 10), (640, 26), ORANGE, 1, track=NAVY_LIGHT),
        label("Percent", "0%", (0.5, 0.5), (0, -44), (300, 44), font=34),
        label("Tip", "Tip: a run started with a double tap ends in a flying kick", (0.5, 0.5), (0, -150),
              (1000, 32), font=22, color=GREY),
    ], backdrop=DEEP)


def versus_search():
    return panel("VersusSearch", [
        label("Title", "SEARCHING FOR AN OPPONENT", (0.5, 0.5), (0, 130), (1000, 60), font=40, color=YELLOW,
              outlined=True),
        label("Countdown", "0", (0.5, 0.5), (0, 16), (300, 120), font=100, outlined=True),
        label("Seconds", "SECONDS", (0.5, 0.5), (0, -62), (300, 30), font=20, color=GREY),
        label("Hint", "Looking for a fighter of your level", (0.5, 0.5), (0, -130), (900, 30), font=22, color=GREY),
    ], backdrop=[0.03, 0.04, 0.07, 0.88])


def no_internet():
    return panel("NoInternet", [node("Frame", [rect((0.5, 0.5), (0, 0), (620, 330)), image(NAVY)], [
        label("Title", "NO CONNECTION", (0.5, 1), (0, -48), (560, 54), font=38, color=RED, outlined=True),
        label("Message", "Versus needs an internet connection.\nConnect and try again.", (0.5, 0.5), (0, 10),
              (560, 90), font=24),
        button("Ok", "OK", (0.5, 0), (0, 62), (200, 64), ORANGE, font=28,
               extra=[{"type": "FocusStart"}, {"type": "CancelButton"}])])], backdrop=DIM)


def versus_side(name, anchor, x, heading, item, names, path, maxima):
    here = f"{path}/{name}"
    rows = []
    for i, (bar_name, caption) in enumerate([("Attack", "ATTACK"), ("Speed", "SPEED"), ("Health", "HEALTH")]):
        y = -2 - i * 42
        rows += [label(f"{bar_name}Label", caption, (0.5, 0.5), (-180, y), (110, 28), font=18, color=GREY,
                       align="MiddleLeft", pivot=(0, 0.5)),
                 bar(f"{bar_name}Bar", here, (0.5, 0.5), (50, y), (240, 18), ORANGE if i == 0 else
                     (BLUE if i == 1 else GREEN), maxima[i])]
    return node(name, [rect(anchor, (x, 144), (400, 236)), image(NAVY, raycast=False)], [
        label("Heading", heading, (0.5, 1), (-180, -24), (200, 28), font=18, color=GREY, align="MiddleLeft",
              pivot=(0, 0.5)),
        label("Name", names[0], (0.5, 1), (-180, -56), (360, 40), font=32, align="MiddleLeft", pivot=(0, 0.5),
              outlined=True, extra=[{"type": "ShownItemName", "item": item, "names": names}]),
        *rows])


def versus_panel():
    path = "/Versus"
    opponents = [name for name, *_ in OPPONENTS]
    reroll = node("SearchAgain", [stretch(), image([0.03, 0.04, 0.07, 0.85])], [
        label("Text", "SEARCHING AGAIN...", (0.5, 0.5), (0, 0), (800, 60), font=40, color=YELLOW, outlined=True)],
        active=False)
    tree = panel("Versus", [
        back_button(),
        label("Found", "OPPONENT FOUND!", (0.5, 1), (0, -56), (800, 60), font=44, color=YELLOW, outlined=True),
        node("Timer", [rect((0.5, 1), (0, -150), (104, 104)), image([0, 0, 0, 0.55], raycast=False)], [
            node("Ring", [stretch(), image(ORANGE, raycast=False, imageType="Filled", fillMethod="Radial360",
                                           fillAmount=1)]),
            node("Face", [rect((0.5, 0.5), (0, 0), (80, 80)), image(NAVY, raycast=False)]),
            label("Countdown", "5", (0.5, 0.5), (0, 0), (80, 70), font=46)]),
        label("Vs", "VS", (0.5, 0.5), (0, 40), (200, 90), font=80, color=RED, outlined=True),
        versus_side("You", (0, 0), 220, "YOU", "Fighter", fighter_names(), path, [8, 5, 140]),
        versus_side("Rival", (1, 0), -220, "OPPONENT", "Opponent", opponents, path, [100, 100, 100]),
        button("Reroll", "NEW OPPONENT", (0.5, 0), (0, 70), (254, 66), ORANGE, font=24, caption_pos=(0, 9),
               extra=[{"type": "FocusStart"}],
               children=[node("Caption", [stretch((0, -18)), text("needs 50 coins, costs none", 14)])]),
        reroll,
    ])
    tree["components"].append({
        "type": "Multiplayer",
        "LoadingScreenforrespwan": f"{path}/SearchAgain", "Oppfoundtxt": f"{path}/Found",
        "PlayerAttackFillBar": f"{path}/You/AttackBar", "PlayerSpeedFillBar": f"{path}/You/SpeedBar",
        "PlayerHealthFillBar": f"{path}/You/HealthBar",
        "EnemyAttackFillbar": f"{path}/Rival/AttackBar", "EnemySpeedFillBar": f"{path}/Rival/SpeedBar",
        "EnemyHealthFillBar": f"{path}/Rival/HealthBar",
        "TimerImg": f"{path}/Timer/Ring", "Coutdown": f"{path}/Timer/Countdown"})
    return tree


def buy_warning():
    return node("BuyWarning", [stretch()], [
        node("Notice", [rect((0.5, 0.5), (0, 200), (520, 76)), image([0.75, 0.14, 0.1, 0.96], raycast=False),
                        outline(2)], [
            label("Text", "NOT ENOUGH COINS", (0.5, 0.5), (0, 0), (500, 60), font=34, outlined=True)])],
        active=False)


def focus_highlight():
    edges = [("Top", (0, 1), (1, 1), (0.5, 1), (0, 5)), ("Bottom", (0, 0), (1, 0), (0.5, 0), (0, 5)),
             ("Left", (0, 0), (0, 1), (0, 0.5), (5, 0)), ("Right", (1, 0), (1, 1), (1, 0.5), (5, 0))]
    return node("FocusHighlight", [rect((0, 0), (0, 0), (10, 10))], [
        node(name, [{"type": "RectTransform", "anchorMin": list(low), "anchorMax": list(high), "pivot": list(pivot),
                     "anchoredPosition": [0, 0], "sizeDelta": list(size)}, image(WHITE, raycast=False), outline(1)])
        for name, low, high, pivot, size in edges], active=False)


def ads_service():
    return node("AdsManager", [{"type": "AdsManager", "showTestAds": True, "NetBAdId": "1000001",
                                "Adloadpanel": "/AdsManager/AdCanvas/AdLoadPanel"}], [
        node("AdCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                           "sortOrder": 100}], [
            node("AdLoadPanel", [stretch(), image([0, 0, 0, 0.6])], [
                node("Pill", [rect((0.5, 0.5), (0, 0), (360, 80)), image(NAVY, raycast=False)], [
                    label("Text", "PLEASE WAIT...", (0.5, 0.5), (0, 0), (340, 60), font=30, color=YELLOW)])],
                active=False)])])


FREE_SPIN_MS = 4 * 3600 * 1000  # a free spin every four hours
DAILY_COINS = [100, 150, 200, 300, 400, 600, 1000]  # coins paid on days 1 to 7
DAILY = "/Canvas/DailyReward"
CHEST = "/Canvas/RewardChest"


def tick_mark(name):
    """A green tick drawn from two rotated bars."""
    return node(name, [rect((0.5, 0.5), (0, 0), (60, 60))], [
        node("Short", [rect((0.5, 0.5), (-12, -6), (10, 26)), image(GREEN, raycast=False), outline(1)],
             rotation=[0, 0, 45]),
        node("Long", [rect((0.5, 0.5), (8, 4), (10, 48)), image(GREEN, raycast=False), outline(1)],
             rotation=[0, 0, -35])], active=False)


def daily_tile(i):
    here = f"/DailyReward/Frame/Tiles/Day{i}"  # inside the prototype
    return node(f"Day{i}", [rect((0.5, 0.5), (-420 + i * 140, 10), (126, 180)), image(NAVY_LIGHT, raycast=False),
                            {"type": "Outline", "effectColor": WHITE, "effectDistance": [-2, -2]},
                            {"type": "DailyReward", "dayText": f"{here}/DayNumber", "rewardText": f"{here}/Coins",
                             "rewardCount": DAILY_COINS[i], "id": i, "xlock": f"{here}/Lock",
                             "tickmark": f"{here}/Tick", "outline": here}], [
        label("DayCaption", "DAY", (0.5, 1), (0, -20), (120, 24), font=16, color=GREY),
        label("DayNumber", "", (0.5, 1), (0, -50), (120, 36), font=32, color=YELLOW, outlined=True),
        coin_icon("CoinIcon", (0.5, 0.5), (0, -8), size=30),
        label("Coins", "", (0.5, 0), (0, 34), (120, 30), font=24),
        tick_mark("Tick"),
        node("Lock", [stretch(), image([0.05, 0.05, 0.08, 0.7], raycast=False)], [padlock("Padlock", (0, 0))],
             active=False)])


def daily_panel():
    return node("DailyReward", [stretch(), image(DIM), {"type": "PanelSwitch"}], [
        node("Frame", [rect((0.5, 0.5), (0, 0), (1040, 470)), image(NAVY), outline(2)], [
            label("Title", "DAILY REWARD", (0.5, 1), (0, -44), (700, 56), font=40, color=YELLOW, outlined=True),
            label("Subtitle", "Come back every day: the seventh day pays the most", (0.5, 1), (0, -84),
                  (800, 28), font=20, color=GREY),
            node("Tiles", [stretch()], [daily_tile(i) for i in range(7)]),
            button("Claim", "CLAIM", (0.5, 0), (0, 62), (260, 70), ORANGE, font=32, active=False),
            node("NextReward", [rect((0.5, 0), (0, 62), (520, 70))], [
                label("Caption", "NEXT REWARD IN", (0.5, 0.5), (-120, 0), (260, 40), font=22, color=GREY),
                label("Countdown", "", (0.5, 0.5), (130, 0), (260, 40), font=28, color=WHITE,
                      align="MiddleLeft", outlined=True)]),
            button("Close", "X", (1, 1), (-36, -36), (56, 56), RED, font=28, extra=[{"type": "CancelButton"}])])],
        active=False)


def reward_chest():
    card = (0.5, 0.5)
    return node("RewardChest", [stretch(), image([0, 0, 0, 0.75])], [
        node("Frame", [rect(card, (0, 0), (560, 440)), image(NAVY), outline(2)], [
            label("Title", "REWARD", (0.5, 1), (0, -40), (500, 50), font=38, color=YELLOW, outlined=True),
            node("CoinsCard", [rect(card, (0, 40), (200, 150))], [
                node("Coin", [rect(card, (0, 30), (70, 70)), image(YELLOW, raycast=False), outline(2)],
                     rotation=[0, 0, 45]),
                label("Caption", "COINS", card, (0, -50), (200, 30), font=22, color=GREY)], active=False),
            node("XpCard", [rect(card, (0, 40), (200, 150))], [
                node("Star", [rect(card, (0, 30), (70, 70)), image(BLUE, raycast=False), outline(2)]),
                label("Caption", "XP", card, (0, -50), (200, 30), font=22, color=GREY)], active=False),
            node("CharacterCard", [rect(card, (0, 40), (200, 150))], active=False),
            label("Counter", "", card, (0, -60), (400, 60), font=48, color=WHITE, outlined=True),
            node("Balance", [rect((0.5, 0), (0, 102), (360, 44)), image(NAVY_LIGHT, raycast=False)], [
                coin_icon("CoinIcon", (0, 0.5), (28, 0)),
                label("Total", "", (0.5, 0.5), (10, 0), (260, 40), font=28),
                node("Highlight", [stretch(), image([1, 0.85, 0.2, 0.35], raycast=False)], active=False),
                label("Added", "", (1, 0.5), (60, 0), (110, 40), font=24, color=YELLOW, align="MiddleLeft")]),
            button("Ok", "OK", (0.5, 0), (0, 46), (200, 56), ORANGE, font=30, active=False)])],
        active=False)


WHEEL_PRIZES = ["WheelCoins50", "WheelXp50", "WheelCoins100", "WheelFreeSpin", "WheelCoins200", "WheelCoins25",
                "WheelCoins500", "WheelCoins1000"]  # content/assets/, in wheel order
SPIN = "/Canvas/SpinWheel"
SLOT_COLOURS = [ORANGE, BLUE, RED, PURPLE, GREEN, ORANGE, BLUE, RED]


def wheel_panel():
    """The prize wheel: prize i sits at 90 - 45 i degrees, so a turn of 45 i degrees brings it under the
    pointer at the top; a peg between every two prizes ticks against the pointer's trigger."""
    import math
    slots, pegs = [], []
    for i in range(len(WHEEL_PRIZES)):
        angle = 90 - 45 * i
        x, y = 150 * math.cos(math.radians(angle)), 150 * math.sin(math.radians(angle))
        slots.append(node(f"Slot{i}", [rect((0.5, 0.5), (round(x, 2), round(y, 2)), (120, 80))], [
            node("Picture", [rect((0.5, 0.5), (0, 14), (34, 34)), image(SLOT_COLOURS[i], raycast=False),
                             outline(1)]),
            label("Label", "", (0.5, 0.5), (0, -22), (130, 30), font=18, outlined=True)],
            rotation=[0, 0, angle - 90]))
        peg = angle - 22.5
        px, py = 205 * math.cos(math.radians(peg)), 205 * math.sin(math.radians(peg))
        pegs.append(node(f"Peg{i}", [rect((0.5, 0.5), (round(px, 2), round(py, 2)), (12, 12)),
                                     image(WHITE, raycast=False), {"type": "BoxCollider2D", "size": [12, 12]}],
                         tag="SpinColliders"))
    wheel = node("Wheel", [rect((0.5, 0.5), (0, -10), (430, 430)), image(DEEP, raycast=False), outline(3)],
                 [node("Hub", [rect((0.5, 0.5), (0, 0), (60, 60)), image(YELLOW, raycast=False), outline(2)],
                       rotation=[0, 0, 45])] + slots + pegs)
    return node("SpinWheel", [stretch(), image(DIM), {"type": "PanelSwitch"}], [
        node("Frame", [rect((0.5, 0.5), (0, 0), (1000, 640)), image(NAVY), outline(2)], [
            label("Title", "PRIZE WHEEL", (0, 1), (40, -46), (400, 56), font=40, color=YELLOW, align="MiddleLeft",
                  pivot=(0, 0.5), outlined=True),
            wheel,
            node("Pointer", [rect((0.5, 0.5), (0, 214), (26, 40)), image(RED, raycast=False), outline(1),
                             {"type": "BoxCollider2D", "isTrigger": True, "size": [26, 40]},
                             {"type": "SpinWheelSound"}]),
            button("FreeSpin", "FREE SPIN", (1, 0.5), (-130, 40), (200, 70), GREEN, font=26),
            button("PaidSpin", "SPIN", (1, 0.5), (-130, 40), (200, 70), ORANGE, font=26, active=False,
                   children=[label("Price", "100", (0.5, 0), (0, -16), (200, 26), font=18, color=YELLOW)]),
            button("VideoSpin", "\u25b6 VIDEO SPIN", (1, 0.5), (-130, -150), (200, 60), BLUE, font=22),
            label("NextFree", "NEXT FREE SPIN", (1, 0.5), (-130, -30), (220, 30), font=18, color=GREY),
            label("Time", "", (1, 0.5), (-130, -60), (220, 34), font=24, outlined=True),
            label("Hint", "SPACE SPINS", (0, 0), (120, 40), (200, 30), font=16, color=GREY),
            button("Close", "X", (1, 1), (-36, -36), (56, 56), RED, font=28, extra=[{"type": "CancelButton"}]),
            node("Announce", [rect((0.5, 0.5), (0, -10), (360, 160)), image([0.05, 0.06, 0.1, 0.95]),
                              outline(2), {"type": "PanelSwitch"}], [
                label("Caption", "YOU WON", (0.5, 1), (0, -24), (300, 30), font=22, color=GREY),
                node("Picture", [rect((0.5, 0.5), (-100, 4), (50, 50)), image(YELLOW, raycast=False)]),
                label("Text", "", (0.5, 0.5), (30, 4), (240, 40), font=30, color=YELLOW, outlined=True),
                button("Ok", "OK", (0.5, 0), (0, 30), (140, 44), ORANGE, font=24)], active=False)])],
        active=False)


def ad_result_panels():
    """The notices after a rewarded video: reward given, ad skipped, no ad available."""
    def notice(name, caption, color):
        return node(name, [stretch()], [
            node("Notice", [rect((0.5, 0.5), (0, 200), (560, 76)), image(color, raycast=False), outline(2)], [
                label("Text", caption, (0.5, 0.5), (0, 0), (540, 60), font=30, outlined=True)])], active=False)
    return node("RewardAdPanels", [stretch()], [
        notice("Reward", "REWARD GIVEN!", [0.15, 0.55, 0.25, 0.96]),
        notice("Skipped", "AD SKIPPED: NO REWARD", [0.55, 0.35, 0.1, 0.96]),
        notice("Failed", "NO AD AVAILABLE, TRY AGAIN LATER", [0.75, 0.14, 0.1, 0.96])])


# --- the scenes ------------------------------------------------------------------------------------------------
MANAGER = "/MainMangaer"


def hub(operation):
    return {"target": MANAGER, "component": "MainMangaer", "operation": operation}


def on(target_component, operation, target, argument=None):
    c = {"target": target, "component": target_component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def show(panel_path):
    return on("PanelSwitch", "Show", panel_path)


def hide(panel_path):
    return on("PanelSwitch", "Hide", panel_path)


def clicks(wiring):
    return {path: {"components": [{"type": "Button", "onClick": entries}]} for path, entries in wiring.items()}


def instance(prototype, overrides=None, components=None, name=None, active=None):
    obj = {"prototype": prototype}
    if name:
        obj["name"] = name
    if active is not None:
        obj["active"] = active
    if components:
        obj["components"] = components
    if overrides:
        obj["overrides"] = overrides
    return obj


def upgrade_wiring(component, frame, rows):
    operations = ["Upgradedamage", "Upgradedura", "Upgradespeed"]
    return {f"{frame}/{row}/Upgrade": [on(component, operations[i], MANAGER)] for i, row in enumerate(rows)}


def main_menu():
    c = "/Canvas"
    panels = [DAILY, f"{c}/FighterShop", f"{c}/Modes", f"{c}/WeaponShop", f"{c}/FighterUpgrades", f"{c}/Versus",
              "/Stage/VersusStage"]
    fighter_rows, weapon_rows = ["Damage", "Health", "Speed"], ["Damage", "Durability", "Speed"]
    fu = f"{c}/FighterUpgrades/Frame"
    ws = f"{c}/WeaponShop/Frame"

    manager = node("MainMangaer", [
        {"type": "MainMangaer", "panels": panels, "LoadingScreen": f"{c}/LoadingScreen",
         "NointernetPanel": f"{c}/NoInternet", "SearchingOpponentPanel": f"{c}/VersusSearch",
         "CM1": "/Stage/CM1", "CM2": "/Stage/CM2", "slider": f"{c}/LoadingScreen/Bar",
         "Pricetext": f"{c}/TopBar/CoinPill/Coins", "Countdown": f"{c}/VersusSearch/Countdown",
         "LoadingScreenPercentText": f"{c}/LoadingScreen/Percent", "audioplayer": "/AudioPlayer",
         "dailyreward": DAILY},
        {"type": "PlayerUpgradeSystem", "Upgrade": FIGHTER_LADDERS,
         "LevelUpParticle": "/Stage/FighterStand/LevelUp",
         "buttons": [f"{fu}/{row}/Upgrade" for row in fighter_rows], "buyWarning": f"{c}/BuyWarning"},
        {"type": "PlayerStatus",
         "damage1": f"{fu}/Damage/Value", "dura1": f"{fu}/Health/Value", "speed1": f"{fu}/Speed/Value",
         "damageslider1": f"{fu}/Damage/Bar", "duraslider1": f"{fu}/Health/Bar", "speedslider1": f"{fu}/Speed/Bar",
         "playercurrdamageprice": f"{fu}/Damage/Upgrade/Price",
         "playercurrduraprice": f"{fu}/Health/Upgrade/Price",
         "playercurrspeedprice": f"{fu}/Speed/Upgrade/Price"},
        {"type": "WeaponSelection",
         "Player": [f"/Stage/WeaponStand/Weapons/Weapon{i}" for i in range(len(WEAPONS))],
         "PlayerPrice": [price for _, _, price in WEAPONS], "Playerpos": "/Stage/WeaponStand/Spot",
         "PriceText": f"{c}/WeaponShop/PricePill/PriceText", "NextButton": f"{c}/WeaponShop/Next",
         "PreviousButton": f"{c}/WeaponShop/Previous", "BuyButton": f"{c}/WeaponShop/Buy",
         "buyWarning": f"{c}/BuyWarning"},
        {"type": "WeaponUpgradeSystem", "Upgrade": WEAPON_LADDERS,
         "buttons": [f"{ws}/{row}/Upgrade" for row in weapon_rows], "buyWarning": f"{c}/BuyWarning"},
        {"type": "weaponstatusatstart",
         "damage": f"{ws}/Damage/Value", "dura": f"{ws}/Durability/Value", "speed": f"{ws}/Speed/Value",
         "damageslider": f"{ws}/Damage/Bar", "duraslider": f"{ws}/Durability/Bar", "speedslider": f"{ws}/Speed/Bar",
         "currdamageprice": f"{ws}/Damage/Upgrade/Price", "currduraprice": f"{ws}/Durability/Upgrade/Price",
         "currspeedprice": f"{ws}/Speed/Upgrade/Price"},
        {"type": "SettingMananger", "MusicSlider": f"{c}/Settings/Frame/MusicSlider",
         "SfxSlider": f"{c}/Settings/Frame/EffectsSlider", "musicVolText": f"{c}/Settings/Frame/MusicValue",
         "sfxVolText": f"{c}/Settings/Frame/EffectsValue"},
    ])

    fs = f"{c}/FighterShop"
    fighter_shop_instance = instance("MenuFighterShop", components=[{
        "type": "characterSelection",
        "Player": [f"/Stage/FighterStand/Fighters/Fighter{i}" for i in range(4)],
        "Playerpos": "/Stage/FighterStand/Spot", "PlayerIcon": f"{c}/Modes/Fighter/Icon",
        "P_Name": f"{c}/Modes/Fighter/Name", "buyWarning": f"{c}/BuyWarning"}], overrides=clicks({
            "Back": [on("characterSelection", "turnonselectedplayer", fs), hub("backbtn"), hide(fs),
                     hide(f"{c}/FighterUpgrades"), show(f"{c}/Modes")],
            "Previous": [hub("prev_next"), on("characterSelection", "PreviousPlayer", fs)],
            "Next": [hub("prev_next"), on("characterSelection", "nextPlayer", fs)],
            "Buy": [on("characterSelection", "Buy", fs)],
            "Select": [hub("selectsound"), on("characterSelection", "Sel", fs)],
            "Combo1": [hub("btnsound"), on("characterSelection", "playcomboanim1onmainmenu", fs)],
            "Combo2": [hub("btnsound"), on("characterSelection", "playcomboanim2onmainmenu", fs)]}))

    modes = f"{c}/Modes"
    modes_instance = instance("MenuModes", overrides=clicks({
        "ModeButtons/Adventure": [hub("btnsound"), hub("Adventure"), hide(modes), show(f"{c}/Belts")],
        "ModeButtons/Versus": [hub("Multiplayer")],
        "ModeButtons/Destruction": [hub("Destruction"), hide(modes), show(f"{c}/DestructionLevels")],
        "ModeButtons/Monster": [hub("Monster"), hide(modes), show(f"{c}/MonsterLevels")],
        "Shops/Fighters": [hide(modes), hub("charcterselectionactive")],
        "Shops/Weapons": [hub("btnsound"), hub("ChangeCamera1"), hide(modes), show(f"{c}/WeaponShop")],
        "Shops/Settings": [hub("btnsound"), hide(modes), show(f"{c}/Settings")],
        "Rewards/Daily": [hub("btnsound"), show(DAILY)],
        "Rewards/Wheel": [hub("btnsound"), on("SpinManager", "OpenSpinPanel", "/SpinManager")],
        "Rewards/FreeCoins": [hub("btnsound"), on("RewardedAdManager", "ShowRewardedAd", "/RewardAds", 0)]}))

    weapon_wiring = {
        "Back": [hub("backbtn"), hub("ChangeCamera2"), hide(f"{c}/WeaponShop"), show(modes)],
        "Previous": [hub("prev_next"), on("WeaponSelection", "PreviousPlayer", MANAGER)],
        "Next": [hub("prev_next"), on("WeaponSelection", "nextPlayer", MANAGER)],
        "Buy": [on("WeaponSelection", "Buy", MANAGER)]}
    weapon_wiring.update(upgrade_wiring("WeaponUpgradeSystem", "Frame", weapon_rows))

    belts = f"{c}/Belts"
    belt_wiring = {"Back": [hub("backbtn"), hide(belts), show(modes)]}
    for b in range(1, len(BELTS) + 1):
        belt_wiring[f"Cards/Belt{b}"] = [hub("btnsound"), on("Beltselection", "Selectbelt", belts, b), hide(belts),
                                         show(f"{c}/LevelsBelt{b}")]
    belt_lists = []
    for b, (name, _) in enumerate(BELTS, start=1):
        here = f"{c}/LevelsBelt{b}"
        wiring = {"Back": [hub("backbtn"), hide(here), show(belts)]}
        for level in range(1, LEVELS_PER_BELT + 1):
            wiring[f"Cards/Level{level}"] = [hub("btnsound"), on("levelselection", "Select", here, level)]
        overrides = clicks(wiring)
        overrides["Title"] = {"components": [{"type": "Text", "text": f"BELT {b}  \u00b7  {name}"}]}
        belt_lists.append(instance("MenuBeltLevels", name=f"LevelsBelt{b}", overrides=overrides))

    def mode_list(prototype, name, component, count):
        here = f"{c}/{name}"
        wiring = {"Back": [hub("backbtn"), hide(here), show(modes)]}
        for level in range(1, count + 1):
            wiring[f"Cards/Level{level}"] = [hub("btnsound"), on(component, "Select", here, level)]
        return instance(prototype, overrides=clicks(wiring))

    settings = f"{c}/Settings"
    settings_wiring = {"Back": [hub("backbtn"), hide(settings), show(modes)]}
    for caption, _ in LINKS:
        link = f"{settings}/Frame/Link{caption.title()}"
        settings_wiring[f"Frame/Link{caption.title()}"] = [hub("btnsound"), on("urlscript", "openurl", link)]
    settings_overrides = clicks(settings_wiring)
    settings_overrides["Frame/MusicSlider"] = {"components": [{"type": "Slider", "onValueChanged": [
        on("SettingMananger", "SetMusicLevel", MANAGER)]}]}
    settings_overrides["Frame/EffectsSlider"] = {"components": [{"type": "Slider", "onValueChanged": [
        on("SettingMananger", "SetSfxLevel", MANAGER)]}]}

    canvas = node("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                             {"type": "FocusNavigator", "highlight": f"{c}/FocusHighlight", "padding": 6}], [
        modes_instance,
        fighter_shop_instance,
        instance("MenuFighterUpgrades", overrides=clicks(upgrade_wiring("PlayerUpgradeSystem", "Frame",
                                                                         fighter_rows))),
        instance("MenuWeaponShop", overrides=clicks(weapon_wiring)),
        instance("MenuBelts", overrides=clicks(belt_wiring)),
        *belt_lists,
        mode_list("MenuDestructionLevels", "DestructionLevels", "DestructionMode", DESTRUCTION_LEVELS),
        mode_list("MenuMonsterLevels", "MonsterLevels", "MonsterMode", MONSTER_LEVELS),
        instance("MenuSettings", overrides=settings_overrides),
        instance("MenuVersus", components=[{"type": "Multiplayer", "Enemylist": [
            f"/Stage/VersusStage/Opponents/{name.title()}" for name, *_ in OPPONENTS]}], overrides=clicks({
                "Back": [hub("backbtn"), hub("resettimer")],
                "Reroll": [on("Multiplayer", "Respawn", f"{c}/Versus")]})),
        instance("MenuTopBar"),
        instance("MenuVersusSearch"),
        instance("MenuNoInternet", overrides=clicks({
            "Frame/Ok": [hub("btnsound"), hide(f"{c}/NoInternet"), hub("resettimer")]})),
        instance("MenuDailyReward", components=[{
            "type": "DailyRewardManager", "TimeRemainingText": f"{DAILY}/Frame/NextReward/Countdown",
            "reaminigTime": f"{DAILY}/Frame/NextReward", "ClaimBtn": f"{DAILY}/Frame/Claim",
            "_dailyRewards": [f"{DAILY}/Frame/Tiles/Day{i}" for i in range(7)], "_Rewardbox": CHEST}],
            overrides=clicks({"Frame/Claim": [hub("btnsound"), on("DailyRewardManager", "Claim", DAILY)],
                              "Frame/Close": [hub("backbtn"), hide(DAILY)]})),
        instance("MenuRewardChest", components=[{
            "type": "RewardBox", "mRewardType": "coins", "cardsFoundText": f"{CHEST}/Frame/Counter",
            "CharacterCard": f"{CHEST}/Frame/CharacterCard", "CoinsCard": f"{CHEST}/Frame/CoinsCard",
            "XpCard": f"{CHEST}/Frame/XpCard", "TotalCashText": f"{CHEST}/Frame/Balance/Total",
            "TotalCashText2": f"{CHEST}/Frame/Balance/Added", "highlightCash": f"{CHEST}/Frame/Balance/Highlight",
            "OkBtn": f"{CHEST}/Frame/Ok"}],
            overrides=clicks({"Frame/Ok": [hub("btnsound"), on("RewardBox", "OK", CHEST)]})),
        instance("MenuSpinWheel", overrides={
            **clicks({"Frame/FreeSpin": [hub("btnsound"), on("SpinManager", "UseFreeSpin", "/SpinManager")],
                      "Frame/PaidSpin": [hub("btnsound"), on("SpinManager", "UsePaidSpin", "/SpinManager")],
                      "Frame/Close": [hub("backbtn"), on("SpinManager", "CloseSpinPanel", "/SpinManager")],
                      "Frame/VideoSpin": [hub("btnsound"), on("RewardedAdManager", "ShowRewardedAd", "/RewardAds", 5)],
                      "Frame/Announce/Ok": [hub("btnsound"), hide(f"{SPIN}/Frame/Announce")]}),
            "Frame/Wheel": {"components": [{
                "type": "SpinWheel", "prize": WHEEL_PRIZES,
                "animationCurves": [
                    {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 0.55}, {"time": 0.6, "value": 0.9},
                              {"time": 1, "value": 1}]},
                    {"keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 0.4}, {"time": 0.5, "value": 0.85},
                              {"time": 0.8, "value": 0.98}, {"time": 1, "value": 1}]}],
                "_rewardSprites": [f"{SPIN}/Frame/Wheel/Slot{i}/Picture" for i in range(len(WHEEL_PRIZES))],
                "_rewardTexts": [f"{SPIN}/Frame/Wheel/Slot{i}/Label" for i in range(len(WHEEL_PRIZES))],
                "rewardPanel": f"{SPIN}/Frame/Announce", "rewardPanelsprite": f"{SPIN}/Frame/Announce/Picture",
                "rewardPaneltext": f"{SPIN}/Frame/Announce/Text", "buyWarning": f"{c}/BuyWarning"}]}}),
        instance("RewardAdPanels"),
        instance("MenuBuyWarning"),
        instance("MenuLoadingScreen"),
        instance("MenuFocusHighlight"),
    ])
    spin_manager = node("SpinManager", [{
        "type": "SpinManager", "FreeSpinBtn": f"{SPIN}/Frame/FreeSpin", "SpinBtn": f"{SPIN}/Frame/PaidSpin",
        "timeText": f"{SPIN}/Frame/Time", "TimeToOpen": FREE_SPIN_MS, "_spinPanel": SPIN,
        "_spinWheel": f"{SPIN}/Frame/Wheel"}])
    reward_ads = node("RewardAds", [
        {"type": "RewardedAdManager"},
        {"type": "RewardAdPanels", "Reward": f"{c}/RewardAdPanels/Reward", "Skipped": f"{c}/RewardAdPanels/Skipped",
         "Failed": f"{c}/RewardAdPanels/Failed", "Wheel": f"{SPIN}/Frame/Wheel",
         "coinText": f"{c}/TopBar/CoinPill/Coins"}])
    return {"objects": [instance("CoinService"), instance("AudioPlayer"), instance("AdsService"), manager, spin_manager,
                        reward_ads,
                        instance("MenuStage"), canvas]}


def loading_scene():
    here = "/Canvas/LoadingScreen"
    return {"objects": [
        instance("CoinService"), instance("AudioPlayer"), instance("AdsService"),
        node("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], [
            instance("MenuLoadingScreen", active=True, components=[{
                "type": "loadingscreen", "LoadingScreenPercentText": f"{here}/Percent", "slider": f"{here}/Bar"}],
                overrides={"Title": {"components": [{"type": "Text", "text": "STREET BRAWLER", "fontSize": 72}]},
                           "Tip": {"components": [{"type": "Text", "text": "Loading the street..."}]}})])]}


def outputs():
    prototypes = {
        "MenuStage": stage(), "MenuTopBar": top_bar(), "MenuModes": modes_panel(),
        "MenuFighterShop": fighter_shop(), "MenuFighterUpgrades": fighter_upgrades(),
        "MenuWeaponShop": weapon_shop(), "MenuBelts": belts_panel(),
        "MenuBeltLevels": level_list("BeltLevels", "levelselection", "levelButtons", "LockedImg", "BELT",
                                     "Choose a level", LEVELS_PER_BELT, 170, 200, "LEVEL"),
        "MenuDestructionLevels": level_list("DestructionLevels", "DestructionMode", "DeslevelButtons",
                                            "DesLockedImg", "DESTRUCTION", "Choose a street to wreck",
                                            DESTRUCTION_LEVELS, 220, 260, "STREET"),
        "MenuMonsterLevels": level_list("MonsterLevels", "MonsterMode", "DeslevelButtons", "DesLockedImg",
                                        "MONSTER", "Choose a monster night", MONSTER_LEVELS, 220, 260, "NIGHT"),
        "MenuSettings": settings_panel(), "MenuVersus": versus_panel(), "MenuVersusSearch": versus_search(),
        "MenuNoInternet": no_internet(), "MenuLoadingScreen": loading_screen(), "MenuBuyWarning": buy_warning(),
        "MenuFocusHighlight": focus_highlight(), "AdsService": ads_service(),
        "MenuDailyReward": daily_panel(), "MenuRewardChest": reward_chest(), "MenuSpinWheel": wheel_panel(),
        "RewardAdPanels": ad_result_panels(),
    }
    files = {CONTENT / "prototypes" / f"{name}.json": generated(tree) for name, tree in prototypes.items()}
    files[CONTENT / "scenes" / "MainMenu.json"] = generated(main_menu())
    files[CONTENT / "scenes" / "Loading.json"] = generated(loading_scene())
    return files


def dump(tree):
    return json.dumps(tree, indent=1, ensure_ascii=False) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, tree in outputs().items():
        text_out = dump(tree)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text_out:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.write_text(text_out, encoding="utf-8")
    if stale:
        print(f"out of date, run {TOOL}: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
