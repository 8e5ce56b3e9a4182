/*
 * Switches one reflected property of a component between two stored values. The constructor writes
 * nothing to the component; Undo and Redo differ just in the value they pass to Store.
 */
#include "editor/core/Command_SetProperty.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
// The type name is copied now because the description must still work once the component is gone.
// For a null component the observers stay empty and both directions answer false.
Command_SetProperty::Command_SetProperty(OrvelEngine::Component* component,
                                         const System::Reflection::PropertyInfo& property,
                                         const System::Reflection::variant& before,
                                         const System::Reflection::variant& after)
    : component(component != nullptr ? stde::observer_ptr<OrvelEngine::Component>(component->SharedFromThis())
                                     : stde::observer_ptr<OrvelEngine::Component>()),
      entity(Observe(component != nullptr ? component->gameObject : nullptr)), property(property), before(before),
      after(after), typeName(component != nullptr ? System::Reflection::GetTypeName(component->get_type()) : String())
{
    RecordNames(component != nullptr ? component->gameObject : nullptr, nullptr);
}

String Command_SetProperty::ToString() const
{
    return "Set Property(" + String(property.get_name().to_string()) + ") of Component(" + typeName +
           ") on Entity(" + NameOf(entity) + ")";
}

bool Command_SetProperty::Undo()
{
    return Store(before);
}

bool Command_SetProperty::Redo()
{
    return Store(after);
}

bool Command_SetProperty::Store(const System::Reflection::variant& value)
{
    if (component.expired())
        return false;
    OrvelEngine::Component* target = component.get();
    // The instance wraps a pointer, so the write reaches the live component and not a copy. The
    // result of set_value is passed on: a value the property does not accept makes the undo or
    // redo fail.
    return property.set_value(System::Reflection::instance(target), value);
}
} // namespace OrvelEditor
