#!/usr/bin/env python3
"""Writes the first level under assets/ in the engine's own formats: the player's guns, their bullets and
impacts, the floating damage numbers, the player, the common enemies, coins, and "scenes/level1".

Run by scripts/generate-data; every file it writes is committed. The world is drawn by a camera-space
canvas, so its objects carry rect transforms in world units (y up); the HUD is a screen-space canvas in
the scaler's 1600 by 900 reference units."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from frontend import (GOLD, INK, MIST, PAPER, WHITE, animated_image, animator, binding, button, canvas, clip,  # noqa: E402
                      colour, component, controller, frames, image, label, obj, picture, rect, scene_root, text,
                      transform, vec, write)

CLEAR_WHITE = (1.0, 1.0, 1.0, 0.0)


def body(kind="Dynamic", layer="", mass=1.0, drag=0.0):
    return component("Rigidbody2D", isEnabled=True, bodyType=kind, physicsLayer=layer, mass=mass,
                     velocity=vec(0, 0), drag=drag, simulated=True, gravityScale=0.0, unscaledTime=False)


def circle(radius, trigger=False):
    return component("CircleCollider2D", isEnabled=True, isTrigger=trigger, offset=vec(0, 0), radius=float(radius))


def box(w, h, trigger=False):
    return component("BoxCollider2D", isEnabled=True, isTrigger=trigger, offset=vec(0, 0), width=float(w),
                     height=float(h))


def audio(clip_name=None, loop=False):
    return component("AudioSource", isEnabled=True, playOnAwake=False, clip=clip_name, priority=128, volume=1.0,
                     pitch=1.0, minDistance=1.0, maxDistance=500.0, mute=False, loop=loop, panStereo=0.0)


def destroy_after(seconds):
    return component("DestroyAfter", isEnabled=True, duration=float(seconds))


def tagged(o, *tags):
    o["tags"] = list(tags)
    return o


def sheet(name, sprite, x, y, w, h, cols, ctrl, extra=(), children=()):
    return obj(name, [rect(x, y, w, h), animated_image(sprite, cols), animator(ctrl)] + list(extra), children)


def sprite_layers(layers):
    """MultiSpriteAnimator layers: name to (sheet, columns)."""
    return component("MultiSpriteAnimator", isEnabled=True,
                     spriteLayers={n: {"sprite": s, "rows": 1, "cols": c, "initialFrame": 0}
                                   for n, (s, c) in layers.items()})


# ---- clips and controllers ----

PLAYER_LAYERS = {
    # layer: (sheet, columns, seconds, loops)
    "Idle": ("sprites/characters/hero_idle", 4, 0.8, True),
    "Run": ("sprites/characters/hero_run", 6, 0.6, True),
    "TutorialIdle": ("sprites/level/hero_tutorial_idle", 4, 0.8, True),
    "TutorialRun": ("sprites/level/hero_tutorial_run", 6, 0.6, True),
    "Dash": ("sprites/level/hero_dash", 4, 0.2, False),
    "BraidBash": ("sprites/level/hero_braidbash", 6, 0.3, False),
    "Knockback": ("sprites/level/hero_knockback", 3, 0.3, False),
    "DeathGeneric": ("sprites/level/hero_death", 8, 1.0, False),
}

# The common enemies' sheets: name to (sprite, columns).
ENEMY_SHEETS = {"dumdum": ("sprites/level/dumdum", 6), "shoggoth": ("sprites/level/shoggoth", 6),
                "polyps": ("sprites/level/polyps", 6), "songstress": ("sprites/level/songstress", 6)}

ENEMY_LAYERS = {
    "Move": (6, 0.6, True), "Attack": (6, 0.5, False), "Cower": (6, 0.8, True),
    "ScreamStart": (6, 0.4, False), "ScreamEnd": (6, 0.4, False),
}


def write_animations():
    layers = []
    for name, (_, cols, seconds, loops) in PLAYER_LAYERS.items():
        clip("player_" + name.lower(), seconds, loops, [frames("AnimatedImage", cols, seconds)])
        layers.append((name, "player_" + name.lower()))
    controller("player", layers)
    for enemy in ENEMY_SHEETS:
        layers = []
        for name, (cols, seconds, loops) in ENEMY_LAYERS.items():
            clip("%s_%s" % (enemy, name.lower()), seconds, loops, [frames("AnimatedImage", cols, seconds)])
            layers.append((name, "%s_%s" % (enemy, name.lower())))
        controller(enemy, layers)
    # One-shot effects: the muzzle flare, the bullet impact, the coin's spin, the vignette's pulse.
    clip("muzzle_flare", 0.12, False, [frames("AnimatedImage", 6, 0.12)])
    controller("muzzle_flare", [("Play", "muzzle_flare")])
    clip("impact", 0.3, False, [frames("AnimatedImage", 6, 0.3)])
    controller("impact", [("Play", "impact")])
    clip("explosion", 0.5, False, [frames("AnimatedImage", 8, 0.5)])
    controller("explosion", [("Play", "explosion")])
    clip("vignette_play", 0.5, False, [binding("Image", "color.a", "float", [(0, 0.8), (0.5, 0.0)])])
    controller("vignette", [("Play", "vignette_play")])
    clip("braidbash", 0.3, False, [binding("Image", "color.a", "float", [(0, 1.0), (0.3, 0.0)])])
    controller("braidbash", [("Play", "braidbash")])
    # The zone fills while the player stands in it; the zone paces the clip to the capture rate.
    clip("capture", 1.0, False, [binding("Image", "color.a", "float", [(0, 0.35), (1.0, 0.9)])])
    controller("capture", [("Play", "capture")])
    for cut in ("HourglassCutIn", "RRODCutIn", "HBCutIn"):
        clip("cutin_" + cut.lower(), 1.0, False,
             [binding("AnimatedImage", "color.a", "float", [(0, 0.0), (0.2, 1.0), (0.8, 1.0), (1.0, 0.0)])])
    controller("cutin", [(cut, "cutin_" + cut.lower()) for cut in ("HourglassCutIn", "RRODCutIn", "HBCutIn")])
    # The scream's flash, the drops' bob and the interact prompt's pulse.
    clip("scream_flash", 0.4, False, [binding("Image", "color.a", "float", [(0, 1.0), (0.4, 0.0)])])
    controller("scream_flash", [("Play", "scream_flash")])
    clip("drop_bob", 1.2, True, [binding("RectTransform", "localScale.x", "float", [(0, 1.0), (0.6, 1.15), (1.2, 1.0)]),
                                 binding("RectTransform", "localScale.y", "float", [(0, 1.0), (0.6, 1.15), (1.2, 1.0)])])
    controller("drop_bob", [("Play", "drop_bob")])


# ---- prefabs ----

def write_prefab(name, o):
    write("prefabs/" + name + ".prefab", o)


def floating_text():
    return obj("FloatingText", [rect(0, 0, 120, 40), text("", 28, GOLD), body(layer="effects", drag=2.0),
                                destroy_after(0.8)])


def write_weapons():
    """The floating damage numbers, the arsenal (its own generator) and the red ring power-up's bullet."""
    from arsenal import bullet, write_arsenal
    write_prefab("FloatingText", floating_text())
    write_arsenal()
    write_prefab("bullets/RedRingBullet", bullet("RedRingBullet", "Bullet", "sprites/level/redring_bullet", 22, 20,
                                                 "BulletImpact"))


