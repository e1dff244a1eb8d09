// The content-server side of the asset system: runtime path, providers,
// catalog updates, download sizes and bundle downloads into the cache.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>
#include <zip.h>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/Caching.h"
#include "platform/addressables/RuntimeSettings.h"
#include "platform/addressables/WebRequestTransport.h"
#include "platform/codec/Hash.h"
#include "platform/codec/ReplaceFile.h"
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
// The downloaded catalog in use: the catalog's hash, the hash of the local
// catalog it replaced (a new local catalog, that is a new application
// version, outranks an older download), the hash of the catalog in use before
// it (empty: the local one), whose bundles are kept for falling back, and
// "clean" while the cache still holds files of older catalogs. The catalog
// itself is "catalog-<hash>.json" beside it. Replacing this one small file is
// the single step that moves a later start to a new catalog, so a kill at any
// moment leaves either the old catalog or the new one, never a mix.
constexpr const char* kCatalogCurrentFile = "catalog.current";
// A downloaded catalog this start uses before any start with it has run the
// scripts: its hash and the local catalog's. It becomes catalog.current once
// the scripts started; a start that ends without that (a kill) leaves it, and
// the next start goes on from catalog.current and tries it again.
constexpr const char* kCatalogTrialFile = "catalog.trial";
// The hash of a catalog whose start failed: not taken again while the server
// offers it.
constexpr const char* kCatalogRefusedFile = "catalog.refused";
// Bundle entries are read into memory, a download's size says nothing of them.
constexpr size_t kMaxBundleEntryBytes = size_t{64} << 20;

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
    // A downloaded catalog that is not in use yet; see UseCatalogUpdate.
    std::optional<ContentCatalog> pending;
    std::string pendingText, pendingBase;
    // The downloaded catalog in use since Initialize (empty: the local one),
    // and the one catalog.current keeps for falling back.
    std::string inUse, inUsePrevious;
    // The downloaded catalog this start tries; see ConfirmCatalogInUse.
    struct Trial {
        std::string hash, base;
        std::string before;                     // the catalog in use before it; empty: the local one
        std::set<std::string> beforeBundles;    // the remote bundles that one names, by hash
        std::set<std::string> trialBundles;     // the remote bundles of the trial, by hash
        size_t usedBundles = 0;                 // the remote bundles the start needed, for the console
        int64_t usedBytes = 0;
    };
    std::optional<Trial> trial;
    // The content folder's own catalog, read when a downloaded asset might
    // stand in for one of its keys; and whether the console was told.
    std::optional<ContentCatalog> local;
    bool toldReplaced = false;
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

std::string FirstLine(const fs::path& p) {
    auto text = ReadText(p);
    return text ? Trim(text->substr(0, text->find('\n'))) : std::string();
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

// Beside a cached bundle: its size and modification time when it was
// verified, and the digest it had then.
fs::path VerifiedFile(const CatalogBundle& b) {
    return CacheFolder() / (b.hash + ".verified");
}

std::string Stamp(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) return {};
    auto time = fs::last_write_time(file, ec);
    if (ec) return {};
    return std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}


void NoteVerified(const CatalogBundle& b) {
    fs::path file = BundleFile(b);
    std::string stamp = Stamp(file);
    if (!stamp.empty()) WriteText(VerifiedFile(b), AsBytes(stamp + " " + b.hash + "\n"));
    R().verified.insert(file.string());
}

// The bundle's file in the cache, verified once: when it was downloaded, or
// hashed once when no note of that matches the file any more. A file that
// does not match its hash is removed so that the next download replaces it.
bool IsCachedIntact(const CatalogBundle& b) {
    if (CacheFolder().empty() || !b.problem.empty()) return false;
    fs::path file = BundleFile(b);
    std::string stamp = Stamp(file);
    if (stamp.empty()) {
        R().verified.erase(file.string());
        return false;
    }
    if (R().verified.count(file.string())) return true;
    if (FirstLine(VerifiedFile(b)) == stamp + " " + b.hash) {
        R().verified.insert(file.string());
        return true;
    }
    if (Sha256HexOfFile(file) != b.hash) {
        Debug::LogError("asset cache: bundle \"" + b.name + "\" does not match its hash; removed");
        std::error_code ec;
        fs::remove(file, ec);
        fs::remove(VerifiedFile(b), ec);
        return false;
    }
    NoteVerified(b);
    return true;
}

