#include "assets/ResManager.h"

#include "platform/addressables/Addressables.h"
#include "platform/engine/PlayerPrefs.h"

using namespace platform;

ResManager::DownloadInfo::DownloadInfo(std::string label, DownloadCallback callback)
    : Lable(std::move(label)), DownCallback(std::move(callback)) {
    PlayerPrefs::SetInt(Lable, 1);
}

const ResManager::DownloadInfo* ResManager::Find(const std::string& label) {
    auto it = _downloadingHandle.find(label);
    return it == _downloadingHandle.end() ? nullptr : it->second.get();
}

void ResManager::Answer(DownloadInfo& info, DownloadCallback callback) {
    if (info.IsFinished) {
        if (callback) callback(true, 1, info.DownloadSize);
    } else if (!info.IsDownloading) {
        info.DownCallback = std::move(callback);
    } else if (callback) {
        callback(false, info.DownloadHandle.PercentComplete(), info.DownloadSize);
    }
}

void ResManager::TryDownLoadRes(const std::string& label, DownloadCallback callback) {
    if (auto it = _downloadingHandle.find(label); it != _downloadingHandle.end())
        return Answer(*it->second, std::move(callback));
    auto lookup = Addressables::LoadResourceLocationsAsync(label);
    lookup.AddCompleted(
        [label, callback = std::move(callback)](const AsyncResultHandle<std::vector<ResourceLocation>>& h) {
            std::vector<ResourceLocation> found =
                h.Status() == AsyncOperationStatus::Succeeded ? h.Result() : std::vector<ResourceLocation>{};
            Addressables::Release(h);
            // A second request may have looked the label up meanwhile: the first
            // entry stays, and this request is answered as a later one.
            if (auto it = _downloadingHandle.find(label); it != _downloadingHandle.end())
                return Answer(*it->second, callback);
            if (found.empty()) {
                if (callback) callback(true, 1, 1);
                return;
            }
            auto info = std::make_unique<DownloadInfo>(label, callback);
            info->ResLocations = found;
            _downloadingHandle[label] = std::move(info);
            for (const ResourceLocation& l : found) {
                auto size = Addressables::GetDownloadSizeAsync(l);
                size.AddCompleted([label, l](const AsyncResultHandle<int64_t>& s) { OnSize(label, l, s); });
            }
        });
}

void ResManager::OnSize(const std::string& label, const ResourceLocation& location,
                        const AsyncResultHandle<int64_t>& h) {
    int64_t size = h.Status() == AsyncOperationStatus::Succeeded ? h.Result() : 0;
    Addressables::Release(h);
    auto it = _downloadingHandle.find(label);
    if (it == _downloadingHandle.end()) return;
    DownloadInfo& info = *it->second;
    if (size > 0) {
        info.DownloadSize += size;
        info.NeedDownloadLocations.push_back(location);
    }
    if (++info._sizeAnswers < info.ResLocations.size()) return;
    if (info.NeedDownloadLocations.empty()) {
        info.DownloadSize = 1;
        info.IsFinished = true;
        if (info.DownCallback) info.DownCallback(true, 1, 1);
        return;
    }
    info.DownloadHandle = Addressables::DownloadDependenciesAsync(info.NeedDownloadLocations, false);
    info.IsDownloading = true;
    info.DownloadHandle.AddCompleted([label](const AsyncResultHandle<bool>&) {
        if (auto found = _downloadingHandle.find(label); found != _downloadingHandle.end())
            found->second->IsFinished = true;
    });
    if (info.DownCallback) info.DownCallback(false, 0, info.DownloadSize);
}

bool ResManager::GetDownloadPercent(const std::string& label, float& percent) {
    const DownloadInfo* info = Find(label);
    if (!info) {
        percent = 0;
        return false;
    }
    if (info->IsFinished) {
        percent = 100;
        return true;
    }
    percent = info->IsDownloading ? info->DownloadHandle.PercentComplete() : 0;
    return false;
}