def write_pickups_and_effects():
    write_prefab("Coin", obj("Coin", [rect(0, 0, 28, 28), image("sprites/ui/coin"), body(layer="pickups", drag=4.0),
                                      circle(14, True),
                                      component("Coin", isEnabled=True, MinValue=1, MaxValue=5, CoinType="COIN",
                                                KachingPrefab="prefabs/Kaching")]))
    write_prefab("Kaching", obj("Kaching", [rect(0, 0, 40, 40), animated_image("sprites/ui/spark", 6, GOLD),
                                            animator("animations/impact"), audio("sounds/sfx/coin"),
                                            component("OnEnablePlayAudio", isEnabled=True), destroy_after(0.3)]))
    write_prefab("Poof", obj("Poof", [rect(0, 0, 120, 120), animated_image("sprites/ui/kaboom", 8, MIST),
                                      animator("animations/explosion"), destroy_after(0.5)]))
    write_prefab("Explosion", obj("Explosion", [rect(0, 0, 200, 200), animated_image("sprites/ui/kaboom", 8),
                                                animator("animations/explosion"), circle(60, True),
                                                audio("sounds/sfx/explosion"),
                                                component("OnEnablePlayAudio", isEnabled=True),
                                                component("Explosion", isEnabled=True, ExpansionRate=1.5,
                                                          Damage=25.0), destroy_after(0.5)]))
    barrel = tagged(obj("Barrel", [rect(0, 0, 72, 72), image("sprites/level/barrel"), body("Static"),
                                                 circle(32),
                                                 component("Barrel", isEnabled=True, DropObject="prefabs/Coin",
                                                           ExplodePrefab="prefabs/Explosion", CoinMinValue=2,
                                                           CoinMaxValue=6)]), "destructible")
    write_prefab("Barrel", barrel)
    write_prefab("PickupSpark", obj("PickupSpark", [rect(0, 0, 90, 90), animated_image("sprites/ui/spark", 6, WHITE),
                                                    animator("animations/impact"), audio("sounds/sfx/pickup"),
                                                    component("OnEnablePlayAudio", isEnabled=True),
                                                    destroy_after(0.3)]))
    for kind, (sprite, value) in DROPS.items():
        write_prefab("drops/" + kind, drop(kind, sprite, value))
    write_prefab("BraidBash", obj("BraidBash", [rect(0, 0, 180, 180), image("sprites/ui/ring", (1, 0.6, 0.8, 1)),
                                                circle(90, True), component("BraidBash", isEnabled=True, Damage=30.0),
                                                animator("animations/braidbash")]))
    return barrel


