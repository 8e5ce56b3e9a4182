/*
 * Builds a clip from its JSON file in two passes: the serializer fills the reflected fields, then
 * ReadBindings walks the "bindings" array by hand. The small lookup helpers turn absent or
 * mistyped members into defaults, so an incomplete file still gives a usable clip. Static
 * initializers at the end register the type with the resource cache and the serializer before any
 * clip is asked for by name.
 */
#include "engine/animation/AnimationClip.h"

#include <utility>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/Serializer.h"

namespace OrvelEngine
{
using Animations::AnimationCurveBinding;
using Animations::KeyCurve;
using Animations::Keyframe;

namespace
{
// The member of an object, or null when the value is no object or has no such member.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* key)
{
    // FindMember requires an object, so the kind is tested first. This lets callers pass array
    // elements of any kind.
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() ? &found->value : nullptr;
}

// A string member's text; "" when absent or of another kind.
String TextMember(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* member = Member(object, key);
    return member != nullptr ? JsonGetString(*member) : String();
}

// An array member; null when absent or of another kind, which counts as an empty array.
const rapidjson::Value* ArrayMember(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* member = Member(object, key);
    return member != nullptr && member->IsArray() ? member : nullptr;
}

KeyCurve CurveOf(const String& text)
{
    if (text == "linear")
        return KeyCurve::Linear;
    if (text == "discrete")
        return KeyCurve::Discrete;
    return KeyCurve::Other;
}

Keyframe ReadKeyframe(const rapidjson::Value& json)
{
    Keyframe key;
    key.curve = CurveOf(TextMember(json, "curve"));
    const rapidjson::Value* time = Member(json, "time");
    // IsNumber accepts integers and decimals alike, so a time of 1 and one of 1.0 read the same.
    key.time = time != nullptr && time->IsNumber() ? static_cast<float>(time->GetDouble()) : 0.0f;
    // A deep copy into another document's allocator, because the parsed document is local to the
    // constructor and its memory goes away when that returns. Without a "value" member the key's
    // value stays null.
    if (const rapidjson::Value* value = Member(json, "value"))
        key.value.CopyFrom(*value, JsonGlobalDocument.GetAllocator());
    return key;
}
} // namespace

// The path is set before anything can fail, so a clip that could not be read still has its name.
AnimationClip::AnimationClip(const String& filePath)
    : loop(false), bindings(), duration(0.0f), path(filePath.RemovePrefix("assets/"))
{
    String text;
    if (!File::TryReadAllText(filePath, text))
    {
        Debug::LogError("AnimationClip: " + filePath + " cannot read file");
        return;
    }
    rapidjson::Document document;
    if (!JsonTryParseFile(text, filePath, document))
    {
        Resources::ReportLoadFailure(ResourceTraits<AnimationClip>::word, filePath, "invalid JSON");
        return;
    }
    const Serializer::FileReport report(filePath);
    Serializer::FromJson(*this, document);
    // The bindings are not a registered property, so FromJson does not fill them.
    ReadBindings(document);
}

void AnimationClip::ReadBindings(const rapidjson::Value& document)
{
    const rapidjson::Value* list = ArrayMember(document, "bindings");
    if (list == nullptr)
        return;
    for (const rapidjson::Value& json : list->GetArray())
    {
        AnimationCurveBinding binding;
        binding.component = TextMember(json, "component");
        binding.field = TextMember(json, "field");
        binding.type = AnimationCurveBinding::TypeOfPropertyType(TextMember(json, "propertyType"));
        // A binding without a keyframe array is still added, with zero keys; the animator's
        // cursors have to cope with that.
        if (const rapidjson::Value* keys = ArrayMember(json, "keyframes"))
            for (const rapidjson::Value& key : keys->GetArray())
                binding.keyframes.Add(ReadKeyframe(key));
        bindings.Add(std::move(binding));
    }
}

String AnimationClip::GetName() const
{
    return NameFromPath(path);
}

namespace
{
// The initializer exists for its side effect: it runs during static initialization.
const bool clipLoader = Resources::RegisterType<AnimationClip>();
// Clip fields (a controller's layers) are stored as the clip's name and loaded back through the cache.
const bool clipFields = []() {
    Serializer::SetResourceLoader<AnimationClip>(ResourceTraits<AnimationClip>::word, &Resources::Load<AnimationClip>);
    return true;
}();
} // namespace
} // namespace OrvelEngine

// These property names are also the member names in the clip file, so renaming one here stops
// existing files from setting that field.
RTTR_REGISTRATION
{
    using OrvelEngine::AnimationClip;
    rttr::registration::class_<AnimationClip>("AnimationClip")
        .property("duration", &AnimationClip::duration)
        .property("loop", &AnimationClip::loop);
}
