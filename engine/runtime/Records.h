#pragma once
#include <rapidjson/document.h>

#include "core/Singleton.h"
#include "core/String.h"

namespace OrvelEngine
{
// The player's saved data (unlocked weapons, level progress, statistics, settings): one JSON object
// kept in memory, written to the user's data folder only when something changed. The game reads it
// through data with JsonHasMember and JsonGetMember and tests the kind of each value itself.
//
// The file is <user data path>/<name>/<in-game name>.record, pretty-printed JSON. Members keep the
// order in which they were first set, except that a removal moves the last member into the removed
// member's place.
//
// Every operation is static and works on the one instance, which the front end creates, names and
// loads before the first scene, saves after the game loop and deletes without saving.
class Records : public Orvel::Singleton<Records>
{
public:
    Records();
    ~Records() override = default;

    // name = the value, then Load.
    static void SetName(const String& name);
    // Replaces the records with the file's. A missing file gives empty records without a word. One
    // damaged file must not keep the game from starting: a file that is not a JSON object (or nests
    // deeper than the JSON reader accepts) is logged, copied aside with ".bad" appended to its name
    // and replaced by empty records; one that is there but cannot be read (a folder, no permission)
    // is logged with the reason and moved aside under that name instead.
    static void Load();
    // When something changed: writes the file through a temporary one renamed over it, so a failed
    // write never leaves a damaged file. A failed save is logged with the system's reason and the
    // records stay changed, so the next save tries again. Without a user folder nothing is written
    // and an error is logged.
    static void Save();

    // Each setter sets or adds the member and marks the records changed, also when the value is the same.
    static void SetBool(const String& key, const bool& value);
    static void SetInt(const String& key, const int& value);
    static void SetFloat(const String& key, const float& value); // stored as a double
    static void SetString(const String& key, const String& value);
    // Changes the records only when the key is present: the last member takes the removed one's place.
    static void Remove(const String& key);
    // Removes every member (the object stays, empty) and marks the records changed.
    static void Clear();

    // The records file's path; empty when there is no user folder.
    static String GetFilePath();

    rapidjson::Document document; // the records: always a JSON object
    rapidjson::Value* data;       // the document's root object, which the setters change and the game reads
    String name;                  // the records' folder name; "records" after start-up
    bool dirty;                   // something changed since the last load or successful save
};
} // namespace OrvelEngine
