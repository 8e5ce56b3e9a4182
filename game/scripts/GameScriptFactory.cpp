/*
 * Maps component names to creator functions in one fixed table. The names are compiled in, while
 * the creators start as null and are filled in by SetCreator as the classes register.
 * CreateGameScript then searches the table by name and calls the creator it finds. All access goes
 * through Table(), which makes the order of static initialisation between units irrelevant.
 */
#include "game/scripts/GameScriptFactory.h"

#include <cstring>

namespace
{
// Built on first use, so creators that other units install from their static initialisers always
// find it. The class behind "PointerExitSetActive" answers to that name here too.
GameScriptFactory::Entry* Table()
{
    // The table is not const because SetCreator writes to it. The 43 rows of three names must add
    // up to NameCount, 129: an extra entry would not compile, and a missing one would leave a last
    // entry with a null name, which strcmp cannot take. Change NameCount together with the list.
    static GameScriptFactory::Entry table[GameScriptFactory::NameCount] = {
        {"EquinoxFragBullet", nullptr}, {"PointerEnterSetActive", nullptr}, {"PointerExitSetActive", nullptr},
        {"TriggerEnteredChangeScene", nullptr}, {"WindowStack", nullptr}, {"SetActiveAfterSeconds", nullptr},
        {"RecordsClickedChangeSceneSetter", nullptr}, {"WindowStack", nullptr}, {"BasicGameWindow", nullptr},
        {"MultiSpriteAnimator", nullptr}, {"CursorParallax", nullptr}, {"WindowPopper", nullptr},
        {"RotatingEntity", nullptr}, {"FollowCursor", nullptr}, {"FollowPlayer", nullptr},
        {"SceneTransition", nullptr}, {"ClickedChangeScene", nullptr}, {"SplashScript", nullptr},
        {"DontDestroyOnLoad", nullptr}, {"RecordsSaver", nullptr}, {"BGMAudio", nullptr},
        {"SFXAudio", nullptr}, {"VolumeChanger", nullptr}, {"FullscreenToggler", nullptr},
        {"ClickedQuitGame", nullptr}, {"ClickedTimeScaleSetter", nullptr}, {"ResetData", nullptr},
        {"DestroyAfter", nullptr}, {"CreditsScroller", nullptr}, {"WindowedResizer", nullptr},
        {"AnimationEnabler", nullptr}, {"ButtonSounder", nullptr}, {"TestPlayer", nullptr},
        {"AI_Base", nullptr}, {"Bullet", nullptr}, {"DivinePunishmentBullet", nullptr},
        {"DumDum", nullptr}, {"Polyps", nullptr}, {"Shoggoth", nullptr},
        {"Apollyon", nullptr}, {"ApollyonPillar", nullptr}, {"ForceFieldBarrier", nullptr},
        {"Shockwave", nullptr}, {"StormBolt", nullptr}, {"ICU", nullptr},
        {"EngravedShotgun", nullptr}, {"Equinox", nullptr}, {"EquinoxBullet", nullptr},
        {"EternityPistol", nullptr}, {"DivinePunishment", nullptr}, {"Health", nullptr},
        {"Player", nullptr}, {"BraidBash", nullptr}, {"Weapon", nullptr},
        {"WeaponLoadout", nullptr}, {"Explosion", nullptr}, {"DropItem", nullptr},
        {"PlayerStatistics", nullptr}, {"VictoryScreen", nullptr}, {"RocketPropelledChainsaw", nullptr},
        {"RPCBullet", nullptr}, {"ClickedTextSetter", nullptr}, {"ClickedColorSetter", nullptr},
        {"ClickedSpriteSetter", nullptr}, {"WeaponSelector", nullptr}, {"RecordsActivator", nullptr},
        {"ClickedSetActive", nullptr}, {"WeaponEquipper", nullptr}, {"Coin", nullptr},
        {"CoinBag", nullptr}, {"CaptureZone", nullptr}, {"Barrel", nullptr},
        {"GameManager", nullptr}, {"BGMAudioChanger", nullptr}, {"DrawerEquippedSlot", nullptr},
        {"BlackHoleBullet", nullptr}, {"Singularity", nullptr}, {"DeathLine", nullptr},
        {"Scarlet", nullptr}, {"ScarletBullet", nullptr}, {"Dialogue", nullptr},
        {"DialogueMsg", nullptr}, {"DeathLineBullet", nullptr}, {"DialogueTrigger", nullptr},
        {"Spawner", nullptr}, {"Lucina_Left_Hand", nullptr}, {"Twin_Souls", nullptr},
        {"Lucida_Right_Arm", nullptr}, {"Lucida_Right_Hand", nullptr}, {"Songstress", nullptr},
        {"Scream", nullptr}, {"ScreamEffect", nullptr}, {"InteractableWindowPopper", nullptr},
        {"InteractableChangeScene", nullptr}, {"DashOPepper", nullptr}, {"BulletGun", nullptr},
        {"InstantiateOnDestroy", nullptr}, {"Deafshot", nullptr}, {"DeafshotBullet", nullptr},
        {"ComboText", nullptr}, {"CurveInterpolate", nullptr}, {"CameraShake", nullptr},
        {"MainMenuKaboomAnimation", nullptr}, {"AmpereBullet", nullptr}, {"AmperesAudacity", nullptr},
        {"DreadnaughtMKII", nullptr}, {"DumDumAttackRing", nullptr}, {"SawRing", nullptr},
        {"Teatime", nullptr}, {"TeatimeBullet", nullptr}, {"InteractTrigger", nullptr},
        {"PowerUpHandler", nullptr}, {"TeatimeSplash", nullptr}, {"ClickedWindowOpen", nullptr},
        {"Lucina_Shotgun", nullptr}, {"Lucina_Deathline", nullptr}, {"Lucina_Teatime", nullptr},
        {"TransformResizeGrow", nullptr}, {"AnimatedVignette", nullptr}, {"PausingWindow", nullptr},
        {"TransparentOnEnter", nullptr}, {"RewardsScreen", nullptr}, {"RewardAnimationSequence", nullptr},
        {"Cinematic", nullptr}, {"BuffModifier", nullptr}, {"Lucina_Teatime_Splash", nullptr},
        {"OnEnablePlayAudio", nullptr}, {"DefeatDescription", nullptr}, {"TS_Spawned_Collider", nullptr},
    };
    return table;
}
} // namespace

