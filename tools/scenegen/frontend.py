#!/usr/bin/env python3
"""Writes the front end's scenes, clips and controllers under assets/ in the engine's own formats:
the splash, the main menu with its settings and data-reset windows, the equip screen, the score,
rewards and defeat screens and the credits.

Run by scripts/generate-data; every file it writes is committed. The user interface is laid out in the
canvas scaler's reference units (1600 by 900, origin at the centre, y up)."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# The palette of tools/texgen, as colours for texts and tints.
INK = (0.08, 0.06, 0.11, 1.0)
PAPER = (0.96, 0.94, 0.90, 1.0)
GOLD = (0.95, 0.71, 0.23, 1.0)
MIST = (0.79, 0.76, 0.88, 1.0)
ROSE = (0.94, 0.50, 0.63, 1.0)
MINT = (0.56, 0.89, 0.69, 1.0)
CLEAR = (1.0, 1.0, 1.0, 0.0)
WHITE = (1.0, 1.0, 1.0, 1.0)


def colour(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": c[3]}


def vec(x, y):
    return {"x": float(x), "y": float(y)}


def component(name, **fields):
    entry = {"name": name}
    if fields:
        entry["fields"] = fields
    return entry


def obj(name, components=(), children=(), active=True):
    o = {"name": name, "activeSelf": active, "components": list(components)}
    if children:
        o["children"] = list(children)
    return o


def transform(x=0, y=0, sx=1, sy=1):
    return component("Transform", localPosition=vec(x, y), localRotation=0.0, localScale=vec(sx, sy))


def rect(x, y, w, h, sx=1, sy=1):
    return component("RectTransform", localPosition=vec(x, y), localRotation=0.0, localScale=vec(sx, sy),
                     width=float(w), height=float(h))


def image(sprite, tint=WHITE, raycast=False, fill=None):
    fields = {"isEnabled": True, "color": colour(tint), "raycastTarget": raycast, "sprite": sprite}
    if fill is not None:
        fields.update(fillAmount=fill, fillMethod="Horizontal", type="Filled")
    return component("Image", **fields)


def animated_image(sprite, cols, tint=WHITE):
    return component("AnimatedImage", isEnabled=True, color=colour(tint), raycastTarget=False, sprite=sprite,
                     cols=cols, rows=1, initialFrame=0, frame=0)


def text(content, size, tint=PAPER, align="MiddleCenter"):
    return component("Text", isEnabled=True, color=colour(tint), raycastTarget=False, font="builtin/arial",
                     fontSize=size, text=content, alignment=align)


def animator(controller, unscaled=False):
    return component("Animator", isEnabled=True, controller=controller, unscaledTime=unscaled, speed=1.0)


def label(name, content, x, y, w, h, size, tint=PAPER, align="MiddleCenter", extra=(), active=True):
    return obj(name, [rect(x, y, w, h), text(content, size, tint, align)] + list(extra), active=active)


def picture(name, sprite, x, y, w, h, tint=WHITE, extra=(), children=(), active=True, fill=None):
    return obj(name, [rect(x, y, w, h), image(sprite, tint, fill=fill)] + list(extra), children, active)


def button(name, caption, x, y, actions, w=300, h=72, sprite="sprites/ui/button", size=30, caption_tint=INK):
    """A clickable button with a label, a hover tint and the click sounds."""
    parts = [rect(x, y, w, h), image(sprite, raycast=True),
             component("Button", isEnabled=True, transition="ColorTint",
                       colorState={"normal": colour(WHITE), "highlighted": colour((1.0, 0.95, 0.8, 1.0)),
                                   "pressed": colour((0.75, 0.75, 0.8, 1.0))}),
             component("ButtonSounder", isEnabled=True, pointerclick="sounds/sfx/click",
                       pointerenter="sounds/sfx/hover")]
    parts += actions
    return obj(name, parts, [label(name + "Label", caption, 0, 0, w, h, size, caption_tint)])


def change_scene(scene):
    return component("ClickedChangeScene", isEnabled=True, sceneName=scene, waitOneFrame=False)


def camera():
    return obj("Main Camera", [transform(), component("Camera", isEnabled=True, orthographicSize=360.0)])


def canvas_parts():
    return [rect(0, 0, 1600, 900), component("Canvas", isEnabled=True, renderMode="ScreenSpace"),
            component("CanvasScaler", isEnabled=True, referenceResolution=vec(1600, 900), matchWidthOrHeight=1.0)]


def canvas(children, name="Canvas"):
    return obj(name, canvas_parts(), children)


def backdrop(tint=WHITE):
    return picture("Backdrop", "sprites/ui/backdrop", 0, 0, 1600, 900, tint,
                   children=[picture("Vignette", "sprites/ui/vignette", 0, 0, 1600, 900)])


def scene_root(music):
    """What every scene holds: its music and a window stack."""
    return obj("SceneRoot", [transform(), component("WindowStack", isEnabled=True),
                             component("BGMAudioChanger", isEnabled=True, restartIfSameClip=False,
                                       audioClip="sounds/music/" + music, volume=True)])


def window(name, title, children, w=760, h=560):
    """A window that slides from below the screen to the centre when it opens."""
    # The window is a shade over the whole screen with its panel in the middle: the shade takes the
    # pointer wherever the panel's buttons do not, so nothing of the menu behind an open window, not
    # even a button that peeks out beside the panel, can be clicked.
    return obj(name, [rect(0, -1000, 1600, 900), image("sprites/ui/fade", (1, 1, 1, 0.35), raycast=True),
                      component("WindowPopper", isEnabled=True, pausesGameplay=False)],
               [obj("WindowPopper.OpenPos", [transform(0, 1000)]),
                picture(name + "Panel", "sprites/ui/panel", 0, 0, w, h),
                label(name + "Title", title, 0, h / 2 - 60, w - 80, 70, 44, GOLD)] + children, active=False)


def open_window(name):
    return component("ClickedWindowOpen", isEnabled=True, close=False, window=name)


def close_window():
    return component("ClickedWindowOpen", isEnabled=True, close=True, window="")


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def clip(name, duration, loop, bindings):
    write("animations/" + name + ".anim", {"duration": duration, "loop": loop, "bindings": bindings})


def binding(comp, field, kind, keys, curve="linear"):
    return {"component": comp, "field": field, "propertyType": kind,
            "keyframes": [{"time": t, "value": v, "curve": curve} for t, v in keys]}


def controller(name, layers):
    write("animations/" + name + ".controller",
          {"animatorClipInfos": [{"name": layer, "clip": "animations/" + c} for layer, c in layers]})


def frames(comp, count, seconds):
    return binding(comp, "frame", "int", [(i * seconds / count, i) for i in range(count)] + [(seconds, count - 1)],
                   "discrete")


def write_animations():
    # The transition covers the screen ("In") and uncovers it ("Out"); both wait to finish.
    clip("transition_in", 0.4, False, [binding("Image", "color.a", "float", [(0, 0.0), (0.4, 1.0)])])
    clip("transition_out", 0.4, False, [binding("Image", "color.a", "float", [(0, 1.0), (0.4, 0.0)])])
    controller("transition", [("Out", "transition_out"), ("In", "transition_in")])
    clip("kaboom", 0.64, False, [frames("AnimatedImage", 8, 0.64)])
    controller("kaboom", [("Play", "kaboom")])
    clip("hero_run", 0.6, True, [frames("AnimatedImage", 6, 0.6)])
    clip("hero_idle", 0.8, True, [frames("AnimatedImage", 4, 0.8)])
    controller("hero", [("Run", "hero_run"), ("Idle", "hero_idle")])
    # A title that breathes, and the rewards screen's steps, ring and bar, which others wait on.
    clip("pulse", 1.6, True, [binding("RectTransform", "localScale.x", "float", [(0, 1.0), (0.8, 1.04), (1.6, 1.0)]),
                              binding("RectTransform", "localScale.y", "float", [(0, 1.0), (0.8, 1.04), (1.6, 1.0)])])
    controller("pulse", [("Play", "pulse")])
    clip("fade_in", 0.6, False, [binding("Text", "color.a", "float", [(0, 0.0), (0.6, 1.0)])])
    controller("fade_in", [("Play", "fade_in")])
    clip("ring", 0.5, False, [binding("RectTransform", "localScale.x", "float", [(0, 2.0), (0.5, 1.0)]),
                              binding("RectTransform", "localScale.y", "float", [(0, 2.0), (0.5, 1.0)]),
                              binding("Image", "color.a", "float", [(0, 0.0), (0.5, 1.0)])])
    controller("ring", [("Play", "ring")])
    clip("step", 0.7, False, [binding("Text", "color.a", "float", [(0, 0.0), (0.35, 1.0), (0.7, 1.0)])])
    controller("step", [("Play", "step")])
    clip("bar_rise", 0.5, False, [binding("RectTransform", "localScale.y", "float", [(0, 0.0), (0.5, 1.0)])])
    controller("bar_rise", [("Play", "bar_rise")])


def persistent_roots():
    """The transition and the two audio players: made once, in the splash, and kept across scenes."""
    fade = obj("SceneTransition", canvas_parts()[:1] + [image("sprites/ui/fade", (1, 1, 1, 0))] + canvas_parts()[1:] +
               [animator("animations/transition", unscaled=True), component("SceneTransition", isEnabled=True),
                component("DontDestroyOnLoad", isEnabled=True)])
    music = obj("BGM", [transform(), component("AudioSource", isEnabled=True, playOnAwake=False, clip=None, priority=0,
                                               volume=1.0, pitch=1.0, minDistance=1.0, maxDistance=500.0, mute=False,
                                               loop=True, panStereo=0.0),
                        component("BGMAudio", isEnabled=True), component("DontDestroyOnLoad", isEnabled=True)])
    sounds = obj("SFX", [transform(), component("AudioSource", isEnabled=True, playOnAwake=False, clip=None,
                                                priority=64, volume=1.0, pitch=1.0, minDistance=1.0,
                                                maxDistance=500.0, mute=False, loop=False, panStereo=0.0),
                         component("SFXAudio", isEnabled=True), component("DontDestroyOnLoad", isEnabled=True)])
    return [fade, music, sounds]


def hero(name, x, y, layer_first="Run", scale=1.0):
    sheet, cols = ("sprites/characters/hero_run", 6) if layer_first == "Run" else ("sprites/characters/hero_idle", 4)
    ctrl = "animations/hero" if layer_first == "Run" else "animations/hero_idle_only"
    return obj(name, [rect(x, y, 128 * scale, 192 * scale), animated_image(sheet, cols), animator(ctrl)])


def splash():
    # The persistent roots come last: roots draw in order, and a later scene appends them after its own.
    return {"roots": [camera(),
                      scene_root("splash"),
                      obj("Splash", [transform(), component("SplashScript", isEnabled=True,
                                                            nextScene="scenes/mainmenu", duration=4.0)]),
                      canvas([backdrop(),
                              picture("Glow", "sprites/ui/glow", 0, 90, 900, 600, (1, 1, 1, 0.5)),
                              picture("Emblem", "sprites/ui/star", 0, 150, 150, 150,
                                      extra=[animator("animations/pulse")]),
                              label("Title", "KELVORN MOVRA", 0, 0, 1400, 130, 110, GOLD,
                                    extra=[animator("animations/fade_in")]),
                              label("Studio", "an Orvel Engine game", 0, -100, 1000, 60, 34, MIST),
                              label("Hint", "click or press a key", 0, -340, 1000, 50, 26, MIST)])]
            + persistent_roots()}


def main_menu():
    kabooms = [obj("Kaboom%d" % (i + 1), [rect(x, y, 220, 220), animated_image("sprites/ui/kaboom", 8),
                                           animator("animations/kaboom")], active=False)
               for i, (x, y) in enumerate([(-560, 250), (520, 300), (-380, -260), (600, -220), (-650, -20),
                                           (380, 120), (-200, 330), (660, 60), (-540, -330), (250, -330)])]
    settings = window("SettingsWindow", "Settings", [
        label("VolumeLabel", "Volume", -220, 130, 200, 50, 32, PAPER, "MiddleLeft"),
        button("VolumeDown", "-", -250, 50, [component("VolumeChanger", isEnabled=True, volChangePerClick=-0.1)],
               w=70, h=60, size=40),
        button("VolumeUp", "+", 250, 50, [component("VolumeChanger", isEnabled=True, volChangePerClick=0.1)],
               w=70, h=60, size=40),
        picture("VolBarBack", "sprites/ui/bar_back", 0, 50, 380, 40),
        obj("VolBarMin", [rect(-175, 50, 4, 4)]),
        obj("VolBarMax", [rect(175, 50, 4, 4)]),
        picture("VolBar", "sprites/ui/vol_notch", 0, 50, 24, 52),
        button("Fullscreen", "Fullscreen", 0, -40, [component("FullscreenToggler", isEnabled=True)], w=360),
        label("SizeLabel", "Window size", 0, -105, 400, 40, 26, MIST),
        button("Size720", "1280 x 720", -215, -160, [component("WindowedResizer", isEnabled=True, width=1280,
                                                               height=720)], w=200, h=56, size=22),
        button("Size900", "1600 x 900", 0, -160, [component("WindowedResizer", isEnabled=True, width=1600,
                                                            height=900)], w=200, h=56, size=22),
        button("Size1080", "1920 x 1080", 215, -160, [component("WindowedResizer", isEnabled=True, width=1920,
                                                                height=1080)], w=200, h=56, size=22),
        button("SettingsClose", "Back", 230, -232, [close_window()], sprite="sprites/ui/button_gold", w=200, h=56),
    ], h=600)
    reset = window("DataResetWindow", "Reset data", [
        label("ResetQuestion", "Erase every record: unlocked guns,\nloadout, scores and settings?", 0, 40, 640, 120,
              30, PAPER),
        button("ResetYes", "Erase", -150, -120, [component("ResetData", isEnabled=True), close_window()],
               sprite="sprites/ui/button_red", w=240),
        button("ResetNo", "Keep", 150, -120, [close_window()], w=240),
    ], h=400)
    menu_buttons = [
        button("PlayButton", "Play", 0, 40, [change_scene("scenes/equip")], sprite="sprites/ui/button_gold", w=360,
               h=84, size=38),
        button("SettingsButton", "Settings", 0, -60, [open_window("SettingsWindow")], w=360),
        button("CreditsButton", "Credits", 0, -150, [change_scene("scenes/credits")], w=360),
        button("ResetButton", "Reset data", 0, -240, [open_window("DataResetWindow")], w=360),
        button("QuitButton", "Quit", 0, -330, [component("ClickedQuitGame", isEnabled=True)],
               sprite="sprites/ui/button_red", w=360),
    ]
    return {"roots": [camera(), scene_root("menu"), canvas(
        [backdrop(),
         obj("Kabooms", [rect(0, 0, 1600, 900), component("MainMenuKaboomAnimation", isEnabled=True, Interval=1.2,
                                                           Decrement=0.1, Acceleration=0.05)], kabooms),
         picture("TitlePlate", "sprites/ui/panel_dark", 0, 250, 980, 190, extra=[animator("animations/pulse")]),
         label("Title", "KELVORN MOVRA", 0, 262, 940, 120, 96, GOLD),
         label("Tagline", "guns, braids and a very bad night", 0, 186, 900, 40, 26, MIST),
         hero("Hero", -560, -200, scale=1.4),
         label("Version", "Orvel Engine", 620, -420, 300, 40, 20, MIST, "MiddleRight")] + menu_buttons +
        [settings, reset])]}


# The whole arsenal, in the equip screen's order: (name shown, prefab, picture, record that unlocks it).
# The starter guns have no record: a fresh or erased game offers them. The others wait for their
# "unlocked..." record (the rewards screens set them; the level's cheats set and clear them all).
WEAPONS = [
    ("Eternity", "prefabs/weapons/EternityPistol", "sprites/weapons/pistol", None),
    ("Deafshot", "prefabs/weapons/Deafshot", "sprites/weapons/deafshot", None),
    ("Dash-o-Pepper", "prefabs/weapons/DashOPepper", "sprites/weapons/pepper", None),
    ("Ampere's Audacity", "prefabs/weapons/AmperesAudacity", "sprites/weapons/amperes", None),
    ("Teatime", "prefabs/weapons/Teatime", "sprites/weapons/teatime", "unlockedTeatime"),
    ("Engraved", "prefabs/weapons/EngravedShotgun", "sprites/weapons/shotgun", "unlockedEngravedShotgun"),
    ("Equinox", "prefabs/weapons/Equinox", "sprites/weapons/equinox", "unlockedEquinox"),
    ("Scarlet", "prefabs/weapons/Scarlet", "sprites/weapons/scarlet", "unlockedScarlet"),
    ("Deathline", "prefabs/weapons/DeathLine", "sprites/weapons/deathline", "unlockedDeathline"),
    ("RPC-M1B", "prefabs/weapons/RocketPropelledChainsaw", "sprites/weapons/rpc", "unlockedRPC"),
    ("Singularity", "prefabs/weapons/Singularity", "sprites/weapons/singularity", "unlockedSingularity"),
    ("Divine Punishment", "prefabs/weapons/DivinePunishment", "sprites/weapons/divine", "unlockedDivinePunishment"),
]

# What each rewards screen unlocks, by its three score thresholds: the first level's, then the Twin
# Souls'. The pistol is a starter, so "unlockedEternity" is set by the first level's loadout alone.
REWARDS = {"rewards": ("Teatime", "Engraved", "Equinox"), "rewardsTwins": ("Scarlet", "Deathline", "RPC-M1B")}


def gun_key(prefab):
    """The name the equip screen's objects of a gun are called by: the prefab's own name."""
    return prefab.rsplit("/", 1)[1]


def slot_button(highlighted, click):
    """The picture, tint and sounds of the equip screen's slot-shaped buttons."""
    return [image("sprites/ui/slot", raycast=True),
            component("Button", isEnabled=True, transition="ColorTint",
                      colorState={"normal": colour(WHITE), "highlighted": colour(highlighted),
                                  "pressed": colour((0.7, 0.7, 0.8, 1.0))}),
            component("ButtonSounder", isEnabled=True, pointerclick=click, pointerenter="sounds/sfx/hover")]


