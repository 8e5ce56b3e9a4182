"""The player's arsenal: a prefab for every gun, with its bullets, impacts and the clips its charge plays.

Imported by level.py, which writes it with the first level. Each gun is tuned to play its own way: the
pistol and the blood gun for steady fire, the shotguns for close volleys, the tea sprayer and the chain
for crowds, the death line, the pepper and the divine beam for charging, the saw and the black hole
for holding ground."""

from frontend import (WEAPONS, WHITE, animated_image, animator, binding, clip, component, controller, frames, image,
                      obj, rect)
from level import audio, body, circle, destroy_after, write_prefab

SFX = "sounds/sfx/"


def portrait(prefab):
    """The picture the equip screen and the HUD show for a gun, from the shared table."""
    return next(sprite for _, name, sprite, _ in WEAPONS if name == prefab)


def impact(name, tint, size=48):
    return obj(name, [rect(0, 0, size, size), animated_image("sprites/ui/spark", 6, tint),
                      animator("animations/impact"), destroy_after(0.3)])


def bullet(name, kind, sprite, size, damage, impact_name, shot_sound=None, trigger=False, fields=None, extra=(),
           drag=0.0, volume=1.0):
    """A player bullet; shot_sound is played by the bullet as it appears (guns that play no sound of
    their own sound through their bullets). A trigger bullet passes through what it hits."""
    sound = []
    if shot_sound:
        sound = [dict(audio(shot_sound)), component("OnEnablePlayAudio", isEnabled=True)]
        sound[0]["fields"] = dict(sound[0]["fields"], volume=float(volume))
    settings = dict(Damage=float(damage), EnemyBullet=False, CanHitPlayer=False, FloatingText="prefabs/FloatingText",
                    FloatingTextSpread=30.0, FloatingTextSpeed=160.0, BulletImpact="prefabs/impacts/" + impact_name)
    settings.update(fields or {})
    return obj(name, [rect(0, 0, size, size), image(sprite), body(layer="player", mass=0.1, drag=drag),
                      circle(size * 0.4, trigger)] + sound + [component(kind, isEnabled=True, **settings)] +
               list(extra))


def gun(name, kind, sprite, bullet_name, rate, damage, speed, extra_fields, w=96, h=48, damage_max=None,
        sounds=(("sounds/sfx/click", False),), flare_controller="animations/muzzle_flare", tint=WHITE, children=()):
    """A gun; sounds are its audio sources in order (clip, loops)."""
    prefab = "prefabs/weapons/" + name
    fields = dict(AmmoMax=200, BulletPrefab="prefabs/bullets/" + bullet_name, HUDPortrait=portrait(prefab),
                  FireRate=float(rate), Damage=float(damage),
                  DamageMax=float(damage * 2 if damage_max is None else damage_max), BulletSpeed=float(speed))
    fields.update(extra_fields)
    return obj(name, [rect(40, 0, w, h), image(sprite)] + [audio(c, loop) for c, loop in sounds] +
               [component(kind, isEnabled=True, **fields)],
               [obj("MuzzleFlare", [rect(w / 2 + 16, 4, 40, 40), animated_image("sprites/ui/spark", 6, tint),
                                    animator(flare_controller)]),
                obj("FirePoint", [rect(w / 2 + 8, 4, 4, 4)])] + list(children), active=False)


def write_clips():
    """The charge layers the pepper's body and the divine beam's flare play."""
    clip("pepper_chargeup", 1.0, False, [binding("Image", "color.a", "float", [(0, 0.0), (1.0, 0.9)]),
                                         binding("RectTransform", "localScale.x", "float", [(0, 0.6), (1.0, 1.3)]),
                                         binding("RectTransform", "localScale.y", "float", [(0, 0.6), (1.0, 1.3)])])
    clip("pepper_firing", 0.2, True, [binding("Image", "color.a", "float", [(0, 0.9), (0.1, 0.5), (0.2, 0.9)])])
    clip("pepper_chargedown", 0.3, False, [binding("Image", "color.a", "float", [(0, 0.6), (0.3, 0.0)]),
                                           binding("RectTransform", "localScale.x", "float", [(0, 1.0), (0.3, 0.6)]),
                                           binding("RectTransform", "localScale.y", "float", [(0, 1.0), (0.3, 0.6)])])
    controller("pepper_body", [("ChargeUp", "pepper_chargeup"), ("Firing", "pepper_firing"),
                               ("ChargeDown", "pepper_chargedown")])
    clip("divine_chargeup", 1.0, False, [frames("AnimatedImage", 6, 1.0),
                                         binding("RectTransform", "localScale.x", "float", [(0, 0.4), (1.0, 1.6)]),
                                         binding("RectTransform", "localScale.y", "float", [(0, 0.4), (1.0, 1.6)])])
    clip("divine_firing", 0.15, False, [frames("AnimatedImage", 6, 0.15)])
    clip("divine_chargedown", 0.3, False, [frames("AnimatedImage", 6, 0.3),
                                           binding("RectTransform", "localScale.x", "float", [(0, 1.6), (0.3, 0.4)]),
                                           binding("RectTransform", "localScale.y", "float", [(0, 1.6), (0.3, 0.4)])])
    controller("divine_flare", [("ChargeUp", "divine_chargeup"), ("Firing", "divine_firing"),
                                ("ChargeDown", "divine_chargedown")])
    clip("saw_spin", 0.3, True, [binding("RectTransform", "localRotation", "float", [(0, 0.0), (0.3, -360.0)])])
    controller("saw_spin", [("Spin", "saw_spin")])


