/*
 * Loads pictures for UI images and shares one load among all requests for the same id.
 * AsyncSetImage registers the image under its cache path and starts a coroutine that reads the
 * cached file or downloads the url. On success SetImages serves the waiting images and drops the
 * entry; on failure the entry is dropped and the images stay as they are. The presence of an entry
 * is thus what marks a load as running.
 */
#include "net/AsyncImageDownload.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/web/WebRequest.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string>& CacheDir() {
    static std::optional<std::string> dir;
    return dir;
}

// A name that stays a single file inside the cache folder.
bool IsPlainFileName(const std::string& id) {
    // The explicit length 3 keeps the zero character in the set; without it the view would end
    // before that character.
    return !id.empty() && id != "." && id != ".." && id.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

const std::string& AsyncImageDownload::ImageCacheDir() {
    auto& dir = CacheDir();
    if (!dir) dir = (fs::path(platform::Application::persistentDataPath()) / "ImageCache").string();
    return *dir;
}

// The base is built before the texture member, so the picture's size is read before the pointer is
// moved away. The picture must not be null.
ImageSprite::ImageSprite(std::string name, std::shared_ptr<const platform::Bitmap> picture)
    : MeasuredSprite(std::move(name),
                     {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)}),
      texture(std::move(picture)) {
    pivot = {0, 0};
}

void AsyncImageDownload::ResetForTests() {
    CacheDir().reset();
    _instance = nullptr;
}

AsyncImageDownload* AsyncImageDownload::Instance() {
    if (!_instance) _instance = platform::GameObject::Create("AsyncImageDownload")->AddComponent<AsyncImageDownload>();
    return _instance.get();
}

void AsyncImageDownload::DeleteImageCacheDir() {
    // With an error code these calls report failures instead of throwing, and a folder that
    // doesn't exist is no error.
    std::error_code ec;
    if (fs::exists(ImageCacheDir(), ec)) fs::remove_all(ImageCacheDir(), ec);
    if (ec) EzDebug::LogError("cannot delete {0}: {1}", ImageCacheDir(), ec.message());
}

bool AsyncImageDownload::IsPending(const std::string& id) const {
    return _images.contains((fs::path(ImageCacheDir()) / id).string());
}

void AsyncImageDownload::AsyncSetImage(const std::string& url, const std::string& id, platform::Component* image) {
    if (!image) throw std::invalid_argument("AsyncSetImage: no image");
    auto* uiImage = dynamic_cast<platform::Image*>(image);
    if (!uiImage)
        throw std::invalid_argument(std::string("cast error: the component of ") +
                                    (image->gameObject() ? image->gameObject()->name() : "no object") +
                                    " is not a Image");
    if (!IsPlainFileName(id)) {
        EzDebug::LogError("image id is not a plain file name: {0}", id);
        return;
    }
    std::string key = (fs::path(ImageCacheDir()) / id).string();
    if (auto it = _images.find(key); it != _images.end()) {
        // The running load serves this image too, so its url is ignored in favour of the first
        // request's.
        it->second.emplace_back(uiImage);
        return;
    }
    // The entry must exist before the coroutine starts, because SetImages does nothing for a key
    // it can't find.
    _images[key].emplace_back(uiImage);
    if (FileUtility::IsFileExist(key)) StartCoroutine(LocalLoad(key, url));
    else StartCoroutine(Download(key, url));
}

// Both strings are taken by value because the coroutine outlives the call that started it.
platform::Routine AsyncImageDownload::LocalLoad(std::string key, std::string) {
    std::string fileUrl = "file:///" + key;
    EzDebug::Log("getting local image:" + fileUrl);
    auto req = platform::WebRequest::GetTexture(fileUrl, true);
    req->SendWebRequest();
    co_await platform::WaitUntil{[r = req.get()] { return r->isDone(); }};
    if (req->result() != platform::WebRequest::Result::Success) {
        EzDebug::LogWarning(req->error());
        // Dropping the entry lets a later request for this id start a new load.
        _images.erase(key);
        co_return;
    }
    SetImages(key, req->texture());
}

platform::Routine AsyncImageDownload::Download(std::string key, std::string url) {
    EzDebug::Log("downloading new image:" + key);
    auto req = platform::WebRequest::GetTexture(url);
    req->SendWebRequest();
    co_await platform::WaitUntil{[r = req.get()] { return r->isDone(); }};
    if (req->result() != platform::WebRequest::Result::Success) {
        EzDebug::LogWarning(req->error());
        _images.erase(key);
        co_return;
    }
    auto picture = req->texture();
    SetImages(key, picture);
    // After the images have their picture: a failure here is only logged.
    auto png = platform::PngEncode(*picture);
    // SetImages has already removed the entry, so a throw here doesn't leave the id pending.
    if (!png) throw std::runtime_error(png.error());
    // Made on each download, since DeleteImageCacheDir may have removed the folder meanwhile.
    fs::create_directories(ImageCacheDir());
    FileUtility::WriteFile(key, *png);
}

void AsyncImageDownload::SetImages(const std::string& key, const std::shared_ptr<const platform::Bitmap>& picture) {
    auto it = _images.find(key);
    if (it == _images.end()) return;
    EzDebug::Log("set image count:{0}", it->second.size());
    std::string id = fs::path(key).filename().string();
    // An image destroyed during the load is skipped. The others each get their own sprite, but all
    // share one picture.
    for (auto& image : it->second)
        if (image) image->set_sprite(std::make_shared<ImageSprite>(id, picture));
    _images.erase(it);
}
