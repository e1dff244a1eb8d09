#pragma once
#include <map>
#include <string>

namespace platform {

// The engine's persistent preferences: integers, floats and strings by key,
// each read back only as the type it was set as. In memory until UseFile
// points them at a JSON file. A change is written at the end of the frame it
// happened in, and at pause and quit (the engine calls Save then), through a
// temporary file renamed over the old one, so a kill keeps the last write.
// Values of other kinds found in the file are kept as they are and written
// back unchanged. Main thread only.
class PlayerPrefs {
  public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when one is set and something changed since the last
    // write; answers false when that fails (the change stays pending and the
    // next call tries again).
    static bool Save();
    // Backs the preferences with a JSON file, loaded now when it exists, and
    // removes a temporary a killed write left beside it; empty: memory only.
    // A file that does not read as preferences is renamed aside (the name
    // followed by ".bad-" and the first free number) with a warning and the
    // preferences start empty; if it cannot be moved, nothing is written to
    // it. Answers false in both cases.
    static bool UseFile(const std::string& path);
    static void Reset();  // memory only, empty
};

}  // namespace platform