// Label lookups, download sizes and downloads see a pending catalog, so that
// its bundles can be fetched while loads still use the catalog in use.
const ContentCatalog& Target() {
    return R().pending ? *R().pending : Addressables::Catalog();
}

// "40 MB", "12 KB", "300 bytes".
std::string SizeText(int64_t bytes) {
    auto rounded = [](int64_t n, int64_t unit) { return std::to_string((n + unit / 2) / unit); };
    if (bytes >= (int64_t{1} << 20)) return rounded(bytes, int64_t{1} << 20) + " MB";
    if (bytes >= 1024) return rounded(bytes, 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string CatalogFileName(const std::string& hash) {
    return "catalog-" + hash + ".json";
}

std::set<std::string> RemoteBundleHashes(const ContentCatalog& c) {
    std::set<std::string> out;
    for (const auto& [name, b] : c.bundles())
        if (b.remote && b.problem.empty()) out.insert(b.hash);
    return out;
}

// catalog.current, line by line.
struct CurrentRecord {
    std::string hash, base, previous;
    bool cleaning = false;
};

std::optional<CurrentRecord> ReadCurrent() {
    auto text = ReadText(CacheFolder() / kCatalogCurrentFile);
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    CurrentRecord r;
    std::string cleaning;
    std::getline(lines, r.hash);
    std::getline(lines, r.base);
    std::getline(lines, r.previous);
    std::getline(lines, cleaning);
    r.hash = Trim(r.hash);
    r.base = Trim(r.base);
    r.previous = Trim(r.previous);
    r.cleaning = Trim(cleaning) == "clean";
    if (!IsSha256Hex(r.hash) || (!r.previous.empty() && !IsSha256Hex(r.previous))) return std::nullopt;
    return r;
}

bool WriteCurrent(const CurrentRecord& r) {
    std::string text = r.hash + "\n" + r.base + "\n" + r.previous + "\n" + (r.cleaning ? "clean\n" : "");
    return WriteText(CacheFolder() / kCatalogCurrentFile, AsBytes(text));
}

// A downloaded catalog kept in the cache, while its text matches its name.
std::optional<ContentCatalog> CachedCatalog(const fs::path& root, const std::string& hash) {
    auto text = ReadText(CacheFolder() / CatalogFileName(hash));
    if (!text || Sha256Hex(AsBytes(*text)) != hash) return std::nullopt;
    try {
        return ContentCatalog::Parse(root, *text, "the downloaded catalog");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("asset cache: ") + e.what());
        return std::nullopt;
    }
}

// The remote bundles of a catalog that catalog.current names: a downloaded
// one by its hash, the local one for the empty hash.
std::set<std::string> BundlesOf(const std::string& hash) {
    if (hash.empty()) {
        try {
            return RemoteBundleHashes(ContentCatalog::Load(R().runtimePath));
        } catch (const std::exception&) {
            return {};
        }
    }
    auto c = CachedCatalog(R().runtimePath, hash);
    return c ? RemoteBundleHashes(*c) : std::set<std::string>{};
}

// Removes the catalogs and bundles of the cache that are not kept, and the
// files of the cache's older layout. Temporaries are left to the stale-file
// sweep: a download of this run may be writing one.
void CleanCache(const std::set<std::string>& keepCatalogs, const std::set<std::string>& keepBundles) {
    std::error_code ec;
    for (auto it = fs::directory_iterator(CacheFolder(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.find(".tmp") != std::string::npos) continue;
        std::string stem = it->path().stem().string(), ext = it->path().extension().string();
        bool gone = false;
        if (name.rfind("catalog-", 0) == 0 && ext == ".json")
            gone = !keepCatalogs.count(stem.substr(8));
        else if (ext == ".bundle" || ext == ".verified")
            gone = !keepBundles.count(stem);
        else
            gone = name == kCatalogFile || name == kCatalogHashFile || name == "catalog.base";
        std::error_code removed;
        if (gone) fs::remove(it->path(), removed);
    }
}

struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// One entry of a bundle, read in pieces up to kMaxBundleEntryBytes: the size
// the archive declares is a hint, never what is allocated.
std::string ReadBundleEntry(const fs::path& file, const std::string& name, const std::string& where) {
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(file.c_str(), ZIP_RDONLY, &code));
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        std::string text = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error(where + "is in a bundle that is not a zip archive: " + text);
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(za.get(), name.c_str(), 0, &st) != 0)
        throw std::runtime_error(where + "is not in its bundle (no entry " + name + ")");
    std::unique_ptr<zip_file_t, ZipCloser> f(zip_fopen(za.get(), name.c_str(), 0));
    if (!f) throw std::runtime_error(where + "cannot be read: " + zip_strerror(za.get()));
    std::string out;
    if (st.valid & ZIP_STAT_SIZE) out.reserve(static_cast<size_t>(std::min<uint64_t>(st.size, kMaxBundleEntryBytes)));
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(f.get(), buffer, sizeof buffer);
        if (n < 0) throw std::runtime_error(where + "cannot be read: " + zip_file_strerror(f.get()));
        if (n == 0) return out;
        if (out.size() + static_cast<size_t>(n) > kMaxBundleEntryBytes)
            throw std::runtime_error(where + "unpacks beyond the size limit of " +
                                     std::to_string(kMaxBundleEntryBytes >> 20) + " MiB");
        out.append(buffer, static_cast<size_t>(n));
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
    std::string temp;  // the file the current bundle is written to

    void Next() {
        if (op->released()) return;
        if (next == bundles.size()) {
            if (firstError.empty()) return op->Complete(true);
            return op->Fail(firstError);
        }
        const CatalogBundle& b = bundles[next];
        if (!b.problem.empty()) return Skip("bundle \"" + b.name + "\" " + b.problem);
        auto self = shared_from_this();
        std::error_code ec;
        fs::create_directories(CacheFolder(), ec);
        // Streamed to a temporary file beside its place, hashed as it comes,
        // and renamed into place only when whole and matching.
        static unsigned counter = 0;
        temp = BundleFile(b).string() + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        Addressables::Transport().Download(
            BundleUrl(b, base), temp,
            [self](int64_t received, int64_t) {
                if (self->next >= self->bundles.size()) return;
                const CatalogBundle& cur = self->bundles[self->next];
                int64_t got = std::clamp<int64_t>(received, 0, cur.size);
                if (self->total > 0)
                    self->op->SetPercent(float(double(self->finished + got) / double(self->total)));
            },
            [self](ContentTransport::FileReply r) { self->Arrived(std::move(r)); });
    }

    void Skip(const std::string& error) {
        Debug::LogError("asset download: " + error);
        if (firstError.empty()) firstError = error;
        ++next;
        Next();
    }

    void Arrived(ContentTransport::FileReply r) {
        std::error_code ec;
        if (op->released()) {
            fs::remove(temp, ec);
            return;
        }
        const CatalogBundle& b = bundles[next];
        std::string error;
        if (!r.ok)
            error = "download of bundle \"" + b.name + "\" failed: " + r.error;
        else if (r.sha256 != b.hash)
            error = "bundle \"" + b.name + "\" does not match its catalog hash; refused";
        else if (fs::rename(temp, BundleFile(b), ec); ec)
            error = "bundle \"" + b.name + "\" cannot be cached: " + ec.message();
        if (!error.empty()) {
            fs::remove(temp, ec);
            return Skip(error);
        }
        NoteVerified(b);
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

void ContentTransport::Download(const std::string& url, const std::string& file, Progress progress,
                                FileDone done) {
    Get(url, std::move(progress), [file, done = std::move(done)](Reply r) {
        FileReply f;
        f.status = r.status;
        f.error = r.error;
        if (r.ok) {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(r.body.data()), static_cast<std::streamsize>(r.body.size()));
            out.close();
            if (out) {
                f.ok = true;
                f.bytes = static_cast<int64_t>(r.body.size());
                f.sha256 = Sha256Hex(r.body);
            } else {
                f.error = "cannot write " + file;
            }
        }
        if (done) done(std::move(f));
    });
}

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
    R().trial.reset();
    R().inUse.clear();
    R().inUsePrevious.clear();
    if (CacheFolder().empty()) return std::nullopt;
    RemoveStaleTemporaries(CacheFolder());  // writes a kill cut short
    std::optional<CurrentRecord> current = ReadCurrent();
    if (!current || current->base != local.hash()) return std::nullopt;
    std::optional<ContentCatalog> cached = CachedCatalog(local.root(), current->hash);
    if (!cached) {
        Debug::LogError(
            "asset cache: the downloaded catalog is missing or does not match its hash; the local one is "
            "used");
        return std::nullopt;
    }
    R().inUse = current->hash;
    R().inUsePrevious = current->previous;
    if (current->cleaning) {
        // A kill came between the switch to this catalog and the end of the cleaning.
        std::set<std::string> keep = RemoteBundleHashes(*cached);
        keep.merge(BundlesOf(current->previous));
        CleanCache({current->hash, current->previous}, keep);
        current->cleaning = false;
        WriteCurrent(*current);
    }
    return cached;
}

