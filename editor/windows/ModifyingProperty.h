#pragma once
#include "core/Object.h"
#include "core/SharedPtr.h"

namespace OrvelEngine
{
class Component;
}

namespace OrvelEditor::Windows
{
// One row of the inspector: a reflected property of a component, and the typed copy of its value
// that the row's field editor works on. The inspector reuses one record for every row.
//
// A row may also stand for a member of a value that is itself being edited (a nested value or an
// element of a list): then nested points at the copy of that value, and the member is read from and
// written into the copy; the row that owns the copy stores it back through its own setter.
struct ModifyingProperty
{
    // A copied value that can be written back.
    struct Concept
    {
        virtual ~Concept() = default;
        // Sets the record's property of instance to the held value through the registry, so the
        // property's setter runs when it has one.
        virtual void Apply(ModifyingProperty& record, const System::Reflection::instance& instance) = 0;
    };

    template <class T>
    struct Model : Concept
    {
        explicit Model(const T& value) : value(value) {}
        void Apply(ModifyingProperty& record, const System::Reflection::instance& instance) override
        {
            record.property.set_value(instance, value);
            record.written = true;
        }

        T value; // the edited copy
    };

    ModifyingProperty();

    // Makes the record a row for property: of component, or of the copy nested when that is set;
    // the previous row's copy is released.
    void Begin(const System::Reflection::PropertyInfo& row, const stde::observer_ptr<OrvelEngine::Component>& component,
               System::Reflection::variant* nestedValue = nullptr);
    // What the row reads from and writes into: the nested copy, else the component.
    System::Reflection::instance Target() const;
    // The property's current value on the target.
    System::Reflection::variant Get() const;
    // Stores a value into the target's property directly (the rows that keep no model).
    void Set(const System::Reflection::variant& newValue);
    // Write back: the held model into the target.
    void WriteBack();

    // A new model holding the property's current value converted to T, which the record now holds.
    template <class T>
    Model<T>& Read()
    {
        Model<T>* model = new Model<T>(As<T>(Get()));
        value = stde::shared_ptr<Concept>(model);
        return *model;
    }

    // value as a T: itself when it holds one, else its conversion, else a default T.
    template <class T>
    static T As(const System::Reflection::variant& held)
    {
        if (held.is_type<T>())
            return held.get_value<T>();
        T converted{};
        if (held.can_convert<T>())
            converted = held.convert<T>();
        return converted;
    }

    System::Reflection::PropertyInfo property;             // the reflected property of this row
    stde::observer_ptr<OrvelEngine::Component> instance;   // the component that owns the property
    stde::shared_ptr<Concept> value;                       // the row's typed copy; empty between rows
    System::Reflection::variant* nested;                   // the copied value this row is a member of, or null
    bool written;                                          // the row has stored a changed value since Begin
};
} // namespace OrvelEditor::Windows
