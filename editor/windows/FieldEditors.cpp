/*
 * Draws the inspector's rows for reflected properties and stores what the user changes.
 * EditProperty looks up the property's type in FieldEditors, which RegisterFieldEditors has to
 * fill beforehand; types without an entry are copied into a variant and handed to ValueRows. From
 * there lists, enumerations and nested values are taken apart recursively, with nested members
 * coming back through EditProperty. Every level reports whether something changed, and only then
 * does the level above store its copy, so an edit deep inside a list climbs back to the owning
 * property. The same small widgets serve both property rows and list elements.
 */
#include "editor/windows/FieldEditors.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include <imgui.h>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Vector2.h"
#include "editor/windows/FilePathDrop.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleAttributes.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Font.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Texture2D.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/Prefab.h"

namespace OrvelEditor::Windows
{
// Static storage starts these out zeroed, so each field is empty at first. The pickers table
// refers to the first six by address.
char spriteBuffer[512];
char audioClipBuffer[512];
char physicsMaterialBuffer[512];
char fontBuffer[512];
char animatorControllerBuffer[512];
char prefabBuffer[512];
char tagBuffer[512];

namespace
{
using OrvelEngine::Color;
using OrvelEngine::Vector2;
using System::Reflection::PropertyInfo;
using System::Reflection::TypeInfo;
using System::Reflection::variant;

// Every text that comes from data reaches ImGui unformatted.
void Title(const char* name)
{
    // Leaves the cursor on the same line, so the widget drawn next stands beside the name.
    ImGui::TextUnformatted(name);
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
}

String NameOf(const PropertyInfo& property)
{
    return String(property.get_name().to_string());
}

// The widgets, shared by property rows and list elements; each is true when the user changed the value.
bool IntField(int& value)
{
    // Equal minimum and maximum tell ImGui that the drag has no bounds.
    return ImGui::DragInt("##value", &value, 1.0f, 0, 0, "%d");
}

// ImGui's old power curve only ever applied to bounded drags, so unbounded ones move 0.005 a pixel.
bool FloatField(float& value)
{
    return ImGui::DragFloat("##value", &value, 0.005f, 0.0f, 0.0f, "%.3f");
}

bool BoolField(bool& value)
{
    return ImGui::Checkbox("##True/False", &value);
}

bool Vector2Fields(Vector2& value)
{
    ImGui::PushItemWidth(60);
    // The result is collected with |= rather than ||, so the y field is drawn even in a frame
    // where x changed.
    bool changed = ImGui::DragFloat("x", &value.x, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    changed |= ImGui::DragFloat("y", &value.y, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::PopItemWidth();
    return changed;
}

// A swatch that opens the colour picker.
constexpr ImGuiColorEditFlags SwatchFlags = ImGuiColorEditFlags_Float | ImGuiColorEditFlags_NoLabel | ImGuiColorEditFlags_NoInputs;

bool ColorSwatch(Color& color)
{
    // ImGui edits an array of four floats, so the colour goes through a copy and is rebuilt only
    // after an edit; otherwise the caller's colour is left untouched.
    float rgba[4] = {color.r, color.g, color.b, color.a};
    if (!ImGui::ColorEdit4("Color##", rgba, SwatchFlags))
        return false;
    color = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

bool TextField(const char* label, String& text)
{
    // InputText needs a fixed buffer, refilled from the text on every call. snprintf terminates it
    // even when it cuts: of a 600-byte text the first 511 bytes fit. The String is assigned only
    // when InputText reports an edit, so merely showing a long text does not shorten it.
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%s", text.c_str());
    if (!ImGui::InputText(label, buffer, sizeof(buffer)))
        return false;
    text = buffer;
    return true;
}

bool ElementText(String& text)
{
    return TextField("##value", text);
}

void HelpMarker(const String& text)
{
    ImGui::TextDisabled("(?)");
    if (!ImGui::IsItemHovered())
        return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 35.0f);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

// What differs between the resource pickers in text and storage. The buffer is a pointer to the
// whole array, not to its first character, so sizeof still gives 512 inside Pick.
struct Picker
{
    const char* title;
    const char* help;
    const char* button;
    char (*buffer)[512];
};

// The values index the pickers table, so both must keep the same order.
enum PickerKind
{
    SpritePicker,
    AudioClipPicker,
    PhysicsMaterialPicker,
    FontPicker,
    AnimatorControllerPicker,
    PrefabPicker,
};

// ImGui shows only the part of a button text before "##" but uses all of it for the identity,
// which keeps the equally labelled "Change" buttons apart.
const Picker pickers[] = {
    {"Change Sprite", "eg sprites/ folderpath/texture without .dds", "Change##changing sprite", &spriteBuffer},
    {"Change Audio", "e.g sounds/ folderpath/audio without .ogg", "Change##changing audio", &audioClipBuffer},
    {"Change Physics Material", "e.g filepath without .physicsmaterial", "Change##changing physics material",
     &physicsMaterialBuffer},
    {"Change font", "e.g filepath without .ttf", "Change##changing font", &fontBuffer},
    {"Change animator", "e.g filepath without .controller", "Change##changing animatior", &animatorControllerBuffer},
    {"Change prefab", "e.g filepath without .controller", "Change##changing prefab", &prefabBuffer},
};

// The picker's widgets over resource; true when it set resource (to what its buffer names, or, for
// the sprite picker with an empty buffer, to nothing).
template <class T, int Kind>
bool Pick(stde::shared_ptr<T>& resource)
{
    // Kind is a template argument, so the sprite and prefab extras below are compiled only into
    // their own pickers.
    const Picker& picker = pickers[Kind];
    char(&buffer)[512] = *picker.buffer;
    // What the property holds now, beside the name the row's title gave it.
    ImGui::TextDisabled("%s", resource != nullptr ? resource->GetName().c_str() : "(none)");
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(picker.title);
    ImGui::SameLine();
    if constexpr (Kind == SpritePicker)
    {
        if (resource != nullptr)
        {
            // A sprite can be present without a texture; the button then gets the texture name 0.
            // Clicking the preview changes nothing and only logs the path.
            const uint32_t texture = resource->texture != nullptr ? resource->texture->texture : 0;
            if (ImGui::ImageButton(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), ImVec2(16, 16),
                                   ImVec2(0, 0), ImVec2(1, 1), -1, ImVec4(0, 0, 0, 0), ImVec4(1, 1, 1, 1)))
                OrvelEngine::Debug::Log("Texture file path at " + resource->GetName() + ".dds");
            ImGui::SameLine();
        }
    }
    HelpMarker(picker.help);
    if constexpr (Kind == PrefabPicker)
    {
        if (resource != nullptr)
            HelpMarker("Prefab file path at " + resource->GetName() + ".prefab");
    }
    const bool clicked = ImGui::Button(picker.button);
    ImGui::SameLine();
    // IsItemActive and IsItemDeactivated below ask about the item submitted last, so no other
    // widget may come between this field and those tests.
    ImGui::InputText("##tags buffer", buffer, sizeof(buffer));
    // Return counts only for the field being typed in (Return also ends the typing, so the field
    // is then the one that has just lost the focus): a Return elsewhere must not clear a sprite.
    const bool returned = OrvelEngine::Input::GetRawKeyDown(OrvelEngine::KeyCode::Return) &&
                          (ImGui::IsItemActive() || ImGui::IsItemDeactivated());
    AcceptFilePathDrop(buffer);
    // A file drop alone only fills the buffer; the property changes once the button or Return
    // confirms it.
    if (!clicked && !returned)
        return false;
    // With "sprites/hero" in the buffer, Load is called with that name and the buffer is emptied
    // for the next use. The result is stored and reported even when it is null.
    if (buffer[0] != '\0')
    {
        resource = OrvelEngine::Resources::Load<T>(String(buffer));
        buffer[0] = '\0';
        return true;
    }
    // Confirming an empty field clears a sprite. The other kinds fall through to false, so the
    // resource they hold stays.
    if constexpr (Kind == SpritePicker)
    {
        resource.reset();
        return true;
    }
    return false;
}

template <class T, int Kind>
void ResourceRow(ModifyingProperty& row)
{
    // Bound by reference because Pick changes model.value in place and WriteBack takes no
    // argument: with a copy the choice would be lost.
    auto& model = row.Read<stde::shared_ptr<T>>();
    Title(NameOf(row.property).c_str());
    if (Pick<T, Kind>(model.value))
        row.WriteBack();
}

template <class T, bool (*Field)(T&)>
void PlainRow(ModifyingProperty& row)
{
    // Field is a template argument, so one row layout serves several types. Width -1 stretches the
    // widget to the right edge, and the pop must run whether or not the value changed.
    auto& model = row.Read<T>();
    Title(NameOf(row.property).c_str());
    ImGui::PushItemWidth(-1);
    if (Field(model.value))
        row.WriteBack();
    ImGui::PopItemWidth();
}

// List elements have no property of their own: they are edited as values.
using ElementEditor = bool (*)(const String& label, variant& element);

template <class T, bool (*Field)(T&)>
bool ElementRow(const String& label, variant& element)
{
    // Works on a typed copy and replaces the variant only after a change. The caller, ListRows,
    // then puts the element back into the list.
    T value = ModifyingProperty::As<T>(element);
    Title(label.c_str());
    ImGui::PushItemWidth(-1);
    const bool changed = Field(value);
    ImGui::PopItemWidth();
    if (changed)
        element = value;
    return changed;
}

template <class T, int Kind>
bool ElementResource(const String& label, variant& element)
{
    // Pick may set value to null; that counts as a change too, and the element then holds an empty
    // pointer of the same type.
    stde::shared_ptr<T> value = ModifyingProperty::As<stde::shared_ptr<T>>(element);
    Title(label.c_str());
    if (!Pick<T, Kind>(value))
        return false;
    element = value;
    return true;
}

// The counterpart of FieldEditors for values without a property. It fills itself on first use, so
// it does not depend on RegisterFieldEditors. The keys must equal what GetTypeName returns for the
// type, because ValueRows searches by that name.
const System::Collections::Generic::Dictionary<String, ElementEditor>& ElementEditors()
{
    static System::Collections::Generic::Dictionary<String, ElementEditor> editors;
    if (editors.Count() == 0)
    {
        editors["int"] = &ElementRow<int, &IntField>;
        editors["float"] = &ElementRow<float, &FloatField>;
        editors["bool"] = &ElementRow<bool, &BoolField>;
        editors["Vector2"] = &ElementRow<Vector2, &Vector2Fields>;
        editors["String"] = &ElementRow<String, &ElementText>;
        editors["Color"] = &ElementRow<Color, &ColorSwatch>;
        editors["stde::shared_ptr<classOrvelEngine::Sprite>"] = &ElementResource<OrvelEngine::Sprite, SpritePicker>;
        editors["stde::shared_ptr<classOrvelEngine::AudioClip>"] =
            &ElementResource<OrvelEngine::AudioClip, AudioClipPicker>;
        editors["stde::shared_ptr<classOrvelEngine::PhysicsMaterial>"] =
            &ElementResource<OrvelEngine::PhysicsMaterial, PhysicsMaterialPicker>;
        editors["stde::shared_ptr<classOrvelEngine::Font>"] = &ElementResource<OrvelEngine::Font, FontPicker>;
        editors["stde::shared_ptr<classOrvelEngine::Animations::AnimatorController>"] =
            &ElementResource<OrvelEngine::Animations::AnimatorController, AnimatorControllerPicker>;
        editors["stde::shared_ptr<classOrvelEngine::Prefab>"] = &ElementResource<OrvelEngine::Prefab, PrefabPicker>;
    }
    return editors;
}

// Tells whether a type can be shown as its own properties. Wrappers such as smart pointers and
// containers are ruled out, and so is a class without registered properties, which would give an
// empty tree node.
bool IsNestedValue(const TypeInfo& type)
{
    return type.is_class() && !type.is_wrapper() && !type.is_sequential_container() &&
           !type.is_associative_container() && !type.get_properties().empty();
}

bool EnumRow(const String& label, variant& value)
{
    // An invalid variant has no type to ask for an enumeration, so validity is tested first.
    if (!value.is_valid() || !value.get_type().get_enumeration().is_valid())
        return false;
    const System::Reflection::enumeration enumeration = value.get_type().get_enumeration();
    const std::string current = enumeration.value_to_name(value).to_string();
    Title(label.c_str());
    ImGui::PushItemWidth(-1);
    bool changed = false;
    if (ImGui::BeginCombo("##value", current.c_str()))
    {
        for (const System::Reflection::string_view& name : enumeration.get_names())
        {
            const std::string text = name.to_string();
            if (!ImGui::Selectable(text.c_str(), text == current))
                continue;
            // The name is turned back into a value of the enumeration, so the variant keeps its
            // type; a name that gives no valid value leaves the old choice in place.
            variant chosen = enumeration.name_to_value(name);
            if (chosen.is_valid())
            {
                value = chosen;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::PopItemWidth();
    return changed;
}

// Declared ahead because the functions call each other: ValueRows opens a list through ListRows,
// which calls ValueRows for each element.
bool ValueRows(const String& label, variant& value, const stde::observer_ptr<OrvelEngine::Component>& owner);

// The members of a copied value, each a row of its own; true when one of them wrote into the copy.
bool NestedRows(const String& label, variant& value, const stde::observer_ptr<OrvelEngine::Component>& owner)
{
    // A closed node draws no members and so reports no change. TreePop belongs only to an open
    // node, which is why this path returns before it.
    if (!ImGui::TreeNodeEx(label.c_str(), ImGuiTreeNodeFlags_FramePadding))
        return false;
    bool changed = false;
    // One object serves all members in turn. Begin points it at the next property inside value, so
    // written has to be read right after EditProperty, before the following round.
    ModifyingProperty member;
    for (const PropertyInfo& property : value.get_type().get_properties())
    {
        const String name = NameOf(property);
        // Members of the same type use the same widget labels, such as "##value"; the name on the
        // ID stack keeps them apart.
        ImGui::PushID(name.c_str());
        ImGui::AlignTextToFramePadding();
        member.Begin(property, owner, &value);
        EditProperty(member);
        changed |= member.written;
        ImGui::PopID();
    }
    ImGui::TreePop();
    return changed;
}

bool ListRows(const String& label, variant& list, const stde::observer_ptr<OrvelEngine::Component>& owner)
{
    System::Reflection::variant_sequential_view view = list.create_sequential_view();
    // ImGui takes the identity from "###" onwards only. When "points (3)###points" becomes "points
    // (4)###points", the node therefore stays the same one and remains open.
    const std::string header = label + " (" + std::to_string(view.get_size()) + ")###" + label;
    if (!ImGui::TreeNodeEx(header.c_str(), ImGuiTreeNodeFlags_FramePadding))
        return false;
    bool changed = false;
    for (std::size_t index = 0; index < view.get_size(); ++index)
    {
        ImGui::PushID(static_cast<int>(index));
        ImGui::AlignTextToFramePadding();
        // The view hands out a wrapped reference. Extracting it gives a variant of the element's
        // own type, which ValueRows needs for its lookup, and it is a copy, so a change has to go
        // back through set_value.
        variant element = view.get_value(index).extract_wrapped_value();
        if (ValueRows(String(std::to_string(index)), element, owner))
        {
            view.set_value(index, element);
            changed = true;
        }
        ImGui::PopID();
    }
    // Only containers that can change their size get the buttons. They come after the loop, so a
    // resize does not disturb the elements being drawn; an added one appears in the next frame.
    if (view.is_dynamic())
    {
        if (ImGui::SmallButton("+"))
            changed |= view.set_size(view.get_size() + 1);
        ImGui::SameLine();
        // The button is drawn for an empty list too, but the size test stops the click there: the
        // size is unsigned, and 0 - 1 would wrap to a huge number.
        if (ImGui::SmallButton("-") && view.get_size() > 0)
            changed |= view.set_size(view.get_size() - 1);
    }
    ImGui::TreePop();
    return changed;
}

// Any value without a property of its own (a list element); true when it changed.
bool ValueRows(const String& label, variant& value, const stde::observer_ptr<OrvelEngine::Component>& owner)
{
    // The dictionary is asked before the type tests, so a type with an editor of its own, such as
    // Color, gets that widget instead of being opened into its properties. An invalid value, or
    // one that fits no case, draws nothing and counts as unchanged.
    if (!value.is_valid())
        return false;
    const TypeInfo type = value.get_type();
    ElementEditor editor = nullptr;
    if (ElementEditors().TryGetValue(System::Reflection::GetTypeName(type), editor))
        return editor(label, value);
    if (type.is_enumeration())
        return EnumRow(label, value);
    if (type.is_sequential_container())
        return ListRows(label, value, owner);
    if (IsNestedValue(type))
        return NestedRows(label, value, owner);
    return false;
}
} // namespace

System::Collections::Generic::Dictionary<String, FieldEditor>& FieldEditors()
{
    // A static inside the function exists from the first call on, whatever the initialization
    // order of other files. It starts empty.
    static System::Collections::Generic::Dictionary<String, FieldEditor> editors;
    return editors;
}

void RegisterFieldEditors()
{
    auto& editors = FieldEditors();
    editors["int"] = &EditInt;
    editors["float"] = &EditFloat;
    editors["bool"] = &EditBool;
    editors["Vector2"] = &EditVector2;
    editors["String"] = &EditString;
    editors["Color"] = &EditColor;
    editors["stde::shared_ptr<classOrvelEngine::Sprite>"] = &EditSprite;
    editors["stde::shared_ptr<classOrvelEngine::AudioClip>"] = &EditAudioClip;
    editors["stde::shared_ptr<classOrvelEngine::PhysicsMaterial>"] = &EditPhysicsMaterial;
    editors["stde::shared_ptr<classOrvelEngine::Font>"] = &EditFont;
    editors["stde::shared_ptr<classOrvelEngine::Animations::AnimatorController>"] = &EditAnimatorController;
    editors["stde::shared_ptr<classOrvelEngine::Prefab>"] = &EditPrefab;
    editors["ParticleAttributes"] = &EditParticleAttributes;
}

void EditProperty(ModifyingProperty& row)
{
    const TypeInfo type = row.property.get_type();
    FieldEditor editor = nullptr;
    if (FieldEditors().TryGetValue(System::Reflection::GetTypeName(type), editor))
    {
        editor(row);
        return;
    }
    // Types that ValueRows could not open are left here, before their value is fetched.
    if (!type.is_enumeration() && !type.is_sequential_container() && !IsNestedValue(type))
        return;
    // The value is a copy. For a list of ints, dragging element 2 changes that element's variant,
    // ListRows puts it into this copy, and Set then passes the whole list to the property once.
    variant value = row.Get();
    if (ValueRows(NameOf(row.property), value, row.instance))
        row.Set(value);
}

void EditInt(ModifyingProperty& row)
{
    PlainRow<int, &IntField>(row);
}

void EditFloat(ModifyingProperty& row)
{
    PlainRow<float, &FloatField>(row);
}

void EditBool(ModifyingProperty& row)
{
    // Only the component's own isEnabled is left out: a property of that name inside a nested
    // value has row.nested set and is drawn. expired is tested before the pointer is used for the
    // cast.
    if (row.nested == nullptr && NameOf(row.property) == "isEnabled" && !row.instance.expired() &&
        dynamic_cast<OrvelEngine::Behavior*>(row.instance.get()) != nullptr)
        return;
    bool value = ModifyingProperty::As<bool>(row.Get());
    Title(NameOf(row.property).c_str());
    if (BoolField(value))
        row.Set(value);
}

void EditVector2(ModifyingProperty& row)
{
    auto& model = row.Read<Vector2>();
    ImGui::TextUnformatted(NameOf(row.property).c_str());
    ImGui::SameLine();
    // No item width is pushed here, because Vector2Fields sets 60 for each of its two fields.
    if (Vector2Fields(model.value))
        row.WriteBack();
}

void EditString(ModifyingProperty& row)
{
    auto& model = row.Read<String>();
    const String name = NameOf(row.property);
    ImGui::PushItemWidth(-1);
    ImGui::AlignTextToFramePadding();
    Title(name.c_str());
    // The property name is also the label of the text field, and so part of its ImGui identity.
    if (TextField(name.c_str(), model.value))
        row.WriteBack();
    ImGui::PopItemWidth();
}

void EditColor(ModifyingProperty& row)
{
    auto& model = row.Read<Color>();
    Title(NameOf(row.property).c_str());
    if (ColorSwatch(model.value))
        row.WriteBack();
}

void EditParticleAttributes(ModifyingProperty& row)
{
    auto& model = row.Read<OrvelEngine::ParticleAttributes>();
    // A reference into the model, so the widgets below write straight into the block that
    // WriteBack stores.
    OrvelEngine::ParticleAttributes& block = model.value;
    ImGui::TextUnformatted("Particle Attributes");
    ImGui::PushItemWidth(120);
    bool changed = false;
    // DragFloat2 needs two adjacent floats, so the vector goes through an array and is assigned
    // only after an edit. Max Size below does the same.
    float velocity[2] = {block.velocity.x, block.velocity.y};
    if (ImGui::DragFloat2("Velocity", velocity, 1.0f, 0.0f, 0.0f, "%.3f"))
    {
        block.velocity = Vector2(velocity[0], velocity[1]);
        changed = true;
    }
    ImGui::PopItemWidth();
    ImGui::TextUnformatted("Particle Color");
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    changed |= ColorSwatch(block.color);

    // Built anew on each call, because the member pointers lead into the block of the row being
    // drawn. The ids carry the name after "##", so the fields have no visible label beside the
    // text in front of them.
    const struct
    {
        const char* text;
        const char* id;
        float* member;
    } drags[] = {
        {"Speed", "##PA_Speed", &block.speed},       {"Mass", "##PA_Mass", &block.mass},
        {"Conserve", "##PA_Conserve", &block.conserve}, {"Lifetime", "##PA_Lifetime", &block.lifetime},
    };
    for (const auto& drag : drags)
    {
        ImGui::TextUnformatted(drag.text);
        ImGui::SameLine();
        changed |= ImGui::DragFloat(drag.id, drag.member, 1.0f, 0.0f, 0.0f, "%.3f");
    }
    ImGui::TextUnformatted("Max Size");
    ImGui::SameLine();
    float size[2] = {block.size.x, block.size.y};
    if (ImGui::DragFloat2("##PA_Max Size", size, 1.0f, 0.0f, 0.0f, "%.3f"))
    {
        block.size = Vector2(size[0], size[1]);
        changed = true;
    }
    ImGui::TextUnformatted("Transparency");
    ImGui::SameLine();
    changed |= ImGui::DragFloat("##PA_Transparency", &block.transparency, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::TextUnformatted("Exposure");
    ImGui::SameLine();
    changed |= ImGui::DragFloat("##PA_Exposure", &block.exposure, 1.0f, 0.0f, 0.0f, "%.3f");
    // As with the drags above, |= runs each widget whatever changed before, so none drops out of
    // the frame after an edit.
    changed |= ImGui::Checkbox("Active", &block.alive);
    changed |= ImGui::Checkbox("LifeTime Transparency_", &block.lifetimeTransparency);
    // When this row is a member drawn by NestedRows, the flag set after this call decides whether
    // the enclosing value is stored as well, so it has to reflect the widgets rather than the
    // write itself.
    row.WriteBack();
    // Written back every frame, but only a touched block counts as an edit.
    row.written = changed;
}

// The sprite row is the one picker with an image preview and with clearing through an empty field;
// both come from the kind passed here.
void EditSprite(ModifyingProperty& row)
{
    ResourceRow<OrvelEngine::Sprite, SpritePicker>(row);
}

void EditAudioClip(ModifyingProperty& row)
{
    ResourceRow<OrvelEngine::AudioClip, AudioClipPicker>(row);
}

void EditPhysicsMaterial(ModifyingProperty& row)
{
    ResourceRow<OrvelEngine::PhysicsMaterial, PhysicsMaterialPicker>(row);
}

void EditFont(ModifyingProperty& row)
{
    ResourceRow<OrvelEngine::Font, FontPicker>(row);
}

void EditAnimatorController(ModifyingProperty& row)
{
    ResourceRow<OrvelEngine::Animations::AnimatorController, AnimatorControllerPicker>(row);
}

// The prefab kind adds a second help marker that shows the path of the current prefab, once there
// is one.
void EditPrefab(ModifyingProperty& row)
{
    ResourceRow<OrvelEngine::Prefab, PrefabPicker>(row);
}
} // namespace OrvelEditor::Windows
