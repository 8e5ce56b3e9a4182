#pragma once
#include "core/Singleton.h"
#include "core/String.h"

namespace OrvelEngine
{
// The environment variable's value; empty when it is not set.
String GetEnvVariable(const String& name);
// HOME when set and not empty, else USERPROFILE when set and not empty, else empty.
String GetUserHomeFolder();

// Where the program keeps the files of the user it runs for: a folder under the user's home folder.
class UserDataStore : public Orvel::Singleton<UserDataStore>
{
public:
    UserDataStore() = default;
    ~UserDataStore() override = default;

    // path = home folder + "/OrvelEngine/" + folder. Without a home folder the path stays empty and
    // an error is logged: nothing may be written to a folder at the file-system root instead.
    static void SetFolder(const char* folder);
    // Empty until SetFolder found a home folder.
    static const String& GetPath();

    String path; // the user's data folder, separators as built ("/" added to whatever the home folder uses)
};
} // namespace OrvelEngine
