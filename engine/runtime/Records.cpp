#include "engine/runtime/Records.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/UserDataStore.h"

namespace OrvelEngine
{
namespace
{
std::filesystem::path FilePath(const String& path)
{
    return std::filesystem::path(static_cast<const std::string&>(path));
}

// A number beyond a double's range, an infinity at normal precision, would be saved back as null: its
// member is dropped from the precise reading, at any depth, and named in a warning. Both readings have
// the same members in the same order. The walk keeps its own stack of the object pairs still to visit.
void DropNumbersTooLarge(rapidjson::Value& precise, const rapidjson::Value& normal, const String& path)
{
    std::vector<std::pair<rapidjson::Value*, const rapidjson::Value*>> pending{{&precise, &normal}};
    while (!pending.empty())
    {
        rapidjson::Value& object = *pending.back().first;
        const rapidjson::Value& reference = *pending.back().second;
        pending.pop_back();
        auto member = object.MemberBegin();
        for (auto expected = reference.MemberBegin(); expected != reference.MemberEnd(); ++expected)
        {
            const rapidjson::Value& value = expected->value;
            if (value.IsDouble() && !std::isfinite(value.GetDouble()))
            {
                Debug::LogWarning("Records file " + path + ": the number of \"" + String(member->name.GetString()) +
                                  "\" is too large and is dropped");
                member = object.EraseMember(member);
                continue;
            }
            if (value.IsObject())
                pending.emplace_back(&member->value, &value);
            ++member;
        }
    }
}

// The parsed records, every number exactly as written; false when the text is not a JSON object
// (reported by the caller).
bool ParseRecords(const String& text, const String& path, rapidjson::Document& out)
{
    rapidjson::Document normal;
    if (!JsonTryParseFile(text, path, normal) || !normal.IsObject())
        return false;
    JsonTryParse(text, out, true);
    DropNumbersTooLarge(out, normal, path);
    return true;
}

// The system's text for the error of the last failed call.
String SystemError()
{
    const int error = errno;
    return error != 0 ? String(std::strerror(error)) : String("unknown error");
}

// Flushes the file or folder at path to the disk; false when it cannot be opened or flushed, with the
// system's reason in why.
bool SyncToDisk(const String& path, int flags, String& why)
{
    errno = 0;
    const int descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0)
    {
        why = SystemError();
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    if (!synced)
        why = SystemError();
    ::close(descriptor);
    return synced;
}

// A records file that is there but cannot be read is moved out of the way, so that the game starts
// with fresh records and the next save can write the file anew.
void MoveAside(const String& path)
{
    const String aside = path + ".bad";
    const String unread = std::filesystem::is_directory(FilePath(path)) ? String("it is a folder") : SystemError();
    std::error_code error;
    std::filesystem::remove_all(FilePath(aside), error);
    std::filesystem::rename(FilePath(path), FilePath(aside), error);
    if (error)
    {
        Debug::LogError("Records file " + path + " cannot be read (" + unread + ") nor moved aside (" +
                        error.message() + "); starting with empty records");
        return;
    }
    Debug::LogError("Records file " + path + " cannot be read (" + unread + "); moved aside to " + aside +
                    " and starting with empty records");
}
} // namespace

Records::Records() : document(), data(&document), name(), dirty(false)
{
    // The setters need an object; until Load the records are an empty one.
    document.SetObject();
}

void Records::SetName(const String& name)
{
    instance->name = name;
    Load();
}

String Records::GetFilePath()
{
    const String& folder = UserDataStore::GetPath();
    if (folder.empty())
        return String();
    return folder + "/" + instance->name + "/" + FrontEnd::GetInGameName() + ".record";
}

void Records::Load()
{
    Records& self = *instance;
    const String path = GetFilePath();
    String text;
    rapidjson::Document loaded;
    std::error_code missing;
    errno = 0;
    if (path.empty() || !std::filesystem::exists(FilePath(path), missing))
        loaded.SetObject();
    else if (!File::TryReadAllText(path, text))
    {
        MoveAside(path);
        loaded.SetObject();
    }
    else if (!ParseRecords(text, path, loaded))
    {
        const String aside = path + ".bad";
        std::error_code error;
        std::filesystem::copy_file(FilePath(path), FilePath(aside), std::filesystem::copy_options::overwrite_existing, error);
        Debug::LogError("Records file " + path + " is not a JSON object; copied aside to " + aside +
                        " and starting with empty records");
        loaded.SetObject();
    }
    self.document.Swap(loaded);
    self.data = &self.document;
    self.dirty = false;
}

void Records::Save()
{
    Records& self = *instance;
    if (!self.dirty)
        return;
    const String path = GetFilePath();
    if (path.empty())
    {
        Debug::LogError("Records not saved: there is no user folder (neither HOME nor USERPROFILE is set)");
        return;
    }
    Debug::Log("Saving Record to: " + path);
    const String text = JsonToString(*self.data);
    const String temporary = path + ".tmp";
    std::error_code error;
    // The temporary file reaches the disk before it replaces the old one, and the folder's new entry
    // after, so that a crash leaves either the old records or the new ones, never an empty file.
    String why;
    errno = 0;
    bool saved = File::TryWriteAllText(temporary, text);
    if (!saved)
        why = SystemError();
    saved = saved && SyncToDisk(temporary, O_WRONLY, why);
    if (saved)
    {
        std::filesystem::rename(FilePath(temporary), FilePath(path), error);
        saved = !error;
        if (error)
            why = error.message();
    }
    String unsynced;
    if (saved)
        SyncToDisk(FilePath(path).parent_path().string(), O_RDONLY | O_DIRECTORY, unsynced);
    if (!saved)
    {
        std::filesystem::remove(FilePath(temporary), error);
        Debug::LogError("Could not save records to: " + path + " (" + why + ")");
        return;
    }
    self.dirty = false;
}

void Records::SetBool(const String& key, const bool& value)
{
    instance->dirty = true;
    JsonObjectSetBool(*instance->data, key, value);
}

void Records::SetInt(const String& key, const int& value)
{
    instance->dirty = true;
    JsonObjectSetInt(*instance->data, key, value);
}

void Records::SetFloat(const String& key, const float& value)
{
    instance->dirty = true;
    JsonObjectSetFloat(*instance->data, key, value);
}

void Records::SetString(const String& key, const String& value)
{
    instance->dirty = true;
    JsonObjectSetString(*instance->data, key, value);
}

void Records::Remove(const String& key)
{
    rapidjson::Value& object = *instance->data;
    rapidjson::Value::MemberIterator member = object.FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (member == object.MemberEnd())
        return;
    // RemoveMember, not EraseMember: the last member moves into the gap.
    object.RemoveMember(member);
    instance->dirty = true;
}

void Records::Clear()
{
    instance->dirty = true;
    instance->data->RemoveAllMembers();
}
} // namespace OrvelEngine
