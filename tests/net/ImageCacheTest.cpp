/*
 * Runs AsyncImageDownload against a loopback HTTP server and checks what reaches the Image
 * components, the cache folder and the log. The fixture serves one small PNG at /pic, counts
 * requests in `hits` and can fail a single one through `failNext`. A test queues loads with
 * AsyncSetImage and steps the engine with RunFramesUntil until a sprite appears or the id stops
 * pending; only then are counts and files worth checking. The loader is reached through statics,
 * so the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "NetTestSupport.h"
#include "framework/FileUtility.h"
#include "net/AsyncImageDownload.h"
#include "platform/codec/Png.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;
using platform::Image;

platform::Bitmap Picture() {
    platform::Bitmap b;
    b.width = 2;
    b.height = 3;
    // Red runs 0, 40, ... 200 over the six pixels, so no two are alike and a flipped or shifted
    // picture fails the comparison. 200 still fits a byte.
    for (int i = 0; i < 6; ++i) b.rgba.insert(b.rgba.end(), {uint8_t(i * 40), 7, 200, 255});
    return b;
}

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path moves to this test's own temp folder before the loader is used, so files
        // written below it go away with `dir`.
        platform::Application::set_persistentDataPath(dir.path.string());
        AsyncImageDownload::ResetForTests();
        png = platform::PngEncode(Picture()).value();
        srv.server.Get("/pic", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the failure check, so a request answered with 404 is a hit too.
            ++hits;
            // The exchange reads and clears the flag in one step: exactly one request fails and
            // the next one gets the picture.
            if (failNext.exchange(false)) {
                res.status = 404;
                return;
            }
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
    }
    // Runs before the fixture's members are destroyed, so the engine still exists while the loader
    // is reset.
    void TearDown() override { AsyncImageDownload::ResetForTests(); }

    // The object name "img" matters: the cast error text checked in the last test contains it.
    Image* NewImage() { return platform::GameObject::CreateWith<platform::RectTransform>("img")->AddComponent<Image>(); }
    // The image shows the whole picture as its sprite and measures its size.
    static void ExpectShowsPicture(const Image* img) {
        auto* sprite = dynamic_cast<const ImageSprite*>(img->sprite());
        // Null both when there is no sprite and when the sprite is of another class. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect, (platform::Rect{0, 0, 2, 3}));
        EXPECT_EQ(sprite->pivot, (platform::Vector2{0, 0}));
        EXPECT_EQ(sprite->texture->rgba, Picture().rgba);
        EXPECT_EQ(img->preferredWidth(), 2);
        EXPECT_EQ(img->preferredHeight(), 3);
    }
    std::string CacheFile(const std::string& id) { return (fs::path(AsyncImageDownload::ImageCacheDir()) / id).string(); }

    platform::Engine engine;
    nettest::LogCapture logs;
    nettest::TempDir dir;
    nettest::LoopbackServer srv;
    std::vector<uint8_t> png;
    // Atomic, like `failNext`, because the handler runs on the server's threads while the test
    // reads and writes from its own.
    std::atomic<int> hits{0};
    std::atomic<bool> failNext{false};
};

TEST_F(ImageCacheTest, RequestsWhileLoadingShareOneDownload) {
    Image* images[] = {NewImage(), NewImage(), NewImage()};
    // No frame is stepped between the calls, so the second and third request arrive while p1 is
    // still loading.
    for (auto* img : images) AsyncImageDownload::Instance()->AsyncSetImage(srv.Url("/pic"), "p1", img);
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return images[2]->sprite() != nullptr; }));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(logs.Count("downloading new image:" + CacheFile("p1")), 1);
    // A single line with count 3 means that one finished download served all three images in one
    // pass.
    EXPECT_EQ(logs.Count("set image count:3"), 1);
    for (auto* img : images) ExpectShowsPicture(img);
    // The cache holds the picture as PNG under the id.
    auto cached = platform::PngDecode(FileUtility::GetFileBytes(CacheFile("p1")).value());
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->rgba, Picture().rgba);
    EXPECT_FALSE(AsyncImageDownload::Instance()->IsPending("p1"));

    // The images keep their pictures past the loader (a scene change) and
    // past the image they were copied from.
    platform::GameObject* copy = platform::Instantiate(images[0]->gameObject());
    platform::Destroy(AsyncImageDownload::Instance()->gameObject());
    platform::Destroy(images[0]->gameObject());
    // A frame runs after both Destroy calls, so whatever is torn down during a frame is gone
    // before the remaining images are checked.
    engine.Step();
    ExpectShowsPicture(images[1]);
    ExpectShowsPicture(copy->GetComponent<Image>());
}

TEST_F(ImageCacheTest, LaterRequestsReadTheCacheUntilItIsDeleted) {
    auto* first = NewImage();
    AsyncImageDownload::Instance()->AsyncSetImage(srv.Url("/pic"), "p2", first);
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return first->sprite() != nullptr; }));

    auto* second = NewImage();
    AsyncImageDownload::Instance()->AsyncSetImage(srv.Url("/pic"), "p2", second);
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return second->sprite() != nullptr; }));
    // Still the first request's hit; the log line below shows that the second picture came from
    // the file instead.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(logs.Count("getting local image:file:///" + CacheFile("p2")), 1);
    ExpectShowsPicture(second);

    AsyncImageDownload::DeleteImageCacheDir();
    EXPECT_FALSE(fs::exists(AsyncImageDownload::ImageCacheDir()));
    auto* third = NewImage();
    AsyncImageDownload::Instance()->AsyncSetImage(srv.Url("/pic"), "p2", third);
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return third->sprite() != nullptr; }));
    // The second hit shows that deleting the folder is enough to force a download: no copy of p2
    // survives elsewhere in the loader.
    EXPECT_EQ(hits, 2);
}

TEST_F(ImageCacheTest, DestroyedImagesAreSkipped) {
    auto* gone = NewImage();
    auto* kept = NewImage();
    AsyncImageDownload::Instance()->AsyncSetImage(srv.Url("/pic"), "p3", gone);
    AsyncImageDownload::Instance()->AsyncSetImage(srv.Url("/pic"), "p3", kept);
    // Destroyed while its request is waiting, so the loader holds a target that is gone by the
    // time the picture arrives.
    platform::Destroy(gone->gameObject());
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return kept->sprite() != nullptr; }));
    // The count covers both queued targets, the destroyed one included, so it is not the number of
    // images that were really set.
    EXPECT_EQ(logs.Count("set image count:2"), 1);
}

TEST_F(ImageCacheTest, FailedDownloadIsTriedAgainNextTime) {
    failNext = true;
    auto* img = NewImage();
    auto* loader = AsyncImageDownload::Instance();
    loader->AsyncSetImage(srv.Url("/pic"), "p4", img);
    // A failed load never sets a sprite, so the wait has to watch the pending state instead.
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return !loader->IsPending("p4"); }));
    EXPECT_EQ(img->sprite(), nullptr);
    // A file left behind by the 404 would be taken for a cached picture by the next request.
    EXPECT_FALSE(fs::exists(CacheFile("p4")));

    loader->AsyncSetImage(srv.Url("/pic"), "p4", img);
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return img->sprite() != nullptr; }));
    EXPECT_EQ(hits, 2);
}

TEST_F(ImageCacheTest, IdsStayInsideTheCacheAndTargetsMustBeImages) {
    auto* img = NewImage();
    auto* loader = AsyncImageDownload::Instance();
    for (std::string id : {"../evil", "a/b", "", ".."}) {
        SCOPED_TRACE(id);
        // A bad id is refused with a log line and a plain return, whereas a bad target throws. The
        // four ids give the four lines counted below.
        loader->AsyncSetImage(srv.Url("/pic"), id, img);
        EXPECT_FALSE(loader->IsPending(id));
    }
    EXPECT_EQ(logs.Count("image id is not a plain file name"), 4);
    // Only a UI image takes a picture: anything else is refused before a load starts.
    auto* notImage = img->gameObject()->transform();
    try {
        loader->AsyncSetImage(srv.Url("/pic"), "ok", notImage);
        ADD_FAILURE() << "a transform was taken for an image";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "cast error: the component of img is not a Image");
    }
    EXPECT_THROW(loader->AsyncSetImage(srv.Url("/pic"), "ok", nullptr), std::invalid_argument);
    EXPECT_FALSE(loader->IsPending("ok"));
    engine.Step();
    EXPECT_FALSE(fs::exists(CacheFile("ok")));
    // Holds for the whole test: neither the refused ids nor the refused targets sent a request.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(img->sprite(), nullptr);

    // Its object gone (a scene change), the next use makes a new one.
    platform::Destroy(loader->gameObject());
    engine.Step();
    EXPECT_NE(AsyncImageDownload::Instance(), nullptr);
    EXPECT_EQ(AsyncImageDownload::Instance()->gameObject()->name(), "AsyncImageDownload");
}

}  // namespace
