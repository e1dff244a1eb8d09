#include "net/NetInstall.h"

#include "framework/AsynExecWorker.h"
#include "framework/Global.h"
#include "net/GetIpTask.h"
#include "net/HttpDownloadTask.h"
#include "net/HttpUpLoadTask.h"
#include "net/NetUtility.h"
#include "net/WebTask.h"
#include "platform/web/Reachability.h"

void InstallNetTasks() {
    WebTaskFactory factory;
    factory.upLoad = [](UploadFileArgs args) -> std::shared_ptr<VarnoCbTask> {
        return std::make_shared<HttpUpLoadTask>(std::move(args));
    };
    factory.getIp = [](const std::string& url, bool ipv6, IpCallback cb) -> std::shared_ptr<VarnoCbTask> {
        return std::make_shared<GetIpTask>(url, ipv6, std::move(cb));
    };
    factory.download = [](const std::string& url, const std::string& savePath, int timeOut,
                          MsgCallback cb) -> std::shared_ptr<VarnoCbTask> {
        return std::make_shared<HttpDownloadTask>(url, savePath, timeOut, std::move(cb));
    };
    factory.webTask = [](const std::string& url, const std::string& method,
                         MsgCallback cb) -> std::shared_ptr<VarnoCbTask> {
        return std::make_shared<WebTask>(url, method, std::move(cb));
    };
    AsynExecWorker::Instance().SetTaskFactory(std::move(factory));

    auto& hooks = Global::hooks();
    hooks.networkReachable = [] {
        return platform::Reachability::internetReachability() != platform::NetworkReachability::NotReachable;
    };
    hooks.ping = [](Global& global, const std::string& ip, float timeOut, std::function<void(bool, int)> cb) {
        global.StartCoroutine(NetUtility::PingIp(ip, timeOut, std::move(cb)));
    };
}

void UninstallNetTasks() {
    AsynExecWorker::Instance().SetTaskFactory({});
    Global::hooks().networkReachable = nullptr;
    Global::hooks().ping = nullptr;
}
