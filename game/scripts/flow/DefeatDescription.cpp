/*
 * Picks one string of a fixed table at random when the object awakes and writes it into the Text
 * that is the object's graphic. The choice is made in Awake alone, and the registration adds no
 * properties, so nothing about it is set per object.
 */
#include "game/scripts/flow/DefeatDescription.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
// HintCount sizes this array and also bounds the draw: taking a line out without lowering the
// count would leave a null pointer that can be picked.
const char* const DefeatDescription::Hints[HintCount] = {
    "Try new weapon loadouts!",
    "Careful... Scarlet drains your Health!",
    "It's not recommended to fire RPC-M1B indoors.",
    "Braidbash (RMB) knocks enemies back and stuns them briefly.",
    "Singularity is useful in grouping up enemies.",
    "Press F to pay respects.",
    "Explore the area! There are always Power-Ups hidden around.",
    "RPC-M1B is lethal against the Dreadnaught.",
    "Remember to dodge (Space) often!",
    "Keep a lookout on your Health!",
    "Take out Songstresses first!",
    "Teatime goes well with Scarlet.",
    "Use Teatime to replenish Health!",
    "Deathline deals increasing critical damage when aimed. Useful for bosses.",
    "Try saving Power-Ups for later use.",
};

DefeatDescription::DefeatDescription(OrvelEngine::GameObject* owner) : Script(owner)
{
}

const char* DefeatDescription::GetUniqueTypeName() const
{
    return "DefeatDescription";
}

stde::shared_ptr<OrvelEngine::Component> DefeatDescription::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void DefeatDescription::Awake()
{
    Script::Awake();
    OrvelEngine::UI::Text* text = dynamic_cast<OrvelEngine::UI::Text*>(gameObject->graphic);
    // Without a Text or a random generator the text stays as it was.
    if (text == nullptr || OrvelEngine::Random::instance == nullptr)
        return;
    const int index = OrvelEngine::Random::Range(0, HintCount);
    // Only 0 to 14 may index the table; a 15 would leave the text unchanged.
    if (index >= 0 && index < HintCount)
        text->SetText(Hints[index]);
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::DefeatDescription>("DefeatDescription", GameScriptPools::DefeatDescription);
}
