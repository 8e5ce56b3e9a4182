/*
 * Hands out assets by compile-time type or by a type word looked up at run time. The cache shares
 * ownership with the assets' users, and unloading relies on that count.
 */
#include "engine/runtime/Resources.h"

#include "engine/runtime/Font.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Texture2D.h"

namespace OrvelEngine
{
namespace
{
// Type word -> loader, filled by the asset types' static registrations before main, so it lives
// apart from the instance and is built on first use.
System::Collections::Generic::Dictionary<String, Resources::TypeLoader>& TypeLoaders()
{
    // Built on the first call, so registrations from other units work in whatever order their
    // statics are initialized.
    static System::Collections::Generic::Dictionary<String, Resources::TypeLoader> loaders;
    return loaders;
}
} // namespace

stde::shared_ptr<Sprite> Resources::LoadSprite(const String& name)
{
    return Load<Sprite>(name);
}

stde::shared_ptr<Texture2D> Resources::CreateTexture2D(const String& path)
{
    return Create<Texture2D>(path);
}

void Resources::ReportLoadFailure(const String& word, const String& path, const String& reason)
{
    Debug::LogError("Failed to load " + word + " \"" + path + "\": " + reason + ".");
}

void Resources::SetResourcesFolder(const String& folder)
{
    Debug::Log("Assets folder path: " + folder);
    instance->resourcesFolder = folder;
}

const String& Resources::GetResourcesFolder()
{
    return instance->resourcesFolder;
}

void Resources::UnloadUnused()
{
    auto& cache = instance->cache;
    for (auto entry = cache.begin(); entry != cache.end();)
    {
        // A count of 1 means only the cache holds the asset; one outside holder makes it 2 and
        // keeps it. Null entries stay. An asset held only by an entry erased later in this pass
        // waits for the next call.
        if (entry->second != nullptr && entry->second.use_count() == 1)
            entry = cache.Erase(entry);
        else
            ++entry;
    }
    // Runs after the erasing, so only surviving fonts are trimmed.
    for (auto& entry : cache)
    {
        if (Font* font = dynamic_cast<Font*>(entry.second.get()))
            font->ReleaseUnusedSizes();
    }
}

bool Resources::RegisterTypeLoader(const String& word, TypeLoader loader)
{
    // Registering a word again replaces its loader. The constant result lets a static initializer
    // make the call.
    TypeLoaders()[word] = loader;
    return true;
}

stde::shared_ptr<IResource> Resources::LoadByTypeName(const String& word, const String& name)
{
    TypeLoader loader = nullptr;
    // An unknown word gives a null pointer without logging.
    if (!TypeLoaders().TryGetValue(word, loader))
        return stde::shared_ptr<IResource>();
    return loader(name);
}
} // namespace OrvelEngine
