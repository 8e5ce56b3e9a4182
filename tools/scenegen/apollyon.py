#!/usr/bin/env python3
"""Writes the last level under assets/ in the engine's own formats: the DreadnaughtMKII's bay, then
Apollyon's arena with its pillars, shield, spawners and explosions, the attack objects (ICU orbs, storm
bolts with their warning, shockwaves, the turret's missiles), the boss health bar, the "ending" camera
cut-scene and "CanvasScaler/AfterCinematic" that leads to "scenes/credits"; "scenes/apollyon".

Run by scripts/generate-data after tools/scenegen/level.py, whose player prefab and helpers it reuses;
every file it writes is committed. World objects are laid out in world units (y up) on a camera-space
canvas, the HUD in the scaler's 1600 by 900 reference units."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from frontend import (GOLD, MIST, PAPER, ROOT, WHITE, animated_image, animator, binding, canvas, canvas_parts,  # noqa: E402
                      clip, colour, component, controller, frames, image, label, obj, picture, rect, scene_root,
                      transform, vec, write)
from level import (BOSS_BAR, HINT_Y, arena, audio, body, boss_bar_parts, box, circle, destroy_after, hint,  # noqa: E402
                   hud, in_blocks, placed, sprite_layers, tagged)

CLEAR_WHITE = (1.0, 1.0, 1.0, 0.0)
VIOLET = (0.6, 0.35, 0.88, 1.0)

# ---- clips and controllers ----

# layer: (sheet, columns, seconds, loops); the boss waits for a layer that does not loop to end.
APOLLYON_LAYERS = {
    "Stationary": ("sprites/apollyon/apollyon_sleep", 4, 1.6, True),
    "Initiate": ("sprites/apollyon/apollyon", 4, 1.2, False),
    "Idle": ("sprites/apollyon/apollyon", 4, 0.8, True),
    "Fire": ("sprites/apollyon/apollyon", 4, 0.6, False),
    "Roar": ("sprites/apollyon/apollyon_roar", 4, 0.8, False),
    "Shutdown": ("sprites/apollyon/apollyon_off", 4, 1.2, False),
    "Death": ("sprites/apollyon/apollyon_off", 4, 1.0, False),
}

DREADNAUGHT_LAYERS = {
    "Idle": ("sprites/apollyon/turret", 4, 0.8, True),
    "Seeking": ("sprites/apollyon/turret_seek", 4, 0.4, True),
    "Fire": ("sprites/apollyon/turret_seek", 4, 0.6, False),
}


def layered(name, layers):
    entries = []
    for layer, (_, cols, seconds, loops) in layers.items():
        clip_name = "apollyon/%s_%s" % (name, layer.lower())
        clip(clip_name, seconds, loops, [frames("AnimatedImage", cols, seconds)])
        entries.append((layer, clip_name))
    controller("apollyon/" + name, entries)


def write_animations():
    layered("apollyon", APOLLYON_LAYERS)
    layered("dreadnaught", DREADNAUGHT_LAYERS)
    # The storm bolt: layer 0 is its warning, paced by the bolt to last the warning; then the strike.
    clip("apollyon/bolt_warning", 1.0, False,
         [binding("AnimatedImage", "color.a", "float", [(0, 0.0), (0.5, 0.3), (0.8, 0.15), (1.0, 0.45)])])
    clip("apollyon/bolt_strike", 0.45, False,
         [frames("AnimatedImage", 4, 0.45),
          binding("AnimatedImage", "color.a", "float", [(0, 1.0), (0.3, 1.0), (0.45, 0.0)])])
    controller("apollyon/bolt", [("Warning", "apollyon/bolt_warning"), ("Strike", "apollyon/bolt_strike")])
    clip("apollyon/warning_blink", 0.3, True, [binding("Image", "color.a", "float", [(0, 0.9), (0.15, 0.3), (0.3, 0.9)])])
    controller("apollyon/warning", [("Play", "apollyon/warning_blink")])
    clip("apollyon/orb", 0.4, True, [frames("AnimatedImage", 4, 0.4)])
    controller("apollyon/orb", [("Play", "apollyon/orb")])
    # The explosions of the boss's end play while the cut-scene holds the game paused.
    clip("apollyon/kaboom", 0.64, True, [frames("AnimatedImage", 8, 0.64)])
    controller("apollyon/kaboom", [("Play", "apollyon/kaboom")])
    # The letterbox: layer 0 brings the bars in, layer 1 takes them away.
    clip("apollyon/letterbox_in", 0.5, False, [binding("RectTransform", "localScale.y", "float", [(0, 1.0), (0.5, 0.8)])])
    clip("apollyon/letterbox_out", 0.5, False, [binding("RectTransform", "localScale.y", "float", [(0, 0.8), (0.5, 1.0)])])
    controller("apollyon/letterbox", [("In", "apollyon/letterbox_in"), ("Out", "apollyon/letterbox_out")])
    clip("apollyon/shield", 1.2, True, [binding("Image", "color.a", "float", [(0, 0.55), (0.6, 0.3), (1.2, 0.55)])])
    controller("apollyon/shield", [("Play", "apollyon/shield")])


# ---- prefabs ----

def write_prefab(name, o):
    write("prefabs/apollyon/" + name + ".prefab", o)
    return "prefabs/apollyon/" + name


def health(maximum):
    return component("Health", isEnabled=True, FloatingText="prefabs/FloatingText", FloatingTextSpread=30.0,
                     FloatingTextSpeed=160.0, MaxHealth=float(maximum), DamageReductionFactor=1.0)


def blast():
    return obj("OrbBlast", [rect(0, 0, 110, 110), animated_image("sprites/ui/kaboom", 8, (0.85, 0.6, 1.0, 1.0)),
                            animator("animations/explosion"), audio("sounds/sfx/explosion"),
                            component("OnEnablePlayAudio", isEnabled=True), destroy_after(0.5)])


def orb(name, sprite, cols, size, speed, acceleration, damage, hp, blast_prefab):
    """A homing orb: it explodes on whatever it touches. On the enemies' physics layer it passes through
    the boss, the pillars and the shields it is launched from; the player's bullets shoot it down."""
    look = ([animated_image(sprite, cols), animator("animations/apollyon/orb")] if cols > 1 else [image(sprite)])
    return tagged(obj(name, [rect(0, 0, size, size)] + look +
                      [body(layer="enemies", mass=0.2), circle(size * 0.4), health(hp),
                       component("ICU", isEnabled=True, Speed=float(speed), Damage=float(damage), UpdateCD=0.0,
                                 Acceleration=float(acceleration), ExplosionPrefab=blast_prefab)]), "enemy")


