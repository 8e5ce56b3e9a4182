#pragma once
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/combat/Bullet.h"
#include "platform/Fmod.h"
#include "platform/FmodTestOutput.h"
#include "tests/game/scripts/CombatFixture.h"

namespace GameScriptTests
{
// A combat level with a gun stand at the origin (a "Gun" root with the children "FirePoint" 5 units
// ahead and "MuzzleFlare" with its Animator and AnimatedImage), the mouse far out along +x (so every
// shot aims along +x), sound on the test output with the clip "sfx/tone", and bullet prefabs on one
// physics layer, so the pellets of a volley do not push each other apart:
// "guns/pellet" (a Bullet), "guns/zigzag" (a DeafshotBullet), "guns/line" (a trigger
// DeathLineBullet) and "guns/tea" (a TeatimeBullet whose impact is the splash "guns/splash").
class GunFixture : public CombatFixture
{
protected:
    GunFixture()
    {
        std::filesystem::create_directories("assets/sfx");
        std::filesystem::copy_file(KM_SOURCE_DIR "/tests/data/tone441.ogg", "assets/sfx/tone.ogg",
                                   std::filesystem::copy_options::overwrite_existing);
        FMOD::SelectOutput(FMOD::OutputKind::Test);
        OrvelEngine::Audio::AudioManager::Instantiate();
        OrvelEngine::Audio::AudioManager::instance->Initialize();
        tone = OrvelEngine::Resources::Load<OrvelEngine::AudioClip>("sfx/tone");
        WriteShot("guns/pellet", "Bullet", R"("BulletImpact": "combat/impact")", false);
        WriteShot("guns/zigzag", "DeafshotBullet", R"("switchInterval": 0.1, "sideSpeed": 50)", false);
        WriteShot("guns/line", "DeathLineBullet", R"("BulletImpact": "combat/impact")", true);
        WriteShot("guns/tea", "TeatimeBullet", R"("BulletImpact": "guns/splash")", false);
        WritePrefab("guns/splash", R"({"name": "Splash", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "CircleCollider2D", "fields": {"radius": 30, "isTrigger": true}},
                        {"name": "TeatimeSplash", "fields": {"hpRegen": 0.1, "damage": 5, "speedMultiplier": 0.5}}]})");
        // A screen as high as the camera's view, so a pixel of the cursor is a world unit.
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(200, 200);
        Input::SetMousePosition(Vector2(100000.0f, 0.0f));
    }

    ~GunFixture() override
    {
        tone.reset();
        OrvelEngine::Audio::AudioManager::Destroy();
        OrvelEngine::Screen::Destroy();
        Player::godModeEnabled = false;
    }

    static void WriteShot(const std::string& path, const char* kind, const char* fields, bool trigger)
    {
        WritePrefab(path, std::string(R"({"name": "Shot", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "Rigidbody2D", "fields": {"physicsLayer": "shots"}},
                        {"name": "CircleCollider2D", "fields": {"radius": 2, "isTrigger": )") +
                                    (trigger ? "true" : "false") + R"(}},
                        {"name": ")" + kind + R"(", "fields": {)" + fields + "}}]}");
    }

    // A gun of kind T on the stand, firing bulletPrefab for Damage 10 to 20 at BulletSpeed 500 with
    // 10 rounds; the test sets the rest before the gun wakes on the next frame.
    template <class T>
    T* Gun(const char* bulletPrefab)
    {
        GameObject* stand = Root("Gun");
        Child(stand, "FirePoint")->transform()->SetLocalPosition(Vector2(5.0f, 0.0f));
        GameObject* flare = Child(stand, "MuzzleFlare");
        flare->AddComponent<OrvelEngine::Animator>();
        flare->AddComponent<OrvelEngine::UI::AnimatedImage>();
        T* gun = stand->AddComponent<T>();
        gun->BulletPrefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(bulletPrefab);
        gun->Damage = 10.0f;
        gun->DamageMax = 20.0f;
        gun->BulletSpeed = 500.0f;
        gun->FireRate = 1.0f;
        gun->AmmoMax = 10;
        return gun;
    }

    // The muzzle flash shows (its animator and image enabled).
    static bool FlashShown(const Weapon& gun)
    {
        return gun.MuzzleFlareAnimator->IsEnabled() && gun.MuzzleFlareImage->IsEnabled();
    }

    std::vector<Bullet*> Shots() const
    {
        std::vector<Bullet*> shots;
        for (int i = 0; manager->bulletsRoot->GetChild(i) != nullptr; ++i)
            if (Bullet* b = manager->bulletsRoot->GetChild(i)->gameObject->GetComponent<Bullet>())
                shots.push_back(b);
        return shots;
    }

    static Vector2 VelocityOf(const Bullet& shot) { return shot.gameObject->rigidbody2D->GetVelocity(); }

    // Degrees of v from +x.
    static float AngleOf(const Vector2& v) { return std::atan2(v.y, v.x) * 57.29578f; }

    static int SoundsPlaying()
    {
        return OrvelEngine::Audio::AudioManager::instance->system->getTestOutput()->playingCount();
    }

    stde::shared_ptr<OrvelEngine::AudioClip> tone;
};
} // namespace GameScriptTests
