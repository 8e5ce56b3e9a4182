#pragma once
#include <rttr/registration>
#include <rttr/type>

#include "core/SharedPtr.h"
#include "core/String.h"

// The object model root and the reflection conventions.
//
// Reflection is RTTR 0.9.6, reached as System::Reflection (TypeInfo = rttr::type, PropertyInfo =
// rttr::property, variant = rttr::variant; the namespace also pulls in all of rttr, so
// System::Reflection::instance, ::enumeration, ::registration etc. work too).
//
// Declaring a class reflected: put RTTR's own enabling macro, with the list of its reflected bases,
// at the top of the class body:
//
//     class Transform : public Component
//     {
//         RTTR_ENABLE(Component)      // leaves the access at private: write public: after it
//     public:
//         ...
//     };
//
// It overrides get_type, get_ptr and get_derived_info so that they report the class itself. A class
// derived from System::Object that does not write it reports the type of System::Object ("Object").
// Reflected classes not derived from System::Object write RTTR_ENABLE() with no bases.
//
// Registering: one RTTR_REGISTRATION block per .cpp that defines reflected classes, naming each
// class by its class name without the namespace, then its properties in a fixed order:
//
//     RTTR_REGISTRATION
//     {
//         rttr::registration::class_<OrvelEngine::Transform>("Transform")
//             .property("localPosition", &Transform::localPositionValue);
//     }
//
// No constructors, methods or metadata are registered. The .cpp must be part of a module (an OBJECT
// library), never of a static library, or the block is dropped by the linker.
//
// Type names: every name the engine compares goes through System::Reflection::GetTypeName, never
// through rttr::type::get_name directly, so that stored files and the editor see one spelling
// whatever the compiler's. The spellings it gives:
//   - a class or enumeration registered under a name: that name ("Object", "Transform", "KeyCode");
//   - built-in types: the registry's own names ("float", "int", "bool");
//   - anything else: the fully qualified written form with a class / struct / enum keyword before
//     every class type, all blanks removed and a leading "class" dropped:
//     "stde::shared_ptr<classOrvelEngine::Sprite>", "String".
// Class types are spelled "class" unless declared struct to the naming with
// System::Reflection::DeclareStruct<T>() (C++ cannot tell the two keywords apart at run time).
//
// Interfaces: every interface type derives from one empty companion struct named actual_ followed
// by its name, and from nothing else (System::ISerializable from System::actual_ISerializable).
//
// System::Object has NO virtual destructor: never delete through an Object pointer. Components are
// deleted through their System::ISerializable part, everything else through its own class.

namespace System::Reflection
{
using namespace ::rttr;
using TypeInfo = ::rttr::type;
using PropertyInfo = ::rttr::property;
using variant = ::rttr::variant;

// The name of a type, spelled as above.
String GetTypeName(const TypeInfo& type);
// The residue rule: "on::detail::f<class" (19 characters), else "on::detail::f<"
// (14 characters), is removed from the front of a registry name. (The Windows build's registry
// leaves it; this one does not, so the rule only guards.) Exposed for tests.
String StripRegistryResidue(const String& name);
// Spells the class type with the keyword "struct" (instead of "class") inside type names.
void DeclareStruct(const TypeInfo& type);
template <class T>
void DeclareStruct()
{
    DeclareStruct(TypeInfo::get<T>());
}
} // namespace System::Reflection

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
namespace System
{
// The root of every reflected class and value type. No fields of its own; its self observer (the
// virtual base) lies last in every object. Copying an Object gives the copy an empty self observer;
// assigning leaves both self observers as they were.
class Object : public virtual stde::enable_observer_from_this<Object>
{
    // Slots 0 to 2: get_type, get_ptr, get_derived_info.
    RTTR_ENABLE()

public:
    Object() = default;
    // The copy gets an empty self observer; assignment leaves both self observers alone.
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;

    // Slot 3: the name of the object's dynamic reflected type (GetTypeName of get_type()); value
    // types and resources override it with their own text forms.
    virtual String ToString() const;

    // Not virtual on purpose: nothing is deleted through an Object. Releases the self observer's weak reference.
    ~Object() = default;
};

// Empty companion of ISerializable (the interface convention).
struct actual_ISerializable
{
};

// The interface that marks components serialisable; pooled components are destroyed through it.
struct ISerializable : public actual_ISerializable
{
    virtual ~ISerializable() = default;
};
} // namespace System
#pragma GCC diagnostic pop