def storm_bolt():
    # The circle sits at the bolt's foot: the boss centres the circle on the player, the image rises above.
    strike = obj("StormBolt", [rect(0, 0, 140, 320), animated_image("sprites/apollyon/bolt", 4, CLEAR_WHITE),
                               animator("animations/apollyon/bolt"), audio(),
                               component("CircleCollider2D", isEnabled=True, isTrigger=True, offset=vec(0, -120),
                                         radius=70.0),
                               component("StormBolt", isEnabled=True, WarningDuration=1.2,
                                         AudioWarning="sounds/sfx/charge", AudioStrike="sounds/sfx/zap", Damage=50.0),
                               destroy_after(2.1)],
                 [obj("Warning", [rect(0, -120, 150, 150), image("sprites/ui/ring", (0.95, 0.3, 0.35, 0.9)),
                                  animator("animations/apollyon/warning"), destroy_after(1.2)])])
    return strike


def shockwave():
    return obj("Shockwave", [rect(0, 0, 50, 260), image("sprites/apollyon/wave", (1, 1, 1, 0.85)),
                             body(layer="enemies", mass=0.1), box(50, 260, True),
                             component("Shockwave", isEnabled=True, Speed=420.0, Damage=3.0, ScaleInc=0.25),
                             destroy_after(9.0)])


