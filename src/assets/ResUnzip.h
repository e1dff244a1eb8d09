#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/AppServices.h"
#include "platform/engine/Routine.h"

namespace platform {
class ZipIndex;
class ZipInflater;
}  // namespace platform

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
//
// The copy is made in a staging folder inside the target and moved into
// place once every file is complete: a fresh tree goes live with one rename
// per top-level name, and a kill or a failure leaves each target file old or
// new, never cut.
class ResUnzip : public IAssetUnpacker {
  public:
    static constexpr const char* APK_RES_ROOT = "assets/";
    static constexpr const char* apkResDoneFile = "done";
    static constexpr int MAX_WRITE_THREAD_COUNT = 4;
    // The staging folder, inside the target folder; a run removes what an
    // interrupted one left there.
    static constexpr const char* kStagingFolder = ".unzip-staging";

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
    // Runs on a writer each time it has taken a batch, before it writes it,
    // so a test can hold writers at a known point.
    static void SetBatchTakenHookForTests(std::function<void()> hook);

  private:
    struct EntryData {
        std::string path;   // the target file path, relative to the target folder
        uint64_t zipEntry;  // the entry's index in the package
    };
    // Entries handed to a writer together: consecutive ones of one folder, so
    // that writers seldom create files in the same folder at once.
    struct Batch {
        int begin, end;  // into `data`
    };

    ResUnzip() = default;
    void ReadEntries(std::string zipPath, std::string unZipPath);
    void WriteEntries(int k);
    // Copies batches until none is left or one fails; false on a failure.
    bool CopyRemaining();
    bool CopyRemaining(const platform::ZipIndex& index, platform::ZipInflater& inflater,
                       const std::string& stage);
    void Done();
    void JoinReader();

    bool isApkRes = false;
    std::vector<EntryData> data;  // complete before any writer starts; guarded by lock4Entry
    std::vector<Batch> batches;   // guarded by lock4Entry
    size_t batchIndex = 0;        // the next batch to hand out; guarded by lock4Entry
    bool closing = false;         // no more hand-outs: the copy is going live; guarded by lock4Entry
    std::shared_ptr<const platform::ZipIndex> zipFile;  // the open package; guarded by lock4Entry
    std::string staging;                                // the staging folder; guarded by lock4Entry
    std::atomic<int> dataCount{0};                      // entries in `data`, for the progress read
    int entryIndex = 0;                                 // guarded by lock4Entry
    std::atomic<int> handedOut{0};                      // entryIndex, for the progress read
    std::mutex lock4Entry;
    int finishThreadNum = 0;  // guarded by lock4Finish
    int extraCopiers = 0;     // ExtractFile calls copying; guarded by lock4Finish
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