def armoury_entry(caption, prefab, sprite, unlock, x, y):
    """One gun of the armoury: a button that picks it, and for a gun that must be unlocked first a
    dimmed locked card in its place while its record is not true."""
    key = gun_key(prefab)
    pick = obj("Select" + key, [rect(0, 0, 196, 140)] + slot_button((1.0, 0.9, 0.7, 1.0), "sounds/sfx/pickup") +
               [component("WeaponSelector", isEnabled=True, prefabPath=prefab),
                component("ClickedSpriteSetter", isEnabled=True, source="Select%sIcon" % key,
                          destination="SelectedWeapon")],
               [picture("Select%sIcon" % key, sprite, 0, 14, 160, 70),
                label("Select%sName" % key, caption, 0, -48, 190, 30, 21, PAPER)])
    children = [pick]
    switches = []
    if unlock:
        children.append(obj("Locked" + key, [rect(0, 0, 196, 140), image("sprites/ui/slot", (0.45, 0.45, 0.5, 1.0))],
                            [picture("Locked%sIcon" % key, sprite, 0, 14, 160, 70, (0.08, 0.08, 0.12, 0.9)),
                             label("Locked%sName" % key, caption, 0, -40, 190, 26, 19, MIST),
                             label("Locked%sHint" % key, "locked", 0, 14, 190, 30, 24, GOLD)]))
        # The pick shows while the record is true, the locked card while it is not.
        switches = [component("RecordsActivator", isEnabled=True, target="Select" + key, recordsKey=unlock,
                              negate=False),
                    component("RecordsActivator", isEnabled=True, target="Locked" + key, recordsKey=unlock,
                              negate=True)]
    return obj("Gun" + key, [rect(x, y, 200, 150)] + switches, children)


