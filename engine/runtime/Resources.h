#pragma once
#include <algorithm>
#include <vector>

#include "core/Debug.h"
#include "core/Dictionary.h"
#include "core/File.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "core/String.h"
#include "engine/runtime/IResource.h"

namespace OrvelEngine
{
class Prefab;
class Sprite;
class Texture2D;

// What the cache needs to know about one asset type. Each asset class specialises it in its own
// header, next to the class, so a new asset type plugs in without touching the cache:
//
//     template <>
//     struct ResourceTraits<Sprite> : PlainResourceTraits<Sprite>
//     {
//         static constexpr const char* tag = "sp";         // two letters, first part of the cache key
//         static constexpr const char* extension = "dds";  // appended to every name, without the "."
//         static constexpr const char* word = "Sprite";    // the type's name in the log lines
//     };
//
// and registers it once in its own .cpp, for LoadByTypeName, and connects the field reader to the
// cache, so that scene and prefab files read and write its fields by name:
//
//     const bool spriteLoader = Resources::RegisterType<Sprite>();
//     Serializer::SetResourceLoader<Sprite>("Sprite", &Resources::Load<Sprite>);
//
// Construct(path) makes the asset from an existing file (empty when it cannot be made at all, for
// instance from an exhausted pool); IsUsable tells whether a constructed asset works. A type whose
// constructor cannot fail takes both from PlainResourceTraits.
template <class T>
struct ResourceTraits;

template <class T>
struct PlainResourceTraits
{
    static stde::shared_ptr<T> Construct(const String& path) { return stde::shared_ptr<T>(new T(path)); }
    static bool IsUsable(const T&) { return true; }
};

// Every asset the engine reads at run time is reached here by a name relative to the resources
// folder: the path is folder + "/" + name + "." + the type's extension, nothing normalised. A name
// that could reach outside the folder (File::IsNameInside) is refused as a failed load. The first
// request for a (type, name) makes the asset and caches it; every later one returns the same object.
// A failed load is cached as an empty entry, so it fails silently for the rest of the run, also when
// the file appears later. Entries leave only through UnloadUnused.
//
// Every operation is static and works on the one instance, which the front end creates before any
// asset is loaded and deletes at shut-down (releasing every asset nothing else holds).
class Resources : public Orvel::Singleton<Resources>
{
public:
    // Loads an asset by type word ("Sprite", "Font", ...) for callers that know the type only by
    // name; empty when the word names no registered type.
    using TypeLoader = stde::shared_ptr<IResource> (*)(const String& name);

    // The cached asset of this type and name, made and cached on first request; empty when it cannot
    // be made (a missing file or an unusable one, reported once).
    template <class T>
    static stde::shared_ptr<T> Load(const String& name)
    {
        const String path = GetPath<T>(name);
        const String key = GetCacheKey<T>(name);
        Resources& self = *instance;
        stde::shared_ptr<IResource> cached;
        if (self.cache.TryGetValue(key, cached))
            return stde::dynamic_pointer_cast<T>(cached);
        // Names come from data files: one that would reach outside the folder is a failed load.
        if (!File::IsNameInside(name))
        {
            ReportLoadFailure(ResourceTraits<T>::word, path, NameOutsideReason);
            self.cache[key] = stde::shared_ptr<T>();
            return stde::shared_ptr<T>();
        }
        // An asset whose file names itself, directly or through others, would load itself without end:
        // the field that closes the cycle stays empty, and the outer load goes on.
        if (std::find(self.loading.begin(), self.loading.end(), key) != self.loading.end())
        {
            ReportLoadFailure(ResourceTraits<T>::word, path, "it refers to itself, directly or through another asset");
            return stde::shared_ptr<T>();
        }
        Debug::LogSystem("Loading " + String(ResourceTraits<T>::word) + ": " + path);
        self.loading.push_back(key);
        stde::shared_ptr<T> created;
        try
        {
            created = Create<T>(path);
        }
        catch (...)
        {
            self.loading.pop_back();
            throw;
        }
        self.loading.pop_back();
        self.cache[key] = created;
        return created;
    }

    // Out-of-line Load<Sprite> and Load<Prefab>, for units that see only the forward declaration.
    // LoadPrefab is defined with Prefab, in Prefab.cpp.
    static stde::shared_ptr<Sprite> LoadSprite(const String& name);
    static stde::shared_ptr<Prefab> LoadPrefab(const String& name);

    // Makes an asset from a full path, uncached, reporting why when it cannot.
    template <class T>
    static stde::shared_ptr<T> Create(const String& path)
    {
        if (!File::Exists(path))
        {
            ReportLoadFailure(ResourceTraits<T>::word, path, " cannot read file");
            return stde::shared_ptr<T>();
        }
        stde::shared_ptr<T> created = ResourceTraits<T>::Construct(path);
        if (created == nullptr || !ResourceTraits<T>::IsUsable(*created))
        {
            ReportLoadFailure(ResourceTraits<T>::word, path, "unexpected");
            return stde::shared_ptr<T>();
        }
        return created;
    }

    // A texture of its own from a full path (".dds" or ".png"), never cached: each sprite owns one,
    // and the editor keeps its icons this way.
    static stde::shared_ptr<Texture2D> CreateTexture2D(const String& path);

    template <class T>
    static String GetPath(const String& name)
    {
        return instance->resourcesFolder + "/" + name + "." + ResourceTraits<T>::extension;
    }

    // The type's tag followed by the name; byte-for-byte, so names are case-sensitive.
    template <class T>
    static String GetCacheKey(const String& name)
    {
        return ResourceTraits<T>::tag + name;
    }

    // Why a name that File::IsNameInside refuses is not loaded.
    static constexpr const char* NameOutsideReason =
        "its name is not a relative name inside the resources folder (no \"..\" part, root or backslash)";

    // "Failed to load <word> "<path>": <reason>." at the error level.
    static void ReportLoadFailure(const String& word, const String& path, const String& reason);

    // Logs "Assets folder path: " and the folder, then keeps it. Set once, before the first scene.
    static void SetResourcesFolder(const String& folder);
    static const String& GetResourcesFolder();

    // Drops every loaded asset that only the cache holds (failures stay cached), then lets every
    // cached font drop the glyph sets no text holds. Called after a scene change.
    static void UnloadUnused();

    // Makes T reachable through LoadByTypeName under its type word. Returns true, so that it can
    // initialise a namespace-scope constant in the type's own .cpp.
    template <class T>
    static bool RegisterType()
    {
        return RegisterTypeLoader(ResourceTraits<T>::word,
                                  [](const String& name) -> stde::shared_ptr<IResource> { return Load<T>(name); });
    }
    static bool RegisterTypeLoader(const String& word, TypeLoader loader);
    // Load<T> of the type registered under word; empty when none is.
    static stde::shared_ptr<IResource> LoadByTypeName(const String& word, const String& name);

private:
    friend class Orvel::Singleton<Resources>;
    Resources() = default;

    String resourcesFolder; // empty until set; the front end sets it from the configuration ("assets")
    // Tag + name -> the asset; an empty value records a failed load. Holds one owner of each asset.
    System::Collections::Generic::Dictionary<String, stde::shared_ptr<IResource>> cache;
    std::vector<String> loading; // cache keys of the loads under way, innermost last
};
} // namespace OrvelEngine
