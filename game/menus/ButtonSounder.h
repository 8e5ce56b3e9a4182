#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"
#include "engine/ui/PointerHandlerInterfaces.h"

namespace OrvelEngine
{
class AudioClip;
}

namespace Game
{
// Plays a sound on the sound-effects source for each pointer event of its game object. The event's
// used flag is not consulted; the source plays one clip at a time, so a later sound of the same
// frame replaces an earlier one. A game object holds at most one.
class ButtonSounder : public OrvelEngine::Script,
                      public OrvelEngine::EventSystems::IPointerClickHandler,
                      public OrvelEngine::EventSystems::IPointerDownHandler,
                      public OrvelEngine::EventSystems::IPointerEnterHandler,
                      public OrvelEngine::EventSystems::IPointerExitHandler
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ButtonSounder(OrvelEngine::GameObject* owner);
    ~ButtonSounder() override = default;

    const char* GetUniqueTypeName() const override;
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    void OnPointerClick(OrvelEngine::EventSystems::PointerEventData& eventData) override;
    void OnPointerDown(OrvelEngine::EventSystems::PointerEventData& eventData) override;
    void OnPointerEnter(OrvelEngine::EventSystems::PointerEventData& eventData) override;
    void OnPointerExit(OrvelEngine::EventSystems::PointerEventData& eventData) override;

    // The sound of each event; null is silent (all registered).
    stde::shared_ptr<OrvelEngine::AudioClip> pointerclick;
    stde::shared_ptr<OrvelEngine::AudioClip> pointerdown;
    stde::shared_ptr<OrvelEngine::AudioClip> pointerenter;
    stde::shared_ptr<OrvelEngine::AudioClip> pointerexit;

private:
    static void PlaySound(const stde::shared_ptr<OrvelEngine::AudioClip>& clip);
};
} // namespace Game