def write_prefabs():
    blast_name = write_prefab("OrbBlast", blast())
    prefabs = {
        "ICU": write_prefab("ICU", orb("ICU", "sprites/apollyon/orb", 4, 44, 160.0, 0.35, 10, 20, blast_name)),
        "Missile": write_prefab("Missile", orb("Missile", "sprites/apollyon/missile", 1, 36, 110.0, 0.25, 8, 12,
                                               blast_name)),
        "StormBolt": write_prefab("StormBolt", storm_bolt()),
        "Shockwave": write_prefab("Shockwave", shockwave()),
    }
    return prefabs


# ---- the level ----

X0, X1, Y0, Y1 = -23, 22, -8, 8  # cells, inclusive
DOOR_X = (-3, -2)                 # the wall between the bay and the arena
DOOR_Y = (-2, 1)                  # its doorway
BLOCKS = [(-17, 4, -16, 5), (-17, -6, -16, -5), (-8, -6, -7, -6), (5, 5, 6, 6), (5, -7, 6, -6), (16, 6, 17, 6),
          (16, -7, 17, -7)]
PLAYER_START = (-1600, 0)
BOSS = (1200, 0)
DREAD = (-900, 230)


def pathfinding():
    """The floor and walls, with the wall between the bay and the arena and the blocks of cover. The
    tilemap has no body: the physics step handles tilemap colliders on their own."""
    in_cover = in_blocks(BLOCKS)

    def solid(x, y):
        divider = DOOR_X[0] <= x <= DOOR_X[1] and not DOOR_Y[0] <= y <= DOOR_Y[1]
        return divider or in_cover(x, y)
    return arena(X0, Y0, X1, Y1, "level_floor", "level_wall", solid, static_body=False)


def ai_fields(**extra):
    fields = dict(Speed=0.0, Damage=10.0, KnockbackCD=0.4, StunDuration=0.0, AreaClearName="")
    fields.update(extra)
    return fields


def dreadnaught(prefabs):
    x, y = DREAD
    turret = tagged(obj("DreadnaughtMKII", [rect(0, 0, 150, 150), animated_image("sprites/apollyon/turret", 4),
                                            animator("animations/apollyon/dreadnaught"),
                                            sprite_layers({n: (s, c) for n, (s, c, _, _) in DREADNAUGHT_LAYERS.items()}),
                                            body("Static", layer="enemies"), circle(62),
                                            audio("sounds/sfx/engine", loop=True), health(500),
                                            component("DreadnaughtMKII", isEnabled=True,
                                                      **ai_fields(CoinPrefab="prefabs/Coin", PoofPrefab="prefabs/Poof",
                                                                  CoinMinValue=5, CoinMaxValue=10, IdleCD=2.5, SeekCD=2.0,
                                                                  MissilePrefab=prefabs["Missile"], MissileAmount=6,
                                                                  MinDistance=750.0, SeekingSFX="sounds/sfx/charge",
                                                                  LoopSFX="sounds/sfx/engine",
                                                                  FireSFX="sounds/sfx/missile"))]),
                    "enemy", "cannotstun", "immovable")
    # The field sits on the enemies' layer: the missiles leave through it, the player's bullets die on it.
    field = tagged(obj("ForceField", [rect(0, 0, 300, 300), image("sprites/ui/ring", (0.45, 0.75, 1.0, 0.5)),
                                      animator("animations/apollyon/shield"), body("Static", layer="enemies"),
                                      circle(135)]), "bulletdie")
    return obj("Dreadnaught", [rect(x, y, 10, 10)],
               [field, obj("FirePoint", [rect(-110, 0, 4, 4)]), obj("FirePoint2", [rect(110, 0, 4, 4)]), turret])


