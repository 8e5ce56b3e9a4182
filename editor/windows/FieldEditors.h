#pragma once
#include "core/Dictionary.h"
#include "core/String.h"
#include "editor/windows/ModifyingProperty.h"

namespace OrvelEditor::Windows
{
// The inspector's field editors: one function per property type, each drawing one row for a
// property and writing a changed value back through the registry, so the component's setter sees
// the edit as it sees a value read from a file. Edits are not recorded for undo.
//
// Each function is called with the row's ID scope pushed and the text aligned to the frame padding.
using FieldEditor = void (*)(ModifyingProperty& row);

// The program-wide field editors by the registered name of the property type.
System::Collections::Generic::Dictionary<String, FieldEditor>& FieldEditors();
// Sets the thirteen entries (an existing key is replaced, so a second call changes nothing).
void RegisterFieldEditors();

// The row of any property: the dictionary's editor for its type; otherwise an enumeration as a
// choice of its value names, a list as its elements with buttons to add and remove one at the end,
// and any other registered value type as its own properties, each edited as a row of its own and the
// whole value stored back through the property's setter. Other types draw nothing.
void EditProperty(ModifyingProperty& row);

void EditInt(ModifyingProperty& row);
void EditFloat(ModifyingProperty& row);
// Skips the property isEnabled of a behaviour: the inspector's header check box shows it.
void EditBool(ModifyingProperty& row);
void EditVector2(ModifyingProperty& row);
// Texts longer than 511 bytes are shown and edited cut to that length.
void EditString(ModifyingProperty& row);
void EditColor(ModifyingProperty& row);
// Writes the whole block back every frame it is drawn, changed or not.
void EditParticleAttributes(ModifyingProperty& row);

// The resource pickers. Each has a text buffer shared by all its rows; its "Change" button, or
// Return pressed while (or just as) its own text field had the keyboard focus, loads the resource
// named by the buffer and empties the buffer. With an empty buffer only the sprite picker acts: it
// clears the sprite. A name that loads nothing empties the property. The text field takes file
// drops from the project view.
void EditSprite(ModifyingProperty& row);
void EditAudioClip(ModifyingProperty& row);
void EditPhysicsMaterial(ModifyingProperty& row);
void EditFont(ModifyingProperty& row);
void EditAnimatorController(ModifyingProperty& row);
void EditPrefab(ModifyingProperty& row);

// The text buffers of the six pickers and of the inspector's tag field: at most 511 characters each,
// kept between frames.
extern char spriteBuffer[512];
extern char audioClipBuffer[512];
extern char physicsMaterialBuffer[512];
extern char fontBuffer[512];
extern char animatorControllerBuffer[512];
extern char prefabBuffer[512];
extern char tagBuffer[512];
} // namespace OrvelEditor::Windows
