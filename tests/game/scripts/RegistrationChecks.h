#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/Color.h"
#include "core/File.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "tests/TestSupport.h"
#include "tests/engine/SceneSupport.h"

// Checks of a game class's registration shared by the registration tests: the fields a class
// registers itself, and a distinct value in every registered field to see what a clone carries.
namespace RegistrationChecks
{
// The properties a class registers itself, in file order.
inline std::vector<std::string> OwnNames(const rttr::type& type)
{
    std::vector<std::string> names;
    for (const rttr::property& p : type.get_properties())
        if (p.get_declaring_type() == type)
            names.push_back(p.get_name().to_string());
    return names;
}

// The assets the registered resource fields are given; an empty one leaves its fields alone.
struct Assets
{
    stde::shared_ptr<OrvelEngine::Prefab> prefab;
    stde::shared_ptr<OrvelEngine::Sprite> sprite;
    stde::shared_ptr<OrvelEngine::AudioClip> clip;
};

// A distinct value, by its type, in every registered field of component's class and its bases;
// the names of the fields it could not set.
inline std::vector<std::string> FillEveryField(OrvelEngine::Component* component, const rttr::type& type,
                                               const Assets& assets)
{
    std::vector<std::string> unset;
    int index = 0;
    for (const rttr::property& p : type.get_properties())
    {
        ++index;
        const rttr::type field = p.get_type();
        // A status record has no fields of its own to set.
        bool set = field == rttr::type::get_by_name("Status");
        if (field == rttr::type::get<float>())
            set = p.set_value(component, 0.5f + static_cast<float>(index));
        else if (field == rttr::type::get<int>())
            set = p.set_value(component, 7 + index);
        else if (field == rttr::type::get<unsigned int>())
            set = p.set_value(component, 11u + static_cast<unsigned int>(index));
        else if (field == rttr::type::get<bool>())
            set = p.set_value(component, !p.get_value(component).get_value<bool>());
        else if (field == rttr::type::get<String>())
            set = p.set_value(component, String("text" + std::to_string(index)));
        else if (field == rttr::type::get<OrvelEngine::Vector2>())
            set = p.set_value(component, OrvelEngine::Vector2(1.0f + static_cast<float>(index), 2.0f));
        else if (field == rttr::type::get<OrvelEngine::Color>())
            set = p.set_value(component, OrvelEngine::Color(0.1f * static_cast<float>(index), 0.2f, 0.3f, 0.4f));
        else if (field == rttr::type::get<stde::shared_ptr<OrvelEngine::Prefab>>() && assets.prefab)
            set = p.set_value(component, assets.prefab);
        else if (field == rttr::type::get<stde::shared_ptr<OrvelEngine::Sprite>>() && assets.sprite)
            set = p.set_value(component, assets.sprite);
        else if (field == rttr::type::get<stde::shared_ptr<OrvelEngine::AudioClip>>() && assets.clip)
            set = p.set_value(component, assets.clip);
        if (!set)
            unset.push_back(p.get_name().to_string());
    }
    return unset;
}

template <class T>
const T* AssetOf(const rttr::variant& value)
{
    return value.get_value<stde::shared_ptr<T>>().get();
}

// Every registered field of copy equals original's (assets by identity); where names the class.
inline void ExpectSameFields(OrvelEngine::Component* original, OrvelEngine::Component* copy, const rttr::type& type,
                             const std::string& where)
{
    for (const rttr::property& p : type.get_properties())
    {
        const rttr::variant a = p.get_value(original);
        const rttr::variant b = p.get_value(copy);
        const rttr::type field = p.get_type();
        const std::string at = where + "." + p.get_name().to_string();
        bool same = true;
        if (field == rttr::type::get<stde::shared_ptr<OrvelEngine::Prefab>>())
            same = AssetOf<OrvelEngine::Prefab>(a) == AssetOf<OrvelEngine::Prefab>(b);
        else if (field == rttr::type::get<stde::shared_ptr<OrvelEngine::Sprite>>())
            same = AssetOf<OrvelEngine::Sprite>(a) == AssetOf<OrvelEngine::Sprite>(b);
        else if (field == rttr::type::get<stde::shared_ptr<OrvelEngine::AudioClip>>())
            same = AssetOf<OrvelEngine::AudioClip>(a) == AssetOf<OrvelEngine::AudioClip>(b);
        else if (field == rttr::type::get<OrvelEngine::Vector2>())
            same = a.get_value<OrvelEngine::Vector2>().x == b.get_value<OrvelEngine::Vector2>().x;
        else if (field == rttr::type::get<OrvelEngine::Color>())
            same = a.get_value<OrvelEngine::Color>().r == b.get_value<OrvelEngine::Color>().r;
        else if (field != rttr::type::get_by_name("Status"))
            same = a.to_string() == b.to_string();
        EXPECT_TRUE(same) << at << ": " << a.to_string() << " became " << b.to_string();
    }
}
// One class's expected registration. A pool capacity of its own is compared with expected; rows
// without one leave both at zero.
struct Registered
{
    const char* name;
    std::vector<std::string> fields; // its own, in file order
    std::int64_t capacity = 0;
    std::int64_t expected = 0;
    const char* defaults = nullptr; // its own numeric fields as a new object holds them, when given
};

// Every class is registered under its name, creatable by name, registers fields in file order with
// the pool expected; namedAfterClass also checks the created component reports its class's name.
inline void ExpectRegistered(const std::vector<Registered>& cases, bool namedAfterClass = false)
{
    for (const Registered& c : cases)
    {
        const rttr::type type = rttr::type::get_by_name(c.name);
        ASSERT_TRUE(type.is_valid()) << c.name;
        EXPECT_EQ(OwnNames(type), c.fields) << c.name;
        EXPECT_EQ(c.capacity, c.expected) << c.name;
        OrvelEngine::Component* made = CreateGameScript(c.name, *SceneSupport::AddRoot(c.name, true));
        ASSERT_NE(made, nullptr) << c.name;
        if (namedAfterClass)
        {
            EXPECT_EQ(made->ToString(), c.name);
        }
        if (c.defaults)
        {
            std::string defaults;
            for (const rttr::property& p : type.get_properties())
            {
                if (p.get_declaring_type() != type)
                    continue;
                const rttr::variant value = p.get_value(made);
                if (value.can_convert<float>())
                    defaults += (defaults.empty() ? "" : " ") + value.to_string();
            }
            EXPECT_EQ(defaults, c.defaults) << c.name;
        }
    }
}

// A loaded prefab, a sprite and a clip for the resource fields; the log of making them is taken.
inline Assets MadeAssets()
{
    File::WriteAllText("assets/registration/thing.prefab",
                       R"({"name": "Thing", "activeSelf": true, "components": [{"name": "Transform"}]})");
    Assets assets{OrvelEngine::Resources::Load<OrvelEngine::Prefab>("registration/thing"),
                  stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite("registration/picture")),
                  stde::shared_ptr<OrvelEngine::AudioClip>(new OrvelEngine::AudioClip("registration/bang"))};
    TestSupport::TakeLog();
    return assets;
}

// A clone of each class, made by name with a distinct value in every registered field, carries
// every field; everyFieldSet also requires that each field could be given a value.
inline void ExpectClonesCarryEveryField(const std::vector<const char*>& names, const Assets& assets,
                                        bool everyFieldSet = true)
{
    for (const char* name : names)
    {
        OrvelEngine::Component* component = CreateGameScript(name, *SceneSupport::AddRoot(name, true));
        ASSERT_NE(component, nullptr) << name;
        const rttr::type type = rttr::type::get_by_name(name);
        const std::vector<std::string> unset = FillEveryField(component, type, assets);
        if (everyFieldSet)
        {
            EXPECT_TRUE(unset.empty()) << name;
        }
        const stde::shared_ptr<OrvelEngine::Component> copy = component->Clone(*SceneSupport::AddRoot("Copy", true));
        ASSERT_TRUE(copy) << name;
        ExpectSameFields(component, copy.get(), type, name);
    }
}
} // namespace RegistrationChecks