# The items barrels leave and the level holds: type to (sprite, value). HP heals a share of the
# player's health, AMMO refills a share of the other guns' ammunition; the rest are power-ups.
DROPS = {"HP": ("sprites/level/drop_hp", 0.3), "AMMO": ("sprites/level/drop_ammo", 0.5),
         "ATT": ("sprites/level/drop_att", 0.0), "DEF": ("sprites/level/drop_def", 0.0),
         "SPD": ("sprites/level/drop_spd", 0.0), "HEAVEN": ("sprites/level/drop_heaven", 0.0),
         "REDRING": ("sprites/level/drop_redring", 0.0), "HOURGLASS": ("sprites/level/drop_hourglass", 0.0)}


def drop(kind, sprite, value):
    return obj("Drop" + kind, [rect(0, 0, 44, 44), image(sprite), body(layer="pickups", drag=4.0), circle(22, True),
                               animator("animations/drop_bob"),
                               component("DropItem", isEnabled=True, ItemType=kind, ItemValue=float(value),
                                         ItemSpawn="prefabs/PickupSpark", MinAttractDistance=160.0)])


def enemy(name, kind, sheet_sprite, size, health, fields, children=(), own=(), buffable=True, sheet_ctrl=None):
    """A common enemy: its body, collider, health and agent on itself, its sheet on "Body". A scream
    boosts and swells the buffable ones."""
    buffs = [component("BuffModifier", isEnabled=True, BuffDuration=5.0, damageBuff=1.5, speedBuff=1.4),
             component("TransformResizeGrow", isEnabled=True)] if buffable else []
    common = dict(Speed=180.0, Damage=10.0, KnockbackCD=0.4, StunDuration=0.5, CoinPrefab="prefabs/Coin",
                  PoofPrefab="prefabs/Poof", AreaClearName="", CoinMinValue=1, CoinMaxValue=3)
    common.update(fields)
    return tagged(obj(name, [rect(0, 0, size, size), body(layer="enemies", mass=2.0, drag=6.0), circle(size * 0.35),
                             audio("sounds/sfx/hit"),
                             component("Health", isEnabled=True, FloatingText="prefabs/FloatingText",
                                       FloatingTextSpread=30.0, FloatingTextSpeed=160.0, MaxHealth=float(health),
                                       DamageReductionFactor=1.0),
                             component("NavMeshAgent", isEnabled=True)] + list(own) +
                            [component(kind, isEnabled=True, **common)] + list(buffs),
                      [sheet("Body", sheet_sprite, 0, 0, size, size, 6, "animations/" + (sheet_ctrl or name.lower()))] +
                      list(children)), "enemy")


def write_enemies():
    dumdum = enemy("DumDum", "DumDum", "sprites/level/dumdum", 110, 60,
                                         {"AttackCD": 1.5, "MinDistance": 90.0},
                                         [obj("AttackRing", [rect(0, 0, 160, 160), image("sprites/ui/ring", (1, 0.4, 0.4, 0.6)),
                                                             circle(80, True),
                                                             component("DumDumAttackRing", isEnabled=True)],
                                              active=False)])
    write_prefab("enemies/DumDum", dumdum)
    write_prefab("enemies/ShoggothBullet", obj("ShoggothBullet", [rect(0, 0, 22, 22), image("sprites/level/enemy_bullet"),
                                                                  body(layer="enemies", mass=0.1), circle(9),
                                                                  audio("sounds/sfx/enemyshot"),
                                                                  component("OnEnablePlayAudio", isEnabled=True),
                                                                  component("Bullet", isEnabled=True, Damage=8.0,
                                                                            EnemyBullet=True, CanHitPlayer=True,
                                                                            BulletImpact="prefabs/impacts/BulletImpact")]))
    shoggoth = enemy("Shoggoth", "Shoggoth", "sprites/level/shoggoth", 130, 90,
                     {"Speed": 120.0, "FireRate": 0.8, "BulletSpeed": 500.0, "IsMini": False,
                      "ShoggothBullet": "prefabs/enemies/ShoggothBullet",
                      "ShoggothPrefab": "prefabs/enemies/ShoggothMini", "MinDistance": 350.0})
    write_prefab("enemies/ShoggothMini", enemy("ShoggothMini", "Shoggoth", "sprites/level/shoggoth", 70, 30,
                                               {"Speed": 170.0, "FireRate": 0.6, "BulletSpeed": 450.0,
                                                "IsMini": True, "ShoggothBullet": "prefabs/enemies/ShoggothBullet",
                                                "MinDistance": 300.0, "CoinMaxValue": 1}, sheet_ctrl="shoggoth"))
    write_prefab("enemies/Shoggoth", shoggoth)
    # The walking bomb: its own image is the fuse that blinks faster and faster before the blast.
    polyps = enemy("Polyps", "Polyps", "sprites/level/polyps", 90, 40,
                   {"Speed": 230.0, "Damage": 20.0, "ExplosionPrefab": "prefabs/Explosion", "MinDistance": 110.0,
                    "ExpansionRate": 1.5, "BlinkDuration": 1.2, "MaxRadius": 90.0},
                   own=[image("sprites/ui/glow", (1.0, 0.35, 0.2, 0.0))])
    write_prefab("enemies/Polyps", polyps)
    write_prefab("enemies/Scream", obj("Scream", [rect(0, 0, 20, 20), image("sprites/ui/ring", (0.95, 0.5, 0.63, 0.7)),
                                                  circle(1, True), component("Scream", isEnabled=True, Speed=6.0,
                                                                             BuffSize=1.4),
                                                  destroy_after(1.2)]))
    write_prefab("enemies/ScreamEffect", obj("ScreamEffect", [rect(0, 0, 160, 160),
                                                              image("sprites/ui/glow", (0.95, 0.5, 0.63, 1.0)),
                                                              animator("animations/scream_flash"),
                                                              component("ScreamEffect", isEnabled=True, OffsetX=0.0,
                                                                        OffsetY=40.0), destroy_after(0.4)]))
    songstress = enemy("Songstress", "Songstress", "sprites/level/songstress", 100, 50,
                       {"Speed": 160.0, "coolDown": 4.0, "MinDistance": 220.0,
                        "ScreamSpawn": "prefabs/enemies/Scream", "ScreamEffect": "prefabs/enemies/ScreamEffect"},
                       buffable=False)
    songstress["components"] = [c if c["name"] != "AudioSource" else audio("sounds/sfx/scream")
                                for c in songstress["components"]]
    write_prefab("enemies/Songstress", songstress)
    return dumdum, shoggoth, polyps, songstress


