// Playing the first level from outside: starting it, getting past the opening dialogue, holding keys,
// and reading what the program said and saved.

#pragma once

#include "../EndToEndFixture.h"

namespace e2e
{
// The records file of the program's user, under the test's home folder.
inline fs::path RecordsFile(const fs::path& root)
{
    return root / "home/OrvelEngine/data/records/Kelvorn Movra.record";
}

// A string of the records file; empty while the file or the key is missing.
inline std::string RecordString(const fs::path& file, const char* key)
{
    String text;
    if (!File::TryReadAllText(file.string(), text))
        return std::string();
    try
    {
        rapidjson::Document records = JsonParse(text);
        return records.IsObject() && records.HasMember(key) && records[key].IsString() ? records[key].GetString()
                                                                                         : std::string();
    }
    catch (const char*)
    {
        return std::string(); // caught halfway through a save
    }
}

// The "nextLevel" the first level's game manager names in the shipped scene file.
inline std::string ShippedNextLevel()
{
    String text;
    if (!File::TryReadAllText(std::string(KM_SOURCE_DIR) + "/assets/scenes/level1.scene", text))
        return std::string();
    rapidjson::Document scene = JsonParse(text);
    for (const rapidjson::Value& root : scene["roots"].GetArray())
        if (root.HasMember("components"))
            for (const rapidjson::Value& component : root["components"].GetArray())
                if (std::string(component["name"].GetString()) == "GameManager")
                    return component["fields"]["nextLevel"].GetString();
    return std::string();
}

class LevelTest : public EndToEndTest
{
protected:
    // Starts the program on scene (the configured first scene when empty) and waits for its loop, with
    // the window focused for the keys.
    void StartIn(const std::string& scene)
    {
        if (!scene.empty())
            SetInitialScene(scene);
        Start();
        window = WaitForWindow(std::chrono::seconds(30));
        ASSERT_FALSE(window.empty()) << "no window appeared";
        ASSERT_TRUE(WaitForOutput("Running game loop", std::chrono::seconds(30)));
        ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus --sync " + window).c_str()), 0);
    }

    // Starts the program in the first level with the given records (none when empty).
    void StartLevel(const std::string& records = std::string())
    {
        if (!records.empty())
        {
            fs::create_directories(RecordsFile(root).parent_path());
            ASSERT_TRUE(File::TryWriteAllText(RecordsFile(root).string(), records));
        }
        StartIn("scenes/level1");
    }

    void Keys(const std::string& keys) { std::system(OnDisplay("xdotool " + keys).c_str()); }

    // How often the program has written line so far.
    size_t Count(const std::string& line)
    {
        const std::vector<std::string> lines = Lines(root / "stdout.txt");
        return size_t(std::count(lines.begin(), lines.end(), line));
    }

    // Saves the records through the gun cheat ("8") and waits until the save is reported.
    bool SaveRecords()
    {
        const std::string said = "Cheat: Unlocked all guns!";
        const size_t before = Count(said);
        Keys("key 8");
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end && Running() && Count(said) == before)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Count(said) > before;
    }

    // The play time the records hold after a fresh save; -1 when it could not be saved.
    double SavedPlayTime() { return SaveRecords() ? RecordNumber(RecordsFile(root), "TotalTime") : -1.0; }

    // Why a run that should have ended in the defeat scene did not: the damage taken and the play time
    // the records hold after a fresh save.
    std::string NoDeath()
    {
        SaveRecords();
        return "the player never died: " + std::to_string(RecordNumber(RecordsFile(root), "TotalDamageTaken")) +
               " damage taken in " + std::to_string(RecordNumber(RecordsFile(root), "TotalTime")) + " s of play";
    }

    // The opening dialogue pauses the game once the player's first physics step meets its trigger, a
    // few hundredths of a second of play in: Space moves it on until the play time runs past that.
    bool PlayPastTheDialogue()
    {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end && Running())
        {
            Keys("key space");
            if (SavedPlayTime() > 0.5)
                return true;
        }
        return false;
    }

    // Switches god mode on (the player takes no damage) with "0", which works only while the game runs;
    // each level's player starts without it, so it is said once more for each. Space goes first each
    // time: the opening dialogue pauses the game only once the player's first physics step meets its
    // trigger, so the play time may have run before it came up, and Space moves on what still shows
    // (in play it is a dash, which changes nothing here).
    bool GodMode()
    {
        const std::string said = "GOD MODE Activated";
        const size_t before = Count(said);
        const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < end && Running() && Count(said) == before)
        {
            Keys("key space key 0");
            WaitForOutput(said, std::chrono::seconds(1));
        }
        return Count(said) > before;
    }

    // The loading line of a scene ("scenes/score").
    static std::string LoadLine(const std::string& scene) { return "Loading Scene: assets/" + scene + ".scene"; }

    // True once the program has loaded scene more than `before` times, within the limit.
    bool WaitForLoads(const std::string& scene, size_t before, std::chrono::seconds limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end && Running())
        {
            if (Count(LoadLine(scene)) > before)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    std::string window;
};
} // namespace e2e