bool Addressables::HasPendingCatalog() {
    return R().pending.has_value();
}

bool Addressables::UseCatalogUpdate(const std::vector<ResourceLocation>& required) {
    if (!R().pending) return false;
    std::set<std::string> missing, used;
    int64_t usedBytes = 0;
    for (const ResourceLocation& l : required) {
        const CatalogBundle* b = R().pending->FindBundle(l.Bundle);
        if (!b || !b->remote) continue;
        if (!IsCachedIntact(*b)) missing.insert(b->name);
        if (used.insert(b->name).second) usedBytes += std::max<int64_t>(b->size, 0);
    }
    if (!missing.empty()) {
        // The start-up update tells the console.
        Debug::Log("asset cache: the catalog update is put off, " + std::to_string(missing.size()) +
                   " of its bundles are not downloaded; the catalog in use stays");
        R().pending.reset();
        return false;
    }
    ContentCatalog next = std::move(*R().pending);
    R().pending.reset();
    RemoteState::Trial trial{next.hash(), R().pendingBase, R().inUse, RemoteBundleHashes(Catalog()),
                             RemoteBundleHashes(next), used.size(), usedBytes};
    if (!CacheFolder().empty()) {
        // The catalog under its own name, then the note that this start tries it.
        if (WriteText(CacheFolder() / CatalogFileName(trial.hash), AsBytes(R().pendingText)))
            WriteText(CacheFolder() / kCatalogTrialFile, AsBytes(trial.hash + "\n" + trial.base + "\n"));
    }
    R().trial = std::move(trial);
    InstallCatalog(std::move(next));
    return true;
}

