#pragma once
#include <rttr/type>

#include "core/Object.h"
#include "core/String.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"

namespace OrvelEngine
{
// The surface of a collider: how much of the speed into a surface comes back out and how much the
// sliding speed is damped. A material is an asset read once from its ".physicsmaterial" file (a JSON
// object of the reflected properties) and shared by every collider naming it; it never changes after
// loading.
//
// A collider without a material behaves as the default material: bounciness 1, friction 0.
class PhysicsMaterial : public System::Object, public IResource
{
    RTTR_ENABLE(System::Object)

public:
    // The default material (bounciness 1, friction 0); never loaded from a file.
    PhysicsMaterial();
    PhysicsMaterial(const float& bounciness, const float& friction);
    // Reads the file at path (the resources cache calls it only for an existing file); members
    // missing from the file stay 0. A file that is not JSON is logged with its name and leaves the
    // material unusable, which the cache reports as a failed load.
    explicit PhysicsMaterial(const String& path);
    ~PhysicsMaterial() override = default;

    // "PhysicsMaterial{" bounciness "," friction "}", each with six decimals.
    String ToString() const override;
    // The path without its last extension: what scene and prefab files store for a material field.
    String GetName() const override;

    // The pair's material: bounciness multiplied, frictions combined as 1 - (1 - a)(1 - b). A null
    // side counts as the default material.
    static PhysicsMaterial Combine(const PhysicsMaterial* a, const PhysicsMaterial* b);

    float bounciness; // fraction of the normal speed a bounce returns; 1 by default, 0 when a file lacks it
    float friction;   // damping of the sliding speed per second; 0 when absent
    String path;      // the file it was read from, without a leading "assets/"; empty for built materials
    bool readable;    // false only for a file that was not JSON; not reflected
};

template <>
struct ResourceTraits<PhysicsMaterial> : PlainResourceTraits<PhysicsMaterial>
{
    static constexpr const char* tag = "pm";
    static constexpr const char* extension = "physicsmaterial";
    static constexpr const char* word = "PhysicsMaterial";
    static bool IsUsable(const PhysicsMaterial& material) { return material.readable; }
};
} // namespace OrvelEngine
