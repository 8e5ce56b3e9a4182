#!/usr/bin/env python3
"""Writes the Twin Souls level under assets/ in the engine's own formats: the twin boss's bullets,
tea puddle and grab warning, the clips and controllers of its body, hand, poofs and warning,
"scenes/twinsouls" (an arena with the boss, its arm and hands and its three guns) and
"scenes/scoreTwins".

Run by scripts/generate-data after level.py, whose player, barrel and HUD it reuses. World objects
carry rect transforms in world units on a camera-space canvas (y up), as in the first level."""

import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import frontend  # noqa: E402
from frontend import (GOLD, MIST, PAPER, WHITE, animated_image, animator, binding, clip, component,  # noqa: E402
                      controller, frames, image, label, obj, picture, rect, scene_root, transform, vec, write)
from level import (BOSS_BAR, arena, audio, body, boss_bar_parts, circle, destroy_after, hint, hud,  # noqa: E402
                   in_blocks, placed, sprite_layers, tagged)

ROSE_TINT = (1.0, 0.75, 0.85, 1.0)

# ---- clips and controllers ----

# Body layer: (sheet, columns, seconds, loops). Walks are single steps the boss repeats; the grab's
# back-off plays the vertical walk backwards, so it must not loop either.
BODY_LAYERS = {}
for facing in ("Front", "Back"):
    low = facing.lower()
    BODY_LAYERS.update({
        "Idle" + facing: ("sprites/twinsouls/idle_" + low, 4, 0.8, True),
        "HorizontalWalk" + facing: ("sprites/twinsouls/walk_" + low, 6, 0.5, False),
        "VerticalWalk" + facing: ("sprites/twinsouls/walk_" + low, 6, 0.8, False),
        "Melee" + facing: ("sprites/twinsouls/swipe_" + low, 6, 0.6, False),
        "Death" + facing: ("sprites/twinsouls/fall_" + low, 8, 1.2, False),
    })

HAND_SHEET = "sprites/twinsouls/hand"


def write_animations():
    layers = []
    for name, (_, cols, seconds, loops) in BODY_LAYERS.items():
        clip("twinsouls_" + name.lower(), seconds, loops, [frames("AnimatedImage", cols, seconds)])
        layers.append((name, "twinsouls_" + name.lower()))
    controller("twinsouls_body", layers)
    # The right hand: a fist at rest, opening before a flight, closing on the player.
    clip("twinsouls_hand_idle", 0.5, True, [binding("AnimatedImage", "frame", "int", [(0, 0), (0.5, 0)], "discrete")])
    clip("twinsouls_hand_open", 0.3, False, [frames("AnimatedImage", 4, 0.3)])
    clip("twinsouls_hand_close", 0.2, False,
         [binding("AnimatedImage", "frame", "int", [(0, 3), (0.07, 2), (0.14, 1), (0.2, 0)], "discrete")])
    controller("twinsouls_hand", [("Idle", "twinsouls_hand_idle"), ("Open", "twinsouls_hand_open"),
                                  ("Close", "twinsouls_hand_close")])
    clip("twinsouls_poof", 0.5, False, [frames("AnimatedImage", 8, 0.5)])
    controller("twinsouls_poof", [("Play", "twinsouls_poof")])
    # The warning flare swells and fades where the hand will fly from.
    clip("twinsouls_flare", 1.0, False, [binding("RectTransform", "localScale.x", "float", [(0, 0.4), (0.5, 1.4), (1.0, 0.8)]),
                                         binding("RectTransform", "localScale.y", "float", [(0, 0.4), (0.5, 1.4), (1.0, 0.8)]),
                                         binding("Image", "color.a", "float", [(0, 1.0), (0.7, 1.0), (1.0, 0.0)])])
    controller("twinsouls_flare", [("Play", "twinsouls_flare")])


# ---- prefabs ----

def write_prefab(name, o):
    write("prefabs/twinsouls/" + name + ".prefab", o)
    return "prefabs/twinsouls/" + name


