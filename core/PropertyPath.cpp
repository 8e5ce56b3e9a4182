/*
 * Both overloads of SetPropertyByPath meet in SetOn, which resolves the first name and hands the
 * rest, with a copy of that property's value, back to the variant overload. The recursion goes one
 * level deeper per name, and the copies are stored as it returns.
 */
#include "core/PropertyPath.h"

namespace
{
using System::Reflection::argument;
using System::Reflection::instance;
using System::Reflection::PropertyInfo;
using System::Reflection::TypeInfo;
using System::Reflection::variant;

// The path without its first name: the remaining names joined by ".".
String RestOf(System::Collections::Generic::LinkedList<String>& names)
{
    String rest;
    bool first = true;
    for (const String& name : names)
    {
        if (!first)
            rest += ".";
        rest += name;
        first = false;
    }
    return rest;
}

bool SetOn(const instance& target, const TypeInfo& type, const String& path, argument value)
{
    System::Collections::Generic::LinkedList<String> names = path.SplitLinked(".");
    if (names.Count() == 0)
        return false;
    const PropertyInfo property = type.get_property(names.First());
    // An unknown name gives an invalid property, whose set_value returns false, so no separate
    // check is needed.
    if (names.Count() == 1)
        return property.set_value(target, value);
    names.RemoveFirst();
    variant inner = property.get_value(target);
    if (!inner.is_valid())
        return false;
    // For "color.a", this sets "a" on the copy of color; the object changes only with the
    // write-back below.
    const bool set = SetPropertyByPath(inner, RestOf(names), value);
    // Written back even when the inner set failed: the copy is unchanged then.
    const bool written = property.set_value(target, inner);
    // A property without a setter makes written false even when the inner set succeeded.
    return set && written;
}
} // namespace

bool SetPropertyByPath(System::Object& object, const String& path, argument value)
{
    return SetOn(instance(object), object.get_type(), path, value);
}

bool SetPropertyByPath(variant& holder, const String& path, argument value)
{
    return SetOn(instance(holder), holder.get_type(), path, value);
}