def particles(sprite, tint, pps, speed, lifetime, size, emitter="Omni", direction=90.0, spread=180.0):
    return component("ParticleContainer", isEnabled=True, warmuptime=0.0, sprite=sprite, offset=vec(0, -40),
                     direction=float(direction), spread=float(spread),
                     particleAttributes={"fadein": 0.0, "fadeout": 0.5, "rotation": 0.0, "speed": float(speed),
                                         "color": colour(tint), "mass": 1.0, "conserve": 0.95,
                                         "lifetime": float(lifetime), "size": vec(size, size), "transparency": 0.7,
                                         "exposure": 1.0, "rotatetoVelocity": False, "lifetimeTransparency": True},
                     emitterType=emitter, maxParticles=64, pps=pps, isLocal=False, isChild=False,
                     inheritVelocity=False)


def write_player():
    layers = {n: (s, c) for n, (s, c, _, _) in PLAYER_LAYERS.items()}
    power_ups = [obj(n, [rect(0, 0, 150, 150), image("sprites/ui/glow", tint)], active=False)
                 for n, tint in (("ATT", (1, 0.4, 0.4, 0.6)), ("DEF", (0.4, 0.6, 1, 0.6)), ("SPD", (0.4, 1, 0.6, 0.6)),
                                 ("HOURGLASS", (1, 0.9, 0.5, 0.6)), ("HEAVEN", (1, 1, 1, 0.6)),
                                 ("REDRING", (1, 0.2, 0.2, 0.6)))]
    # The walk's dust, then the dash's trail (which the player turns on while dashing).
    player = obj("Player", [rect(0, 0, 64, 96), body(layer="player", mass=1.0, drag=0.0), circle(30), audio(),
                            particles("sprites/ui/disc", MIST, 12, 30.0, 0.5, 10),
                            particles("sprites/ui/glow", (0.94, 0.5, 0.63, 1.0), 0, 20.0, 0.3, 40),
                            component("Health", isEnabled=True, FloatingText="prefabs/FloatingText",
                                      FloatingTextSpread=30.0, FloatingTextSpeed=160.0, MaxHealth=100.0,
                                      DamageReductionFactor=1.0),
                            component("PowerUpHandler", isEnabled=True, AttackMultiplier=2.0, DamageReduction=0.5,
                                      SpeedMultiplier=1.5, TimeScale=0.5, AttackDuration=8.0, DefenceDuration=8.0,
                                      SpeedDuration=8.0, BulletSpeed=900.0, BulletAmount=16, HeavenDuration=5.0,
                                      Damage=20.0, DamageMax=40.0, AttSprite="sprites/level/drop_att",
                                      DefSprite="sprites/level/drop_def", SpdSprite="sprites/level/drop_spd",
                                      HeavenSprite="sprites/level/drop_heaven", RedRingSprite="sprites/level/drop_redring",
                                      HourglassSprite="sprites/level/drop_hourglass", HourglassDuration=4.0,
                                      RedRingBullet="prefabs/bullets/RedRingBullet", RRODSFX="sounds/sfx/redring",
                                      HeavenSFX="sounds/sfx/heaven", RRODFireSFX="sounds/sfx/shot",
                                      HourglassSFX="sounds/sfx/hourglass"),
                            component("PlayerStatistics", isEnabled=True, ComboTimer=3.0),
                            component("CoinBag", isEnabled=True),
                            component("Player", isEnabled=True, Tutorial=False, DashDuration=0.2, DashCooldown=0.8,
                                      BraidBashCooldown=0.8, KnockbackCooldown=0.3, AreaClearName="",
                                      DeathScreenName="scenes/defeat", DashSpeed=1400.0,
                                      Health100Portrait="sprites/level/portrait_100",
                                      Health75Portrait="sprites/level/portrait_75",
                                      Health50Portrait="sprites/level/portrait_50",
                                      Health25Portrait="sprites/level/portrait_25", DashAudio="sounds/sfx/dash",
                                      FootStepsAudio="sounds/sfx/footstep", BraidBashAudio="sounds/sfx/whoosh",
                                      PlayerSpeed=400.0, BraidBashPrefab="prefabs/BraidBash")],
                 [obj("PlayerBody", [rect(0, 0, 96, 144), animated_image("sprites/characters/hero_idle", 4),
                                     animator("animations/player"), sprite_layers(layers)]),
                  obj("WeaponLoadout", [rect(0, -10, 10, 10),
                                        component("WeaponLoadout", isEnabled=True,
                                                  EternityPistolPrefab="prefabs/weapons/EternityPistol")]),
                  obj("PowerUpAnimation", [rect(0, 0, 10, 10)], power_ups)])
    # Tagged so that the navigation grid leaves the player's cells open for the enemies' paths.
    player = tagged(player, "player")
    write_prefab("Player", player)
    return player