def hostile_bullet(name, kind, sprite, size, damage, impact, trigger=False, extra=(), fields=None):
    settings = dict(Damage=float(damage), EnemyBullet=True, CanHitPlayer=True, BulletImpact=impact)
    settings.update(fields or {})
    return obj(name, [rect(0, 0, size, size), image(sprite), body(layer="enemies", mass=0.1),
                      circle(size * 0.4, trigger), component(kind, isEnabled=True, **settings)] + list(extra))


def write_prefabs():
    splash = write_prefab("TeaPuddle", obj("TeaPuddle", [
        rect(0, 0, 150, 150), image("sprites/twinsouls/puddle"), circle(60, True),
        component("Lucina_Teatime_Splash", isEnabled=True, hpRegen=0.002, damage=3.0, speedMultiplier=0.75,
                  **{"hp regen": 0.002}),
        destroy_after(4.0)]))
    pellet = write_prefab("BossPellet", hostile_bullet("BossPellet", "Bullet", "sprites/twinsouls/pellet", 18, 5,
                                                       "prefabs/impacts/BulletImpact"))
    line = write_prefab("BossLineBullet", hostile_bullet(
        "BossLineBullet", "DeathLineBullet", "sprites/twinsouls/line_bullet", 40, 25, "prefabs/impacts/BulletImpact",
        trigger=True, fields=dict(CriticalMultiplier=1.0, InstantKillChance=0.0, InstantKillThreshold=0.0)))
    # The sprayer fires a drop every frame (800 units a second); each lives 0.8 s, so the stream reaches
    # the sprayer's range and fewer drops are alive at once than their pool holds.
    tea = write_prefab("BossTea", hostile_bullet("BossTea", "TeatimeBullet", "sprites/twinsouls/tea", 18, 1, splash,
                                                 extra=[destroy_after(0.8)]))
    flare = write_prefab("WarningFlare", obj("WarningFlare", [rect(0, 0, 180, 180), image("sprites/twinsouls/flare"),
                                                              animator("animations/twinsouls_flare"),
                                                              destroy_after(1.0)]))
    return pellet, line, tea, flare


def boss_gun(name, kind, sprite, bullet, fields, w=112, h=44, active=False, children=()):
    settings = dict(AmmoMax=999, BulletPrefab=bullet, HUDPortrait=sprite, FireRate=1.0, BulletSpeed=0.0)
    settings.update(fields)
    return obj(name, [rect(60, 0, w, h), image(sprite), component(kind, isEnabled=True, **settings)],
               [obj("MuzzleFlare", [rect(w / 2 + 14, 4, 40, 40), animated_image("sprites/ui/spark", 6, ROSE_TINT),
                                    animator("animations/muzzle_flare")]),
                obj("FirePoint", [rect(w / 2 + 6, 4, 4, 4)])] + list(children), active=active)


