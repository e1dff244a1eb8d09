// The content-server side of the asset system: runtime path, providers,
// catalog updates, download sizes and bundle downloads into the cache.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/Caching.h"
#include "platform/addressables/RuntimeSettings.h"
#include "platform/addressables/WebRequestTransport.h"
#include "platform/codec/Hash.h"
#include "platform/codec/ReplaceFile.h"
#include "platform/codec/Zip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace fs = std::filesystem;

namespace platform {

struct AddressablesRemoteAccess {
    static void Defer(std::function<void()> step) { Addressables::Defer(std::move(step)); }
};

namespace {

constexpr const char* kCatalogFile = "catalog.json";
constexpr const char* kCatalogHashFile = "catalog.hash";
// The downloaded catalog in use: a file of two lines, the catalog's hash and
// the hash of the local catalog it replaced (a new local catalog, that is a
// new application version, outranks an older download). The catalog itself
// is "catalog-<hash>.json" beside it. Replacing this one small file is the
// single step that moves a later start to a new catalog, so a kill at any
// moment leaves either the old catalog or the new one, never a mix.
constexpr const char* kCatalogCurrentFile = "catalog.current";

struct Deferred {
    int frame;
    std::function<void()> run;
};

struct RemoteState {
    fs::path runtimePath;
    std::vector<std::shared_ptr<ResourceProvider>> providers;
    std::unique_ptr<ContentTransport> transport;
    std::vector<Deferred> deferred;
    std::set<std::string> verified;  // cached bundle files that matched their hash in this run
    std::string remoteHash;          // the server's catalog hash, from the last check
    // A downloaded catalog that is not in use yet; see CommitCatalogUpdate.
    std::optional<ContentCatalog> pending;
    std::string pendingText, pendingBase;
};

RemoteState& R() {
    static RemoteState r;
    return r;
}

std::span<const uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::optional<std::string> ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Trim(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t start = 0;
    while (start < s.size() && blank(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

bool WriteText(const fs::path& p, std::span<const uint8_t> bytes) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    CodecStatus s = WriteFileReplacing(p.string(), [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    });
    if (!s) Debug::LogError("asset cache: " + s.error());
    return s.ok();
}

fs::path CacheFolder() {
    return Caching::cachePath();
}

std::string RemoteLoadPath() {
    auto s = RuntimeSettings::Load((R().runtimePath / "settings.json").string());
    return s ? s->RemoteLoadPath : std::string();
}

std::string MainCatalogId() {
    auto s = RuntimeSettings::Load((R().runtimePath / "settings.json").string());
    return s && !s->CatalogLocations.empty() && !s->CatalogLocations[0].Id.empty()
               ? s->CatalogLocations[0].Id
               : std::string("MainCatalog");
}

bool IsHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string BundleUrl(const CatalogBundle& b, const std::string& base) {
    return IsHttp(b.url) ? b.url : base + "/" + b.url;
}

fs::path BundleFile(const CatalogBundle& b) {
    return CacheFolder() / (b.hash + ".bundle");
}

// The bundle's file in the cache, checked against its hash once per run; a
// file that does not match is removed so that the next download replaces it.
bool IsCachedIntact(const CatalogBundle& b) {
    if (CacheFolder().empty() || !b.problem.empty()) return false;
    fs::path file = BundleFile(b);
    if (R().verified.count(file.string())) {
        if (fs::exists(file)) return true;
        R().verified.erase(file.string());
    }
    std::optional<std::string> bytes = ReadText(file);
    if (!bytes) return false;
    if (Sha256Hex(AsBytes(*bytes)) != b.hash) {
        Debug::LogError("asset cache: bundle \"" + b.name + "\" does not match its hash; removed");
        std::error_code ec;
        fs::remove(file, ec);
        return false;
    }
    R().verified.insert(file.string());
    return true;
}

// Label lookups, download sizes and downloads see a pending catalog, so that
// its bundles can be fetched while loads still use the catalog in use.
const ContentCatalog& Target() {
    return R().pending ? *R().pending : Addressables::Catalog();
}

std::string CatalogFileName(const std::string& hash) {
    return "catalog-" + hash + ".json";
}

// Left-overs of earlier catalogs and of writes a kill cut short.
void RemoveStaleCacheFiles(const std::string& keepCatalog) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(CacheFolder(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        bool oldCatalog = name.rfind("catalog-", 0) == 0 && name != keepCatalog;
        bool partial = name.find(".tmp") != std::string::npos;
        bool oldLayout = name == kCatalogFile || name == kCatalogHashFile || name == "catalog.base";
        if (oldCatalog || partial || oldLayout) fs::remove(it->path(), ec);
    }
}

int64_t DownloadSize(const std::string& bundle) {
    const CatalogBundle* b = Target().FindBundle(bundle);
    if (!b || !b->remote || IsCachedIntact(*b)) return 0;
    return b->size;
}

std::shared_ptr<TextDataProvider> TextProvider() {
    for (auto& p : R().providers)
        if (auto t = std::dynamic_pointer_cast<TextDataProvider>(p)) return t;
    static const auto builtIn = std::make_shared<TextDataProvider>();
    return builtIn;
}

// Fetches the bundles one after the other. A bundle that cannot be had or
// does not match its hash is logged and never cached; the others are still
// fetched, so that a later start has less to do, and the operation fails.
struct BundleDownload : std::enable_shared_from_this<BundleDownload> {
    std::shared_ptr<AsyncResult<bool>> op;
    std::vector<CatalogBundle> bundles;
    std::string base;
    size_t next = 0;
    int64_t total = 0, finished = 0;
    std::string firstError;

    void Next() {
        if (op->released()) return;
        if (next == bundles.size()) {
            if (firstError.empty()) return op->Complete(true);
            return op->Fail(firstError);
        }
        const CatalogBundle& b = bundles[next];
        if (!b.problem.empty()) return Skip("bundle \"" + b.name + "\" " + b.problem);
        auto self = shared_from_this();
        Addressables::Transport().Get(
            BundleUrl(b, base),
            [self](int64_t received, int64_t) {
                if (self->next >= self->bundles.size()) return;
                const CatalogBundle& cur = self->bundles[self->next];
                int64_t got = std::clamp<int64_t>(received, 0, cur.size);
                if (self->total > 0)
                    self->op->SetPercent(float(double(self->finished + got) / double(self->total)));
            },
            [self](ContentTransport::Reply r) { self->Arrived(std::move(r)); });
    }

    void Skip(const std::string& error) {
        Debug::LogError("asset download: " + error);
        if (firstError.empty()) firstError = error;
        ++next;
        Next();
    }

    void Arrived(ContentTransport::Reply r) {
        if (op->released()) return;
        const CatalogBundle& b = bundles[next];
        if (!r.ok) return Skip("download of bundle \"" + b.name + "\" failed: " + r.error);
        if (Sha256Hex(r.body) != b.hash)
            return Skip("bundle \"" + b.name + "\" does not match its catalog hash; refused");
        if (!WriteText(BundleFile(b), r.body)) return Skip("bundle \"" + b.name + "\" cannot be cached");
        R().verified.insert(BundleFile(b).string());
        finished += b.size;
        if (total > 0) op->SetPercent(float(double(finished) / double(total)));
        ++next;
        Next();
    }
};

template <class V>
AsyncResultHandle<V> Start(bool autoRelease,
                           std::function<void(const std::shared_ptr<AsyncResult<V>>&)> body) {
    auto op = std::make_shared<AsyncResult<V>>(autoRelease);
    AddressablesRemoteAccess::Defer([op, body = std::move(body)] {
        if (op->released()) return;
        try {
            body(op);
        } catch (const std::exception& e) {
            op->Fail(e.what());
        }
    });
    return AsyncResultHandle<V>(op);
}

}  // namespace

void Addressables::Defer(std::function<void()> step) {
    EnsureRunner();
    R().deferred.push_back({Time::frameCount(), std::move(step)});
}

void Addressables::PumpRemote() {
    if (R().transport) R().transport->Poll();
    int frame = Time::frameCount();
    std::vector<Deferred> due;
    auto& list = R().deferred;
    auto split =
        std::stable_partition(list.begin(), list.end(), [frame](auto& d) { return d.frame >= frame; });
    std::move(split, list.end(), std::back_inserter(due));
    list.erase(split, list.end());
    for (auto& d : due) d.run();
}

void Addressables::ResetRemote() {
    R() = RemoteState{};
    Caching::ResetForTests();
}

const fs::path& Addressables::RuntimePath() {
    return R().runtimePath;
}
void Addressables::SetRuntimePath(fs::path path) {
    R().runtimePath = std::move(path);
}

std::string Addressables::ResolveInternalId(const std::string& internalId) {
    if (internalId.empty() || R().runtimePath.empty()) return {};
    std::string id = internalId;
    const std::string token = "{RuntimePath}";
    for (size_t at; (at = id.find(token)) != std::string::npos;)
        id.replace(at, token.size(), R().runtimePath.string());
    std::error_code ec;
    fs::path root = fs::weakly_canonical(R().runtimePath, ec);
    fs::path full = fs::path(id).is_absolute() ? fs::path(id) : R().runtimePath / id;
    full = fs::weakly_canonical(full, ec);
    if (ec) return {};
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    return r == root.end() ? full.string() : std::string();
}

std::optional<ContentCatalog> Addressables::CachedCatalogOver(const ContentCatalog& local) {
    R().pending.reset();
    if (CacheFolder().empty()) return std::nullopt;
    auto current = ReadText(CacheFolder() / kCatalogCurrentFile);
    if (!current) return std::nullopt;
    std::istringstream lines(*current);
    std::string hash, base;
    std::getline(lines, hash);
    std::getline(lines, base);
    hash = Trim(hash);
    if (!IsSha256Hex(hash) || Trim(base) != local.hash()) return std::nullopt;
    auto text = ReadText(CacheFolder() / CatalogFileName(hash));
    if (!text || Sha256Hex(AsBytes(*text)) != hash) {
        Debug::LogError(
            "asset cache: the downloaded catalog is missing or does not match its hash; the local one is "
            "used");
        return std::nullopt;
    }
    try {
        return ContentCatalog::Parse(local.root(), *text, "the downloaded catalog");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("asset cache: ") + e.what() + "; the local catalog is used");
        return std::nullopt;
    }
}

bool Addressables::HasPendingCatalog() {
    return R().pending.has_value();
}

bool Addressables::CommitCatalogUpdate(const std::vector<ResourceLocation>& required) {
    if (!R().pending) return false;
    std::set<std::string> missing;
    for (const ResourceLocation& l : required) {
        const CatalogBundle* b = R().pending->FindBundle(l.Bundle);
        if (b && b->remote && !IsCachedIntact(*b)) missing.insert(b->name);
    }
    if (!missing.empty()) {
        Debug::LogWarning("asset cache: the catalog update is put off, " + std::to_string(missing.size()) +
                          " of its bundles are not downloaded; the catalog in use stays");
        R().pending.reset();
        return false;
    }
    ContentCatalog next = std::move(*R().pending);
    R().pending.reset();
    if (!CacheFolder().empty()) {
        // The catalog first, under its own name; then the one-file switch to it.
        const std::string& hash = next.hash();
        bool kept =
            WriteText(CacheFolder() / CatalogFileName(hash), AsBytes(R().pendingText)) &&
            WriteText(CacheFolder() / kCatalogCurrentFile, AsBytes(hash + "\n" + R().pendingBase + "\n"));
        if (kept) RemoveStaleCacheFiles(CatalogFileName(hash));
    }
    InstallCatalog(std::move(next));
    return true;
}

std::string Addressables::ReadRemoteEntry(const CatalogEntry& entry, const CatalogBundle& bundle) {
    std::string where = "asset \"" + entry.key + "\" ";
    if (!bundle.problem.empty())
        throw std::runtime_error(where + "is in bundle \"" + bundle.name + "\", which " + bundle.problem);
    if (!IsCachedIntact(bundle))
        throw std::runtime_error(where + "is in bundle \"" + bundle.name + "\", which is not downloaded");
    auto zip = ZipArchive::OpenFile(BundleFile(bundle).string());
    if (!zip) throw std::runtime_error(where + zip.error());
    auto bytes = zip->Read(entry.path);
    if (!bytes) throw std::runtime_error(where + bytes.error());
    return std::string(bytes->begin(), bytes->end());
}

AsyncResultHandle<bool> Addressables::InitializeAsync(bool autoReleaseHandle) {
    return Start<bool>(autoReleaseHandle, [](const std::shared_ptr<AsyncResult<bool>>& op) {
        if (R().runtimePath.empty()) return op->Fail("the asset system has no runtime path");
        if (Initialize(R().runtimePath))
            op->Complete(true);
        else
            op->Fail("the asset system could not read " + R().runtimePath.string(), false);
    });
}

AsyncResultHandle<std::optional<RuntimeSettings>> Addressables::LoadRuntimeSettingsAsync(
    const std::string& path) {
    using Settings = std::optional<RuntimeSettings>;
    return Start<Settings>(false, [path](const std::shared_ptr<AsyncResult<Settings>>& op) {
        Settings s = RuntimeSettings::Load(path);
        if (s)
            op->Complete(std::move(s));
        else
            op->Fail("cannot read the runtime settings " + path);
    });
}

void Addressables::AddResourceProvider(std::shared_ptr<ResourceProvider> provider) {
    if (provider) R().providers.push_back(std::move(provider));
}

const std::vector<std::shared_ptr<ResourceProvider>>& Addressables::ResourceProviders() {
    return R().providers;
}

void Addressables::SetTransport(std::unique_ptr<ContentTransport> transport) {
    R().transport = std::move(transport);
}

ContentTransport& Addressables::Transport() {
    if (!R().transport) R().transport = std::make_unique<WebRequestTransport>();
    return *R().transport;
}

AsyncResultHandle<std::vector<std::string>> Addressables::CheckForCatalogUpdates(bool autoReleaseHandle) {
    using List = std::vector<std::string>;
    return Start<List>(autoReleaseHandle, [](const std::shared_ptr<AsyncResult<List>>& op) {
        if (!IsInitialized()) return op->Fail("the asset system has no catalog");
        std::string base = RemoteLoadPath();
        if (base.empty()) return op->Complete({});  // local content only
        std::string current = Catalog().hash(), id = MainCatalogId();
        auto request = std::make_shared<ProvideHandle>(
            base + "/" + kCatalogHashFile,
            [op, current, id](bool ok, std::optional<std::string> text, const std::string& error) {
                if (!ok || !text)
                    return op->Fail("catalog check: " + (error.empty() ? std::string("no answer") : error));
                R().remoteHash = Trim(*text);
                op->Complete(R().remoteHash == current ? List{} : List{id});
            });
        TextProvider()->Provide(request);
    });
}

AsyncResultHandle<bool> Addressables::UpdateCatalogs(std::vector<std::string> catalogs,
                                                     bool autoReleaseHandle) {
    return Start<bool>(autoReleaseHandle, [catalogs](const std::shared_ptr<AsyncResult<bool>>& op) {
        if (catalogs.empty()) return op->Complete(true);
        if (!IsInitialized()) return op->Fail("the asset system has no catalog");
        std::string base = RemoteLoadPath();
        if (base.empty()) return op->Fail("the content has no content server");
        std::string expected = R().remoteHash;
        if (!IsSha256Hex(expected)) return op->Fail("the content server gave no catalog hash");
        auto progress = [op](int64_t received, int64_t total) {
            if (total > 0) op->SetPercent(float(double(received) / double(total)));
        };
        Transport().Get(base + "/" + kCatalogFile, progress, [op, expected](ContentTransport::Reply r) {
            if (op->released()) return;
            if (!r.ok) return op->Fail("catalog download failed: " + r.error);
            std::string text(r.body.begin(), r.body.end());
            if (Sha256Hex(r.body) != expected)
                return op->Fail("the downloaded catalog does not match its hash; refused");
            try {
                std::string localHash = ContentCatalog::Load(R().runtimePath).hash();
                R().pending = ContentCatalog::Parse(R().runtimePath, text, "the downloaded catalog");
                R().pendingText = std::move(text);
                R().pendingBase = std::move(localHash);
            } catch (const std::exception& e) {
                return op->Fail(e.what());
            }
            op->Complete(true);
        });
    });
}

AsyncResultHandle<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(
    const std::string& label) {
    using List = std::vector<ResourceLocation>;
    return Start<List>(false, [label](const std::shared_ptr<AsyncResult<List>>& op) {
        if (!IsInitialized()) return op->Fail("the asset system has no catalog");
        List out;
        for (const CatalogEntry* e : Target().WithLabel(label))
            out.push_back({e->key, e->path, e->type, e->bundle});
        op->Complete(std::move(out));
    });
}

AsyncResultHandle<int64_t> Addressables::GetDownloadSizeAsync(const ResourceLocation& location) {
    return Start<int64_t>(false, [location](const std::shared_ptr<AsyncResult<int64_t>>& op) {
        op->Complete(DownloadSize(location.Bundle));
    });
}

AsyncResultHandle<bool> Addressables::DownloadDependenciesAsync(std::vector<ResourceLocation> locations,
                                                                bool autoReleaseHandle) {
    return Start<bool>(autoReleaseHandle, [locations](const std::shared_ptr<AsyncResult<bool>>& op) {
        auto job = std::make_shared<BundleDownload>();
        job->op = op;
        std::set<std::string> seen;
        for (const ResourceLocation& l : locations) {
            const CatalogBundle* b = Target().FindBundle(l.Bundle);
            if (!b || !b->remote || !seen.insert(b->name).second || IsCachedIntact(*b)) continue;
            job->bundles.push_back(*b);
            job->total += std::max<int64_t>(b->size, 0);
        }
        if (!job->bundles.empty()) {
            if (CacheFolder().empty()) return op->Fail("there is no download cache");
            job->base = RemoteLoadPath();
            if (job->base.empty() && std::any_of(job->bundles.begin(), job->bundles.end(),
                                                 [](const CatalogBundle& b) { return !IsHttp(b.url); }))
                return op->Fail("the content has no content server");
        }
        job->Next();
    });
}

}  // namespace platform