# ---- the level ----

ARENA_W, ARENA_H, WALL = 2400, 1400, 80

# The levels' tile set, in the tile palette's folder so the editor can paint with it: one floor and one
# wall per look (their sprites are written beside them by scripts/generate-data).
TILES = "movra/Game/Environment/Tilemap/Tiles/"
CELL = 80
# The outer wall is this many cells deep everywhere. The strongest knock in the game (Apollyon's
# shockwave and slam, 4000 units a second) carries a body 80 units, one cell, in a physics step of
# 0.02 s: a body knocked into a one-cell wall can pass its middle in one step and be pushed out on the
# far side.
WALL_DEPTH = 3


def arena(x0, y0, x1, y1, floor, wall, solid=lambda x, y: False, static_body=True):
    """A level's floor and walls as one tilemap named "Pathfinding": the outer wall's inner ring runs
    along cells x0..x1 by y0..y1 (inclusive) and goes WALL_DEPTH cells outwards; solid(x, y) adds the
    walls inside. Its collider stops bodies and the navigation grid over it leads the enemies round the
    walls. floor and wall name tiles of the tile set."""
    grid = []
    for y in range(y0 - WALL_DEPTH + 1, y1 + WALL_DEPTH):
        for x in range(x0 - WALL_DEPTH + 1, x1 + WALL_DEPTH):
            border = not (x0 < x < x1 and y0 < y < y1)
            grid.append({"pos": {"x": x, "y": y}, "tileId": 1 if border or solid(x, y) else 0})
    held = [body("Static")] if static_body else []
    return tagged(obj("Pathfinding", [transform(),
                                      component("Tilemap", isEnabled=True, cellSize=vec(CELL, CELL),
                                                tiles=[TILES + floor, TILES + wall], grid=grid)] + held +
                      [component("TilemapCollider2D", isEnabled=True),
                       component("NavMeshSurface", isEnabled=True)]), "wall")


COLS, ROWS = ARENA_W // CELL, ARENA_H // CELL + 1
# Inner blocks of wall, as cell rectangles (x0, y0, x1, y1), inclusive: three blocks of cover; the wall
# across the map east of the middle whose door (y from -160 to 160) is the only way to the ring; and the
# alcove in the east wall that holds the ring (x from 800, y from -160 to 160), so that a crowd pressing
# the player against the east wall cannot push it along the wall out of the ring.
BLOCKS = [(-5, 2, -4, 3), (3, -4, 4, -3), (-1, -7, 0, -5), (5, -8, 5, -3), (5, 2, 5, 7),
          (10, 2, 13, 3), (10, -4, 13, -3)]


def in_blocks(blocks):
    """The test for a cell inside one of the cell rectangles (x0, y0, x1, y1), inclusive."""
    return lambda x, y: any(a <= x <= c and b <= y <= d for a, b, c, d in blocks)


def pathfinding():
    x0, y0 = -COLS // 2, -ROWS // 2
    return arena(x0, y0, x0 + COLS - 1, y0 + ROWS - 1, "level_floor", "level_wall", in_blocks(BLOCKS))


