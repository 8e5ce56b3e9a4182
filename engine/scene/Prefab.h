#pragma once
#include <rttr/type>

#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"

namespace OrvelEngine
{
class GameObject;
class Transform;

// A game object stored in a file, read once into a template and copied into the scene as often as
// the game needs it (bullets, effects, pickups, enemies). The resources cache makes and owns prefabs
// (Resources::Load<Prefab>); fields of type stde::shared_ptr<Prefab> keep them by name.
//
// The template belongs to no scene, is never awakened and never walked by the frame passes; every
// instance is an independent copy. A file that cannot be parsed or holds no game object leaves the
// template empty (an error or warning names the problem), and such a prefab instantiates nothing.
class Prefab : public IResource
{
public:
    // Reads the template from the file at path (which exists); the kept path drops a leading
    // "assets/".
    explicit Prefab(const String& path);
    ~Prefab() override = default;
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    // The kept path without its last extension: the name it was loaded under (with the resources
    // folder "assets"), which is what files store for a prefab field.
    String GetName() const override;

    // A copy of the template in no scene, not awakened and without hooks, for looking at its
    // components; null for an empty template.
    stde::shared_ptr<GameObject> CloneTemplate() const;
    // The template itself, for reading without making a copy. Never change or parent it.
    const stde::shared_ptr<GameObject>& GetTemplate() const;

    // GameObject::Instantiate of the template; null for an empty template.
    GameObject* Instantiate(Transform* const& parent) const;
    GameObject* Instantiate(Transform* const& parent, const Vector2& position, const bool& local) const;
    // The same through a prefab pointer; null for an empty one.
    static GameObject* Instantiate(const stde::shared_ptr<Prefab>& prefab, Transform* const& parent);
    static GameObject* Instantiate(const stde::shared_ptr<Prefab>& prefab, Transform* const& parent,
                                   const Vector2& position, const bool& local);

    RTTR_ENABLE()

public:
    String path;                               // the file's path less a leading "assets/"
    stde::shared_ptr<GameObject> templateObject; // read from the file; null when it could not be read
};

template <>
struct ResourceTraits<Prefab> : PlainResourceTraits<Prefab>
{
    static constexpr const char* tag = "pr";
    static constexpr const char* extension = "prefab";
    static constexpr const char* word = "Prefab";
};
} // namespace OrvelEngine
