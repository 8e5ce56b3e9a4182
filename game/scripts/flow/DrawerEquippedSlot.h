#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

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
// A small display of the equip screen showing the portrait of the gun that one loadout record names,
// or emptySprite while the record is empty or absent.
class DrawerEquippedSlot : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit DrawerEquippedSlot(OrvelEngine::GameObject* owner);
    ~DrawerEquippedSlot() override = default;

    // Finds its own image.
    void Awake() override;
    // Follows the record: a new gun's portrait when the value changed, emptySprite when it became empty
    // (and at the first update). An empty slot is not reset every frame, so the hover preview that the
    // slot's equipper draws on this image stays until the pointer leaves.
    void Update() override;

    // A copy with the registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    String ShownPrefab;                              // the record value shown last
    bool Shown = false;                              // an update has shown ShownPrefab
    String recordsKey;                               // "WeaponSlot0", "WeaponSlot1" or "WeaponSlot2"
    stde::shared_ptr<OrvelEngine::Sprite> emptySprite; // shown for an empty slot; may be empty
    OrvelEngine::UI::Image* SlotImage = nullptr;     // its own graphic as an image; null without one
};
} // namespace Movra
} // namespace Game
