/*
 * Swaps a UI image between named sprite sheets and starts the matching animation. OnDeserialize
 * fills the layer table from JSON, Play looks a layer up there and pushes it into the image and
 * the animator, and OnSerialize writes the table back in the same shape. The image and animator
 * pointers are caches: Awake fills them, and Play searches again while one is still null. The
 * layer name is the key that ties a table entry to its animator layer, so both must use the same
 * spelling.
 */
#include "game/menus/MultiSpriteAnimator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/AnimatedImage.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptRegistration.h"

namespace
{
// The member as an integer; 0 when it is missing or not an integer.
int IntMember(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value::ConstMemberIterator found = object.FindMember(key);
    // FindMember returns the end iterator for a missing key, so that test must come before the
    // value is read. A number written as 4.0 is a double to rapidjson and gives 0 here, as does
    // the string "4".
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}
} // namespace

MultiSpriteAnimator::MultiSpriteAnimator(OrvelEngine::GameObject* owner)
    : Behavior(owner), animator(nullptr), image(nullptr)
{
}

stde::shared_ptr<OrvelEngine::Component> MultiSpriteAnimator::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<MultiSpriteAnimator> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    // The layer table is not among the registered properties, so it is copied by hand. The image
    // and animator pointers are left out because they refer to the original's game object, not the
    // new owner's.
    if (copy)
        copy->spriteLayers = spriteLayers;
    return copy;
}

OrvelEngine::UI::Image* MultiSpriteAnimator::FindImage() const
{
    // The cast gives null both for a missing graphic and for a graphic of another kind, so callers
    // need a single null test.
    return dynamic_cast<OrvelEngine::UI::Image*>(gameObject->graphic);
}

void MultiSpriteAnimator::Awake()
{
    Behavior::Awake();
    image = FindImage();
    animator = gameObject->GetComponent<OrvelEngine::Animator>();
}

void MultiSpriteAnimator::Play(const String& layerName)
{
    // TryGetValue fills this local, and the rest of the method works from it.
    SpriteLayer layer;
    if (!spriteLayers.TryGetValue(layerName, layer))
        return;
    // Covers a graphic that was not there yet at Awake, or a Play that comes before it.
    if (image == nullptr)
        image = FindImage();
    if (image != nullptr && layer.sprite != nullptr)
        image->SetSprite(layer.sprite);
    // Casting a null image gives null, so this also skips the case without an image. A layer
    // without a sprite still applies its grid and first frame to the sheet already shown.
    if (OrvelEngine::UI::AnimatedImage* sheet = dynamic_cast<OrvelEngine::UI::AnimatedImage*>(image))
    {
        sheet->SetRows(layer.rows);
        sheet->SetCols(layer.cols);
        sheet->SetFrame(layer.initialFrame);
    }
    if (animator == nullptr)
        animator = gameObject->GetComponent<OrvelEngine::Animator>();
    if (animator != nullptr)
        animator->Play(layerName);
}

void MultiSpriteAnimator::OnDeserialize(const rapidjson::Value& fields)
{
    if (!fields.IsObject())
        return;
    // FindMember may be called only on a JSON object, hence the check above; the same holds for
    // the layer values below.
    const rapidjson::Value::ConstMemberIterator layers = fields.FindMember("spriteLayers");
    if (layers == fields.MemberEnd() || !layers->value.IsObject())
        return;
    for (const auto& member : layers->value.GetObject())
    {
        const String name(member.name.GetString(), member.name.GetStringLength());
        SpriteLayer layer;
        // An entry that is not an object, such as null, is still added, with no sprite and zeros
        // for its numbers, so Play recognises its name.
        if (member.value.IsObject())
        {
            const rapidjson::Value::ConstMemberIterator sprite = member.value.FindMember("sprite");
            if (sprite != member.value.MemberEnd() && sprite->value.IsString())
                layer.sprite = OrvelEngine::Resources::Load<OrvelEngine::Sprite>(JsonGetString(sprite->value));
            layer.rows = IntMember(member.value, "rows");
            layer.cols = IntMember(member.value, "cols");
            layer.initialFrame = IntMember(member.value, "initialFrame");
        }
        // The table is not cleared before reading, so a layer that was there before this call also
        // wins over one of the same name in the file.
        SpriteLayer existing;
        if (spriteLayers.TryGetValue(name, existing))
        {
            // A repeated name in a file is kept out rather than ending the load.
            OrvelEngine::Debug::LogWarning("MultiSpriteAnimator on " + gameObject->name() + ": sprite layer " + name +
                                           " appears twice; the first one is kept");
            continue;
        }
        spriteLayers.Add(name, layer);
    }
}

void MultiSpriteAnimator::OnSerialize(rapidjson::Value& fields)
{
    rapidjson::Document::AllocatorType& allocator = JsonGlobalDocument.GetAllocator();
    // By name: the table's own order depends on the order the layers went in, so a file read and
    // written again would come out reordered.
    std::vector<const std::pair<const String, SpriteLayer>*> ordered;
    // Pointers avoid copying the layers; they stay valid because the table is not changed before
    // the method ends.
    for (const auto& pair : spriteLayers)
        ordered.push_back(&pair);
    std::sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    rapidjson::Value layers(rapidjson::kObjectType);
    for (const auto* pair : ordered)
    {
        // The sprite is stored by the name that OnDeserialize later passes to Resources::Load.
        rapidjson::Value layer(rapidjson::kObjectType);
        if (pair->second.sprite != nullptr)
            JsonObjectSetString(layer, "sprite", pair->second.sprite->GetName());
        else
            JsonObjectSetValue(layer, "sprite", rapidjson::Value(rapidjson::kNullType));
        JsonObjectSetInt(layer, "rows", pair->second.rows);
        JsonObjectSetInt(layer, "cols", pair->second.cols);
        JsonObjectSetInt(layer, "initialFrame", pair->second.initialFrame);
        // Passing the allocator makes rapidjson copy the name, so the JSON does not point into the
        // table. AddMember moves the layer value, which is why a new one is made for each pass.
        layers.AddMember(rapidjson::Value(pair->first.c_str(), static_cast<rapidjson::SizeType>(pair->first.size()), allocator),
                         layer, allocator);
    }
    JsonObjectSetValue(fields, "spriteLayers", layers);
}

RTTR_REGISTRATION
{
    RegisterGameScript<MultiSpriteAnimator>("MultiSpriteAnimator", 255);
}