def write_arsenal():
    """Every player gun and what it fires."""
    write_clips()
    for name, tint in (("BulletImpact", WHITE), ("TeaImpact", (0.6, 1.0, 0.8, 1.0)), ("SparkImpact", (0.6, 0.8, 1.0, 1.0)),
                       ("BloodImpact", (0.9, 0.2, 0.3, 1.0)), ("GoldImpact", (1.0, 0.85, 0.4, 1.0))):
        write_prefab("impacts/" + name, impact(name, tint))

    # The starters: the bottomless pistol, the zigzag shotgun, the pepper that charges into a stream,
    # and the chain that finds its own targets.
    write_prefab("bullets/EternityBullet", bullet("EternityBullet", "Bullet", "sprites/level/bullet", 20, 12,
                                                  "BulletImpact", SFX + "shot"))
    write_prefab("weapons/EternityPistol", gun("EternityPistol", "EternityPistol", "sprites/weapons/pistol",
                                               "EternityBullet", 5, 12, 1200, {}))
    write_prefab("bullets/DeafshotPellet", bullet(
        "DeafshotPellet", "DeafshotBullet", "sprites/level/deaf_pellet", 16, 9, "SparkImpact", SFX + "deafshot",
        fields=dict(switchInterval=0.09, sideSpeed=260.0, knockBackSpeed=500.0), volume=0.35))
    write_prefab("weapons/Deafshot", gun("Deafshot", "Deafshot", "sprites/weapons/deafshot", "DeafshotPellet", 1.2, 9,
                                         1000, {"MinSpeed": 850.0, "MaxSpeed": 1100.0, "Spread": 12.0, "Pellets": 5},
                                         w=128, damage_max=16))
    write_prefab("bullets/PepperSeed", bullet("PepperSeed", "Bullet", "sprites/level/pepper_seed", 14, 4,
                                              "BloodImpact", SFX + "pepper", volume=0.4))
    write_prefab("weapons/DashOPepper", gun(
        "DashOPepper", "DashOPepper", "sprites/weapons/pepper", "PepperSeed", 14, 4, 1200,
        {"MinSpeed": 1000.0, "MaxSpeed": 1400.0, "Spread": 8.0}, w=112, damage_max=7,
        children=[obj("Body", [rect(0, 0, 130, 70), image("sprites/ui/glow", (1.0, 0.35, 0.2, 0.0)),
                               animator("animations/pepper_body")])]))
    write_prefab("bullets/AmpereSpark", bullet("AmpereSpark", "AmpereBullet", "sprites/level/ampere_spark", 22, 14,
                                               "SparkImpact", SFX + "ampere", trigger=True, volume=0.6))
    write_prefab("weapons/AmperesAudacity", gun("AmperesAudacity", "AmperesAudacity", "sprites/weapons/amperes",
                                                "AmpereSpark", 1.5, 14, 900, {"Targets": 4}, damage_max=20,
                                                tint=(0.6, 0.8, 1.0, 1.0)))

    # Unlocked by rewards: the tea sprayer and the engraved shotgun (the first level's), the splitting
    # Equinox; the blood gun, the death line and the saw (the Twin Souls'); the black hole and the beam.
    write_prefab("bullets/TeatimeBullet", bullet("TeatimeBullet", "TeatimeBullet", "sprites/level/tea_bullet", 24, 8,
                                                 "TeaImpact"))
    write_prefab("weapons/Teatime", gun("Teatime", "Teatime", "sprites/weapons/teatime", "TeatimeBullet", 10, 8, 900,
                                        {"MaxAngle": 20.0, "AngleSpeed": 6.0},
                                        sounds=((SFX + "tealoop", True), (SFX + "teaspray", False))))
    write_prefab("bullets/Pellet", bullet("Pellet", "Bullet", "sprites/level/pellet", 14, 7, "BulletImpact"))
    write_prefab("weapons/EngravedShotgun", gun("EngravedShotgun", "EngravedShotgun", "sprites/weapons/shotgun",
                                                "Pellet", 1.5, 7, 1100,
                                                {"MinSpeed": 900.0, "MaxSpeed": 1300.0, "Spread": 25.0,
                                                 "ShotgunAudio": SFX + "heavyshot", "Pellets": 6}, w=128,
                                                sounds=((SFX + "heavyshot", False),)))
    # A shard's collider wakes a moment after the split, clear of the enemy it split on.
    shard = bullet("EquinoxShard", "EquinoxFragBullet", "sprites/level/equinox_shard", 12, 6, "GoldImpact", drag=2.5,
                   fields=dict(enableColliderAfterDuration=0.05, DamageMin=6.0, DamageMax=10.0),
                   extra=[destroy_after(0.9)])
    shard["components"] = [dict(c, fields=dict(c["fields"], isEnabled=False)) if c["name"] == "CircleCollider2D" else c
                           for c in shard["components"]]
    write_prefab("bullets/EquinoxShard", shard)
    equinox = bullet("EquinoxBullet", "EquinoxBullet", "sprites/level/equinox_bullet", 26, 12, "GoldImpact",
                     SFX + "equinox", volume=0.7,
                     fields=dict(lightBullet="prefabs/bullets/EquinoxShard", FragmentDamage=6.0,
                                 FragmentDamageMax=10.0, FragmentSpeed=650.0, Fragments=8, SplitSFX=SFX + "split"))
    write_prefab("bullets/EquinoxBullet", equinox)
    write_prefab("weapons/Equinox", gun("Equinox", "Equinox", "sprites/weapons/equinox", "EquinoxBullet", 2.5, 12, 900,
                                        {}, damage_max=18, tint=(1.0, 0.9, 0.5, 1.0)))
    write_prefab("bullets/ScarletBullet", bullet("ScarletBullet", "ScarletBullet", "sprites/level/scarlet_bullet", 18,
                                                 10, "BloodImpact", SFX + "scarlet", fields=dict(AmmoAmount=0.05),
                                                 volume=0.6))
    write_prefab("weapons/Scarlet", gun("Scarlet", "Scarlet", "sprites/weapons/scarlet", "ScarletBullet", 7, 10, 1300,
                                        {"HealthThreshold": 0.5, "HealthSteal": 1.5, "DamageMultiplier": 2.5,
                                         "SpeedMultiplier": 1.4}, damage_max=16, tint=(1.0, 0.4, 0.5, 1.0)))
    write_prefab("bullets/DeathLineBolt", bullet(
        "DeathLineBolt", "DeathLineBullet", "sprites/level/line_bolt", 34, 45, "BloodImpact", SFX + "lineshot",
        trigger=True, fields=dict(CriticalMultiplier=2.5, InstantKillChance=0.25, InstantKillThreshold=0.3)))
    write_prefab("weapons/DeathLine", gun(
        "DeathLine", "DeathLine", "sprites/weapons/deathline", "DeathLineBolt", 2, 45, 9000,
        {"CriticalChance": 0.5, "FadeFactor": 1.5}, w=128, damage_max=70,
        children=[obj("RedLine", [rect(370, 4, 560, 8), image("sprites/twinsouls/redline", (1, 1, 1, 0)),
                                  audio(SFX + "linecharge")])]))
    write_prefab("bullets/Sawblade", bullet(
        "Sawblade", "RPCBullet", "sprites/level/sawblade", 56, 28, "SparkImpact", trigger=True,
        fields=dict(SlowFactor=0.3), extra=[animator("animations/saw_spin")]))
    write_prefab("weapons/RocketPropelledChainsaw", gun(
        "RocketPropelledChainsaw", "RocketPropelledChainsaw", "sprites/weapons/rpc", "Sawblade", 0.8, 28, 650, {},
        w=128, damage_max=40, sounds=((SFX + "sawmotor", True), (SFX + "click", False))))
    hole = obj("BlackHole", [rect(0, 0, 200, 200), image("sprites/level/black_hole"),
                             body(layer="player", mass=0.1, drag=2.5), circle(170, True),
                             audio(SFX + "singularity"), component("OnEnablePlayAudio", isEnabled=True),
                             component("RadialField", isEnabled=True, attract=True, magnitude=1400.0,
                                       attenuation=230.0),
                             component("BlackHoleBullet", isEnabled=True, Damage=8.0, DamageMax=14.0),
                             destroy_after(3.5)])
    write_prefab("bullets/BlackHole", hole)
    write_prefab("weapons/Singularity", gun("Singularity", "Singularity", "sprites/weapons/singularity", "BlackHole",
                                            0.5, 8, 420, {}, w=112, damage_max=14, tint=(0.7, 0.5, 1.0, 1.0)))
    write_prefab("bullets/DivineBolt", bullet("DivineBolt", "DivinePunishmentBullet", "sprites/level/divine_bolt", 30,
                                              32, "GoldImpact", SFX + "divine", volume=0.7))
    write_prefab("weapons/DivinePunishment", gun(
        "DivinePunishment", "DivinePunishment", "sprites/weapons/divine", "DivineBolt", 3, 32, 1800,
        {"SlowFactor": 0.5, "ChargeDuration": 1.2}, w=128, damage_max=48, flare_controller="animations/divine_flare",
        tint=(1.0, 0.9, 0.6, 1.0)))
