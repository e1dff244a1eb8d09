#pragma once
#include <map>
#include <string>

namespace platform {

// The engine's persistent preferences: strings and integers by key. In memory
// until UseFile points them at a JSON file, which Save writes and UseFile reads.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when one is set; answers false when that fails.
    static bool Save();
    // Backs the preferences with a JSON file (loaded now when it exists); empty: memory only.
    static bool UseFile(const std::string& path);
    static void Reset();  // memory only, empty
};

}  // namespace platform
