/*
 * Covers PNG coding in memory and the loading of pictures through file URLs. One small bitmap
 * serves as source and as expected result: it is encoded, written to a temporary directory, loaded
 * again and compared byte for byte. Requests advance while the engine steps, so the fixture sends
 * a request and then steps until it is done.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/web/WebRequest.h"

namespace {

namespace fs = std::filesystem;

// Alpha runs from 100 to 105 and no two pixels are alike, so lost alpha, swapped rows or mixed
// channels show up. Pixel 5, for example, is {255, 150, 9, 105}.
platform::Bitmap Checker() {
    platform::Bitmap b;
    b.width = 3;
    b.height = 2;
    for (int i = 0; i < 6; ++i) b.rgba.insert(b.rgba.end(), {uint8_t(i % 2 ? 255 : 0), uint8_t(i * 30), 9, uint8_t(100 + i)});
    return b;
}

TEST(WebPng, EncodesAndDecodesRgba) {
    auto png = platform::PngEncode(Checker());
    ASSERT_TRUE(png) << png.error();
    auto back = platform::PngDecode(*png);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, Checker().rgba);

    std::vector<uint8_t> corrupt = *png;
    corrupt.resize(corrupt.size() / 2);
    EXPECT_FALSE(platform::PngDecode(corrupt));
    EXPECT_FALSE(platform::PngDecode(std::vector<uint8_t>{'G', 'I', 'F'}));
    // A 3 x 2 picture needs 24 bytes; with 23 the size no longer fits and encoding must fail.
    platform::Bitmap wrong = Checker();
    wrong.rgba.pop_back();
    EXPECT_FALSE(platform::PngEncode(wrong));
}

class WebTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("qoro_webtex_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        auto png = platform::PngEncode(Checker()).value();
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a test reads it.
        std::ofstream(dir / "pic", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                           static_cast<std::streamsize>(png.size()));
        std::ofstream(dir / "notpng", std::ios::binary) << "text";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Sends, then polls once a frame; the request finishes when polled, never inside the call.
    void Finish(platform::WebRequest& r) {
        r.SendWebRequest();
        // Expects exactly 1, so a test must finish one request before it sends the next.
        EXPECT_EQ(platform::WebRequest::InFlightCount(), 1);
        EXPECT_EQ(r.result(), platform::WebRequest::Result::InProgress);
        for (int i = 0; i < 10 && !r.isDone(); ++i) engine.Step();
        EXPECT_TRUE(r.isDone());
    }

    platform::Engine engine;
    fs::path dir;
};

TEST_F(WebTextureTest, LoadsALocalPictureWhenAllowed) {
    auto ok = platform::WebRequest::GetTexture("file:///" + (dir / "pic").string(), true);
    engine.Step();
    Finish(*ok);
    ASSERT_EQ(ok->result(), platform::WebRequest::Result::Success) << ok->error();
    ASSERT_NE(ok->texture(), nullptr);
    EXPECT_EQ(ok->texture()->rgba, Checker().rgba);

    struct Case {
        std::string file;
        bool allow;
        platform::WebRequest::Result result;
    };
    // A forbidden or missing file fails as a connection error; notpng is read but can't be
    // decoded, hence the other result.
    const Case cases[] = {
        {"pic", false, platform::WebRequest::Result::ConnectionError},  // local files only where allowed
        {"missing", true, platform::WebRequest::Result::ConnectionError},
        {"notpng", true, platform::WebRequest::Result::DataProcessingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto r = platform::WebRequest::GetTexture("file:///" + (dir / c.file).string(), c.allow);
        engine.Step();
        Finish(*r);
        EXPECT_EQ(r->result(), c.result);
        EXPECT_FALSE(r->error().empty());
        EXPECT_EQ(r->texture(), nullptr);
    }
    platform::WebRequest plain("file:///" + (dir / "pic").string(), "GET");
    engine.Step();
    Finish(plain);
    EXPECT_EQ(plain.result(), platform::WebRequest::Result::ConnectionError);
    EXPECT_EQ(platform::WebRequest::InFlightCount(), 0);
}

TEST_F(WebTextureTest, RefusesHeadersThatWouldBreakTheRequest) {
    platform::WebRequest r("http://127.0.0.1:1/", "GET");
    EXPECT_THROW(r.SetRequestHeader("X-A", "1\r\nX-B: 2"), std::invalid_argument);
    EXPECT_THROW(r.SetRequestHeader("", "1"), std::invalid_argument);
    r.SetRequestHeader("X-A", "1");
    // Still 1: the refused headers left nothing behind.
    EXPECT_EQ(r.requestHeaders().size(), 1u);
}

}  // namespace