def world(player, enemies, barrel):
    # Against the east wall beyond the door, so a player pressing on to the wall stands in it. Holding
    # it for 100 / CaptureRate seconds while the ring's spawner sends its crowd is the level's stand.
    zone = obj("CaptureZone", [rect(1000, 0, 300, 300), image("sprites/level/zone"), box(300, 300, True),
                               animator("animations/capture"),
                               component("CaptureZone", isEnabled=True, AreaClearName="", ImpedeFactor=0.5,
                                         DecayRate=8.0, CaptureRate=7.0)],
               [picture("ZoneGlow", "sprites/ui/glow", 0, 0, 300, 300, (0.56, 0.89, 0.69, 0.35))])
    player = dict(player)
    player["components"] = [dict(c) for c in player["components"]]
    player["components"][0] = rect(-900, 0, 64, 96)
    # On the way: the middle, before the door, the room beyond it, and the ring itself, whose spawner's
    # area covers the ring. A spawner sends its enemies anywhere in its area, so each area lies on open
    # floor, clear of the walls.
    spawners = [obj(name, [rect(x, y, 2 * r, 2 * r), body("Static"), circle(r, True),
                           component("Spawner", isEnabled=True, timeBetweenSpawnsMin=every,
                                     timeBetweenSpawnsMax=every + 1.5, warningDuration=0.6, spawnPoof="prefabs/Poof",
                                     enemyA="prefabs/enemies/" + a, enemyB="prefabs/enemies/" + b,
                                     enemyC="prefabs/enemies/" + c, maxSpawn=count)])
                for name, x, y, r, every, count, a, b, c in (
                    ("SpawnerMiddle", -100, 0, 200, 1.5, 3, "DumDum", "Polyps", "DumDum"),
                    ("SpawnerDoor", 240, 0, 150, 1.0, 3, "Shoggoth", "DumDum", "Polyps"),
                    ("SpawnerRoom", 640, 0, 150, 1.0, 3, "DumDum", "Songstress", "Polyps"),
                    ("SpawnerRing", 960, 0, 150, 1.5, 10, "DumDum", "Polyps", "Songstress"))]
    # Each barrel leaves one thing: health, ammunition or a held power-up.
    barrels = []
    for k, (x, y, kind) in enumerate([(-700, 300, "HP"), (-650, -350, "AMMO"), (700, 480, "HEAVEN"),
                                      (-250, -500, "REDRING"), (700, -450, "HOURGLASS")], 1):
        b = placed(barrel, "Barrel%d" % k, x, y)
        b["components"] = [dict(c) for c in b["components"]]
        for c in b["components"]:
            if c["name"] == "Barrel":
                c["fields"] = dict(c["fields"], DropObject="prefabs/drops/" + kind)
        barrels.append(b)
    # The timed power-ups lie about the floor: one on the way from the start.
    drops = [placed(drop(kind, *DROPS[kind]), "Drop%s%d" % (kind, k), x, y)
             for k, (kind, x, y) in enumerate([("ATT", -650, 0), ("DEF", -200, 450), ("SPD", 150, -250)], 1)]
    opening = obj("OpeningTrigger", [rect(-900, 0, 240, 240), box(240, 240, True),
                                     component("DialogueTrigger", isEnabled=True, dialogue="OpeningDialogue")])
    board = obj("NoticeBoard", [rect(-1050, 300, 110, 90), image("sprites/level/notice_board"), box(200, 180, True),
                                component("InteractTrigger", isEnabled=True, prefab="prefabs/InteractPrompt"),
                                component("InteractableWindowPopper", isEnabled=True, windowPopper="NoticeWindow")])
    return obj("World", [rect(0, 0, 10, 10), component("Canvas", isEnabled=True, renderMode="CameraSpace")],
               [zone, opening, board, obj("EnemySpawners", [rect(0, 0, 10, 10)], spawners),
                obj("InstantiatedPrefabs", [rect(0, 0, 10, 10)]),
                obj("Destructibles", [rect(0, 0, 10, 10)], barrels),
                obj("Pickups", [rect(0, 0, 10, 10)], drops),
                obj("Enemies", [rect(0, 0, 10, 10)], enemies),
                obj("Bullets", [rect(0, 0, 10, 10)]),
                player])


def interact_prompt():
    """The key hint shown over what the player can use."""
    return obj("InteractPrompt", [rect(0, 70, 56, 56), image("sprites/level/prompt")],
               [label("InteractKey", "E", 0, 2, 56, 56, 34, INK)])


def placed(o, name, x, y):
    o = dict(o)
    o["name"] = name
    o["components"] = [dict(c) for c in o["components"]]
    first = o["components"][0]
    o["components"][0] = rect(x, y, first["fields"]["width"], first["fields"]["height"])
    return o


# The weapon wheel: the loadout turns it by WHEEL_SLOT_DEGREES for each slot (WeaponLoadout::SlotAngle),
# counter-clockwise, so slot k's portrait sits that many degrees clockwise of the top and comes to the
# top when its gun is taken. Each portrait is turned back by its slot's angle, so it stands upright there.
WHEEL_SLOTS = 3
WHEEL_SLOT_DEGREES = 120.0
WHEEL_RADIUS = 70.0


# Where the HUD puts what it shows, in the scaler's reference units: the player's bar and portrait at
# the top left, a boss's bar beside them at the top, the wheel in the bottom right corner, and hint
# lines along the bottom edge left of the wheel. The middle stays clear for the fight.
BOSS_BAR = (160, 405, 760, 36)        # x, y, width, height; the boss's name goes under it
HINT_LEFT, HINT_RIGHT = -760, 480     # the wheel begins at x 520
HINT_Y = -410                         # the bottom line; a second one goes 30 above it