def pillar(index, x, y):
    return tagged(obj("Pillar%d" % index, [rect(x, y, 90, 180), image("sprites/apollyon/pillar_clean"),
                                           body("Static", layer="enemies"), circle(42), health(150),
                                           component("ApollyonPillar", isEnabled=True, MoveCD=1.0, MoveFactor=0.0,
                                                     CorruptSprite="sprites/apollyon/pillar_corrupt",
                                                     NonCorruptSprite="sprites/apollyon/pillar_clean",
                                                     StandAlone=False, StreakName="Streak%d" % index)]), "enemy")


def streak(index, x, y):
    """The beam from a corrupted pillar to the boss."""
    dx, dy = BOSS[0] - x, BOSS[1] - y
    length = math.hypot(dx, dy)
    return obj("Streak%d" % index, [component("RectTransform", localPosition=vec(x + dx / 2, y + dy / 2),
                                              localRotation=math.degrees(math.atan2(dy, dx)),
                                              localScale=vec(1, 1), width=float(length), height=18.0),
                                    image("sprites/ui/bar_fill", (0.75, 0.35, 1.0, 0.55))], active=False)


PILLARS = [(820, 300), (820, -300), (1580, 300), (1580, -300)]


def apollyon(prefabs):
    x, y = BOSS
    boss = tagged(obj("Apollyon", [rect(x, y, 280, 280), animated_image("sprites/apollyon/apollyon_sleep", 4),
                                   animator("animations/apollyon/apollyon"),
                                   sprite_layers({n: (s, c) for n, (s, c, _, _) in APOLLYON_LAYERS.items()}),
                                   body("Static", layer="enemies"), circle(115), audio(), health(2000),
                                   component("Apollyon", isEnabled=True,
                                             **ai_fields(ICUPrefab=prefabs["ICU"], StormBoltPrefab=prefabs["StormBolt"],
                                                         ShockwavePrefab=prefabs["Shockwave"], CDMult=1.0, ICUCD=6.0,
                                                         StormBoltCD=3.5, ShockwaveCD=7.0, ShieldDuration=8.0,
                                                         TriggerDistance=760.0, AudioICU="sounds/sfx/orbs",
                                                         AudioRoar="sounds/sfx/roar", AudioInitiate="sounds/sfx/powerup",
                                                         AudioShutdown="sounds/sfx/powerdown",
                                                         AudioDeath="sounds/sfx/bossdeath",
                                                         ForceFieldName="ApollyonShield"))]),
                  "enemy", "boss", "immovable", "cannotstun")
    shield = tagged(obj("ApollyonShield", [rect(x, y, 420, 420), image("sprites/ui/ring", (0.8, 0.4, 1.0, 0.55)),
                                           animator("animations/apollyon/shield"), body("Static", layer="enemies"),
                                           circle(195)], active=False), "bulletdie")
    pillars = obj("Pillars", [rect(0, 0, 10, 10)], [pillar(i, px, py) for i, (px, py) in enumerate(PILLARS)])
    streaks = obj("Streaks", [rect(0, 0, 10, 10)], [streak(i, px, py) for i, (px, py) in enumerate(PILLARS)])
    marker = obj("EndingMarker", [rect(x, y, 4, 4)])
    return [streaks, shield, pillars, boss, marker]


