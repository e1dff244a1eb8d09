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
// fail the integrity record the save-file package keeps beside it). Save, backup and delete failures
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

  private:
    const platform::SaveFileSettings& Settings() const;

    std::optional<platform::SaveFileSettings> settings_;
};