def hint(name, words, y=HINT_Y, active=True, extra=()):
    """A line of advice along the bottom edge, left aligned, clear of the wheel."""
    width = HINT_RIGHT - HINT_LEFT
    return label(name, words, HINT_LEFT + width / 2, y, width, 32, 22, MIST, "MiddleLeft", extra=extra,
                 active=active)


def boss_bar_parts(red_sprite, fill_sprite, fill_tint, name, name_tint):
    """The trailing red fill, the fill and the name of a boss's bar, centred on (0, 0)."""
    _, _, w, h = BOSS_BAR
    return [picture("FillRed", red_sprite, 0, 0, w - 10, h - 8, (0.78, 0.2, 0.29, 1), fill=1.0),
            picture("Fill", fill_sprite, 0, 0, w - 10, h - 8, fill_tint, fill=1.0),
            label("BossName", name, 0, -(h / 2 + 20), w, 34, 26, name_tint)]


def wheel_portrait(slot):
    angle = WHEEL_SLOT_DEGREES * slot
    position = math.radians(90.0 - angle)
    return obj("WeaponPortrait%d" % slot,
               [component("RectTransform", localPosition=vec(round(WHEEL_RADIUS * math.cos(position), 3),
                                                             round(WHEEL_RADIUS * math.sin(position), 3)),
                          localRotation=-angle, localScale=vec(1, 1), width=96.0, height=48.0),
                image("sprites/weapons/empty")])


def hud():
    bar = picture("PlayerHealthBar", "sprites/ui/bar_back", -520, 390, 420, 40,
                  children=[picture("FillRed", "sprites/ui/bar_fill", 0, 0, 410, 32, (0.78, 0.2, 0.29, 1), fill=1.0),
                            picture("Fill", "sprites/ui/bar_fill", 0, 0, 410, 32, fill=1.0),
                            picture("PowerUpIcon", "sprites/ui/star", 240, 0, 48, 48, (1, 1, 1, 0))])
    portrait = picture("MovraPortrait", "sprites/level/portrait_100", -700, 380, 110, 110)
    wheel = obj("WeaponHUD", [rect(640, -330, 240, 240)],
                [picture("WeaponCircleBg", "sprites/ui/ring", 0, 0, 220, 220,
                         children=[wheel_portrait(k) for k in range(WHEEL_SLOTS)])])
    cut_in = obj("PowerUpCutIn", [rect(0, 0, 1600, 300), animated_image("sprites/level/cutin", 1, CLEAR_WHITE),
                                  animator("animations/cutin", unscaled=True),
                                  sprite_layers({"HourglassCutIn": ("sprites/level/cutin", 1),
                                                 "RRODCutIn": ("sprites/level/cutin", 1),
                                                 "HBCutIn": ("sprites/level/cutin", 1)})])
    vignette = obj("Vignette", [rect(0, 0, 1600, 900), image("sprites/ui/vignette", (0.8, 0.1, 0.2, 0.0)),
                                animator("animations/vignette"), component("AnimatedVignette", isEnabled=True)])
    combo = obj("ComboText", [rect(560, 200, 400, 60), text("", 40, GOLD), audio(),
                              component("ComboText", isEnabled=True, ComboThreshold1=10, ComboThreshold2=20,
                                        ComboThreshold3=35, ComboThreshold4=50, ComboThreshold5=75,
                                        OverkillSFX="sounds/sfx/combo1", BulletShowtimeSFX="sounds/sfx/combo2",
                                        BulletHellSFX="sounds/sfx/combo3", ComboQueenSFX="sounds/sfx/combo4",
                                        HOESFX="sounds/sfx/combo5")],
                 [label("ComboPhrase%d" % k, phrase, 0, -50, 400, 40, 30, PAPER, active=False)
                  for k, phrase in enumerate(["Overkill!", "Bullet showtime!", "Bullet hell!", "Combo queen!",
                                              "Hail of embers!"], 1)])
    pause = obj("PauseScreen", [rect(0, 0, 1600, 900), image("sprites/ui/fade", (1, 1, 1, 0.6), raycast=True),
                                component("PausingWindow", isEnabled=True)],
                [picture("PausePanel", "sprites/ui/panel", 0, 0, 600, 420),
                 label("PauseTitle", "Paused", 0, 130, 500, 80, 64, GOLD),
                 label("PauseHint", "press Escape to go on", 0, 40, 500, 40, 28, MIST),
                 button("PauseMenu", "Menu", 0, -100, [component("ClickedChangeScene", isEnabled=True,
                                                                sceneName="scenes/mainmenu", waitOneFrame=False)],
                        w=260)], active=False)
    return canvas([vignette, bar, portrait, wheel, combo, cut_in,
                   label("ZoneHint", "stand in the green ring to clear the area", 0, -410, 1000, 36, 24, MIST),
                   pause], name="HUD")


# The opening words: Movra on the left, a DumDum on the right.
OPENING = [
    ("OpeningMsg1", "Movra", "Quiet night. Too quiet for a district full of DumDums.", "Idle", ""),
    ("OpeningMsg2", "DumDum", "Dum? DUM DUM!", "", "Move"),
    ("OpeningMsg3", "Movra", "Right. Clear them out, then hold the green ring until it fills.", "Idle", ""),
    ("OpeningMsg4", "Movra", "Barrels hide supplies. F uses a held power-up.", "Idle", ""),
]


