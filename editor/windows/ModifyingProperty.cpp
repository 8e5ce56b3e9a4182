/*
 * Moves one row's value between a reflected property and its field editor: Begin aims the record,
 * Get and Set go through Target, and WriteBack stores the typed copy. A nested copy takes
 * precedence over the component throughout, so the expiry checks apply only when there is none.
 */
#include "editor/windows/ModifyingProperty.h"

#include "engine/scene/Component.h"

namespace OrvelEditor::Windows
{
ModifyingProperty::ModifyingProperty()
    : property(System::Reflection::TypeInfo::get<System::Object>().get_property("")), nested(nullptr), written(false)
{
}

void ModifyingProperty::Begin(const System::Reflection::PropertyInfo& row,
                              const stde::observer_ptr<OrvelEngine::Component>& component,
                              System::Reflection::variant* nestedValue)
{
    property = row;
    instance = component;
    value.reset();
    nested = nestedValue;
    written = false;
}

System::Reflection::instance ModifyingProperty::Target() const
{
    if (nested != nullptr)
        return System::Reflection::instance(*nested);
    OrvelEngine::Component* component = instance.get();
    return System::Reflection::instance(component);
}

System::Reflection::variant ModifyingProperty::Get() const
{
    if (nested == nullptr && instance.expired())
        return System::Reflection::variant();
    return property.get_value(Target());
}

void ModifyingProperty::Set(const System::Reflection::variant& newValue)
{
    if (nested == nullptr && instance.expired())
        return;
    property.set_value(Target(), newValue);
    written = true;
}

void ModifyingProperty::WriteBack()
{
    // The copy is null until Read has made one for this row, and then there is nothing to store.
    if (value == nullptr || (nested == nullptr && instance.expired()))
        return;
    value->Apply(*this, Target());
}
} // namespace OrvelEditor::Windows
