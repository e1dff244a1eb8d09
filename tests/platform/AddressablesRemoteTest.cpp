/*
 * Tests how Addressables fetches, verifies, caches and replaces remote bundles and catalogs. A
 * test writes settings and a catalog into the RemoteContent folder, calls Start, and then steps
 * the engine until the handles of its loads, size queries and downloads are done. Two tests fetch
 * over real sockets from FileServer; others answer from a FakeTransport, installed before Start.
 * ResetForTests followed by Start plays a restart of the program: what was in memory is gone,
 * while the cache folder stays, which is how the tests see what survives.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "assets/RemoteContent.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/Caching.h"
#include "platform/addressables/TextAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/web/WebSettings.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A loopback HTTP server of fixed files, one connection at a time; it stops
// with the test.
class FileServer {
  public:
    explicit FileServer(std::map<std::string, std::string> files) : files_(std::move(files)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // The port in the address is 0, so the system picks a free one and getsockname reads back
        // which. Listening begins before the constructor returns, so a client that connects early
        // waits in the queue instead of being refused.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("no loopback socket");
        port_ = ntohs(a.sin_port);
        // Started last, since Serve uses the descriptor and the files at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~FileServer() {
        stop_ = true;
        // The thread must have ended before the descriptor is closed, or Serve could poll a number
        // that no longer belongs to it. While idle it notices stop_ within about 50 ms.
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

  private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The short wait brings the loop back to stop_; a blocking accept would keep the
            // destructor waiting for a client.
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string request;
            char buf[1024];
            // Searching the whole text after each read finds the blank line even when it is split
            // between two reads. A silence of 2 s or a closed connection ends the loop, so a
            // stalled client does not hold the thread.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 2000) <= 0) break;
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            // In "GET /a HTTP/1.1" the path lies between the first two spaces. Without any space,
            // sp + 1 wraps to 0, the second search finds nothing either, and the empty path leads
            // to a 404.
            size_t sp = request.find(' '), sp2 = request.find(' ', sp + 1);
            std::string path = sp2 == std::string::npos ? "" : request.substr(sp + 1, sp2 - sp - 1);
            auto it = files_.find(path);
            std::string body = it == files_.end() ? "" : it->second;
            // The length lets the client tell a whole body from a cut one, and "Connection: close"
            // announces that the socket takes no second request.
            std::string reply =
                std::string(it == files_.end() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK") +
                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            for (size_t at = 0; at < reply.size();) {
                // send may accept only a part, so the loop goes on from where it stopped.
                // MSG_NOSIGNAL turns a client that has gone into an error return; the default
                // signal would end the whole test program.
                ssize_t n = ::send(c, reply.data() + at, reply.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }
    std::map<std::string, std::string> files_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct AddressablesRemoteTest : ::testing::Test {
    // Held by pointer so that TearDown can destroy it at a chosen moment, after Addressables has
    // let go of its state.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RemoteContent content{"remote"};
    // Borrowed: Addressables owns the fake. Each UseFake replaces it, and answers set on the
    // previous one do not carry over.
    FakeTransport* transport = nullptr;

    void TearDown() override {
        WebSettings::ResetForTests();
        Addressables::ResetForTests();
        engine.reset();
    }
    void UseFake() {
        auto t = std::make_unique<FakeTransport>();
        transport = t.get();
        Addressables::SetTransport(std::move(t));
    }
    void Start() {
        // The cache path has to be set before Initialize, which may take up a catalog that an
        // earlier run left there.
        Caching::set_cachePath(content.Cache().string());
        ASSERT_TRUE(Addressables::Initialize(content.Content()));
    }
    void Frame() { engine->Step(); }
    // Frames until the handle is done; real sockets may take a moment.
    template <class H>
    void Await(const H& h) {
        // The limit is real time, so a handle that never finishes fails the test after 10 s
        // instead of hanging it. The pause of 1 ms between frames gives the sockets time to move
        // and is skipped once the handle is done.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!h.IsDone() && std::chrono::steady_clock::now() < until) {
            Frame();
            if (!h.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(h.IsDone());
    }
    std::string LoadText(const std::string& key, std::string* error = nullptr) {
        auto h = Addressables::LoadAssetAsync<TextAsset>(key);
        Await(h);
        // A failed load has no result and reads as "". The text and the error are copied out
        // before Release, after which the asset need not exist any more.
        std::string text = h.Result() ? h.Result()->text() : "";
        if (error) *error = h.OperationException();
        Addressables::Release(h);
        return text;
    }
    std::vector<ResourceLocation> Locations(const std::string& label) {
        auto h = Addressables::LoadResourceLocationsAsync(label);
        Await(h);
        return h.Result();
    }
    // The bytes still to fetch for a location: the size of its whole bundle before the download, 0
    // once the bundle is in the cache.
    int64_t Size(const ResourceLocation& l) {
        auto h = Addressables::GetDownloadSizeAsync(l);
        Await(h);
        return h.Result();
    }
};

// Shared by the tests as the genuine bundle. Its hash goes into the catalog and also names the
// cached file, "<hash>.bundle".
const RemoteContent::Bundle kPics =
    RemoteContent::MakeBundle("pics", {{"text/a.txt", "alpha"}, {"text/b.txt", "beta"}});

}  // namespace

TEST_F(AddressablesRemoteTest, LabelDownloadFromALoopbackServerIsVerifiedCachedAndUsed) {
    FileServer server({{"/content/bundles/pics.zip", std::string(kPics.zip.begin(), kPics.zip.end())}});
    // The port is known only once the server runs, so the settings are written after it. A
    // bundle's address is this base followed by "/bundles/", its name and ".zip".
    content.Settings("http://127.0.0.1:" + std::to_string(server.port()) + "/content");
    content.Catalog(RemoteContent::Entry("remote/a", "TextAsset", "pics", "text/a.txt", "extra") + "," +
                        RemoteContent::Entry("remote/b", "TextAsset", "pics", "text/b.txt", "extra"),
                    RemoteContent::BundleJson(kPics));
    Start();

    std::string error;
    // Loading does not start a download by itself: until the bundle is cached, the load fails and
    // says so.
    EXPECT_EQ(LoadText("remote/a", &error), "");
    EXPECT_NE(error.find("which is not downloaded"), std::string::npos) << error;

    auto locations = Locations("extra");
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].PrimaryKey, "remote/a");
    EXPECT_EQ(locations[0].Bundle, "pics");
    // An entry cannot be fetched alone, so one small text costs the size of the full archive.
    EXPECT_EQ(Size(locations[0]), int64_t(kPics.zip.size()));

    auto download = Addressables::DownloadDependenciesAsync(locations);
    Await(download);
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.OperationException();
    EXPECT_EQ(download.PercentComplete(), 1.0f);
    EXPECT_TRUE(download.IsValid());  // kept until its owner releases it
    Addressables::Release(download);
    EXPECT_FALSE(download.IsValid());

    EXPECT_TRUE(fs::exists(content.Cache() / (kPics.hash + ".bundle")));
    // Asked for the second entry, which lies in the same bundle: nothing is left to download.
    EXPECT_EQ(Size(locations[1]), 0);
    EXPECT_EQ(LoadText("remote/a"), "alpha");
    EXPECT_EQ(LoadText("remote/b"), "beta");
}

TEST_F(AddressablesRemoteTest, ABundleThatDoesNotMatchItsHashIsRefused) {
    UseFake();
    content.Settings("http://server/content");
    content.Catalog(RemoteContent::Entry("remote/a", "TextAsset", "pics", "text/a.txt", "extra"),
                    RemoteContent::BundleJson(kPics));
    Start();
    // Has the right name but other contents, so its hash differs from the one the catalog gives
    // for pics.
    auto forged = RemoteContent::MakeBundle("pics", {{"text/a.txt", "forged"}});
    transport->Serve("http://server/content/bundles/pics.zip", forged.zip);

    // The second argument makes the handle release itself when it is done; status and error can
    // still be read afterwards.
    auto download = Addressables::DownloadDependenciesAsync(Locations("extra"), true);
    Await(download);
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(download.OperationException().find("does not match its catalog hash"), std::string::npos);
    EXPECT_FALSE(download.IsValid());  // released by itself
    // The refused bytes must not end up under the genuine hash, where a later load would take them
    // for the real bundle.
    EXPECT_FALSE(fs::exists(content.Cache() / (kPics.hash + ".bundle")));
    EXPECT_EQ(LoadText("remote/a"), "");

    // A cached file changed on disk after its download is found out on the
    // next start, removed, and downloaded again.
    transport->Serve("http://server/content/bundles/pics.zip", kPics.zip);
    Await(Addressables::DownloadDependenciesAsync(Locations("extra"), true));
    fs::path cached = content.Cache() / (kPics.hash + ".bundle");
    // The premise for the rest: without a good file in the cache, overwriting it would prove
    // nothing.
    ASSERT_TRUE(fs::exists(cached));
    RemoteContent::Write(cached, std::string(forged.zip.begin(), forged.zip.end()));
    Addressables::ResetForTests();
    UseFake();
    Start();
    EXPECT_EQ(Size(Locations("extra")[0]), int64_t(kPics.zip.size()));
    EXPECT_FALSE(fs::exists(cached));
}

// A small bundle may unpack to far more than it weighs: an entry is read up
// to a limit, never at the size the archive claims.
TEST_F(AddressablesRemoteTest, ABundleEntryBeyondTheSizeLimitIsRefused) {
    UseFake();
    // 64 MiB plus one byte of zeros, which compresses to very little.
    auto bomb = RemoteContent::MakeBundle("pics", {{"big.bin", std::string((size_t{64} << 20) + 1, '\0')},
                                                   {"text/a.txt", "alpha"}});
    // Keeps the premise honest: the archive is under 1 MiB although it unpacks to over 64.
    ASSERT_LT(bomb.zip.size(), size_t{1} << 20);
    content.Settings("http://server/content");
    content.Catalog(RemoteContent::Entry("big", "TextAsset", "pics", "big.bin", "l") + "," +
                        RemoteContent::Entry("a", "TextAsset", "pics", "text/a.txt", "l"),
                    RemoteContent::BundleJson(bomb));
    Start();
    transport->Serve("http://server/content/bundles/pics.zip", bomb.zip);
    auto download = Addressables::DownloadDependenciesAsync(Locations("l"), true);
    Await(download);
    // The download itself succeeds, since the archive is exactly what its hash promises. The limit
    // applies only when an entry is read.
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.OperationException();
    std::string error;
    EXPECT_EQ(LoadText("big", &error), "");
    EXPECT_NE(error.find("beyond the size limit"), std::string::npos) << error;
    // The refusal is confined to the one entry; its neighbour in the same bundle still loads.
    EXPECT_EQ(LoadText("a"), "alpha");
}

// A bundle is hashed when it arrives; later starts trust the note beside it
// while the file's size and modification time are those it recorded.
TEST_F(AddressablesRemoteTest, ACachedBundleIsHashedAgainOnlyWhenItsFileChanged) {
    fs::path cached = content.Cache() / (kPics.hash + ".bundle");
    fs::path note = content.Cache() / (kPics.hash + ".verified");
    // Changes one byte in the middle and then puts the old modification time back. Size and time
    // match the note again, so only a new hash could reveal the change. XOR with a value other
    // than zero always gives a different byte.
    auto flipByte = [&] {
        std::string bytes(kPics.zip.begin(), kPics.zip.end());
        bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
        auto time = fs::last_write_time(cached);
        RemoteContent::Write(cached, bytes);
        fs::last_write_time(cached, time);
    };
    // An hour is far more than the time resolution of a file system, so the change is certain to
    // be seen. The bytes and the size stay.
    auto touch = [&] { fs::last_write_time(cached, fs::last_write_time(cached) - std::chrono::hours(1)); };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool kept;
    };
    // When both changes are combined, flipByte has to run first: it restores the old time and
    // would undo the touch. Together they are the one case where the file is hashed again and
    // found different; a touch alone costs a new hash but keeps the file.
    for (const Case& c : {Case{"untouched", [] {}, true},
                          Case{"other bytes, same size and time: not hashed again", flipByte, true},
                          Case{"touched, bytes intact", touch, true},
                          Case{"touched, other bytes", [&] { flipByte(); touch(); }, false},
                          Case{"no note", [&] { fs::remove(note); }, true}}) {
        SCOPED_TRACE(c.name);
        Addressables::ResetForTests();
        // Every case starts from an empty cache, so its download writes a fresh bundle and a fresh
        // note.
        fs::remove_all(content.Cache());
        UseFake();
        content.Settings("http://server/content");
        content.Catalog(RemoteContent::Entry("remote/a", "TextAsset", "pics", "text/a.txt", "extra"),
                        RemoteContent::BundleJson(kPics));
        Start();
        transport->Serve("http://server/content/bundles/pics.zip", kPics.zip);
        Await(Addressables::DownloadDependenciesAsync(Locations("extra"), true));
        // The note must exist before the change, or each case would turn into the one without a
        // note.
        ASSERT_TRUE(fs::exists(note));
        c.change();
        Addressables::ResetForTests();
        UseFake();
        Start();
        // A kept bundle leaves 0 bytes to fetch; a rejected one asks for its full size again.
        EXPECT_EQ(Size(Locations("extra")[0]), c.kept ? 0 : int64_t(kPics.zip.size()));
        EXPECT_EQ(fs::exists(cached), c.kept);
        // For the case that removed the note, true means that the start hashed the bundle and
        // wrote the note anew. A rejected bundle takes its note with it.
        EXPECT_EQ(fs::exists(note), c.kept);
    }
}

// The bundle goes to disk as it arrives: one larger than what a reply may
// hold in memory still downloads.
TEST_F(AddressablesRemoteTest, ABundleIsStreamedToTheCacheNotHeldInMemory) {
    std::string noise(size_t{1} << 20, '\0');
    // The fixed seed gives the same bytes on each run. Random bytes hardly compress, so the zip
    // stays near 1 MiB.
    std::mt19937 random(11);
    for (char& ch : noise) ch = static_cast<char>(random());
    auto big = RemoteContent::MakeBundle("pics", {{"noise.bin", noise}, {"text/a.txt", "alpha"}});
    // Replies held in memory may now take 256 KiB, less than half of the bundle. TearDown resets
    // the limit.
    WebSettings::SetMaxBodyBytes(int64_t{256} << 10);
    // Guards the premise: were the archive to shrink below the limit, the test would pass without
    // streaming.
    ASSERT_GT(big.zip.size(), size_t{512} << 10);
    FileServer server({{"/content/bundles/pics.zip", std::string(big.zip.begin(), big.zip.end())}});
    content.Settings("http://127.0.0.1:" + std::to_string(server.port()) + "/content");
    content.Catalog(RemoteContent::Entry("remote/a", "TextAsset", "pics", "text/a.txt", "extra"),
                    RemoteContent::BundleJson(big));
    Start();
    auto download = Addressables::DownloadDependenciesAsync(Locations("extra"));
    Await(download);
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.OperationException();
    EXPECT_EQ(download.PercentComplete(), 1.0f);
    Addressables::Release(download);
    // Hashes the file on disk, so a piece lost or written twice on the way would show.
    EXPECT_EQ(RemoteContent::Sha(ReadFile(content.Cache() / (big.hash + ".bundle"))), big.hash);
    EXPECT_EQ(LoadText("remote/a"), "alpha");
}

TEST_F(AddressablesRemoteTest, DownloadProgressFollowsTheBytesOfAllBundles) {
    UseFake();
    // The catalog below declares 100 bytes for pics and 300 for this one. Progress is measured
    // against their sum of 400, whatever the real zip sizes are.
    auto second = RemoteContent::MakeBundle("more", {{"m.txt", "m"}});
    content.Settings("http://server/content");
    content.Catalog(RemoteContent::Entry("a", "TextAsset", "pics", "text/a.txt", "l") + "," +
                        RemoteContent::Entry("m", "TextAsset", "more", "m.txt", "l"),
                    RemoteContent::BundleJson(kPics, 100) + "," + RemoteContent::BundleJson(second, 300));
    Start();
    transport->Serve("http://server/content/bundles/pics.zip", kPics.zip);
    transport->Serve("http://server/content/bundles/more.zip", second.zip);
    // The fake now keeps each request in held until AnswerHeld, so the test decides when bytes
    // arrive.
    transport->hold = true;
    auto download = Addressables::DownloadDependenciesAsync(Locations("l"));
    Frame();
    // Only one request although two bundles are needed: they are fetched one after the other.
    ASSERT_EQ(transport->held.size(), 1u);
    transport->held[0].progress(50, -1);
    // 50 of 400 bytes, so 0.125.
    EXPECT_FLOAT_EQ(download.PercentComplete(), 50.0f / 400);
    transport->AnswerHeld();  // the first arrives; the second is asked for
    // The finished bundle counts with its declared 100 bytes, which gives 0.25 before the second
    // has sent anything.
    EXPECT_FLOAT_EQ(download.PercentComplete(), 100.0f / 400);
    ASSERT_EQ(transport->held.size(), 1u);
    transport->held[0].progress(150, -1);
    // 100 finished plus 150 of the second make 250 of 400, so 0.625.
    EXPECT_FLOAT_EQ(download.PercentComplete(), 250.0f / 400);
    transport->AnswerHeld();
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AddressablesRemoteTest, CatalogUpdateIsCheckedByHashKeptInTheCacheAndOutrankedByANewLocalCatalog) {
    UseFake();
    content.Settings("http://server/content");
    content.File("text/old.txt", "old");
    content.File("text/new.txt", "new");
    std::string old = RemoteContent::Entry("text/old", "TextAsset", "local", "text/old.txt");
    content.Catalog(old);
    Start();
    // Both entries lie in the local folder, so this update needs no bundle and can be committed
    // right after its download.
    std::string served = "{ \"entries\": [" + old + "," +
                         RemoteContent::Entry("text/new", "TextAsset", "local", "text/new.txt") + "] }";
    transport->Serve("http://server/content/catalog.json", served);
    // The hash ends in a line break here and has none after the restart below; both forms must be
    // accepted.
    transport->Serve("http://server/content/catalog.hash", RemoteContent::Sha(served) + "\n");

    auto check = Addressables::CheckForCatalogUpdates();
    Await(check);
    // The check names the catalogs that have an update, and that list is what UpdateCatalogs
    // takes.
    EXPECT_EQ(check.Result(), std::vector<std::string>{"MainCatalog"});
    EXPECT_FALSE(check.IsValid());
    auto update = Addressables::UpdateCatalogs(check.Result());
    Await(update);
    ASSERT_EQ(update.Status(), AsyncOperationStatus::Succeeded) << update.OperationException();
    // Pending until committed: loads keep to the catalog in use.
    EXPECT_TRUE(Addressables::HasPendingCatalog());
    EXPECT_EQ(Addressables::Catalog().Find("text/new"), nullptr);
    // The list holds the locations whose bundles must be cached before the switch; it is empty
    // because nothing remote is needed.
    EXPECT_TRUE(Addressables::UseCatalogUpdate({}));
    EXPECT_FALSE(Addressables::HasPendingCatalog());
    EXPECT_EQ(LoadText("text/new"), "new");
    // Confirmed only after a load through the new catalog has worked.
    EXPECT_TRUE(Addressables::ConfirmCatalogInUse());

    // The next start uses the downloaded catalog, and the server has nothing newer.
    Addressables::ResetForTests();
    UseFake();
    // Only the hash is served this time. The catalog itself has to come from the cache for the new
    // entry to be found.
    transport->Serve("http://server/content/catalog.hash", RemoteContent::Sha(served));
    Start();
    EXPECT_NE(Addressables::Catalog().Find("text/new"), nullptr);
    auto again = Addressables::CheckForCatalogUpdates();
    Await(again);
    // The hash of the catalog in use equals the server's, so there is nothing to update.
    EXPECT_TRUE(again.Result().empty());

    // A new application version ships a new local catalog: it wins over the download.
    content.Catalog(old + "," + RemoteContent::Entry("text/other", "TextAsset", "local", "text/old.txt"));
    Addressables::ResetForTests();
    Start();
    // The entry existed only in the downloaded catalog, so its absence shows that the cached copy
    // was passed over.
    EXPECT_EQ(Addressables::Catalog().Find("text/new"), nullptr);
    EXPECT_NE(Addressables::Catalog().Find("text/other"), nullptr);
}

TEST_F(AddressablesRemoteTest, ACatalogThatDoesNotMatchTheServersHashIsRefused) {
    UseFake();
    content.Settings("http://server/content");
    content.Catalog(RemoteContent::Entry("text/old", "TextAsset", "local", "x"));
    Start();
    transport->Serve("http://server/content/catalog.json", "{ \"entries\": [] }");
    // Differs from the hash of the local catalog, so the check announces an update; it also
    // differs from the served catalog, so the download that follows has to fail.
    transport->Serve("http://server/content/catalog.hash", RemoteContent::Sha("something else"));
    auto check = Addressables::CheckForCatalogUpdates();
    Await(check);
    auto update = Addressables::UpdateCatalogs(check.Result());
    Await(update);
    EXPECT_EQ(update.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(update.OperationException().find("does not match its hash"), std::string::npos);
    // A refused catalog leaves no trace: the old entry is still found, nothing is pending, and no
    // catalog.current is written that a later start could take up.
    EXPECT_NE(Addressables::Catalog().Find("text/old"), nullptr);
    EXPECT_FALSE(Addressables::HasPendingCatalog());
    EXPECT_FALSE(fs::exists(content.Cache() / "catalog.current"));
}

// The old catalog and bundles stay in use until the new catalog's bundles are
// all in the cache; a later start then completes the update.
TEST_F(AddressablesRemoteTest, ANewCatalogWaitsForItsBundlesAndALaterStartCompletesIt) {
    UseFake();
    content.Settings("http://server/content");
    // The local file and the bundle hold different texts under one key, so the loaded text tells
    // which catalog answered.
    content.File("text/a.txt", "local alpha");
    std::string old = RemoteContent::Entry("text/a", "TextAsset", "local", "text/a.txt", "common");
    content.Catalog(old);
    // Moves text/a from the local folder into the pics bundle. Switching before that bundle is
    // cached would make a key that works now fail.
    std::string served = "{ \"bundles\": [" + RemoteContent::BundleJson(kPics) + "], \"entries\": [" +
                         RemoteContent::Entry("text/a", "TextAsset", "pics", "text/a.txt", "common") + "] }";
    auto update = [&] {
        auto check = Addressables::CheckForCatalogUpdates();
        Await(check);
        auto u = Addressables::UpdateCatalogs(check.Result());
        Await(u);
        ASSERT_TRUE(Addressables::HasPendingCatalog());
    };
    struct Case {
        const char* name;
        bool serveBundle;
        bool committed;
        const char* text;
    };
    // The order matters: the first case ends without a commit, so the second starts on the old
    // catalog again and must find the update a second time. It also leaves the committed state
    // that the last restart relies on.
    for (const Case& c : {Case{"the bundle cannot be had", false, false, "local alpha"},
                          Case{"the bundle arrives", true, true, "alpha"}}) {
        SCOPED_TRACE(c.name);
        Addressables::ResetForTests();
        UseFake();
        transport->Serve("http://server/content/catalog.json", served);
        transport->Serve("http://server/content/catalog.hash", RemoteContent::Sha(served));
        Start();
        // Left out in the first case, so the catalog update succeeds while the download of its
        // bundle fails.
        if (c.serveBundle) transport->Serve("http://server/content/bundles/pics.zip", kPics.zip);
        update();
        std::vector<ResourceLocation> common = Locations("common");
        ASSERT_EQ(common.size(), 1u);
        // While an update is pending, location queries answer from the new catalog, so its bundles
        // can be fetched ahead, though loads still go through the old one.
        EXPECT_EQ(common[0].Bundle, "pics");
        auto download = Addressables::DownloadDependenciesAsync(common);
        Await(download);
        EXPECT_EQ(download.Status() == AsyncOperationStatus::Succeeded, c.serveBundle);
        EXPECT_EQ(LoadText("text/a"), "local alpha");  // still the catalog in use
        // Commits only if the bundles of these locations are in the cache. Either way nothing is
        // pending afterwards: a refused update is dropped and has to be checked for again.
        EXPECT_EQ(Addressables::UseCatalogUpdate(common), c.committed);
        EXPECT_FALSE(Addressables::HasPendingCatalog());
        EXPECT_EQ(LoadText("text/a"), c.text);
        // Without a commit there is nothing to confirm, and no catalog.current appears in the
        // cache.
        EXPECT_EQ(Addressables::ConfirmCatalogInUse(), c.committed);
        EXPECT_EQ(fs::exists(content.Cache() / "catalog.current"), c.committed);
    }
    // The next start uses the committed catalog at once.
    Addressables::ResetForTests();
    // No answers are served for this start, so the catalog and its bundle both come from the
    // cache.
    Start();
    EXPECT_EQ(LoadText("text/a"), "alpha");
}

TEST_F(AddressablesRemoteTest, TheFirstRegisteredTextProviderAnswersTheCatalogCheck) {
    // Answers at once with a fixed text, without a request going out.
    struct Fixed : TextDataProvider {
        std::string answer;
        void Provide(const std::shared_ptr<ProvideHandle>& r) override { r->Complete(answer, true); }
    };
    UseFake();
    content.Settings("http://server/content");
    // Catalog returns the text it wrote. The provider gives the hash of that same text, which
    // makes the catalog in use look current.
    std::string text = content.Catalog(RemoteContent::Entry("k", "TextAsset", "local", "x"));
    Start();
    auto provider = std::make_shared<Fixed>();
    provider->answer = RemoteContent::Sha(text);
    Addressables::AddResourceProvider(provider);
    auto check = Addressables::CheckForCatalogUpdates();
    Await(check);
    EXPECT_EQ(check.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(check.Result().empty());
    // An empty list of requests proves that the answer came from the provider and not from the
    // transport.
    EXPECT_TRUE(transport->asked.empty());
}

TEST_F(AddressablesRemoteTest, InternalIdsResolveInsideTheRuntimeFolderOnly) {
    content.Settings();
    content.Catalog("");
    Start();
    // Resolves links and relative parts of the folder's path, so that the expected strings have
    // the same form as the resolved ones.
    fs::path root = fs::weakly_canonical(content.Content());
    // An id may begin with {RuntimePath} or be relative, and both are taken inside the runtime
    // folder. One that climbs out with "..", an absolute path and an empty id each resolve to an
    // empty string.
    struct Case {
        std::string id;
        std::string expected;
    } cases[] = {
        {"{RuntimePath}/catalog.hash", (root / "catalog.hash").string()},
        {"sub/file.txt", (root / "sub/file.txt").string()},
        {"{RuntimePath}/../outside.txt", ""},
        {"../outside.txt", ""},
        {"/etc/hostname", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Addressables::ResolveInternalId(c.id), c.expected) << c.id;
}
