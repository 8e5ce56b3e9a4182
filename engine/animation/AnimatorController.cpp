/*
 * Builds the layer list of an animator controller from a JSON file and finds layers by name.
 * Construction is a chain of checks, reading, parsing and kind tests, and leaves at the first that
 * fails with the list still empty. Static initializers hook the class into the resource cache and
 * the serializer, so controllers can be loaded on request.
 */
#include "engine/animation/AnimatorController.h"

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/Serializer.h"

namespace OrvelEngine::Animations
{
AnimatorController::AnimatorController(const String& filePath)
    : animatorClipInfos(), path(filePath.RemovePrefix("assets/"))
{
    String text;
    const bool read = File::TryReadAllText(filePath, text);
    Debug::Assert(read, "AnimatorController: " + filePath + " cannot read file");
    // Parsing the empty text of an unreadable file would end the program over one missing asset.
    if (!read)
        return;
    rapidjson::Document document;
    if (!JsonTryParseFile(text, filePath, document))
    {
        Resources::ReportLoadFailure(ResourceTraits<AnimatorController>::word, filePath, "invalid JSON");
        return;
    }
    // FindMember may only be called on an object, and GetArray only on an array, so both kinds are
    // tested first.
    if (!document.IsObject())
        return;
    const Serializer::FileReport report(filePath);
    const auto layers = document.FindMember("animatorClipInfos");
    if (layers == document.MemberEnd() || !layers->value.IsArray())
        return;
    for (const rapidjson::Value& json : layers->value.GetArray())
    {
        AnimatorClipInfo layer;
        Serializer::FromJson(layer, json);
        // Each array element adds a layer, even one that set no field, so list index and file
        // position agree.
        animatorClipInfos.Add(layer);
    }
}

String AnimatorController::GetName() const
{
    return NameFromPath(path);
}

int AnimatorController::IndexOf(const String& name) const
{
    for (uint64_t i = 0; i < animatorClipInfos.Count(); ++i)
        if (animatorClipInfos[i].name == name)
            return static_cast<int>(i);
    return -1;
}

namespace
{
const bool controllerLoader = Resources::RegisterType<AnimatorController>();
// An animator's "controller" field is stored as the controller's name and loaded back through the cache.
const bool controllerFields = []() {
    Serializer::SetResourceLoader<AnimatorController>(ResourceTraits<AnimatorController>::word,
                                                      &Resources::Load<AnimatorController>);
    return true;
}();
} // namespace
} // namespace OrvelEngine::Animations
