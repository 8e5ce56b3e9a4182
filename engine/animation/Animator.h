#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
class Sprite;

// Plays the clips of a controller's layers on its own game object: the current layer's clip runs
// forwards or backwards at a signed speed, and the values of its keys are written into the fields of
// the other components of the same game object, found by registered class name and field path.
//
// Each binding of the clip has a cursor whose key names the segment it is on: forwards the segment
// from key to key + 1, backwards from key - 1 to key. A cursor moves at most one key per update, and
// moving applies the key it reaches; a Linear key also writes the interpolated value every update.
// Play applies nothing itself: the first key of a binding is written by OnEnable (and by a loop),
// so after Play a held first key keeps the field's previous value until the second key is reached.
//
// One Animator per game object; animators come from a pool of 12287. Reflected as "Animator" with
// "controller", "unscaledTime" and "speed", read through their setters in that order.
class Animator : public Behavior, public IUpdateHandler
{
    RTTR_ENABLE(Behavior)

public:
    // A cursor into one binding of a clip. Plain value: copied between curves and initialCurves.
    struct Curve
    {
        AnimationClip* clip;                      // the clip the cursor belongs to
        Animations::AnimationCurveBinding* binding; // the binding inside that clip
        int key;                                  // current key; outside 0 .. count - 1 only for a
                                                  // binding without keys, which then writes nothing

        // Writes the current key into target by the binding's type: the text, true for JSON true
        // (false for anything else), the number as a float, the integer, the sprite loaded by name
        // (empty for null). A value of another JSON kind leaves the field as it is.
        void Apply(GameObject& target) const;
        // Each writes the value into the binding's field of every component of target whose
        // registered class name is the binding's component; a field of another type stays as it is.
        void SetInt(GameObject& target, const int& value) const;
        void SetFloat(GameObject& target, const float& value) const;
        void SetString(GameObject& target, const String& value) const;
        void SetSprite(GameObject& target, const stde::shared_ptr<Sprite>& value) const;
        void SetBool(GameObject& target, const bool& value) const;
    };

    explicit Animator(GameObject* owner);
    ~Animator() override = default;

    // Switches to the named layer (the first of that name) and restarts its clip; the current
    // layer's name restarts it too. An unknown name warns "Invalid Layer Name: <name>" and changes
    // nothing; without a controller or a current layer nothing happens.
    void Play(const String& layerName);
    // The same by index; an index outside the layers warns "Invalid Layer Index: <index>". A layer
    // without a clip becomes current while the previous clip goes on.
    void Play(const int& layerIndex);

    const stde::shared_ptr<Animations::AnimatorController>& GetController() const;
    // Keeps the controller; one with layers selects layer 0 and restarts its clip (an empty layer 0
    // leaves no clip). An empty controller, or one without layers, changes nothing else.
    void SetController(const stde::shared_ptr<Animations::AnimatorController>& value);
    const float& GetSpeed() const;
    // A change of direction keeps every cursor on its segment; speeding a finished clip up (or down,
    // from its start) plays it again.
    void SetSpeed(const float& value);
    const bool& GetUnscaledTime() const;
    void SetUnscaledTime(const bool& value);

    const stde::shared_ptr<AnimationClip>& GetCurrentClip() const;
    // The current layer's name; empty without a controller or such a layer.
    String GetCurrentLayerName() const;
    // A clip is set, the game object is active in the hierarchy, the animator is enabled, and the
    // clip loops or has not reached its end in the direction of play.
    bool IsPlaying() const;
    // time 0 and one cursor per binding of the clip, on its first key (its last, for a negative
    // speed); nothing without a clip.
    void ResetCurves();

    // Back to time 0 and the cursors of the last restart, each applied in order.
    void OnEnable() override;
    // Advances time by the frame delta times the speed and moves and applies the cursors.
    void OnUpdate() override;
    const char* GetUniqueTypeName() const override;
    // Speed, controller (so layer 0 and its cursors), then the clip, time and unscaledTime copied.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    int layer;          // index of the current layer in the controller; 0
    float speed;        // playback rate; negative plays backwards, 0 holds; 1
    bool unscaledTime;  // advance with the unscaled frame delta instead of the scaled one
    stde::shared_ptr<Animations::AnimatorController> controller; // the layers; may be empty
    stde::shared_ptr<AnimationClip> clip; // the clip being played; may be empty
    float time;         // position in the clip, seconds, within 0 .. its duration
    System::Collections::Generic::List<Curve> curves;        // one cursor per binding, in binding order
    System::Collections::Generic::List<Curve> initialCurves; // the cursors of the last restart

private:
    // time = 0 for a positive speed, the clip's duration for a negative one.
    void RestartTime();
    void ForwardStep(const float& dt);
    void BackwardStep(const float& dt);

    // Holds the clip the cursors point into: a layer switch or a new controller may drop every
    // other owner of it while the cursors are still applied (OnEnable).
    stde::shared_ptr<AnimationClip> cursorClip;
};
} // namespace OrvelEngine