def vault():
    """A store of coins in a force field that two pylons hold up: it opens for good once both are shot."""
    pylons = [tagged(obj("VaultPylon%d" % k, [rect(px, 40, 60, 120), image("sprites/apollyon/pillar_corrupt"),
                                              body("Static", layer="enemies"), circle(28), health(90),
                                              component("ApollyonPillar", isEnabled=True, MoveCD=1.0, MoveFactor=0.0,
                                                        CorruptSprite="sprites/apollyon/pillar_corrupt",
                                                        NonCorruptSprite="sprites/apollyon/pillar_clean",
                                                        StandAlone=True, StreakName="")]), "enemy")
              for k, px in enumerate((-190, 190))]
    field = tagged(obj("ForceField", [rect(0, 0, 230, 230), image("sprites/ui/ring", (0.45, 0.75, 1.0, 0.6)),
                                      animator("animations/apollyon/shield"), body("Static"), circle(105)]),
                   "bulletdie")
    coins = [obj("VaultCoin%d" % k, [rect(cx, cy, 28, 28), image("sprites/ui/coin"), body(layer="pickups", drag=4.0),
                                     circle(14, True),
                                     component("Coin", isEnabled=True, MinValue=5, MaxValue=10, CoinType="COIN",
                                               KachingPrefab="prefabs/Kaching")])
             for k, (cx, cy) in enumerate([(-40, -30), (40, -30)])]
    coins += [read_prefab("drops/HP", "VaultHealth", -30, 30), read_prefab("drops/DEF", "VaultShield", 30, 30)]
    return obj("ForceFieldBarrier", [rect(300, -470, 10, 10), component("ForceFieldBarrier", isEnabled=True)],
               [obj("Pillars", [rect(0, 0, 10, 10)], pylons), field] + coins)


def spawners():
    return obj("EnemySpawners", [rect(0, 0, 10, 10)],
               [obj(name, [rect(sx, sy, 1800, 1800), body("Static"), circle(900, True),
                           component("Spawner", isEnabled=True, timeBetweenSpawnsMin=3.0, timeBetweenSpawnsMax=5.0,
                                     warningDuration=0.8, spawnPoof="prefabs/Poof", enemyA="prefabs/enemies/DumDum",
                                     enemyB="prefabs/enemies/Shoggoth", maxSpawn=4)])
                for name, sx, sy in (("SpawnerNorth", 900, 450), ("SpawnerSouth", 1500, -450))], active=False)


def read_prefab(name, new_name, x, y):
    """A copy of a prefab written by level.py, renamed and placed: scenes hold whole objects."""
    with open(os.path.join(ROOT, "prefabs", name + ".prefab")) as f:
        return placed(json.load(f), new_name, x, y)


def world(prefabs):
    return obj("World", [rect(0, 0, 10, 10), component("Canvas", isEnabled=True, renderMode="CameraSpace")],
               [dreadnaught(prefabs), vault(), spawners()] + apollyon(prefabs) +
               [obj("InstantiatedPrefabs", [rect(0, 0, 10, 10)]), obj("Destructibles", [rect(0, 0, 10, 10)]),
                obj("Enemies", [rect(0, 0, 10, 10)]), obj("Bullets", [rect(0, 0, 10, 10)]),
                read_prefab("drops/HP", "BayHealth", -420, -420), read_prefab("Player", "Player", *PLAYER_START)])


def boss_bar():
    """A root of its own: the boss finds "BossHealthBar/Fill" and "BossHealthBar/FillRed" from the top.
    Hidden until Apollyon wakes, which shows it (the turret before has no bar)."""
    x, y, w, h = BOSS_BAR
    bar = picture("BossBarBack", "sprites/ui/bar_back", 0, 0, w, h)
    parts = boss_bar_parts("sprites/apollyon/bar_white", "sprites/apollyon/bar_white", VIOLET, "APOLLYON", MIST)
    # The bar's parts sit where the shared HUD puts a boss's bar, on the root canvas.
    for part in [bar] + parts:
        fields = part["components"][0]["fields"]
        fields["localPosition"] = vec(fields["localPosition"]["x"] + x, fields["localPosition"]["y"] + y)
    return obj("BossHealthBar", canvas_parts(), [bar] + parts, active=False)


