#pragma once
#include "core/Object.h"
#include "core/String.h"

// Sets one field of a reflected object named by a dotted path of registered property names: the
// object's property, then a property of that property's value, and so on ("color.a", "position.x").
// Each step below the first works on a copy of the value it passes through, and every copy is
// written back from the inside out through its property (so setters run at every level).
//
// The value must already have the exact type of the target property: no conversion is made (a float
// field is not set from an int). Empty names are dropped ("a..b" is "a.b"). A name that is no
// property at its step, an empty path or a value of another type changes nothing and reports nothing
// but the result.
//
// Returns whether the field was set and every copy above it was written back.
bool SetPropertyByPath(System::Object& object, const String& path, System::Reflection::argument value);
// The same, starting from the type of the value the holder holds; the holder is changed in place.
bool SetPropertyByPath(System::Reflection::variant& holder, const String& path, System::Reflection::argument value);
