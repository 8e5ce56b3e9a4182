#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"

namespace ObjectTests
{
// Shaped like the engine's resources and components: registered under their class names.
class Picture
{
    RTTR_ENABLE()

public:
    virtual ~Picture() = default;
};

struct Glyphs
{
};

enum class Mode
{
    First,
    Second
};

enum class Registered
{
    One
};

class Base : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    int baseValue = 1;
};

class Middle : public Base
{
    RTTR_ENABLE(Base)

public:
    int middleValue = 2;
};

class Leaf : public Middle
{
    RTTR_ENABLE(Middle)

public:
    int leafValue = 3;
};

// Derived from Object without declaring itself reflected: reports the type of Object.
class Unreflected : public System::Object
{
public:
    int value = 0;
};

class Deleted : public System::Object, public System::ISerializable
{
    RTTR_ENABLE(System::Object)

public:
    explicit Deleted(int* destroyed) : destroyed(destroyed) {}
    ~Deleted() override { ++*destroyed; }
    int* destroyed;
};
} // namespace ObjectTests

// Game scripts and their enumerations live at global scope and are registered under their own
// written names: they must still report the registered name, without a keyword in front.
enum class ObjectTestGlobalMode
{
    Idle
};
class ObjectTestGlobalClass
{
};

RTTR_REGISTRATION
{
    using namespace ObjectTests;
    rttr::registration::class_<Picture>("Picture");
    rttr::registration::class_<Base>("Base").property("baseValue", &Base::baseValue);
    rttr::registration::class_<Leaf>("Leaf").property("leafValue", &Leaf::leafValue);
    rttr::registration::class_<Middle>("Middle").property("middleValue", &Middle::middleValue);
    rttr::registration::enumeration<Registered>("Registered")(rttr::value("One", Registered::One));
    rttr::registration::enumeration<ObjectTestGlobalMode>("ObjectTestGlobalMode")(
        rttr::value("Idle", ObjectTestGlobalMode::Idle));
    rttr::registration::class_<ObjectTestGlobalClass>("ObjectTestGlobalClass");
}

using namespace ObjectTests;
using System::Reflection::GetTypeName;
using System::Reflection::TypeInfo;

// Runs first in this binary's registry queries: "Object" is registered by core/Object.cpp, a unit of
// the core module, so finding it by that name proves its static registration was linked in and ran.
TEST(ObjectTest, AModuleRegistrationIsFoundByNameFromTheTestBinary)
{
    TypeInfo found = TypeInfo::get_by_name("Object");
    ASSERT_TRUE(found.is_valid());
    EXPECT_EQ(found, TypeInfo::get<System::Object>());
    EXPECT_EQ(GetTypeName(found), "Object");
}

TEST(ObjectTest, RegisteredNamesComeOutUnchanged)
{
    EXPECT_EQ(GetTypeName(TypeInfo::get<Picture>()), "Picture");
    EXPECT_EQ(GetTypeName(TypeInfo::get<Leaf>()), "Leaf");
    EXPECT_EQ(GetTypeName(TypeInfo::get<Registered>()), "Registered");
    EXPECT_EQ(GetTypeName(TypeInfo::get_by_name("Picture")), "Picture");
    // Registered at global scope: the registered name equals the written form without a keyword.
    EXPECT_EQ(GetTypeName(TypeInfo::get<ObjectTestGlobalMode>()), "ObjectTestGlobalMode");
    EXPECT_EQ(GetTypeName(TypeInfo::get<ObjectTestGlobalClass>()), "ObjectTestGlobalClass");
    // Inside a compound name the written form (with its keyword) is what counts.
    EXPECT_EQ(GetTypeName(TypeInfo::get<stde::shared_ptr<ObjectTestGlobalMode>>()),
              "stde::shared_ptr<enumObjectTestGlobalMode>");
}

TEST(ObjectTest, BuiltInTypesHaveTheRegistrysNames)
{
    EXPECT_EQ(GetTypeName(TypeInfo::get<float>()), "float");
    EXPECT_EQ(GetTypeName(TypeInfo::get<int>()), "int");
    EXPECT_EQ(GetTypeName(TypeInfo::get<bool>()), "bool");
}