def boss(pellet, line, tea, flare):
    """The twins: their body and the left hand's guns shown by the boss's state, the right arm's hand
    that grabs, and the extra collider that breaks barrels."""
    sounds = "sounds/sfx/"
    walk_cols = {n: (s, c) for n, (s, c, _, _) in BODY_LAYERS.items()}
    front = BODY_LAYERS["IdleFront"]
    shotgun = boss_gun("Shotgun", "Lucina_Shotgun", "sprites/twinsouls/shotgun", pellet,
                       dict(Damage=2.0, DamageMax=4.0, MinSpeed=450.0, MaxSpeed=650.0, Spread=40.0,
                            ShotgunAudio=sounds + "heavyshot", Pellets=5), w=128)
    deathline = boss_gun("Deathline", "Lucina_Deathline", "sprites/twinsouls/deathline", line,
                         dict(Damage=25.0, DamageMax=25.0, BulletSpeed=6000.0, CriticalChance=0.0, FadeFactor=0.8,
                              damage_=25.0),
                         children=[obj("RedLine", [rect(330, 4, 560, 10), image("sprites/twinsouls/redline", (1, 1, 1, 0)),
                                                   audio(sounds + "twins-charge")])])
    teatime = boss_gun("Teatime", "Lucina_Teatime", "sprites/twinsouls/teatime", tea,
                       dict(Damage=1.0, DamageMax=2.0, FireRate=10.0, BulletSpeed=4000.0, MaxAngle=8.0, AngleSpeed=5.0,
                            max_duration_=5.0), w=96, active=True)
    left = obj("LeftHand", [rect(-110, -10, 64, 64), image("sprites/twinsouls/left_hand"),
                            component("Lucina_Left_Hand", isEnabled=True, point_blank_damage_=30.0, max_interval_=0.45,
                                      max_wave_=3, shotgun_dist_=380.0, teatime_dist_=650.0)],
               [shotgun, deathline, teatime])
    hand = obj("Hand", [rect(0, 0, 110, 110), animated_image(HAND_SHEET, 4), animator("animations/twinsouls_hand"),
                        sprite_layers({n: (HAND_SHEET, 4) for n in ("Idle", "Open", "Close")}), circle(45, True),
                        audio(),
                        component("Lucida_Right_Hand", isEnabled=True, Open=sounds + "hover",
                                  Close=sounds + "twins-grip", Flight=sounds + "whoosh")])
    arm = obj("Arm", [rect(0, -200, 10, 10),
                      component("Lucida_Right_Arm", isEnabled=True, damage_=15.0, speed_=1.6, sweep_radius_=400.0,
                                ratio_=0.0, max_warn_duration_=1.0)], [hand])
    poofs = [obj(name, [rect(x, -120, 110, 110), animated_image("sprites/ui/kaboom", 8, MIST),
                        animator("animations/twinsouls_poof")]) for name, x in (("PoofL", -70), ("PoofR", 70))]
    extra = tagged(obj("Extra", [rect(0, 0, 10, 10), circle(115, True), component("TS_Spawned_Collider", isEnabled=True)],
                       active=False), "boss")
    twins = obj("TwinSouls", [
        rect(0, 260, 220, 240), body(layer="enemies", mass=40.0, drag=4.0), circle(95), audio(),
        component("Health", isEnabled=True, FloatingText="prefabs/FloatingText", FloatingTextSpread=60.0,
                  FloatingTextSpeed=200.0, MaxHealth=1500.0, DamageReductionFactor=1.0),
        component("NavMeshAgent", isEnabled=True),
        component("Twin_Souls", isEnabled=True, Speed=150.0, Damage=15.0, KnockbackCD=0.2, StunDuration=0.2,
                  CoinPrefab="prefabs/Coin", PoofPrefab="prefabs/Poof", AreaClearName="", CoinMinValue=20,
                  CoinMaxValue=40, grab_n_smash_cd=9.0, default_attk_cd=2.5, max_dist_=350.0, melee_dist_=280.0,
                  trigger_dist_=600.0, damage_=15.0, warning_prefab_=flare, WarningFlare=sounds + "twins-warning",
                  poof_audio_=sounds + "twins-stomp", Idle=sounds + "twins-hum", Movement=sounds + "twins-stomp",
                  Melee=sounds + "twins-swipe", Death=sounds + "twins-fall")],
        [obj("Body", [rect(0, 10, 280, 280), animated_image(front[0], front[1]), animator("animations/twinsouls_body"),
                      sprite_layers(walk_cols)]),
         left, obj("LensFlare", [rect(0, 0, 10, 10)])] + poofs + [arm, extra])
    return tagged(twins, "enemy", "boss", "cannotstun", "immovable")


# ---- the level ----

COLS, ROWS = 26, 19
# Blocks of wall to take cover behind, as cell rectangles (x0, y0, x1, y1), inclusive.
BLOCKS = [(-8, 3, -7, 4), (6, 3, 7, 4), (-8, -5, -7, -4), (6, -5, 7, -4)]


