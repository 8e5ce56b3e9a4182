/*
 * Assembles a complete Twin_Souls boss in the enemy arena, so that tests can play the fight frame
 * by frame. The constructor writes the asset files, gives the player health and builds the
 * navigation grid. A test then calls Boss, adjusts settings through the stored pointers and calls
 * Load. Boss takes its animation layers from BodyController and its three weapons from Gun, which
 * loads the shot prefabs written by WriteShot. RunUntil then advances the fight, and ShotsOf
 * gathers what was fired.
 */
#pragma once
#include <string>
#include <vector>

#include "core/File.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/enemies/Lucida_Right_Arm.h"
#include "game/scripts/enemies/Lucida_Right_Hand.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/enemies/TS_Spawned_Collider.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/player/Lucina_Deathline.h"
#include "game/scripts/player/Lucina_Shotgun.h"
#include "game/scripts/player/Lucina_Teatime.h"
#include "tests/game/scripts/enemies/EnemyFixture.h"

namespace EnemyTests
{
// The enemy arena with a player of 100 hit points and a whole twin boss: "Body" with its ten layers
// (idle poses looping, walks of 0.2 s, vertical walks 0.4 s, swipes 0.4 s, deaths 0.3 s), the lens
// flare, the poofs, the arm 200 units below with its hand (a trigger of radius 15), the left hand 60
// units to its left holding the three guns, an inactive extra collider, and a boss health bar. The
// guns' shots barely move (1 unit a second), so a volley can be counted where it left.
class TwinSoulsFixture : public EnemyFixture
{
protected:
    TwinSoulsFixture()
    {
        // Both files are bare starting points: BodyController gives each layer its own duration
        // and looping and fills the empty list of layers.
        File::WriteAllText("assets/twins/clip.anim", R"({"duration": 1})");
        File::WriteAllText("assets/twins/body.controller", R"({"animatorClipInfos": []})");
        flare = WritePrefab("twins/flare", R"({"name": "Flare", "activeSelf": true, "components": [{"name": "Transform"}]})");
        // The paths must match those Boss passes to Gun, and the files must be written before Gun
        // loads them. Only the deathline's shot is a trigger, which overlaps what it meets instead
        // of colliding with it.
        WriteShot("twins/pellet", "Bullet", false);
        WriteShot("twins/line", "DeathLineBullet", true);
        WriteShot("twins/tea", "TeatimeBullet", false);
        playerHealth = AddHealth(playerObject, 100.0f);
        // Built while the boss does not exist yet, so the colliders of its tree cannot block any
        // nodes.
        BuildGrid();
    }

