#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/AppServices.h"

struct zip;
#include "platform/engine/Routine.h"

// The application version of the last complete copy, and the SHA-256 of the
// package it came from, as kept in the marker file.
struct UnzipInfo {
    std::string versionCode;
    std::string digest;
};

// Copies the files under "assets/" of the installed application package into
// the writable root, once per application version: one reader thread lists
// the entries, up to four writer threads copy them, and the main thread polls
// a done flag once a frame. The marker "done" records the version copied.
class ResUnzip : public IAssetUnpacker {
  public:
    static constexpr const char* APK_RES_ROOT = "assets/";
    static constexpr const char* apkResDoneFile = "done";
    static constexpr int MAX_WRITE_THREAD_COUNT = 4;

    static ResUnzip& Instance();
    ~ResUnzip() override;

    // Starts unpacking the package, or reports success at once when the
    // marker holds this version.
    void ReleaseApkRes(std::function<void(bool)> finishCb);
    void ReleaseApkRes() override { ReleaseApkRes(nullptr); }
    // Each frame until the run has ended, then calls the completion once
    // with the outcome; `finish`, when given, becomes that completion.
    platform::Routine WaitFor(std::function<void(bool)> finish) override;
    float GetProgress() const override;
    // A run over any zip file into any folder. Throws std::logic_error while
    // another run is going.
    void Unzip(const std::string& zipPath, const std::string& unZipPath, std::function<void(bool)> finishCb);
    // Reads the marker and compares it with the application version and the
    // package's digest: a package rebuilt under the same version is copied again.
    bool IsUnzipDone();
    // Why the last IsUnzipDone answered as it did, for the console.
    const std::string& Decision() const { return decision; }
    // Copies the entries not yet handed out on the calling thread.
    void ExtractFile();

    bool IsDone() const { return isDone.load(std::memory_order_acquire); }
    // The outcome of the ended run; read once IsDone().
    bool IsSuccess() const { return IsDone() && isSuccess; }
    const UnzipInfo& Info() const { return unzipInfo; }
    // Waits for the run's threads; then resets to a fresh instance.
    void ResetForTests();

  private:
    struct EntryData {
        std::string path;   // the full target file path
        uint64_t zipEntry;  // the entry's index in the package
    };

    ResUnzip() = default;
    void ReadEntries(std::string zipPath, std::string unZipPath);
    void WriteEntries(int k);
    // Hands the checked list to the writers; the first `writerCount` of them copy.
    void Publish(std::vector<EntryData> list, int writerCount);
    // Copies entries until none is left or one fails; false on a failure.
    bool CopyRemaining();
    bool CopyRemaining(struct zip* za);
    void Done();
    void JoinReader();

    bool isApkRes = false;
    std::vector<EntryData> data;  // complete before any writer copies; guarded by lock4Entry
    bool listed = false;          // `data` is published; guarded by lock4Entry
    int writersWanted = 0;        // guarded by lock4Entry
    std::condition_variable listPulse;
    std::atomic<int> dataCount{0};  // entries in `data`, for the progress read
    std::string zipFile;            // the package being copied; empty between runs; guarded by lock4Entry
    int entryIndex = 0;             // guarded by lock4Entry
    std::atomic<int> handedOut{0};  // entryIndex, for the progress read
    std::mutex lock4Entry;
    int finishThreadNum = 0;  // guarded by lock4Finish
    std::mutex lock4Finish;
    std::condition_variable finishPulse;
    std::atomic<float> zipReadProgress{0};
    std::atomic<bool> isDone{false};
    std::atomic<bool> writerFailed{false};
    std::atomic<bool> running{false};
    std::function<void(bool)> finishHandle;  // main thread only
    bool isSuccess = false;                  // written before isDone is set
    UnzipInfo unzipInfo;
    std::string packageDigest;  // of the package being copied; set before the reader starts
    std::string decision;
    std::thread reader;
};