def canvas_scaler():
    """The HUD of the first level (without its zone hint), the letterbox of the cut-scene and what
    follows the ending, under the root "CanvasScaler"."""
    overlay = hud()
    overlay["name"] = "CanvasScaler"
    # What the player reads while fighting goes under "PlayHUD", which the cut-scene hides.
    playing = ("PlayerHealthBar", "MovraPortrait", "WeaponHUD", "ComboText")
    children = [c for c in overlay["children"] if c["name"] != "ZoneHint"]
    at = [c["name"] for c in children].index(playing[0])
    hints = [hint("LevelHint", "The turret's shield drops while it seeks: shoot it then.", HINT_Y + 30),
             hint("DoorHint", "Beyond the door, shoot the four pillars to break Apollyon's shield.")]
    play = obj("PlayHUD", [rect(0, 0, 1600, 900)], [c for c in children if c["name"] in playing] + hints)
    overlay["children"] = [c for c in children[:at] if c["name"] not in playing] + [play] + \
        [c for c in children[at:] if c["name"] not in playing]
    # Switched on by the boss's death, when the cut-scene starts: the explosions fill the screen round
    # the boss the camera flies to, and the letterbox (whose first layer brings the bars in) comes with
    # them. While the bars are up, the play HUD and the boss's bar are out of the picture.
    hides = [component("SetActiveAfterSeconds", isEnabled=True, target=target, seconds=0.0, setIsActive=False,
                       unscaledTime=True) for target in ("PlayHUD", "BossHealthBar")]
    bars = obj("Letterbox", [rect(0, 0, 1600, 900), animator("animations/apollyon/letterbox", unscaled=True)] + hides,
               [picture("LetterboxTop", "sprites/ui/fade", 0, 560, 1600, 220),
                picture("LetterboxBottom", "sprites/ui/fade", 0, -560, 1600, 220)])
    kabooms = obj("Kabooms", [rect(0, 0, 1600, 900), audio("sounds/sfx/bossdeath"),
                              component("OnEnablePlayAudio", isEnabled=True)],
                  [obj("Kaboom%d" % (k + 1), [rect(kx, ky, s, s), animated_image("sprites/ui/kaboom", 8),
                                              animator("animations/apollyon/kaboom", unscaled=True)])
                   for k, (kx, ky, s) in enumerate([(-160, 90, 300), (190, -60, 340), (0, 200, 240), (-220, -170, 260),
                                                   (260, 190, 220), (60, -230, 280), (-340, 20, 200),
                                                   (350, 40, 230)])] + [bars], active=False)
    after = obj("AfterCinematic", [rect(0, 0, 1600, 900), image("sprites/ui/fade", (1, 1, 1, 0.75)),
                                   component("SplashScript", isEnabled=True, nextScene="scenes/credits", duration=4.0)],
                [picture("AfterPanel", "sprites/ui/panel_dark", 0, 20, 1000, 300),
                 label("AfterTitle", "Apollyon is silent.", 0, 80, 900, 90, 64, GOLD),
                 label("AfterText", "The night is over.", 0, 0, 900, 50, 36, PAPER),
                 label("AfterHint", "click to go on", 0, -80, 600, 36, 24, MIST)], active=False)
    overlay["children"] += [kabooms, after]
    return overlay


def level(prefabs):
    cam = obj("Main Camera", [transform(*PLAYER_START), component("Camera", isEnabled=True, orthographicSize=360.0),
                              component("FollowPlayer", isEnabled=True, lerpSpeed=6.0, boundArea=True,
                                        halfBound=vec(120, 80), unitsFront=0.0),
                              component("CameraShake", isEnabled=True),
                              component("Cinematic", isEnabled=False, targetDummy="EndingMarker",
                                        letterbox="Letterbox", startTime=0.6, goingTime=1.6, thereTime=3.0,
                                        returnTime=1.2, endTime=0.4, setActiveOnDestroy="AfterCinematic",
                                        cinematicId="ending", orthoSizeScale=0.75, canSkip=True)])
    manager = obj("GameManager", [transform(), component("GameManager", isEnabled=True, nextLevel="scenes/credits",
                                                         currentLevel="scenes/apollyon", disableBag=False,
                                                         initialInputDisableDuration=0.3)])
    return {"roots": [cam, scene_root("apollyon"), manager, pathfinding(), world(prefabs), boss_bar(),
                      canvas_scaler()]}


def main():
    write_animations()
    prefabs = write_prefabs()
    write("scenes/apollyon.scene", level(prefabs))


if __name__ == "__main__":
    main()