def opening_dialogue():
    speakers = [obj("OpeningMovra", [rect(-560, 0, 120, 180), animated_image("sprites/characters/hero_idle", 4),
                                     animator("animations/hero_idle_only")], active=False),
                obj("OpeningDumDum", [rect(560, 0, 150, 150), animated_image("sprites/level/dumdum", 6),
                                      animator("animations/dumdum")], active=False)]
    messages = []
    for k, (name, speaker, words, left, right) in enumerate(OPENING):
        after = OPENING[k + 1][0] if k + 1 < len(OPENING) else ""
        messages.append(obj(name, [rect(0, 0, 860, 150), text(speaker + ":  " + words, 32, PAPER, "UpperLeft"),
                                   component("DialogueMsg", isEnabled=True, dialogue="OpeningDialogue",
                                             leftGuy="OpeningMovra" if left else "",
                                             rightGuy="OpeningDumDum" if right else "", leftLayer=left,
                                             rightLayer=right, nextMsg=after, leftVanishes=False,
                                             rightVanishes=bool(right))], active=False))
    return obj("OpeningDialogue", [rect(0, -250, 1400, 260), image("sprites/ui/panel_dark", raycast=True),
                                   component("Dialogue", isEnabled=True, timeBetweenChars=0.02,
                                             firstMsg="OpeningMsg1")],
               speakers + messages + [label("OpeningHint", "space or click to go on", 520, -105, 360, 30, 20, MIST,
                                            "MiddleRight")], active=False)


def notice_window():
    lines = ["WASD  walk          Space  dash", "Left mouse  fire     Right mouse  braid bash",
             "1 2 3 or the wheel  change guns", "F  use a held power-up     Escape  pause"]
    return obj("NoticeWindow", [rect(0, -1000, 900, 560), image("sprites/ui/panel", raycast=True),
                                component("WindowPopper", isEnabled=True, pausesGameplay=True)],
               [obj("WindowPopper.OpenPos", [transform(0, 1000)]),
                label("NoticeTitle", "Notice board", 0, 200, 800, 60, 44, GOLD)] +
               [label("NoticeLine%d" % k, line, 0, 160 - k * 60, 840, 50, 30, PAPER) for k, line in enumerate(lines, 1)] +
               [button("NoticeClose", "Got it", 0, -200, [component("ClickedWindowOpen", isEnabled=True, close=True,
                                                                     window="")], w=240, h=60)], active=False)


def level1(player, dumdum, shoggoth, polyps, songstress, barrel):
    # The cast across the map: a few on the way to the door, more in the ring's room.
    cast = {"DumDum": dumdum, "Shoggoth": shoggoth, "Polyps": polyps, "Songstress": songstress}
    placings = [("DumDum", -450, 0), ("Polyps", -100, -300), ("DumDum", -300, 480), ("Songstress", 0, 450),
                ("DumDum", 250, 250), ("Shoggoth", 200, -480), ("Polyps", 650, 0), ("DumDum", 700, 250),
                ("DumDum", 750, -250), ("Shoggoth", 950, 450), ("Songstress", 950, -450), ("Polyps", 600, 450)]
    counts = {}
    enemies = []
    for kind, x, y in placings:
        counts[kind] = counts.get(kind, 0) + 1
        enemies.append(placed(cast[kind], "%s%d" % (kind, counts[kind]), x, y))
    # The rig follows the player; the camera under it shakes about the rig, so a shake (which moves the
    # camera's own position about its parent) never fights the follow.
    cam = obj("CameraRig", [transform(-900, 0), component("FollowPlayer", isEnabled=True, lerpSpeed=6.0,
                                                          boundArea=True, halfBound=vec(120, 80), unitsFront=0.0)],
              [obj("Main Camera", [transform(), component("Camera", isEnabled=True, orthographicSize=360.0),
                                   component("CameraShake", isEnabled=True)])])
    manager = obj("GameManager", [transform(), component("GameManager", isEnabled=True, nextLevel="scenes/twinsouls",
                                                         currentLevel="scenes/level1", disableBag=False,
                                                         initialInputDisableDuration=0.3)])
    # The first level's own windows go with the shared HUD, under the pause screen.
    screen = hud()
    children = screen["children"]
    at = [c["name"] for c in children].index("PauseScreen")
    screen["children"] = children[:at] + [opening_dialogue(), notice_window()] + children[at:]
    return {"roots": [cam, scene_root("level"), manager, pathfinding(), world(player, enemies, barrel), screen]}


def main():
    write_animations()
    write_weapons()
    barrel = write_pickups_and_effects()
    dumdum, shoggoth, polyps, songstress = write_enemies()
    write_prefab("InteractPrompt", interact_prompt())
    player = write_player()
    write("scenes/level1.scene", level1(player, dumdum, shoggoth, polyps, songstress, barrel))


if __name__ == "__main__":
    main()
