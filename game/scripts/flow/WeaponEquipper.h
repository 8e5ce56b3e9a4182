#pragma once
#include "core/Color.h"
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"
#include "engine/ui/PointerHandlerInterfaces.h"

namespace OrvelEngine
{
class Sprite;
namespace UI
{
class Image;
}
} // namespace OrvelEngine

namespace Game
{
namespace Movra
{
// A loadout slot on the equip screen: hovering it with a gun picked previews the gun in the ghost
// display, clicking it equips the picked gun (WeaponSelector::selectedPrefabPath) into slotId.
class WeaponEquipper : public OrvelEngine::Script,
                       public OrvelEngine::EventSystems::IPointerEnterHandler,
                       public OrvelEngine::EventSystems::IPointerExitHandler
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit WeaponEquipper(OrvelEngine::GameObject* owner);
    ~WeaponEquipper() override = default;

    // Listens to the first button of its game object and finds the two displays' images.
    void Start() override;
    void OnPointerEnter(OrvelEngine::EventSystems::PointerEventData& eventData) override;
    void OnPointerExit(OrvelEngine::EventSystems::PointerEventData& eventData) override;
    // Equips the picked gun: into the live loadout, else (between levels) into the records alone.
    void OnClick();

    // A copy with the registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    int slotId = 0;            // loadout slot this button fills: 0, 1 or 2
    String ghostDisplay;       // name of the scene object whose image previews a drop
    String weaponDisplay;      // name of the scene object whose image shows the picked gun
    OrvelEngine::Color ghostColor;  // tint of the preview while the pointer is over the slot; white by default
    OrvelEngine::Color normalColor; // tint of the preview otherwise; white by default
    stde::shared_ptr<OrvelEngine::Sprite> SavedSprite; // the preview's own sprite, kept during a hover
    OrvelEngine::UI::Image* GhostImage = nullptr;  // image of ghostDisplay, found in Start; null when missing
    OrvelEngine::UI::Image* WeaponImage = nullptr; // image of weaponDisplay, found in Start; null when missing
    stde::shared_ptr<Listener<void, WeaponEquipper>> clickListener; // bound to OnClick
};
} // namespace Movra
} // namespace Game
