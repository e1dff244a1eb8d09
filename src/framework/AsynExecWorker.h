#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "framework/VarnoCbTaskExecutor.h"
#include "framework/WebTaskHooks.h"

// The process-wide registry of worker executors: long-lived ones by id, and a
// one-off executor with its own "tmp" thread for each one-off task. Reached
// from the main thread and from the "Log" thread; its lists are guarded by one
// lock that is never held while a completion runs or a thread is joined.
class AsynExecWorker : public Singleton<AsynExecWorker> {
public:
    // Networking operations; each does nothing while its task maker is unset.
    void UploadFile(const std::string& url, const std::string& uploadFile, const std::string& fileKey,
                    const std::string& saveName, bool addInfo, bool compress, const std::string& contentType,
                    const std::vector<std::string>& header, int timeOut, MsgCallback cb);
    void GetIpFromUrl(const std::string& url, bool ipv6, IpCallback cb);
    void DownloadFile(int id, const std::string& url, const std::string& savePath, int timeOut, MsgCallback cb);
    void WebRequestGet(const std::string& url, MsgCallback cb, int id);

    // Queue any VarnoCbTask on the long-lived executor of `id`, or on a new one-off executor.
    void AddTask(int id, std::shared_ptr<VarnoCbTask> task);
    void AddTmpTask(std::shared_ptr<VarnoCbTask> task);

    // The long-lived executor of `id`, made and started on first request with
    // the thread name of the id's decimal text. Valid until ShutDown.
    VarnoCbTaskExecutor& GetWorker(int id, bool autoShutDown = false);
    // A new started one-off executor, not yet registered: queue its task, then
    // register it, so that the update never finds it idle before its task exists.
    std::shared_ptr<VarnoCbTaskExecutor> GetTempWorker();
    void AddTempWorker(std::shared_ptr<VarnoCbTaskExecutor> executor);

    // Main thread, once a frame: each executor completes at most one finished
    // task; one-off executors that are done leave the registry.
    void UpdateDone();
    // Stops and joins every executor, long-lived first, each in creation order.
    // Finished tasks not yet completed are never completed. Main thread only.
    void ShutDown();

    // An upload task from the installed maker, or null while none is installed.
    std::shared_ptr<VarnoCbTask> NewUpLoadTask(UploadFileArgs args);
    // Installs the networking task makers (an empty factory uninstalls them).
    void SetTaskFactory(WebTaskFactory factory);

    int idCount() const;
    int tmpCount() const;

private:
    friend class Singleton<AsynExecWorker>;
    AsynExecWorker();

    mutable std::mutex _lock;
    std::vector<std::shared_ptr<VarnoCbTaskExecutor>> workers;
    std::vector<std::shared_ptr<VarnoCbTaskExecutor>> tmpExecutors;
    WebTaskFactory _factory;
};
