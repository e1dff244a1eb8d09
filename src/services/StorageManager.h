#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "platform/savefile/SaveFileSettings.h"

// The player's data in files of the scripts' naming under the persistent
// data path, enciphered under the store password. Every save is followed by a
// backup copy (the name followed by ".bac") that the next load falls back on
// when the file is missing or damaged (it fails to decipher, or its bytes
// fail the integrity record the save-file package keeps beside it). Names
// ending in ".bac" are refused, as are the package's own (".mac",
// ".savetmp"): a save under one would overwrite another file's backup or
// record. Save, backup and delete failures
// throw std::runtime_error (unsafe names and use before Init throw too);
// loads answer empty instead. Main thread only.
class StorageManager : public Singleton<StorageManager> {
  public:
    static StorageManager& theInstance() { return Instance(); }

    // Makes the one settings object used for every file and removes what
    // killed writes left behind.
    void Init();
    void Save(std::string_view content, const std::string& fileName);
    void SaveBytes(std::span<const uint8_t> content, const std::string& fileName);
    std::optional<std::string> Load(const std::string& fileName);
    std::optional<std::vector<uint8_t>> LoadBytes(const std::string& fileName);
    // Copies the file over its backup.
    void Backup(const std::string& fileName);
    // Deletes the file, then its backup.
    void Delete(const std::string& fileName);

    // Null until Init.
    const platform::SaveFileSettings* settings() const { return settings_ ? &*settings_ : nullptr; }
    void ResetForTests() { settings_.reset(); }

    // qoro calls this at every start: a release build configured without a
    // save-store password of its own warns (console and log) that it runs
    // with the development one. Answers whether it warned.
    static bool WarnIfDevelopmentPassword(bool releaseBuild = kReleaseBuild);
    static const bool kReleaseBuild;

  private:
    const platform::SaveFileSettings& Settings() const;

    std::optional<platform::SaveFileSettings> settings_;
};
