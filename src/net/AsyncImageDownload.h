#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Png.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeasuredSprite.h"

// A downloaded picture as a sprite: the whole texture, pivot at its corner
// (0, 0), so an image showing it measures the picture's size.
class ImageSprite : public platform::MeasuredSprite {
public:
    ImageSprite(std::string name, std::shared_ptr<const platform::Bitmap> picture);
    std::shared_ptr<const platform::Bitmap> texture;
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

    // Puts the picture of `id` into the image (a platform::Image), from the
    // cache or downloaded. Requests for an id already loading wait for that
    // load. The id names the cache file: one that is not a plain file name is
    // refused (logged). Throws std::invalid_argument when `image` is null, and
    // a cast error (std::invalid_argument too) when it is not a UI image.
    void AsyncSetImage(const std::string& url, const std::string& id, platform::Component* image);
    static void DeleteImageCacheDir();

    // Forgets the cache folder's path and the instance.
    static void ResetForTests();

    bool IsPending(const std::string& id) const;

private:
    platform::Routine LocalLoad(std::string key, std::string url);
    platform::Routine Download(std::string key, std::string url);
    void SetImages(const std::string& key, const std::shared_ptr<const platform::Bitmap>& picture);

    // Cache file path -> images waiting for it; an entry exists while its load runs.
    std::map<std::string, std::vector<platform::Ref<platform::Image>>> _images;
    static inline platform::Ref<AsyncImageDownload> _instance;
};