const std::string& Addressables::RemoteCatalogHash() {
    return R().remoteHash;
}

bool Addressables::HasCatalogOnTrial() {
    return R().trial.has_value();
}

bool Addressables::ConfirmCatalogInUse() {
    if (!R().trial) return false;
    RemoteState::Trial t = std::move(*R().trial);
    R().trial.reset();
    R().inUsePrevious = t.before;
    R().inUse = t.hash;
    Debug::Log("asset cache: the catalog " + t.hash + " started the scripts; it is the one in use");
    Debug::Note("content update " + t.hash + ": " + std::to_string(t.usedBundles) +
                (t.usedBundles == 1 ? " bundle, " : " bundles, ") + SizeText(t.usedBytes) + ", in use");
    if (CacheFolder().empty()) return true;
    // The switch first, marked as still cleaning, so that a kill during the
    // cleaning has the next start finish it.
    CurrentRecord current{t.hash, t.base, t.before, true};
    if (!WriteCurrent(current)) return true;
    std::error_code ec;
    fs::remove(CacheFolder() / kCatalogTrialFile, ec);
    fs::remove(CacheFolder() / kCatalogRefusedFile, ec);
    std::set<std::string> keep = t.trialBundles;
    keep.insert(t.beforeBundles.begin(), t.beforeBundles.end());
    CleanCache({t.hash, t.before}, keep);
    current.cleaning = false;
    WriteCurrent(current);
    return true;
}

