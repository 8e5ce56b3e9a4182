/*
 * Sizes the object pools of the game scripts at compile time. A class's registration passes its
 * constant to RegisterGameScript, which writes it to ObjectPool<T>::capacity and only then calls
 * Initialize, so the number must be known before the pool is set up. RTTR registration blocks run
 * during static initialization, and constexpr values are ready by then in whatever order the .cpp
 * files are initialized. The entries are grouped by rising capacity and sorted by name within a
 * group, so an entry whose number changes belongs in another group.
 */
#pragma once
#include <cstdint>

// The pool capacity of every game script class: the most objects of the class that can live at once.
// Each class sets its pool up from its own registration with its entry here, for example
//
//     RegisterGameScript<Bullet>("Bullet", GameScriptPools::Bullet).property(...);
//
// One pool per most-derived class: a Lucina_Shotgun never takes a slot of EngravedShotgun's pool.
// Interactable is abstract and has none. StormHazard's pool exists although nothing creates one.
namespace GameScriptPools
{
// Two objects of this class can live together; a third has no slot until one of them is gone.
constexpr std::int64_t Lucida_Right_Arm = 2;

constexpr std::int64_t Apollyon = 4;
constexpr std::int64_t CoinBag = 4;
// The constant carries the bare class name even when the class sits in a namespace, so two classes
// with the same last name in different namespaces could not both have an entry under it.
constexpr std::int64_t CreditsScroller = 4; // Game::Movra::CreditsScroller
constexpr std::int64_t GameManager = 4;
constexpr std::int64_t Lucida_Right_Hand = 4;
constexpr std::int64_t Lucina_Deathline = 4;
constexpr std::int64_t Lucina_Shotgun = 4;

constexpr std::int64_t DivinePunishment = 8;
constexpr std::int64_t Teatime = 8;

constexpr std::int64_t CaptureZone = 10;
constexpr std::int64_t TS_Spawned_Collider = 10;

constexpr std::int64_t ApollyonPillar = 16;
constexpr std::int64_t DefeatDescription = 16; // Game::DefeatDescription

constexpr std::int64_t BraidBash = 79;
constexpr std::int64_t BulletGun = 79;
constexpr std::int64_t DashOPepper = 79;
constexpr std::int64_t Deafshot = 79;
constexpr std::int64_t DrawerEquippedSlot = 79; // Game::Movra::DrawerEquippedSlot
constexpr std::int64_t EngravedShotgun = 79;
constexpr std::int64_t Equinox = 79;
constexpr std::int64_t EternityPistol = 79;
constexpr std::int64_t Explosion = 79;
constexpr std::int64_t Player = 79;
constexpr std::int64_t Polyps = 79;
constexpr std::int64_t Shockwave = 79;
constexpr std::int64_t SplashScript = 79; // Game::Movra::SplashScript
constexpr std::int64_t StormBolt = 79;
constexpr std::int64_t StormHazard = 79;
constexpr std::int64_t VolumeChanger = 79; // Game::Movra::VolumeChanger
constexpr std::int64_t Weapon = 79;
constexpr std::int64_t WeaponEquipper = 79; // Game::Movra::WeaponEquipper
constexpr std::int64_t WeaponLoadout = 79;
constexpr std::int64_t WeaponSelector = 79; // Game::Movra::WeaponSelector

constexpr std::int64_t AnimationEnabler = 128; // Game::AnimationEnabler
constexpr std::int64_t Coin = 128;
constexpr std::int64_t DeafshotBullet = 128;
constexpr std::int64_t DivinePunishmentBullet = 128;

// AmpereBullet derives from Bullet but draws on its own 255 slots: 255 of these and 1455 plain
// bullets, 1710 objects, can be alive together.
constexpr std::int64_t AmpereBullet = 255;
constexpr std::int64_t AmperesAudacity = 255;
constexpr std::int64_t AnimatedVignette = 255;
constexpr std::int64_t BlackHoleBullet = 255;
constexpr std::int64_t BuffModifier = 255;
constexpr std::int64_t CameraShake = 255;
constexpr std::int64_t Cinematic = 255;
constexpr std::int64_t ClickedWindowOpen = 255;
constexpr std::int64_t ComboText = 255;
constexpr std::int64_t CurveInterpolate = 255;
constexpr std::int64_t DeathLine = 255;
constexpr std::int64_t DeathLineBullet = 255;
constexpr std::int64_t Dialogue = 255;
constexpr std::int64_t DialogueMsg = 255;
constexpr std::int64_t DialogueTrigger = 255;
constexpr std::int64_t DreadnaughtMKII = 255;
constexpr std::int64_t DropItem = 255;
constexpr std::int64_t DumDum = 255;
constexpr std::int64_t DumDumAttackRing = 255;
constexpr std::int64_t EquinoxFragBullet = 255;
constexpr std::int64_t FollowPlayer = 255; // Game::FollowPlayer
constexpr std::int64_t ForceFieldBarrier = 255;
// Components are pooled one by one: an object that carries a Health takes a slot here, the player
// and the enemies alike, so together they can hold at most 255.
constexpr std::int64_t Health = 255;
constexpr std::int64_t InteractTrigger = 255;
constexpr std::int64_t InteractableChangeScene = 255;
constexpr std::int64_t InteractableWindowPopper = 255;
constexpr std::int64_t Lucina_Left_Hand = 255;
constexpr std::int64_t Lucina_Teatime = 255;
constexpr std::int64_t Lucina_Teatime_Splash = 255;
constexpr std::int64_t MainMenuKaboomAnimation = 255;
constexpr std::int64_t PausingWindow = 255;
constexpr std::int64_t PlayerStatistics = 255;
constexpr std::int64_t PowerUpHandler = 255;
constexpr std::int64_t RPCBullet = 255;
constexpr std::int64_t RewardAnimationSequence = 255;
constexpr std::int64_t RewardsScreen = 255;
constexpr std::int64_t RocketPropelledChainsaw = 255;
constexpr std::int64_t SawRing = 255;
constexpr std::int64_t Scarlet = 255;
constexpr std::int64_t ScarletBullet = 255;
constexpr std::int64_t Scream = 255;
constexpr std::int64_t ScreamEffect = 255;
constexpr std::int64_t Shoggoth = 255;
constexpr std::int64_t Singularity = 255;
constexpr std::int64_t Songstress = 255;
constexpr std::int64_t TransformResizeGrow = 255;
constexpr std::int64_t TransparentOnEnter = 255;
constexpr std::int64_t Twin_Souls = 255;
constexpr std::int64_t VictoryScreen = 255;

constexpr std::int64_t AI_Base = 256;
constexpr std::int64_t EquinoxBullet = 256;
constexpr std::int64_t TeatimeBullet = 256;

constexpr std::int64_t InstantiateOnDestroy = 512;
constexpr std::int64_t Spawner = 512;

constexpr std::int64_t TeatimeSplash = 1024;

constexpr std::int64_t ICU = 1279;

// Counts objects whose most-derived class is Bullet itself. Raising it gives a subclass such as
// AmpereBullet no more room.
constexpr std::int64_t Bullet = 1455;

// The largest pool here. Clones count as well as originals, because Barrel::Clone makes a further
// Barrel.
constexpr std::int64_t Barrel = 4095;
} // namespace GameScriptPools
