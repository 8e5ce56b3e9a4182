#pragma once
#include <rapidjson/document.h>

#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/String.h"

// The game-object JSON that scene files, prefab files and the editor share. A game object and its
// whole subtree are one JSON object, its members in this order:
//
//     "name"        string, always
//     "activeSelf"  true or false, always; only the value true reads as active
//     "tags"        array of strings in the tag set's order, only when there are tags
//     "components"  array of {"name": registered type name, "fields": {...}} in the order of the
//                   components list, only when there are components; "fields" only when the
//                   reflected properties and the component's own write hook give it a member
//     "children"    array of game-object objects in the order of the last synchronisation, only
//                   when there are children
//
// A scene file is {"roots": [game-object objects]}. The transform is one of the components, so an
// object is written with its "Transform" or "RectTransform" entry.
namespace OrvelEngine
{
class GameObject;

// The game-object JSON of g and its subtree, built from JsonGlobalDocument's allocator.
rapidjson::Value WriteGameObject(const GameObject& g);

// The text of a scene file holding these roots and their subtrees, pretty-printed by JsonToString.
String SceneFileText(const System::Collections::Generic::List<GameObject*>& roots);
// The text of a prefab file holding g and its subtree.
String PrefabFileText(const GameObject& g);

// Writes the active scene to "assets/" + name + ".scene" (missing folders are created). Nothing is
// written while no scene is active.
void SaveActiveScene(const String& name);

// The deepest tree of game objects that scene and prefab files may hold; a root, or a prefab's own
// object, is at level 1. Every walk of a tree recurses once per level.
constexpr int MaxGameObjectDepth = 256;
// Whether the tree of the game-object JSON v, through its "children" arrays, has at most
// MaxGameObjectDepth levels. Walked with a stack of its own, however deep the JSON is.
bool GameObjectTreeFits(const rapidjson::Value& v);
// "its objects nest deeper than 256 levels", the reason a file whose tree does not fit is refused.
extern const char* const GameObjectTreeTooDeep;

// A new game object built from the game-object JSON v, with its subtree: in no scene, synchronised,
// not awakened. Components are created by type name, reset, then given their stored fields; missing
// required components are added, and an object without a transform entry gets a default Transform.
// What cannot be read is skipped with a warning: an unknown component type, and entries of the wrong
// JSON kind. Null (with a warning) when v is not an object or has no name string, and when the game
// object pool is exhausted.
stde::shared_ptr<GameObject> ReadGameObject(const rapidjson::Value& v);
} // namespace OrvelEngine