def equip():
    # Four columns of three: the starters first, then the guns the rewards unlock.
    drawer = [armoury_entry(caption, prefab, sprite, unlock, -652 + (i % 4) * 215, 150 - (i // 4) * 160)
              for i, (caption, prefab, sprite, unlock) in enumerate(WEAPONS)]
    slots = []
    for k in range(3):
        x = 300 + k * 180
        drop = component("WeaponEquipper", isEnabled=True, slotId=k, ghostDisplay="Slot%dWeapon" % k,
                         weaponDisplay="SelectedWeapon", ghostColor=colour((1, 1, 1, 0.5)), normalColor=colour(WHITE))
        slots.append(obj("Slot%d" % k, [rect(x, -80, 165, 165)] + slot_button((0.8, 1.0, 0.9, 1.0), "sounds/sfx/coin") +
                         [drop],
                         [obj("Slot%dWeapon" % k, [rect(0, 10, 136, 62), image("sprites/weapons/empty"),
                                                   component("DrawerEquippedSlot", isEnabled=True,
                                                             recordsKey="WeaponSlot%d" % k,
                                                             emptySprite="sprites/weapons/empty")]),
                          label("Slot%dKey" % k, str(k + 1), 0, -58, 60, 40, 28, GOLD)]))
    return {"roots": [camera(), scene_root("equip"), canvas(
        [backdrop((0.8, 0.9, 1.0, 1.0)),
         label("Title", "Loadout", 0, 390, 800, 80, 64, GOLD),
         picture("DrawerPanel", "sprites/ui/panel", -330, -10, 940, 620),
         label("DrawerTitle", "Armoury", -330, 265, 400, 50, 34, PAPER),
         picture("SlotsPanel", "sprites/ui/panel", 480, 20, 600, 440),
         label("SlotsTitle", "Pick a gun, then a slot", 480, 190, 560, 50, 30, PAPER),
         label("SelectedLabel", "In hand:", 410, 100, 200, 40, 26, MIST, "MiddleRight"),
         picture("SelectedWeapon", "sprites/weapons/empty", 610, 100, 150, 70),
         hero("Hero", 720, -320, layer_first="Idle")] + drawer + slots +
        [button("GoButton", "Go!", 460, -330, [change_scene("scenes/level1")], sprite="sprites/ui/button_gold",
                w=280, h=84, size=40),
         button("BackButton", "Back", -660, -390, [change_scene("scenes/mainmenu")], w=240, h=64)])]}


def stat(name, caption, y, size=34, tint=PAPER):
    return obj(name, [rect(0, y, 900, 60)], [label(name + "Text", caption, 0, 0, 900, 60, size, tint)])


def score():
    victory = obj("Victory", [rect(0, 0, 1600, 900),
                              component("VictoryScreen", isEnabled=True, DmgTakenMultiplier=-2.0,
                                        DmgDealtMultiplier=0.05, TimeMultiplier=-0.5, ComboMultiplier=20.0,
                                        CoinsMultiplier=5.0, KilledMultiplier=10.0, D=0.0, C=200.0, B=400.0,
                                        A=700.0, S=1000.0, SS=1400.0, SSS=2000.0)],
                  [stat("Rank", "-", 170, 120, GOLD), stat("MaxCombo", "", 20), stat("TotalTime", "", -40),
                   stat("TotalKilled", "", -100), stat("TotalDamageTaken", "", -160)])
    return {"roots": [camera(), scene_root("score"), canvas(
        [backdrop((1.0, 0.95, 0.85, 1.0)),
         label("Title", "Level clear", 0, 370, 800, 80, 64, GOLD),
         picture("Panel", "sprites/ui/panel", 0, -10, 1000, 620),
         picture("RankStar", "sprites/ui/star", -300, 170, 120, 120, extra=[animator("animations/pulse")]),
         victory,
         button("ContinueButton", "Continue", 0, -250, [change_scene("scenes/rewards")],
                sprite="sprites/ui/button_gold", w=320)])]}


def rewards(unlocks):
    """A rewards screen whose three score thresholds unlock the guns named in unlocks (by the names
    the equip screen shows)."""
    guns = [next(w for w in WEAPONS if w[0] == caption) for caption in unlocks]
    ding_x = [-350, 0, 340]
    dings = [picture("Ding%d" % (k + 1), "sprites/ui/diamond", ding_x[k], -40, 48, 48, active=False)
             for k in range(3)]
    rings = [picture("Ring%d" % (k + 1), "sprites/ui/ring", -350 + k * 350, 150, 200, 200,
                     extra=[animator("animations/ring")], active=False) for k in range(3)]
    displays = []
    for k, (caption, _, sprite, _) in enumerate(guns):
        displays.append(obj("Reward%d" % (k + 1), [rect(-350 + k * 350, 150, 200, 200)],
                            [obj("Reward%dShown" % (k + 1), [rect(0, 0, 200, 200)],
                                 [picture("Reward%dIcon" % (k + 1), sprite, 0, 10, 160, 80, (0.1, 0.1, 0.15, 1.0)),
                                  label("Reward%dName" % (k + 1), caption, 0, -60, 200, 36, 26, (0.3, 0.3, 0.35, 1.0))])]))
    sequence = obj("Intro", [rect(0, 0, 1600, 900),
                             component("RewardAnimationSequence", isEnabled=True, ProgressBarName="ProgressBar",
                                       RewardsScreenName="Rewards", WeaponDisplayName="WeaponDisplay")],
                   [label("IntroBackdrop", "", 0, 0, 10, 10, 10, CLEAR, extra=[animator("animations/step")]),
                    label("IntroStep1", "Counting your score...", 0, 0, 1000, 80, 48, PAPER,
                          extra=[animator("animations/step")]),
                    label("IntroStep2", "Rewards!", 0, 0, 1000, 80, 64, GOLD, extra=[animator("animations/step")],
                          active=False)])
    bar = obj("ProgressBar", [rect(0, -40, 800, 40), animator("animations/bar_rise")],
              [picture("BarBack", "sprites/ui/bar_back", 0, 0, 800, 40),
               picture("Fill", "sprites/ui/bar_fill", 0, 0, 792, 34, fill=0.0)] + dings, active=False)
    display = obj("WeaponDisplay", [rect(0, 0, 1600, 900)], rings + displays, active=False)
    # The dings light at a fixed share of the bar (at once, past half, at the end): the thresholds sit
    # at those shares of MaxScore, so a reward lights up exactly when its gun is unlocked. Clearing the
    # level earns the first gun.
    screen = obj("Rewards", [rect(0, 0, 10, 10),
                             component("RewardsScreen", isEnabled=True, MaxScore=1400.0, Duration=2.5,
                                       DingName1="Ding1", DingName2="Ding2", DingName3="Ding3", Threshold1=0,
                                       Threshold2=700, Threshold3=1386, RewardName1="Reward1",
                                       RewardName2="Reward2", RewardName3="Reward3",
                                       UnlockedWeapon1=guns[0][3], UnlockedWeapon2=guns[1][3],
                                       UnlockedWeapon3=guns[2][3], DisplayRingName1="Ring1",
                                       DisplayRingName2="Ring2", DisplayRingName3="Ring3")])
    next_level = [change_scene("scenes/mainmenu"),
                  component("RecordsClickedChangeSceneSetter", isEnabled=True, recordsKey="nextLevel")]
    return {"roots": [camera(), scene_root("score"), canvas(
        [backdrop((0.9, 1.0, 0.9, 1.0)),
         label("Title", "Rewards", 0, 360, 800, 90, 72, GOLD),
         display, bar, sequence, screen,
         button("NextButton", "Next level", 180, -320, next_level, sprite="sprites/ui/button_gold", w=320),
         button("MenuButton", "Menu", -180, -320, [change_scene("scenes/mainmenu")], w=320)])]}


def defeat():
    retry = [change_scene("scenes/level1"),
             component("RecordsClickedChangeSceneSetter", isEnabled=True, recordsKey="currentLevel")]
    return {"roots": [camera(), scene_root("defeat"), canvas(
        [backdrop((1.0, 0.6, 0.6, 1.0)),
         label("Title", "You fell", 0, 260, 1000, 130, 110, ROSE, extra=[animator("animations/fade_in")]),
         picture("HintPanel", "sprites/ui/panel_dark", 0, 30, 1100, 180),
         label("HintTitle", "Hint", 0, 90, 400, 40, 28, GOLD),
         obj("Hint", [rect(0, 10, 1040, 90), text("", 34, PAPER), component("DefeatDescription", isEnabled=True)]),
         picture("Heart", "sprites/ui/heart", 0, -120, 72, 72, (0.6, 0.6, 0.6, 1.0)),
         button("RetryButton", "Retry", -190, -260, retry, sprite="sprites/ui/button_gold", w=320),
         button("MenuButton", "Menu", 190, -260, [change_scene("scenes/mainmenu")], w=320)])]}


CREDITS = [
    ("KELVORN MOVRA", 80, GOLD), ("", 40, PAPER),
    ("Game, engine and editor", 34, MIST), ("the Kelvorn Movra team", 44, PAPER), ("", 40, PAPER),
    ("Art", 34, MIST), ("drawn by texgen, our texture generator", 40, PAPER), ("", 40, PAPER),
    ("Music and sound", 34, MIST), ("played by sndgen, our sound generator", 40, PAPER), ("", 40, PAPER),
    ("Type", 34, MIST), ("DejaVu Sans", 40, PAPER), ("", 40, PAPER),
    ("Built with", 34, MIST), ("RTTR, RapidJSON, Dear ImGui, stb, FreeType,", 36, PAPER),
    ("GLEW, SDL2, libvorbis and GoogleTest", 36, PAPER), ("", 80, PAPER),
    ("Thank you for playing!", 56, GOLD),
]


def credits():
    lines, y = [], 0
    for i, (content, size, tint) in enumerate(CREDITS):
        lines.append(label("Line%d" % i, content, 0, y, 1400, size + 16, size, tint))
        y -= size + 30
    column = obj("CreditsColumn", [rect(0, -450, 1400, 10), component("CreditsScroller", isEnabled=True)], lines)
    # The closing words: the credits may be hurried once this dialogue has ended and destroyed itself.
    messages = [("EndMsg1", "So that was the night. Every gun accounted for.", "EndMsg2"),
                ("EndMsg2", "Sit back. The people who made it are rolling by.", "")]
    ending = obj("DialogueEnd", [rect(0, 250, 1200, 200), image("sprites/ui/panel_dark"),
                                 component("Dialogue", isEnabled=True, timeBetweenChars=0.03, firstMsg="EndMsg1")],
                 [hero("EndHero", -500, 0, layer_first="Idle", scale=0.8)] +
                 [obj(name, [rect(90, 10, 900, 120), text(words, 34, PAPER, "UpperLeft"),
                             component("DialogueMsg", isEnabled=True, dialogue="DialogueEnd", leftGuy="EndHero",
                                       rightGuy="", leftLayer="Idle", rightLayer="", nextMsg=after,
                                       leftVanishes=False, rightVanishes=False)], active=False)
                  for name, words, after in messages] +
                 [label("EndHint", "click to go on", 420, -70, 300, 30, 20, MIST, "MiddleRight")])
    return {"roots": [camera(), scene_root("credits"), canvas(
        [backdrop((0.7, 0.7, 0.9, 1.0)), column, ending,
         label("SkipHint", "hold space to hurry", 600, -420, 360, 36, 22, MIST, "MiddleRight"),
         button("BackButton", "Menu", -640, -390, [change_scene("scenes/mainmenu")], w=220, h=64)])]}


def main():
    write_animations()
    controller("hero_idle_only", [("Idle", "hero_idle")])
    write("scenes/splash.scene", splash())
    write("scenes/mainmenu.scene", main_menu())
    write("scenes/equip.scene", equip())
    write("scenes/score.scene", score())
    for scene, unlocks in REWARDS.items():
        write("scenes/%s.scene" % scene, rewards(unlocks))
    write("scenes/defeat.scene", defeat())
    write("scenes/credits.scene", credits())


if __name__ == "__main__":
    main()