const GameScriptFactory::Entry* GameScriptFactory::Names()
{
    // Hands out the same table read-only, not a copy, so creators installed after this call show
    // up through the pointer as well.
    return Table();
}

// Installing again under the same name replaces the earlier creator, and passing null takes it
// away. An unknown name changes nothing and returns false; the table never grows, so a new class
// needs its name in the list first.
bool GameScriptFactory::SetCreator(const char* name, Creator create)
{
    Entry* table = Table();
    bool found = false;
    // The loop does not stop at the first match, because a name may stand in the list more than
    // once: "WindowStack" is at indexes 4 and 7, and both entries must receive the creator.
    for (std::size_t i = 0; i < NameCount; ++i)
    {
        if (std::strcmp(table[i].name, name) == 0)
        {
            table[i].create = create;
            found = true;
        }
    }
    return found;
}

// The first entry with the name decides, even when its creator is null; later entries are not
// tried. That is enough for a repeated name, since SetCreator fills all its entries alike. For
// example, "WindowedResizer" is found at index 29 and gives null until its class has registered,
// after which the creator is called with owner.
OrvelEngine::Component* CreateGameScript(const String& name, OrvelEngine::GameObject& owner)
{
    const GameScriptFactory::Entry* table = Table();
    for (std::size_t i = 0; i < GameScriptFactory::NameCount; ++i)
        if (name == table[i].name)
            return table[i].create != nullptr ? table[i].create(owner) : nullptr;
    // An unlisted name gives null just as a listed one without a creator does, so the caller
    // cannot tell the two apart from the result.
    return nullptr;
}
