/*
 * Builds the user's data folder path from the environment and keeps it in the UserDataStore
 * instance, which must exist before SetFolder or GetPath is called. Only the string is built; no
 * folder is created here.
 */
#include "engine/runtime/UserDataStore.h"

#include <cstdlib>

#include "core/Debug.h"

namespace OrvelEngine
{
String GetEnvVariable(const String& name)
{
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? String(value) : String();
}

String GetUserHomeFolder()
{
    String home = GetEnvVariable("HOME");
    if (!home.empty())
        return home;
    return GetEnvVariable("USERPROFILE");
}

void UserDataStore::SetFolder(const char* folder)
{
    const String home = GetUserHomeFolder();
    if (home.empty())
    {
        Debug::LogError("No user folder: neither HOME nor USERPROFILE is set, so records will not be saved");
        // Drops a path left by an earlier successful call.
        instance->path.clear();
        return;
    }
    instance->path = home + "/OrvelEngine/" + folder;
}

const String& UserDataStore::GetPath()
{
    return instance->path;
}
} // namespace OrvelEngine