TEST(ObjectTest, UnregisteredTypesAreNamedByTheirWrittenForm)
{
    // RTTR itself reports "stde::shared_ptr<Picture>" here (it substitutes registered names).
    EXPECT_EQ(GetTypeName(TypeInfo::get<stde::shared_ptr<Picture>>()), "stde::shared_ptr<classObjectTests::Picture>");
    EXPECT_EQ(GetTypeName(TypeInfo::get<stde::observer_ptr<Base>>()), "stde::observer_ptr<classObjectTests::Base>");
    EXPECT_EQ(GetTypeName(TypeInfo::get<String>()), "String");
    // A leading class keyword is dropped; struct and enum stay, inside and in front.
    EXPECT_EQ(GetTypeName(TypeInfo::get<Unreflected>()), "ObjectTests::Unreflected");
    EXPECT_EQ(GetTypeName(TypeInfo::get<Mode>()), "enumObjectTests::Mode");
    EXPECT_EQ(GetTypeName(TypeInfo::get<stde::shared_ptr<Mode>>()), "stde::shared_ptr<enumObjectTests::Mode>");
    System::Reflection::DeclareStruct<Glyphs>();
    EXPECT_EQ(GetTypeName(TypeInfo::get<Glyphs>()), "structObjectTests::Glyphs");
    EXPECT_EQ(GetTypeName(TypeInfo::get<stde::shared_ptr<Glyphs>>()), "stde::shared_ptr<structObjectTests::Glyphs>");
    // Nested arguments, and a pointer (no blanks anywhere).
    EXPECT_EQ(GetTypeName(TypeInfo::get<stde::observer_ptr<stde::shared_ptr<Picture>>>()),
              "stde::observer_ptr<classstde::shared_ptr<classObjectTests::Picture>>");
    EXPECT_EQ(GetTypeName(TypeInfo::get<Picture*>()), "ObjectTests::Picture*");
    EXPECT_EQ(GetTypeName(TypeInfo::get_by_name("NoSuchTypeAnywhere")), "");
}

TEST(ObjectTest, RegistryResidueIsStripped)
{
    using System::Reflection::StripRegistryResidue;
    EXPECT_EQ(StripRegistryResidue("on::detail::f<classstde::shared_ptr<classOrvelEngine::Sprite>"),
              "stde::shared_ptr<classOrvelEngine::Sprite>");
    EXPECT_EQ(StripRegistryResidue("on::detail::f<float"), "float");
    EXPECT_EQ(StripRegistryResidue("Transform"), "Transform");
}

TEST(ObjectTest, ToStringReportsTheMostDerivedReflectedClass)
{
    Leaf leaf;
    System::Object& asObject = leaf;
    EXPECT_EQ(asObject.ToString(), "Leaf");
    EXPECT_EQ(asObject.get_type(), TypeInfo::get<Leaf>());
    EXPECT_EQ(asObject.get_ptr(), static_cast<void*>(&leaf));
    EXPECT_EQ(TypeInfo::get(asObject), TypeInfo::get<Leaf>());

    Unreflected plain;
    EXPECT_EQ(plain.ToString(), "Object");
    EXPECT_EQ(plain.get_type(), TypeInfo::get<System::Object>());

    System::Object root;
    EXPECT_EQ(root.ToString(), "Object");
}

TEST(ObjectTest, PropertiesAreListedRootClassFirst)
{
    std::vector<std::string> names;
    for (const System::Reflection::PropertyInfo& property : TypeInfo::get<Leaf>().get_properties())
        names.push_back(property.get_name().to_string());
    EXPECT_EQ(names, (std::vector<std::string>{"baseValue", "middleValue", "leafValue"}));
    EXPECT_TRUE(TypeInfo::get<System::Object>().get_properties().empty());
}

TEST(ObjectTest, PropertiesAreReadAndWrittenThroughVariants)
{
    Leaf leaf;
    System::Reflection::PropertyInfo property = TypeInfo::get<Leaf>().get_property("middleValue");
    ASSERT_TRUE(property.is_valid());
    System::Reflection::variant value = property.get_value(leaf);
    EXPECT_EQ(value.to_int(), 2);
    EXPECT_TRUE(property.set_value(leaf, 9));
    EXPECT_EQ(leaf.middleValue, 9);
}

TEST(ObjectTest, SerializableComponentsAreDeletedThroughTheirInterface)
{
    static_assert(std::is_base_of<System::actual_ISerializable, System::ISerializable>::value, "");
    static_assert(std::has_virtual_destructor<System::ISerializable>::value, "");
    static_assert(!std::has_virtual_destructor<System::Object>::value, "");
    static_assert(std::is_empty<System::actual_ISerializable>::value, "");
    int destroyed = 0;
    System::ISerializable* face = new Deleted(&destroyed);
    delete face;
    EXPECT_EQ(destroyed, 1);
}

TEST(ObjectTest, DestroyingAnOwnedObjectReleasesExactlyOneWeakReference)
{
    Leaf* leaf = new Leaf();
    stde::shared_ptr<Leaf> owner(leaf);
    stde::observer_ptr<Leaf> watcher(owner);
    EXPECT_EQ(watcher.weak_count(), 3);
    owner.reset();
    EXPECT_EQ(watcher.weak_count(), 1); // the self observer's and the owners' references are back
    {
        Leaf neverOwned; // releases nothing when it dies
        EXPECT_EQ(neverOwned.observer_from_this()._Block(), nullptr);
    }
}