def arena_tilemap():
    """The arena: walls round it and four blocks of cover."""
    x0, y0 = -COLS // 2, -ROWS // 2
    return arena(x0, y0, x0 + COLS - 1, y0 + ROWS - 1, "twins_floor", "twins_wall", in_blocks(BLOCKS))


def read_prefab(name):
    with open(os.path.join(frontend.ROOT, "prefabs", name + ".prefab")) as f:
        return json.load(f)


def boss_bar():
    """Hidden until the twins wake, which shows it; when it shows, the wake hint goes."""
    x, y, w, h = BOSS_BAR
    goes = component("SetActiveAfterSeconds", isEnabled=True, target="BossHint", seconds=0.0, setIsActive=False,
                     unscaledTime=True)
    return picture("BossHealthBar", "sprites/ui/bar_back", x, y, w, h, extra=[goes],
                   children=boss_bar_parts("sprites/ui/bar_fill", "sprites/twinsouls/bar_fill", WHITE,
                                           "Lucida & Lucina, the Twin Souls", GOLD), active=False)


def level_hud():
    overlay = hud()
    children = [c for c in overlay["children"] if c["name"] != "ZoneHint"]
    # Above the pause screen's place: the pause screen stays last, on top of everything.
    children.insert(len(children) - 1, boss_bar())
    children.insert(len(children) - 1, hint("BossHint", "come near to wake the twins"))
    overlay["children"] = children
    return overlay


def twinsouls(boss_object):
    player = placed(read_prefab("Player"), "Player", 0, -420)
    player["tags"] = ["player"]
    barrel = read_prefab("Barrel")
    barrels = [placed(barrel, "Barrel%d" % k, x, y) for k, (x, y) in
               enumerate([(-300, 120), (300, 120), (-820, -80), (820, -80)], 1)]
    # Wider than the first level's view, and leading towards the aim, so the twins stay in sight.
    cam = obj("Main Camera", [transform(0, -200), component("Camera", isEnabled=True, orthographicSize=420.0),
                              component("FollowPlayer", isEnabled=True, lerpSpeed=4.0, boundArea=False,
                                        halfBound=vec(120, 80), unitsFront=220.0),
                              component("CameraShake", isEnabled=True)])
    manager = obj("GameManager", [transform(), component("GameManager", isEnabled=True, nextLevel="scenes/apollyon",
                                                         currentLevel="scenes/twinsouls", disableBag=False,
                                                         initialInputDisableDuration=0.3)])
    world = obj("World", [rect(0, 0, 10, 10), component("Canvas", isEnabled=True, renderMode="CameraSpace")],
                [obj("InstantiatedPrefabs", [rect(0, 0, 10, 10)]),
                 obj("Destructibles", [rect(0, 0, 10, 10)], barrels),
                 obj("Enemies", [rect(0, 0, 10, 10)], [boss_object]),
                 obj("Bullets", [rect(0, 0, 10, 10)]),
                 player])
    return {"roots": [cam, scene_root("twinsouls"), manager, arena_tilemap(), world, level_hud()]}


def score_twins():
    """The first level's score screen under its own title, leading to the Twin Souls' rewards."""
    scene = copy.deepcopy(frontend.score())
    for root in scene["roots"]:
        for child in root.get("children", []):
            if child["name"] == "Title":
                child["components"][1]["fields"]["text"] = "The Twin Souls fall"
            for c in child.get("components", []):
                if c["name"] == "ClickedChangeScene" and c["fields"]["sceneName"] == "scenes/rewards":
                    c["fields"]["sceneName"] = "scenes/rewardsTwins"
    return scene


def main():
    write_animations()
    pellet, line, tea, flare = write_prefabs()
    write("scenes/twinsouls.scene", twinsouls(boss(pellet, line, tea, flare)))
    write("scenes/scoreTwins.scene", score_twins())


if __name__ == "__main__":
    main()