bool Addressables::RefuseCatalogOnTrial(const std::string& reason) {
    if (!R().trial) return false;
    RemoteState::Trial t = std::move(*R().trial);
    R().trial.reset();
    std::string back = t.before.empty() ? "the installed catalog" : "the downloaded catalog " + t.before;
    Debug::LogWarning("content update: the catalog " + t.hash + " could not start (" + reason +
                      "); falling back to " + back + ", and this update is not taken again");
    if (CacheFolder().empty()) return true;
    WriteText(CacheFolder() / kCatalogRefusedFile, AsBytes(t.hash + "\n"));
    std::error_code ec;
    fs::remove(CacheFolder() / kCatalogTrialFile, ec);
    // What the refused catalog brought goes; what falling back needs stays.
    std::set<std::string> keep = t.beforeBundles;
    keep.merge(BundlesOf(R().inUsePrevious));
    CleanCache({t.before, R().inUsePrevious}, keep);
    return true;
}

namespace {

// A downloaded asset that stands in for one of the content folder's own is
// said once, so that edits to the folder are never ignored silently.
void TellIfReplacingLocal(const CatalogEntry& entry) {
    if (R().toldReplaced) return;
    if (!R().local) {
        try {
            R().local = ContentCatalog::Load(R().runtimePath);
        } catch (const std::exception&) {
            R().local = ContentCatalog();
        }
    }
    const CatalogEntry* own = R().local->Find(entry.key);
    if (!own) return;
    const CatalogBundle* ownBundle = R().local->FindBundle(own->bundle);
    if (ownBundle && ownBundle->remote) return;
    R().toldReplaced = true;
    Debug::Note("content: \"" + entry.key + "\" comes from the downloaded catalog " + Addressables::Catalog().hash() +
                ", not from the content folder, and so may other keys; to use the folder's own, remove " +
                CacheFolder().string());
}

}  // namespace

std::string Addressables::ReadRemoteEntry(const CatalogEntry& entry, const CatalogBundle& bundle) {
    std::string where = "asset \"" + entry.key + "\" ";
    if (!bundle.problem.empty())
        throw std::runtime_error(where + "is in bundle \"" + bundle.name + "\", which " + bundle.problem);
    if (!IsCachedIntact(bundle))
        throw std::runtime_error(where + "is in bundle \"" + bundle.name + "\", which is not downloaded");
    std::string bytes = ReadBundleEntry(BundleFile(bundle), entry.path, where);
    TellIfReplacingLocal(entry);
    return bytes;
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
                if (!IsSha256Hex(R().remoteHash)) {
                    std::string shown = R().remoteHash.substr(0, 40);
                    for (char& c : shown)
                        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
                    if (R().remoteHash.size() > shown.size()) shown += "...";
                    R().remoteHash.clear();
                    return op->Fail("catalog check: the server's " + std::string(kCatalogHashFile) +
                                    " is not a SHA-256 (\"" + shown + "\")");
                }
                if (R().remoteHash == current) return op->Complete({});
                if (!CacheFolder().empty() &&
                    FirstLine(CacheFolder() / kCatalogRefusedFile) == R().remoteHash) {
                    Debug::LogWarning("content update: the server still offers the catalog " + R().remoteHash +
                                      ", which could not start before; it is not taken again");
                    return op->Complete({});
                }
                op->Complete(List{id});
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
