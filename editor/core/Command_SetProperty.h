#pragma once
#include "editor/core/Command.h"

namespace OrvelEditor
{
// A reflected property of a component edited in the inspector. Built and recorded after the edit:
// the property already holds the new value. Undo and redo store a value through the registry, so
// the component's setter runs as it did for the edit.
class Command_SetProperty : public Command
{
public:
    Command_SetProperty(OrvelEngine::Component* component, const System::Reflection::PropertyInfo& property,
                        const System::Reflection::variant& before, const System::Reflection::variant& after);

    // "Set Property(<property>) of Component(<type>) on Entity(<name>)".
    String ToString() const override;
    // The value from before the edit; false when the component is gone.
    bool Undo() override;
    // The edited value again; false when the component is gone.
    bool Redo() override;

    stde::observer_ptr<OrvelEngine::Component> component;
    stde::observer_ptr<OrvelEngine::GameObject> entity; // the component's owner, for the description
    System::Reflection::PropertyInfo property;
    System::Reflection::variant before; // the value the edit replaced
    System::Reflection::variant after;  // the value the edit left
    String typeName;                    // the component's type, kept for the description

private:
    bool Store(const System::Reflection::variant& value);
};
} // namespace OrvelEditor
