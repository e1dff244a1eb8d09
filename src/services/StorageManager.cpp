/*
 * Keeps save files through platform::SaveFile, using one settings object that Init has to build
 * before any other file call. File names pass CheckName before a file is touched. Saving, backing
 * up and deleting turn a failed status into an exception through Check, while loading logs the
 * problem and returns empty. A save writes the file and then its backup; a load that cannot read
 * the file copies the backup into place and reads once more.
 */
#include "services/StorageManager.h"

#include <stdexcept>

#include "framework/EzDebug.h"
#include "platform/engine/Application.h"
#include "platform/savefile/SaveFile.h"
#include "services/StorageManagerKey.h"

namespace {

constexpr std::string_view kBackupSuffix = ".bac";

void Check(const platform::CodecStatus& status, std::string_view what) {
    // The operation's name goes into the message, so a failed write reads "StorageManager save: "
    // followed by the package's error.
    if (!status) throw std::runtime_error("StorageManager " + std::string(what) + ": " + status.error());
}

// A name the scripts may use: the package's checks, and not a backup's name,
// which a save would write over another file's backup.
platform::CodecStatus CheckName(const platform::SaveFileSettings& s, const std::string& fileName) {
    // Only the verdict matters here; the path itself is dropped, and the later calls pass the
    // plain name again.
    if (auto path = platform::SaveFile::PathOf(s, fileName); !path) return platform::CodecStatus::Fail(path.error());
    // The size test keeps the subtraction from wrapping below zero on short names. "a.bac" has 5
    // characters, so the last 4 are compared and the name is refused; "bac" is too short and
    // passes this test.
    if (fileName.size() >= kBackupSuffix.size() &&
        std::string_view(fileName).substr(fileName.size() - kBackupSuffix.size()) == kBackupSuffix)
        return platform::CodecStatus::Fail("reserved file name \"" + fileName + "\"");
    return platform::CodecStatus::Ok();
}

}  // namespace

void StorageManager::Init() {
    platform::SaveFileSettings s;
    s.folder = platform::Application::persistentDataPath();
    s.password = std::string(qoro_build::kSaveStorePassword);
    s.format = platform::SaveFormat::Json;
    s.bufferSize = 2048;
    // Set before the clean-up below, which works on the stored settings. Failures in the steps
    // that follow are only logged, so Init still finishes with the store usable by the other
    // methods.
    settings_ = std::move(s);
    // Nothing writes before the store is ready, so every temporary left is a killed write's.
    if (int stale = platform::SaveFile::RemoveTemporaries(*settings_); stale > 0)
        EzDebug::LogWarning("StorageManager removed " + std::to_string(stale) + " unfinished write(s)");
    if (auto prepared = platform::SaveFile::PrepareStore(*settings_); !prepared)
        EzDebug::LogWarning("StorageManager: " + prepared.error());
    EzDebug::Log("StorageManager ready in " + settings_->folder);
}

const platform::SaveFileSettings& StorageManager::Settings() const {
    if (!settings_) throw std::logic_error("StorageManager used before Init");
    return *settings_;
}

void StorageManager::Save(std::string_view content, const std::string& fileName) {
    // Views the text's bytes in place without copying, so content must stay alive until the call
    // returns.
    SaveBytes({reinterpret_cast<const uint8_t*>(content.data()), content.size()}, fileName);
}

void StorageManager::SaveBytes(std::span<const uint8_t> content, const std::string& fileName) {
    Check(CheckName(Settings(), fileName), "save");
    Check(platform::SaveFile::Write(Settings(), fileName, content), "save");
    // Reached only after a successful write, because Check throws otherwise; a failed write
    // therefore leaves the earlier backup as it was. If the backup itself fails, the caller gets
    // an exception although the new file is already written.
    Backup(fileName);
}

std::optional<std::string> StorageManager::Load(const std::string& fileName) {
    auto bytes = LoadBytes(fileName);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> StorageManager::LoadBytes(const std::string& fileName) {
    const auto& s = Settings();
    if (auto name = CheckName(s, fileName); !name) {
        EzDebug::LogError("StorageManager load: " + name.error());
        return std::nullopt;
    }
    auto first = platform::SaveFile::Read(s, fileName);
    if (first) return std::move(first).value();
    std::string backup = fileName + std::string(kBackupSuffix);
    // With no backup there is nothing to restore. A file that does not exist is the normal
    // first-run case and returns empty silently; one that exists but cannot be read is logged.
    if (!platform::SaveFile::Exists(s, backup)) {
        if (platform::SaveFile::Exists(s, fileName))
            EzDebug::LogWarning("StorageManager load: " + first.error());
        return std::nullopt;
    }
    // One restore from the backup, then one more read; no further attempts.
    EzDebug::LogWarning("StorageManager load: " + first.error() + "; restoring " + backup);
    auto restored = platform::SaveFile::Copy(s, backup, fileName);
    // Runs only if the first copy succeeded, and a failure of either copy ends the load with an
    // empty result.
    if (restored) restored = platform::SaveFile::Copy(s, fileName, backup);
    if (!restored) {
        EzDebug::LogError("StorageManager restore: " + restored.error());
        return std::nullopt;
    }
    auto second = platform::SaveFile::Read(s, fileName);
    if (second) return std::move(second).value();
    EzDebug::LogError("StorageManager load after restore: " + second.error());
    return std::nullopt;
}

void StorageManager::Backup(const std::string& fileName) {
    Check(CheckName(Settings(), fileName), "backup");
    Check(platform::SaveFile::Copy(Settings(), fileName, fileName + std::string(kBackupSuffix)), "backup");
}

void StorageManager::Delete(const std::string& fileName) {
    const auto& s = Settings();
    Check(CheckName(s, fileName), "delete");
    // Both have to go: a backup left behind would be copied into place by the next load and bring
    // the deleted data back.
    Check(platform::SaveFile::Delete(s, fileName), "delete");
    Check(platform::SaveFile::Delete(s, fileName + std::string(kBackupSuffix)), "delete");
}

const bool StorageManager::kReleaseBuild = qoro_build::kReleaseBuild;

bool StorageManager::WarnIfDevelopmentPassword(bool releaseBuild) {
    // Warns only when both conditions hold; a development build or a configured password answers
    // false without logging.
    if (!releaseBuild || !qoro_build::kSaveStorePasswordIsDevelopment) return false;
    EzDebug::LogWarning(
        "StorageManager: this release build keeps saves under the development password; configure it with "
        "-DQORO_SAVE_STORE_PASSWORD=<the shipped password>");
    return true;
}
