#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
namespace Movra
{
// A button of the equip screen that picks one gun: its click makes prefabPath the picked gun, which
// the slot buttons (WeaponEquipper) then equip. A game object holds at most one.
class WeaponSelector : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit WeaponSelector(OrvelEngine::GameObject* owner);
    ~WeaponSelector() override = default;

    const char* GetUniqueTypeName() const override;
    // Listens to the first button of its game object.
    void Start() override;
    // selectedPrefabPath = prefabPath.
    void OnClick();

    // A copy with the registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    String prefabPath; // prefab name of the gun this button offers
    stde::shared_ptr<Listener<void, WeaponSelector>> clickListener; // bound to OnClick

    // The gun picked last on the equip screen; empty until the first pick, kept while the program runs.
    static String selectedPrefabPath;
};
} // namespace Movra
} // namespace Game