    static void WriteShot(const std::string& name, const char* kind, bool trigger)
    {
        // The text is joined from raw strings: trigger goes in as a bare JSON true or false, while
        // the quotes around kind are split between the pieces on either side of it. The first
        // piece is a std::string so that + joins text, and the conditional needs its parentheses
        // because + binds more tightly than ?:.
        WritePrefab(name, std::string(R"({"name": "Shot", "activeSelf": true, "components": [
            {"name": "Transform"}, {"name": "Rigidbody2D", "fields": {"physicsLayer": "shots"}},
            {"name": "CircleCollider2D", "fields": {"radius": 2, "isTrigger": )") +
                              (trigger ? "true" : "false") + R"(}}, {"name": ")" + kind + R"("}]})");
    }

    static stde::shared_ptr<OrvelEngine::Animations::AnimatorController> BodyController()
    {
        // Each call makes a new controller with its own clips, so changing a clip in one test does
        // not reach another.
        stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller(
            new OrvelEngine::Animations::AnimatorController("assets/twins/body.controller"));
        const struct
        {
            const char* name;
            float duration;
            bool loop;
        } layers[] = {{"IdleFront", 1.0f, true},          {"IdleBack", 1.0f, true},
                      {"HorizontalWalkFront", 0.2f, false}, {"HorizontalWalkBack", 0.2f, false},
                      {"VerticalWalkFront", 0.4f, false},   {"VerticalWalkBack", 0.4f, false},
                      {"MeleeFront", 0.4f, false},          {"MeleeBack", 0.4f, false},
                      {"DeathFront", 0.3f, false},          {"DeathBack", 0.3f, false}};
        for (const auto& l : layers)
        {
            OrvelEngine::Animations::AnimatorClipInfo layer;
            layer.name = l.name;
            // Each layer needs a clip object of its own, since duration and loop are set on the
            // clip. With one shared clip, the last row would win and even the idle poses would
            // stop after 0.3 s.
            layer.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip("assets/twins/clip.anim"));
            layer.clip->duration = l.duration;
            layer.clip->loop = l.loop;
            controller->animatorClipInfos.Add(layer);
        }
        return controller;
    }

    template <class T>
    static T* Gun(GameObject* hand, const char* name, const char* shot)
    {
        // T can be any gun script with the fields set below. The fire point and muzzle flare are
        // in place before the script is added, and settings peculiar to one gun are left to the
        // caller.
        GameObject* g = Child(hand, name);
        Child(g, "FirePoint")->transform()->SetLocalPosition(Vector2(5.0f, 0.0f));
        GameObject* muzzle = Child(g, "MuzzleFlare");
        muzzle->AddComponent<OrvelEngine::Animator>();
        muzzle->AddComponent<OrvelEngine::UI::AnimatedImage>();
        T* gun = g->AddComponent<T>();
        gun->BulletPrefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(shot);
        gun->Damage = 10.0f;
        gun->DamageMax = 20.0f;
        gun->FireRate = 1.0f;
        gun->AmmoMax = 10;
        return gun;
    }

    // The boss at position with its tree; the test adjusts the settings before Load.
    void Boss(const Vector2& position)
    {
        // Meant to be called once in a test: a second call would build another tree and turn the
        // members to it, leaving the first boss in the scene.
        GameObject* g = Root("Twins");
        g->transform()->SetPosition(position);
        g->AddTag("enemy");
        g->AddTag("boss");
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>()->radius = 20.0f;
        g->AddComponent<NavMeshAgent>();
        bossHealth = AddHealth(g, 1000.0f);
        GameObject* body = Child(g, "Body");
        bodyAnimation = body->AddComponent<OrvelEngine::Animator>();
        bodyAnimation->SetController(BodyController());
        MultiSpriteAnimator* sprites = body->AddComponent<MultiSpriteAnimator>();
        // Walks the controller's own list, so the sprite layers carry the same names as the
        // animation layers without a second table to maintain.
        for (const OrvelEngine::Animations::AnimatorClipInfo& layer : bodyAnimation->GetController()->animatorClipInfos)
            sprites->spriteLayers.Add(layer.name, MultiSpriteAnimator::SpriteLayer());
        lensFlare = Child(g, "LensFlare");
        Child(g, "PoofL")->AddComponent<OrvelEngine::Animator>();
        Child(g, "PoofR")->AddComponent<OrvelEngine::Animator>();

        GameObject* armObject = Child(g, "Arm");
        arm = armObject->AddComponent<Lucida_Right_Arm>();
        arm->damage_ = 15.0f;
        arm->speed_ = 2.0f;
        GameObject* handObject = Child(armObject, "Hand");
        CircleCollider2D* grip = handObject->AddComponent<CircleCollider2D>();
        grip->radius = 15.0f;
        // As a trigger the hand reports overlaps but does not push the player away.
        grip->isTrigger = true;
        handObject->AddComponent<MultiSpriteAnimator>();
        hand = handObject->AddComponent<Lucida_Right_Hand>();

        GameObject* leftObject = Child(g, "LeftHand");
        leftObject->transform()->SetLocalPosition(Vector2(-60.0f, 0.0f));
        left = leftObject->AddComponent<Lucina_Left_Hand>();
        left->max_interval_ = 0.3f;
        left->max_wave_ = 2;
        shotgun = Gun<Lucina_Shotgun>(leftObject, "Shotgun", "twins/pellet");
        shotgun->Pellets = 3;
        // Equal limits leave no room for variation in the pellets' speed.
        shotgun->MinSpeed = 1.0f;
        shotgun->MaxSpeed = 1.0f;
        shotgun->Spread = 10.0f;
        deathline = Gun<Lucina_Deathline>(leftObject, "Deathline", "twins/line");
        Child(deathline->gameObject, "RedLine")->AddComponent<OrvelEngine::UI::Image>();
        deathline->FadeFactor = 2.0f;
        deathline->damage_ = 40.0f;
        teatime = Gun<Lucina_Teatime>(leftObject, "Teatime", "twins/tea");
        teatime->BulletSpeed = 5.0f;
        teatime->MaxAngle = 5.0f;
        teatime->AngleSpeed = 3.0f;
        // The collider's object starts inactive, and its script is added while it is so; the
        // pointer is kept because tests may need to look at it in that condition.
        extra = Child(g, "Extra", false);
        extra->AddComponent<TS_Spawned_Collider>();

        // Added once the body, arm, hands, guns and extra collider are all in the tree.
        twins = g->AddComponent<Twin_Souls>();
        // The distances nest: 60 for melee lies within 100, which lies within 450. A boss at (300,
        // 180), for instance, is 300 units from the player at (600, 180), inside the outermost
        // distance but beyond the other two.
        twins->trigger_dist_ = 450.0f;
        twins->melee_dist_ = 60.0f;
        twins->max_dist_ = 100.0f;
        // Both cooldowns are ten times RunUntil's default limit of 10 s, so one that has started
        // does not run out during such a wait. A test that needs a repeat must lower them first.
        twins->grab_n_smash_cd = 100.0f;
        twins->default_attk_cd = 100.0f;
        // With no walking speed, the distance to the player stays under the test's control.
        twins->Speed = 0.0f;
        twins->warning_prefab_ = flare;

        // Hidden, as the level holds it, until the twins engage.
        bar = Root("BossHealthBar", false);
        fill = Child(bar, "Fill")->AddComponent<OrvelEngine::UI::Image>();
        fillRed = Child(bar, "FillRed")->AddComponent<OrvelEngine::UI::Image>();
    }

    // Frames until done holds, at most seconds long; whether it came to hold.
    template <class Done>
    static bool RunUntil(Done done, float seconds = 10.0f, float dt = 0.02f)
    {
        // The condition is checked before each frame, so one that already holds costs no time. The
        // defaults allow about 500 frames; a larger dt gets through the same time in fewer,
        // coarser steps.
        for (float t = 0.0f; t < seconds; t += dt)
        {
            if (done())
                return true;
            Frame(dt);
        }
        // A last check, because the final frame may be the one that made the condition true.
        return done();
    }

    template <class T>
    std::vector<T*> ShotsOf() const
    {
        std::vector<T*> shots;
        // Relies on GetChild giving null past the last child to end the loop. Children without a T
        // are skipped, so shots of different guns can be told apart while they share the same
        // root.
        for (int i = 0; manager->bulletsRoot->GetChild(i) != nullptr; ++i)
            if (T* shot = manager->bulletsRoot->GetChild(i)->gameObject->GetComponent<T>())
                shots.push_back(shot);
        // The shots stay in the order of the root's children. The pointers do not own them, so
        // they should be used before further frames can destroy a shot.
        return shots;
    }

    stde::shared_ptr<OrvelEngine::Prefab> flare;
    // This pointer is set in the constructor; the raw pointers below it stay null until Boss has
    // run. The scene owns the objects, so nothing here deletes them.
    Health* playerHealth = nullptr;
    Health* bossHealth = nullptr;
    OrvelEngine::Animator* bodyAnimation = nullptr;
    GameObject* lensFlare = nullptr;
    GameObject* extra = nullptr;
    Lucida_Right_Arm* arm = nullptr;
    Lucida_Right_Hand* hand = nullptr;
    Lucina_Left_Hand* left = nullptr;
    Lucina_Shotgun* shotgun = nullptr;
    Lucina_Deathline* deathline = nullptr;
    Lucina_Teatime* teatime = nullptr;
    Twin_Souls* twins = nullptr;
    GameObject* bar = nullptr; // "BossHealthBar"
    OrvelEngine::UI::Image* fill = nullptr;
    OrvelEngine::UI::Image* fillRed = nullptr;
};
} // namespace EnemyTests
