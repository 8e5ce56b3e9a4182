/*
 * Turns game object trees into JSON text and builds them back from parsed JSON. Writing recurses
 * from each object through its components and children, with all values allocated from
 * JsonGlobalDocument, and becomes text before the scratch scope ends. Reading is tolerant: a
 * malformed part is skipped with a warning and the rest still loads. Because reading recurses too,
 * GameObjectTreeFits has to accept a document before ReadGameObject gets it.
 */
#include "engine/scene/SceneFile.h"

#include <utility>
#include <vector>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/JsonScratchScope.h"
#include "core/Serializer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace OrvelEngine
{
namespace
{
// The member named key, or null when v has none.
const rapidjson::Value* FindMember(const rapidjson::Value& v, const char* key)
{
    // v must be an object. With a repeated name the first member wins, and the result points into
    // v, so it lasts only as long as v stays unchanged.
    const rapidjson::Value::ConstMemberIterator found = v.FindMember(key);
    return found != v.MemberEnd() ? &found->value : nullptr;
}

void Skip(const String& what, const String& why)
{
    Debug::LogWarning("Skipped " + what + ": " + why + ".");
}

// A member of a fresh object, whose names are constants and never repeat: appended without a search.
void Append(rapidjson::Value& object, const char* key, rapidjson::Value& value)
{
    // Only the pointer to key is stored, so key must outlive the object; value is moved in and
    // left null.
    object.AddMember(rapidjson::StringRef(key), value, JsonGlobalDocument.GetAllocator());
}

rapidjson::Value TextValue(const String& text)
{
    // Given the allocator, the constructor copies the characters, so the result does not depend on
    // text staying alive.
    return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), JsonGlobalDocument.GetAllocator());
}

rapidjson::Value WriteComponent(Component& c)
{
    rapidjson::Value entry(rapidjson::kObjectType);
    rapidjson::Value name = TextValue(c.ToString());
    Append(entry, "name", name);
    rapidjson::Value fields = Serializer::ToJson(c);
    // Runs after the registered properties are written, so the component can add to or change
    // them. ReadComponent mirrors the order with FromJson, then OnDeserialize.
    c.OnSerialize(fields);
    // When nothing is left to store, "fields" is omitted, and on reading such a component is reset
    // but gets no OnDeserialize call.
    if (fields.IsObject() && fields.MemberCount() != 0)
        Append(entry, "fields", fields);
    return entry;
}

// One entry of "components": created by type name, reset, then filled from its "fields".
void ReadComponent(GameObject& g, const rapidjson::Value& e)
{
    const String owner = "GameObject " + g.nameValue;
    if (!e.IsObject())
    {
        Skip("a component of " + owner, "not a JSON object");
        return;
    }
    const rapidjson::Value* typeName = FindMember(e, "name");
    if (typeName == nullptr || !typeName->IsString())
    {
        Skip("a component of " + owner, "no \"name\" string");
        return;
    }
    const String type = JsonGetString(*typeName);
    // Null also for a refused add and an exhausted pool, which have reported themselves.
    Component* c = g.AddComponent(type);
    if (c == nullptr)
    {
        Debug::LogWarning("Component " + type + " referenced in scene does not exist");
        return;
    }
    c->Reset();
    const rapidjson::Value* fields = FindMember(e, "fields");
    if (fields == nullptr)
        return;
    if (!fields->IsObject())
    {
        Skip("the fields of " + type + " on " + owner, "not a JSON object");
        return;
    }
    Serializer::FromJson(*c, *fields);
    c->OnDeserialize(*fields);
}
} // namespace

rapidjson::Value WriteGameObject(const GameObject& g)
{
    rapidjson::Document::AllocatorType& allocator = JsonGlobalDocument.GetAllocator();
    rapidjson::Value object(rapidjson::kObjectType);
    rapidjson::Value name = TextValue(g.nameValue);
    Append(object, "name", name);
    // Written even when false, unlike the arrays below, which are left out when empty.
    rapidjson::Value active(g.activeSelfValue);
    Append(object, "activeSelf", active);

    rapidjson::Value tags(rapidjson::kArrayType);
    for (const String& tag : g.tagSet)
        tags.PushBack(TextValue(tag), allocator);
    if (!tags.Empty())
        Append(object, "tags", tags);

    rapidjson::Value components(rapidjson::kArrayType);
    for (const stde::shared_ptr<Component>& c : g.components)
        if (c)
            components.PushBack(WriteComponent(*c), allocator);
    if (!components.Empty())
        Append(object, "components", components);

    // The children as of the last synchronisation.
    rapidjson::Value children(rapidjson::kArrayType);
    // A child parented since then is not written.
    for (const stde::shared_ptr<GameObject>& child : g.childrenIteration)
        children.PushBack(WriteGameObject(*child), allocator);
    if (!children.Empty())
        Append(object, "children", children);
    return object;
}

