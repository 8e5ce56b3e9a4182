/*
 * Plays a clip by moving one cursor per binding along its keys and writing values into sibling
 * components through reflection. Play and SetController choose a clip, then call ResetCurves and
 * RestartTime in that order; OnUpdate then steps time forwards or backwards by the sign of the
 * speed. Steps change curves, while initialCurves keeps the starting cursors for OnEnable. The
 * cursors hold raw pointers into the clip, which cursorClip keeps alive.
 */
#include "engine/animation/Animator.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "core/PropertyPath.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::Animator, 12287);

namespace OrvelEngine
{
using Animations::AnimationCurveBinding;
using Animations::KeyCurve;
using Animations::Keyframe;
using System::Reflection::TypeInfo;

namespace
{
// Signed on purpose: for a binding without keys, count - 1 must be -1 and not a huge unsigned
// number.
int KeyCount(const AnimationCurveBinding& binding)
{
    return static_cast<int>(binding.keyframes.Count());
}

// The value at clip time t on the segment that runs from key `from` towards key `to` (either
// direction), clamped so that it never passes to's value; nothing on its own side is clamped.
// False when a value is not a number. Keys at the same time give to's value instead of 0 / 0.
bool ValueBetween(const Keyframe& from, const Keyframe& to, const float& t, float& result)
{
    if (!from.value.IsNumber() || !to.value.IsNumber())
        return false;
    const float a = static_cast<float>(from.value.GetDouble());
    const float b = static_cast<float>(to.value.GetDouble());
    if (to.time == from.time)
    {
        result = b;
        return true;
    }
    // From a key at 0 s with value 0 to one at 1.5 s with value 1, t = 0.75 gives 0.5, and t = 1.6
    // gives about 1.07, which is clamped to 1. Run backwards, t = 0.3 gives -1.2 / -1.5 = 0.8, and
    // 0.8 * (0 - 1) + 1 = 0.2.
    float v = (t - from.time) / (to.time - from.time) * (b - a) + a;
    if ((b < a && v < b) || (b > a && v > b))
        v = b;
    result = v;
    return true;
}

// Sets the binding's field to value on every component of target of the binding's class; the value
// must have the field's exact type, so a component whose field differs is left alone.
template <class T>
void WriteToMatches(GameObject& target, const AnimationCurveBinding& binding, const T& value)
{
    // The search goes on after a match, so several components of one class all get the value. It
    // is repeated for each write, so components added during playback are found too.
    for (Component* component : target.GetComponents())
        if (System::Reflection::GetTypeName(component->get_type()) == binding.component)
            SetPropertyByPath(*component, binding.field, value);
}
} // namespace

// ---- cursors ----

void Animator::Curve::Apply(GameObject& target) const
{
    // A binding without keys has no key to write, whatever its cursor says.
    if (binding == nullptr || key < 0 || key >= KeyCount(*binding))
        return;
    const rapidjson::Value& value = binding->keyframes[static_cast<uint64_t>(key)].value;
    const TypeInfo& type = binding->type;
    if (type == TypeInfo::get<String>())
    {
        if (value.IsString())
            SetString(target, JsonGetString(value));
    }
    else if (type == TypeInfo::get<bool>())
        SetBool(target, value.IsBool() && value.GetBool());
    else if (type == TypeInfo::get<float>())
    {
        // A whole number such as 0 passes IsNumber, so files need not write 0.0 for a float field.
        if (value.IsNumber())
            SetFloat(target, static_cast<float>(value.GetDouble()));
    }
    else if (type == TypeInfo::get<int>())
    {
        // Only a JSON integer that fits an int passes; a value written as 1.0 is a double and
        // leaves the field alone.
        if (value.IsInt())
            SetInt(target, value.GetInt());
    }
    else if (type == TypeInfo::get<stde::shared_ptr<Sprite>>())
    {
        // Null is a real value here and clears the sprite, unlike in the other types, where it
        // writes nothing or false.
        if (value.IsNull())
            SetSprite(target, stde::shared_ptr<Sprite>());
        else if (value.IsString())
            SetSprite(target, Resources::Load<Sprite>(JsonGetString(value)));
    }
}

// The parameter type decides T in WriteToMatches, and the field must have exactly that type, so
// each supported type needs its own setter.
void Animator::Curve::SetInt(GameObject& target, const int& value) const
{
    WriteToMatches(target, *binding, value);
}

// The step methods also call this directly with interpolated values, whatever the binding's type.
// A linear key on an int field therefore gets no in-between values, only those written by Apply.
void Animator::Curve::SetFloat(GameObject& target, const float& value) const
{
    WriteToMatches(target, *binding, value);
}

void Animator::Curve::SetString(GameObject& target, const String& value) const
{
    WriteToMatches(target, *binding, value);
}

void Animator::Curve::SetSprite(GameObject& target, const stde::shared_ptr<Sprite>& value) const
{
    WriteToMatches(target, *binding, value);
}

void Animator::Curve::SetBool(GameObject& target, const bool& value) const
{
    WriteToMatches(target, *binding, value);
}

// ---- the animator ----

Animator::Animator(GameObject* owner)
    : Behavior(owner),
      layer(0),
      speed(1.0f),
      unscaledTime(false),
      controller(),
      clip(),
      time(0.0f),
      curves(),
      initialCurves(),
      cursorClip()
{
}

void Animator::Play(const String& layerName)
{
    if (controller == nullptr || layer < 0 || layer >= static_cast<int>(controller->animatorClipInfos.Count()))
        return;
    // The current layer's name skips the lookup and just restarts the clip being played.
    if (layerName != controller->animatorClipInfos[static_cast<uint64_t>(layer)].name)
    {
        const int index = controller->IndexOf(layerName);
        if (index == -1)
        {
            Debug::LogWarning("Invalid Layer Name: " + layerName);
            return;
        }
        layer = index;
        const stde::shared_ptr<AnimationClip>& layerClip = controller->animatorClipInfos[static_cast<uint64_t>(index)].clip;
        if (layerClip != nullptr)
            clip = layerClip;
    }
    if (clip == nullptr)
        return;
    // ResetCurves sets time to 0, so RestartTime has to come after it to move a backward clip to
    // its end.
    ResetCurves();
    RestartTime();
}

void Animator::Play(const int& layerIndex)
{
    // The current index needs no controller, so a clip assigned directly to the animator can be
    // restarted this way.
    if (layerIndex != layer)
    {
        if (controller == nullptr)
            return;
        if (layerIndex < 0 || layerIndex >= static_cast<int>(controller->animatorClipInfos.Count()))
        {
            Debug::LogWarning("Invalid Layer Index: " + std::to_string(layerIndex));
            return;
        }
        layer = layerIndex;
        const stde::shared_ptr<AnimationClip>& layerClip =
            controller->animatorClipInfos[static_cast<uint64_t>(layerIndex)].clip;
        if (layerClip != nullptr)
            clip = layerClip;
    }
    if (clip == nullptr)
        return;
    ResetCurves();
    RestartTime();
}

const stde::shared_ptr<Animations::AnimatorController>& Animator::GetController() const
{
    return controller;
}

void Animator::SetController(const stde::shared_ptr<Animations::AnimatorController>& value)
{
    // An empty controller is stored as well, but the current clip and its cursors then carry on.
    controller = value;
    if (controller == nullptr || controller->animatorClipInfos.Count() == 0)
        return;
    clip = controller->animatorClipInfos[0].clip;
    layer = 0;
    // Unlike in Play, an empty layer clears the clip. The cursors still point into the previous
    // clip, which cursorClip owns, so OnEnable can go on applying them.
    if (clip == nullptr)
        return;
    ResetCurves();
    RestartTime();
}

const float& Animator::GetSpeed() const
{
    return speed;
}

void Animator::SetSpeed(const float& value)
{
    if (value == speed)
        return;
    if (clip == nullptr)
    {
        speed = value;
        return;
    }
    // Backwards, key 3 means the segment between keys 2 and 3; forwards, that segment belongs to
    // key 2, so the cursor drops by one. Key 0 stays where it is.
    if (speed < 0.0f && value >= 0.0f)
    {
        for (Curve& curve : curves)
        {
            const int count = KeyCount(*curve.binding);
            if (clip->loop && curve.key < 0)
                curve.key = count - 1;
            else if (curve.key > 0)
                curve.key -= 1;
        }
    }
    else if (speed >= 0.0f && value < 0.0f)
    {
        // The reverse shift: key 2 becomes 3 to stay on the segment between them. A cursor on the
        // last key has no later key to move to and stays.
        for (Curve& curve : curves)
        {
            const int count = KeyCount(*curve.binding);
            if (clip->loop && curve.key >= count)
                curve.key = 0;
            else if (curve.key + 1 < count)
                curve.key += 1;
        }
    }
    speed = value;
    // Exact comparison of floats works because the step methods store exactly the duration or 0
    // when a clip finishes.
    if (speed > 0.0f && time == clip->duration)
        time = 0.0f;
    if (speed < 0.0f && time == 0.0f)
        time = clip->duration;
}

const bool& Animator::GetUnscaledTime() const
{
    return unscaledTime;
}

void Animator::SetUnscaledTime(const bool& value)
{
    unscaledTime = value;
}

const stde::shared_ptr<AnimationClip>& Animator::GetCurrentClip() const
{
    return clip;
}

String Animator::GetCurrentLayerName() const
{
    if (controller == nullptr || layer < 0 || layer >= static_cast<int>(controller->animatorClipInfos.Count()))
        return String();
    return controller->animatorClipInfos[static_cast<uint64_t>(layer)].name;
}

bool Animator::IsPlaying() const
{
    if (clip == nullptr || !gameObject->activeInHierarchy() || !enabled)
        return false;
    // A speed of 0 is judged like backward play, so a held clip that does not loop counts as
    // playing while its time is above 0.
    return clip->loop || (speed > 0.0f && time < clip->duration) || (speed <= 0.0f && time > 0.0f);
}

void Animator::ResetCurves()
{
    if (clip == nullptr)
        return;
    time = 0.0f;
    initialCurves.Clear();
    // Ownership is renewed together with the cursors, since each of them stores raw pointers to
    // this clip and to an element of its binding list. That list must not grow or shrink while
    // cursors exist.
    cursorClip = clip;
    // With four keys a negative speed starts on key 3. A binding without keys starts on -1, or on
    // 0 when playing forwards, and Apply ignores both.
    for (AnimationCurveBinding& binding : clip->bindings)
        initialCurves.Add(Curve{clip.get(), &binding, speed < 0.0f ? KeyCount(binding) - 1 : 0});
    curves = initialCurves;
}

void Animator::RestartTime()
{
    // A speed of 0 matches neither case and keeps the 0 set by ResetCurves.
    if (speed > 0.0f)
        time = 0.0f;
    else if (speed < 0.0f)
        time = clip->duration;
}

void Animator::OnEnable()
{
    time = 0.0f;
    // A copy, so the starting cursors survive playback and the next enable can use them again.
    // Cursors are applied in binding order, so of two bindings on one field the later wins.
    curves = initialCurves;
    for (const Curve& curve : curves)
        curve.Apply(*gameObject);
}

void Animator::OnUpdate()
{
    if (clip == nullptr)
        return;
    const float dt = unscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime();
    if (speed >= 0.0f)
        ForwardStep(dt);
    else
        BackwardStep(dt);
}

void Animator::ForwardStep(const float& dt)
{
    // Stops a finished clip that does not loop, and also any clip of duration 0, before it writes
    // anything.
    if (!(time < clip->duration))
        return;
    time += dt * speed;
    for (Curve& curve : curves)
    {
        const int e = curve.key;
        // On the last key there is no segment ahead, so the field keeps the value already written.
        if (e < 0 || e + 1 >= KeyCount(*curve.binding))
            continue;
        const Keyframe& current = curve.binding->keyframes[static_cast<uint64_t>(e)];
        const Keyframe& next = curve.binding->keyframes[static_cast<uint64_t>(e + 1)];
        // Keys out of time order still advance once the clip's end has passed.
        if (time > next.time || (next.time < current.time && time > clip->duration))
        {
            curve.key = e + 1;
            curve.Apply(*gameObject);
        }
        float value;
        // Uses the segment the cursor was on before any advance. If the cursor has just moved,
        // ValueBetween clamps to the next key's value, so this repeats what Apply wrote and does
        // not overshoot it.
        if (current.curve == KeyCurve::Linear && ValueBetween(current, next, time, value))
            curve.SetFloat(*gameObject, value);
    }
    // Time is cut back only after the cursors have moved, so an overshooting frame can still reach
    // a key placed at the very end.
    if (time >= clip->duration)
    {
        if (clip->loop)
        {
            // The overshoot is dropped: a 1.5 s clip that reached 1.6 s restarts at 0, not at 0.1.
            time = 0.0f;
            for (Curve& curve : curves)
            {
                curve.key = 0;
                curve.Apply(*gameObject);
            }
        }
        else
            time = clip->duration;
    }
}

void Animator::BackwardStep(const float& dt)
{
    if (!(time > 0.0f))
        return;
    // The speed is negative here, so the addition moves time towards 0.
    time += dt * speed;
    for (Curve& curve : curves)
    {
        const int i = curve.key;
        if (i <= 0 || i >= KeyCount(*curve.binding))
            continue;
        const Keyframe& current = curve.binding->keyframes[static_cast<uint64_t>(i)];
        const Keyframe& previous = curve.binding->keyframes[static_cast<uint64_t>(i - 1)];
        if (time < previous.time || (previous.time > current.time && time < 0.0f))
        {
            curve.key = i - 1;
            curve.Apply(*gameObject);
        }
        float value;
        // The curve kind comes from the key the cursor stands on, which in this direction is the
        // later key of the segment.
        if (current.curve == KeyCurve::Linear && ValueBetween(current, previous, time, value))
            curve.SetFloat(*gameObject, value);
    }
    if (time <= 0.0f)
    {
        if (clip->loop)
        {
            time = clip->duration;
            for (Curve& curve : curves)
            {
                // Gives -1 for a binding without keys, which Apply and the range check above both
                // skip.
                curve.key = KeyCount(*curve.binding) - 1;
                curve.Apply(*gameObject);
            }
        }
        else
            time = 0.0f;
    }
}

const char* Animator::GetUniqueTypeName() const
{
    return "Animator";
}

stde::shared_ptr<Component> Animator::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Animator> copy = ObjectPool<Animator>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    // The speed has to be set before the controller, because SetController builds the cursors and
    // starts them at the first or last key by the sign of the speed.
    copy->speed = speed;
    copy->SetController(controller);
    // The clone keeps the cursors of layer 0 while it plays this animator's clip from this time.
    copy->clip = clip;
    // Copied after SetController, which would otherwise reset it.
    copy->time = time;
    copy->unscaledTime = unscaledTime;
    return copy;
}

namespace
{
// Lets the factory create an animator from its type name; the initializer runs for this side
// effect alone.
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Animator", [](GameObject& owner) -> Component* { return owner.AddComponent<Animator>(); });
}
} // namespace OrvelEngine

// Accessors are registered instead of the public fields so that loading a controller also selects
// layer 0 and builds its cursors, and loading a speed adjusts them.
RTTR_REGISTRATION
{
    using OrvelEngine::Animator;
    rttr::registration::class_<Animator>("Animator")
        .property("controller", &Animator::GetController, &Animator::SetController)
        .property("unscaledTime", &Animator::GetUnscaledTime, &Animator::SetUnscaledTime)
        .property("speed", &Animator::GetSpeed, &Animator::SetSpeed);
}
