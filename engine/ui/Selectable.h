#pragma once
#include <cstdint>

#include "core/Color.h"
#include "core/Object.h"
#include "core/ObjectPool.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/Behavior.h"
#include "engine/ui/PointerEventData.h"

namespace OrvelEngine::UI
{
class Graphic;

// The sprites a SpriteSwap selectable shows in each state; empty shows no sprite.
class SpriteState : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    stde::shared_ptr<Sprite> normal;
    stde::shared_ptr<Sprite> highlighted;
    stde::shared_ptr<Sprite> pressed;
};

// The colours a ColorTint selectable gives its target in each state; white at creation.
class ColorState : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    Color normal;
    Color highlighted;
    Color pressed;
};

// Names of animation layers per state. Stored and saved; nothing plays them.
class AnimationState : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    String normal;
    String highlighted;
    String pressed;
    String disabled;
};

// How a widget shows its normal, highlighted and pressed states on a target graphic: by tinting the
// graphic or by swapping an image's sprite. A plain Selectable only holds the description; Button and
// Toggle answer the pointer and show the states through the handlers below. A game object holds at
// most one selectable of any kind (family "Selectable"). Selectables come from a pool of 512.
class Selectable : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    enum class Transition : int32_t
    {
        None = 0,       // nothing is shown
        ColorTint = 1,  // the target graphic's colour becomes the state's colour
        SpriteSwap = 2, // an image target shows the state's sprite; other graphics show nothing
        Animation = 3,  // nothing is shown
    };

    explicit Selectable(GameObject* owner);
    ~Selectable() override = default;

    const char* GetUniqueTypeName() const override { return "Selectable"; }
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // Resolves the target; it does not deliver OnEnable (the awake walk does).
    void Awake() override;

    // The graphic of the game object found by name (the own game object for an empty name); empty
    // when no object is found or it has no graphic.
    stde::observer_ptr<Graphic> FindGraphic(const String& name) const;

    // The normal state applied as Button and Toggle start: with SpriteSwap on an image target the
    // image shows the normal sprite, which also fills an empty highlighted or pressed sprite; with
    // ColorTint the target takes the normal colour.
    void ApplyNormalState();
    // Shows one state on the target: its sprite for SpriteSwap on a live image, its colour for
    // ColorTint on a live graphic; nothing otherwise.
    void ShowNormal();
    void ShowHighlighted();
    void ShowPressed();

    // The shared pointer handling of Button and Toggle, given the widget's own pressed flag.
    // Down: ignored when the event is used; else takes it, and the widget shows pressed.
    void HandlePointerDown(EventSystems::PointerEventData& e, bool& pressed);
    // Up: the press ends and the widget shows normal, even while the pointer stays over it; the
    // used flag is neither read nor set.
    void HandlePointerUp(EventSystems::PointerEventData& e, bool& pressed);
    // Enter: marks the event used without testing it, so a press in the same frame is not taken.
    void HandlePointerEnter(EventSystems::PointerEventData& e, const bool& pressed);
    // Exit: the widget shows normal; pressed and used are left alone.
    void HandlePointerExit(EventSystems::PointerEventData& e);

    SpriteState spriteState;       // sprites per state (SpriteSwap)
    ColorState colorState;         // colours per state (ColorTint)
    Transition transition;         // how the states are shown; None at creation
    AnimationState animationState; // animation layer names per state; not acted on
    // Name (or path) of the game object whose graphic shows the states; empty: the own game object.
    String targetGraphic;
    stde::observer_ptr<Graphic> target; // resolved by Awake; empty when nothing was found

protected:
    // What every selectable kind's clone shares: the enabled flag, the colours, the sprites, the
    // transition and the target name. The animation names and the resolved target stay behind.
    void CopySelectableTo(Selectable& clone) const;

private:
    void Show(const stde::shared_ptr<Sprite>& sprite, const Color& colour);
};
} // namespace OrvelEngine::UI
