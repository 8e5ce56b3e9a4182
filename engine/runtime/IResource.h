#pragma once
#include "core/String.h"

namespace OrvelEngine
{
// Empty companion of IResource (the interface convention).
struct actual_IResource
{
};

// The base of every asset the resources cache hands out. An asset is named by the path it keeps
// without its last extension; files store resource fields as that name, and reading them back passes
// it to Resources::Load<T>, so the name must lead back to the same cached object.
//
// Slots: GetName, then the destructor. Reflected assets put the reflection operations after them.
class IResource : public actual_IResource
{
public:
    virtual String GetName() const = 0;
    virtual ~IResource() = default;

    // The name rule: the path split on "."; the last piece and the "." before it are cut off the end.
    // A path that splits into one piece (no "." inside it) is its own name. "assets/ui/hero.dds"
    // gives "assets/ui/hero", "a.b.dds" gives "a.b".
    static String NameFromPath(const String& path)
    {
        const System::Collections::Generic::List<String> pieces = path.Split(".");
        if (pieces.Count() <= 1)
            return path;
        return String(path.substr(0, path.size() - pieces.Last().size() - 1));
    }
};
} // namespace OrvelEngine
