#include "framework/AsynExecWorker.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int kConnectionsPerServer = 512;
}  // namespace

AsynExecWorker::AsynExecWorker() { HttpClientSettings::SetConnectionLimit(kConnectionsPerServer); }

void AsynExecWorker::UploadFile(const std::string& url, const std::string& uploadFile, const std::string& fileKey,
                                const std::string& saveName, bool addInfo, bool compress,
                                const std::string& contentType, const std::vector<std::string>& header, int timeOut,
                                MsgCallback cb) {
    auto task = NewUpLoadTask(
        {url, uploadFile, fileKey, saveName, addInfo, compress, contentType, header, timeOut, std::move(cb)});
    if (task) AddTmpTask(std::move(task));
}

void AsynExecWorker::GetIpFromUrl(const std::string& url, bool ipv6, IpCallback cb) {
    decltype(_factory.getIp) make;
    {
        std::lock_guard<std::mutex> g(_lock);
        make = _factory.getIp;
    }
    if (!make) return;
    if (auto task = make(url, ipv6, std::move(cb))) AddTmpTask(std::move(task));
}

void AsynExecWorker::DownloadFile(int id, const std::string& url, const std::string& savePath, int timeOut,
                                  MsgCallback cb) {
    decltype(_factory.download) make;
    {
        std::lock_guard<std::mutex> g(_lock);
        make = _factory.download;
    }
    if (!make) return;
    if (auto task = make(url, savePath, timeOut, std::move(cb))) AddTask(id, std::move(task));
}

void AsynExecWorker::WebRequestGet(const std::string& url, MsgCallback cb, int id) {
    decltype(_factory.webTask) make;
    {
        std::lock_guard<std::mutex> g(_lock);
        make = _factory.webTask;
    }
    if (!make) return;
    if (auto task = make(url, "GET", std::move(cb))) AddTask(id, std::move(task));
}

std::shared_ptr<VarnoCbTask> AsynExecWorker::NewUpLoadTask(UploadFileArgs args) {
    decltype(_factory.upLoad) make;
    {
        std::lock_guard<std::mutex> g(_lock);
        make = _factory.upLoad;
    }
    return make ? make(std::move(args)) : nullptr;
}

void AsynExecWorker::SetTaskFactory(WebTaskFactory factory) {
    std::lock_guard<std::mutex> g(_lock);
    _factory = std::move(factory);
}

void AsynExecWorker::AddTask(int id, std::shared_ptr<VarnoCbTask> task) {
    if (!task) throw std::invalid_argument("AddTask: null task");
    GetWorker(id).AddTask(std::move(task));
}

void AsynExecWorker::AddTmpTask(std::shared_ptr<VarnoCbTask> task) {
    if (!task) throw std::invalid_argument("AddTmpTask: null task");
    auto executor = GetTempWorker();
    executor->AddTask(std::move(task));
    AddTempWorker(std::move(executor));
}

VarnoCbTaskExecutor& AsynExecWorker::GetWorker(int id, bool autoShutDown) {
    std::lock_guard<std::mutex> g(_lock);
    for (auto& w : workers)
        if (w->Id() == id) return *w;
    auto w = std::make_shared<VarnoCbTaskExecutor>(std::to_string(id), true, autoShutDown);
    w->set_Id(id);
    workers.push_back(w);
    return *w;
}

std::shared_ptr<VarnoCbTaskExecutor> AsynExecWorker::GetTempWorker() {
    return std::make_shared<VarnoCbTaskExecutor>("tmp", true, true);
}

void AsynExecWorker::AddTempWorker(std::shared_ptr<VarnoCbTaskExecutor> executor) {
    std::lock_guard<std::mutex> g(_lock);
    tmpExecutors.push_back(std::move(executor));
}

void AsynExecWorker::UpdateDone() {
    // Copies, so that a completion may add tasks (and executors) meanwhile.
    std::vector<std::shared_ptr<VarnoCbTaskExecutor>> longLived, oneOff;
    {
        std::lock_guard<std::mutex> g(_lock);
        longLived = workers;
        oneOff = tmpExecutors;
    }
    for (auto& w : longLived) w->UpdateDone();
    std::erase_if(oneOff, [](auto& w) { return !w->UpdateDone(); });
    if (oneOff.empty()) return;
    std::lock_guard<std::mutex> g(_lock);
    std::erase_if(tmpExecutors, [&](auto& w) { return std::find(oneOff.begin(), oneOff.end(), w) != oneOff.end(); });
}

void AsynExecWorker::ShutDown() {
    std::vector<std::shared_ptr<VarnoCbTaskExecutor>> longLived, oneOff;
    {
        std::lock_guard<std::mutex> g(_lock);
        longLived.swap(workers);
        oneOff.swap(tmpExecutors);
    }
    for (auto& w : longLived) w->ShutDown();
    for (auto& w : oneOff) w->ShutDown();
}

int AsynExecWorker::idCount() const {
    std::lock_guard<std::mutex> g(_lock);
    return static_cast<int>(workers.size());
}

int AsynExecWorker::tmpCount() const {
    std::lock_guard<std::mutex> g(_lock);
    return static_cast<int>(tmpExecutors.size());
}
