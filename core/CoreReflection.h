#pragma once

// Registers the engine core's value types and the key codes with the reflection registry, in this
// order: "Vector2", "Vector2Int", "Color", then the enumeration "KeyCode". A static initialiser of
// this unit runs it once, before the entry point; never call it again.
//
// The core's component classes ("Behavior", "Component", "Transform", "Camera"), the "Sprite"
// resource and the configuration record "EngineConfig" register themselves at the bottom of their
// own units. The registry always lists a class's properties root class first, however the units'
// initialisers are ordered, so the order between those units and this one changes nothing that
// files or the editor see.
void RegisterCoreReflection();
