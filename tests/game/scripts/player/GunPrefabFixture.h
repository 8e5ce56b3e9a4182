#pragma once
#include <string>

#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "tests/game/scripts/CombatFixture.h"

namespace GameScriptTests
{
// The combat level with a holder for guns made from a file.
class GunPrefabFixture : public CombatFixture
{
protected:
    // A gun of kind with these file settings, instantiated under the holder and started.
    template <class Kind>
    Kind* Gun(const std::string& kind, const std::string& fields)
    {
        WritePrefab("guntests/" + kind, R"({"name": "Gun", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": ")" + kind + R"(", "fields": )" + fields + R"(}],
                    "children": [
                        {"name": "FirePoint", "activeSelf": true,
                         "components": [{"name": "Transform", "fields": {"localPosition": {"x": 5, "y": 0}}}]},
                        {"name": "MuzzleFlare", "activeSelf": true,
                         "components": [{"name": "RectTransform"}, {"name": "Animator"}, {"name": "AnimatedImage"}]}]})");
        GameObject* made = OrvelEngine::Prefab::Instantiate(
            OrvelEngine::Resources::Load<OrvelEngine::Prefab>("guntests/" + kind), holder->transform());
        Frames(2);
        return made->GetComponent<Kind>();
    }

    GameObject* holder = nullptr;
};
} // namespace GameScriptTests
