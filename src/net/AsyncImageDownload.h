#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Png.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

// A downloaded picture as a sprite: the whole texture, pivot at its corner (0, 0).
struct ImageSprite {
    std::shared_ptr<const platform::Bitmap> texture;
    platform::Rect rect;
    platform::Vector2 pivot;
};

// Shows remote pictures in UI images by url and id, downloading each picture
// once and keeping a PNG copy under "ImageCache". Main thread only.
class AsyncImageDownload : public platform::Behaviour {
public:
    // "ImageCache" under the persistent data path, fixed on first use.
    static const std::string& ImageCacheDir();
    // The live instance; makes a scene object "AsyncImageDownload" for it
    // when there is none (never made, or destroyed with its scene).
    static AsyncImageDownload* Instance();

    // Puts the picture of `id` into the image, from the cache or downloaded.
    // Requests for an id already loading wait for that load. The id names
    // the cache file: one that is not a plain file name is refused (logged).
    // Throws std::invalid_argument when `image` is null or not a UI image.
    void AsyncSetImage(const std::string& url, const std::string& id, platform::Component* image);
    static void DeleteImageCacheDir();

    // How a sprite reaches a UI image, installed by whoever provides the UI
    // image component. Unset, every component is accepted and nothing is set.
    struct ImageHooks {
        std::function<bool(const platform::Component&)> isImage;
        std::function<void(platform::Component&, std::shared_ptr<const ImageSprite>)> setSprite;
    };
    static ImageHooks& hooks();
    // Forgets the cache folder's path and the hooks.
    static void ResetForTests();

    bool IsPending(const std::string& id) const;

private:
    platform::Routine LocalLoad(std::string key, std::string url);
    platform::Routine Download(std::string key, std::string url);
    void SetImages(const std::string& key, const std::shared_ptr<const platform::Bitmap>& picture);

    // Cache file path -> images waiting for it; an entry exists while its load runs.
    std::map<std::string, std::vector<platform::Ref<platform::Component>>> _images;
    static inline platform::Ref<AsyncImageDownload> _instance;
};