String SceneFileText(const System::Collections::Generic::List<GameObject*>& roots)
{
    // Declared before the values, so it is destroyed after them; they use the global allocator's
    // memory.
    const JsonScratchScope scratch;
    rapidjson::Document::AllocatorType& allocator = JsonGlobalDocument.GetAllocator();
    rapidjson::Value document(rapidjson::kObjectType);
    rapidjson::Value list(rapidjson::kArrayType);
    for (GameObject* root : roots)
        list.PushBack(WriteGameObject(*root), allocator);
    Append(document, "roots", list);
    // The next save of a scene is likely about as long as the last one.
    static std::size_t lastSize = 0;
    // After a text of 80000 bytes the next call passes 80000 + 10000 = 90000; the first call
    // passes 0.
    String text = JsonToString(document, lastSize + lastSize / 8);
    lastSize = text.size();
    return text;
}

// The object itself is the top of the document, with no "roots" array around it, so the parsed
// file can go straight to ReadGameObject.
String PrefabFileText(const GameObject& g)
{
    const JsonScratchScope scratch;
    return JsonToString(WriteGameObject(g));
}

// Does nothing without an active scene. The name may hold folders: "scenes/level1" is written to
// "assets/scenes/level1.scene". The roots come from the authoritative list, so one added since the
// last synchronisation is saved too.
void SaveActiveScene(const String& name)
{
    SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr)
        return;
    File::WriteAllText("assets/" + name + ".scene", SceneFileText(scene->GetRootGameObjects()));
}

const char* const GameObjectTreeTooDeep = "its objects nest deeper than 256 levels";

// Uses its own stack instead of recursion, so a very deep document cannot exhaust the call stack
// here. The top object is level 1; an entry in the children of a level 256 object gets 257 and
// fails the check, even if it is not an object. Malformed parts otherwise pass, since
// ReadGameObject reports them.
bool GameObjectTreeFits(const rapidjson::Value& v)
{
    static_assert(MaxGameObjectDepth == 256, "the reason's text names the limit");
    std::vector<std::pair<const rapidjson::Value*, int>> pending{{&v, 1}};
    while (!pending.empty())
    {
        // Taken by value, because pop_back destroys the entry.
        const auto [object, level] = pending.back();
        pending.pop_back();
        if (level > MaxGameObjectDepth)
            return false;
        if (!object->IsObject())
            continue;
        const rapidjson::Value* children = FindMember(*object, "children");
        if (children == nullptr || !children->IsArray())
            continue;
        for (const rapidjson::Value& child : children->GetArray())
            pending.emplace_back(&child, level + 1);
    }
    return true;
}

stde::shared_ptr<GameObject> ReadGameObject(const rapidjson::Value& v)
{
    if (!v.IsObject())
    {
        Skip("a game object", "not a JSON object");
        return stde::shared_ptr<GameObject>();
    }
    const rapidjson::Value* nameValue = FindMember(v, "name");
    if (nameValue == nullptr || !nameValue->IsString())
    {
        Skip("a game object", "no \"name\" string");
        return stde::shared_ptr<GameObject>();
    }
    const rapidjson::Value* active = FindMember(v, "activeSelf");
    // A missing "activeSelf", or any value other than true, makes the object inactive.
    GameObject* made = new GameObject(JsonGetString(*nameValue), active != nullptr && active->IsTrue());
    if (made == nullptr)
        return stde::shared_ptr<GameObject>(); // the pool reported its exhaustion
    const stde::shared_ptr<GameObject> g(made);
    const String owner = "GameObject " + g->nameValue;

    if (const rapidjson::Value* tags = FindMember(v, "tags"))
    {
        if (!tags->IsArray())
        {
            Skip("the tags of " + owner, "not an array");
        }
        else
        {
            for (const rapidjson::Value& tag : tags->GetArray())
            {
                if (tag.IsString())
                    g->AddTag(JsonGetString(tag));
                else
                    Skip("a tag of " + owner, "not a string");
            }
        }
    }

    if (const rapidjson::Value* components = FindMember(v, "components"))
    {
        if (!components->IsArray())
        {
            Skip("the components of " + owner, "not an array");
        }
        else
        {
            for (const rapidjson::Value& e : components->GetArray())
                ReadComponent(*g, e);
        }
    }

    // Waits until all listed components are read, so that a requirement met by a later entry is
    // already present.
    for (Component* c : g->GetComponents())
        c->AddRequiredComponents();
    // Parenting, the walks and drawing all need a transform.
    if (g->transformPtr == nullptr)
        g->AddTransform();

    if (const rapidjson::Value* children = FindMember(v, "children"))
    {
        if (!children->IsArray())
        {
            Skip("the children of " + owner, "not an array");
        }
        else if (g->transformPtr != nullptr) // null: the Transform pool reported its exhaustion
        {
            for (const rapidjson::Value& e : children->GetArray())
            {
                const stde::shared_ptr<GameObject> child = ReadGameObject(e);
                // A child that could not be read is dropped with its whole subtree, while its
                // siblings still load. One without a transform cannot be parented and is released
                // when this turn ends.
                if (child && child->transformPtr != nullptr)
                    child->transformPtr->SetParent(g->transformPtr, false);
            }
        }
    }

    // Comes after all children are parented, since WriteGameObject reads childrenIteration, which
    // reflects the last synchronisation. Each child has already done this in its own call, so the
    // tree is synchronised from the leaves up.
    g->SyncLists();
    return g;
}
} // namespace OrvelEngine
