/*
 * Loads assets by catalog key and shares them by reference count. StartLoad and InstantiateAsync
 * raise the key's count, then finish at once when the asset is in memory or queue a Pending entry.
 * The runner calls Pump once a frame, which loads entries from earlier frames through EnsureLoaded
 * and hands them to FinishLoad or FinishInstance. A failure or a Release gives the count back, and
 * at zero DropCount erases the key with its asset. The state sits in one static object without a
 * lock, so the calls belong on one thread.
 */
#include "platform/addressables/Addressables.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/addressables/GameObjectTemplate.h"
#include "platform/addressables/RawAsset.h"
#include "platform/addressables/TextAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace platform {

// Completes the pending operations once a frame. Lives on a hidden object
// kept across scene loads, made when the first operation has to wait.
class AddressablesRunner : public Behaviour {
public:
    void Update() override { Addressables::Pump(); }
    static void Ensure() { Addressables::EnsureRunner(); }
    static std::string ReadEntry(const CatalogEntry& e, const CatalogBundle& b) {
        return Addressables::ReadRemoteEntry(e, b);
    }
};

namespace {

// An entry may exist without an asset while its first load is pending. Erasing it destroys the
// asset, so raw pointers handed out are valid only while a count is held.
struct KeyEntry {
    int count = 0;  // loads and instances holding the key
    std::unique_ptr<Object> asset;
};

struct Pending {
    std::shared_ptr<AsyncOperation> op;
    int frame;  // the frame it was asked in; it completes on a later one
    const char* typeName;
    // Null for instances, which FinishInstance checks by casting instead.
    bool (*accepts)(const Object*);
    Ref<Transform> parent;
    // Tells a parent that was destroyed while waiting, which leaves `parent` null, from one that
    // was never given.
    bool hasParent;
};

template <class T>
Addressables::AssetLoader Raw() {
    return [](const std::string&, std::string bytes) { return std::make_unique<T>(std::move(bytes)); };
}

std::map<std::string, Addressables::AssetLoader, std::less<>> BuiltInLoaders() {
    return {
        {TextAsset::kTypeName, Raw<TextAsset>()},
        {GameObjectTemplate::kTypeName,
         [](const std::string&, std::string bytes) -> std::unique_ptr<Object> {
             return GameObjectTemplate::Parse(bytes);
         }},
        {Texture2D::kTypeName, Raw<Texture2D>()},
        {AudioClip::kTypeName, Raw<AudioClip>()},
        {Font::kTypeName, Raw<Font>()},
        {Shader::kTypeName, Raw<Shader>()},
        {SpriteAtlas::kTypeName, Raw<SpriteAtlas>()},
    };
}

struct State {
    std::optional<ContentCatalog> catalog;
    std::unordered_map<std::string, KeyEntry> keys;
    std::unordered_map<int64_t, std::shared_ptr<AsyncOperation>> instances;  // by instance id
    std::vector<Pending> pending;
    std::map<std::string, Addressables::AssetLoader, std::less<>> loaders = BuiltInLoaders();
    Ref<AddressablesRunner> runner;
    std::filesystem::path generated;
};

State& S() {
    static State s;
    return s;
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// `shown` names the file as the content's author wrote it: its catalog path.
std::string ReadFile(const std::filesystem::path& p, const std::string& shown) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + shown);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ReadBundleEntry(const CatalogEntry& e, const CatalogBundle& b) {
    return AddressablesRunner::ReadEntry(e, b);
}

// With one load and one instance the count is 2: releasing the load leaves 1 and the asset stays,
// releasing the instance erases the entry and frees it. An unknown key is ignored.
void DropCount(const std::string& key) {
    auto it = S().keys.find(key);
    if (it == S().keys.end() || it->second.count <= 0) return;
    if (--it->second.count == 0) S().keys.erase(it);
}

// A catalog path "gen/NAME" as the pack step's file NAME, when there is one.
// The path has passed the catalog's checks, so NAME stays inside the folder.
std::filesystem::path GeneratedFile(const std::string& path) {
    // The path "gen/a/b.bin" gives "a/b.bin" under the generated folder. An empty result means
    // there is no such file, and the caller keeps the content path.
    constexpr std::string_view prefix = "gen/";
    if (S().generated.empty() || path.rfind(prefix, 0) != 0) return {};
    std::filesystem::path made = S().generated / path.substr(prefix.size());
    return std::filesystem::is_regular_file(made) ? made : std::filesystem::path();
}

const std::string& CatalogType(const std::string& key) {
    static const std::string none = "Object";
    const CatalogEntry* e = S().catalog ? S().catalog->Find(key) : nullptr;
    return e ? e->type : none;
}

// The key's asset, read from the content folder when not in memory yet.
// Throws std::runtime_error with the reason it cannot be had.
Object* EnsureLoaded(const std::string& key) {
    // Callers have counted the key already, so the entry exists. An unordered_map keeps references
    // valid when others are added, so k survives a loader that starts loads of its own.
    KeyEntry& k = S().keys[key];
    // Several operations queued for one key share the first one's result.
    if (k.asset) return k.asset.get();
    if (!S().catalog) throw std::runtime_error("the asset system has no content folder");
    const CatalogEntry* e = S().catalog->Find(key);
    if (!e) throw std::runtime_error("no asset with key " + Quoted(key) + " in the catalog");
    std::string where = "asset " + Quoted(key) + " ";
    if (!e->problem.empty()) throw std::runtime_error(where + e->problem);
    auto loader = S().loaders.find(e->type);
    if (loader == S().loaders.end()) throw std::runtime_error(where + "has the unknown type " + Quoted(e->type));
    std::string bytes;
    if (const CatalogBundle* b = S().catalog->FindBundle(e->bundle); b && b->remote) {
        bytes = ReadBundleEntry(*e, *b);
    } else {
        std::filesystem::path file;
        try {
            file = S().catalog->Resolve(e->path);
        } catch (const std::exception& ex) {
            throw std::runtime_error(where + ex.what());
        }
        // A file in the content folder wins; the generated one stands in when that is absent.
        if (std::filesystem::path made = GeneratedFile(e->path);
            !made.empty() && !std::filesystem::exists(file))
            file = made;
        try {
            bytes = ReadFile(file, e->path);
        } catch (const std::exception& ex) {
            throw std::runtime_error("asset " + Quoted(key) + ": " + ex.what());
        }
    }
    std::unique_ptr<Object> asset;
    try {
        asset = loader->second(key, std::move(bytes));
    } catch (const std::exception& ex) {
        throw std::runtime_error("asset " + Quoted(key) + ": " + ex.what());
    }
    if (!asset) throw std::runtime_error(where + "could not be made");
    if (asset->name().empty()) asset->set_name(key);
    // Stored last, so that a failure above leaves the entry without an asset and a later load
    // tries again.
    k.asset = std::move(asset);
    return k.asset.get();
}

void FinishLoad(const std::shared_ptr<AsyncOperation>& op, Object* asset, const char* typeName,
                bool (*accepts)(const Object*)) {
    if (accepts(asset)) return op->Complete(asset);
    // The failed operation gives up its count here; Release then skips the drop, or the key would
    // lose two for one load.
    DropCount(op->key());
    op->Fail("asset " + Quoted(op->key()) + " is a " + CatalogType(op->key()) + ", not a " + typeName);
}

void FinishInstance(const std::shared_ptr<AsyncOperation>& op, Object* asset, Transform* parent, bool parentLost) {
    const std::string& key = op->key();
    auto* tmpl = dynamic_cast<GameObjectTemplate*>(asset);
    std::string error;
    GameObject* go = nullptr;
    if (!tmpl) {
        error = "asset " + Quoted(key) + " is a " + CatalogType(key) + ", not a template";
    } else if (parentLost) {
        error = "the parent of an instance of " + Quoted(key) + " was destroyed before it arrived";
    } else {
        try {
            go = tmpl->Build(parent);
        } catch (const std::exception& ex) {
            error = "template " + Quoted(key) + ": " + ex.what();
        }
    }
    if (!go) {
        // `key` belongs to op, not to the map, so it stays valid after DropCount erases the entry.
        DropCount(key);
        return op->Fail(error);
    }
    // Recorded before Complete, so code that runs on completion can already release the instance.
    S().instances[go->GetInstanceID()] = op;
    op->Complete(go);
}

}  // namespace

void Addressables::EnsureRunner() {
    // The Ref turns null when the runner is destroyed, so the next wait makes a new one.
    if (S().runner) return;
    if (!Engine::Current()) throw std::logic_error("the asset system needs a running engine");
    GameObject* go = GameObject::Create("AssetSystem");
    S().runner = go->AddComponent<AddressablesRunner>();
    DontDestroyOnLoad(go);
}

namespace {

void Enqueue(Pending p) {
    AddressablesRunner::Ensure();
    p.frame = Time::frameCount();
    S().pending.push_back(std::move(p));
}

}  // namespace

bool Addressables::Initialize(const std::filesystem::path& contentRoot) {
    SetRuntimePath(contentRoot);
    try {
        // The catalog is assigned after both steps, so a load that throws leaves the earlier
        // catalog in use. The runtime path has changed by then.
        ContentCatalog local = ContentCatalog::Load(contentRoot);
        std::optional<ContentCatalog> cached = CachedCatalogOver(local);
        S().catalog = cached ? std::move(*cached) : std::move(local);
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("asset system: ") + e.what());
        return false;
    }
}

void Addressables::SetGeneratedPath(std::filesystem::path path) {
    S().generated = std::move(path);
}

// Assets in memory stay and can still be handed out; a key that must be read now fails.
void Addressables::ClearResourceLocators() { S().catalog.reset(); }

void Addressables::InstallCatalog(ContentCatalog catalog) { S().catalog = std::move(catalog); }

bool Addressables::IsInitialized() { return S().catalog.has_value(); }

const ContentCatalog& Addressables::Catalog() {
    static const ContentCatalog empty;
    return S().catalog ? *S().catalog : empty;
}

std::shared_ptr<AsyncOperation> Addressables::StartLoad(const std::string& key, const char* typeName, Accepts accepts) {
    auto op = std::make_shared<AsyncOperation>(key, false);
    KeyEntry& k = S().keys[key];
    ++k.count;
    if (k.asset) FinishLoad(op, k.asset.get(), typeName, accepts);
    else Enqueue({op, 0, typeName, accepts, nullptr, false});
    return op;
}

AsyncOperationHandle<GameObject> Addressables::InstantiateAsync(const std::string& key, Transform* parent) {
    auto op = std::make_shared<AsyncOperation>(key, true);
    KeyEntry& k = S().keys[key];
    ++k.count;
    if (k.asset) FinishInstance(op, k.asset.get(), parent, false);
    else Enqueue({op, 0, nullptr, nullptr, parent, parent != nullptr});
    return AsyncOperationHandle<GameObject>(op);
}

void Addressables::Pump() {
    PumpRemote();
    int frame = Time::frameCount();
    std::vector<Pending> due;
    auto& pending = S().pending;
    // Entries asked in this frame stay: one from frame 10 is kept at frame 10 and taken at frame
    // 11. A stable partition keeps the order of asking.
    auto split = std::stable_partition(pending.begin(), pending.end(), [frame](auto& p) { return p.frame >= frame; });
    // Moved to a local list because completions may queue new loads, which would change `pending`
    // during the loop.
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    for (Pending& p : due) {
        if (p.op->released()) continue;  // given up before it arrived: nothing to bring
        Object* asset = nullptr;
        try {
            asset = EnsureLoaded(p.op->key());
        } catch (const std::exception& e) {
            // EnsureLoaded throws without touching the count, so it is given back here.
            DropCount(p.op->key());
            p.op->Fail(e.what());
            continue;
        }
        if (p.op->isInstance()) FinishInstance(p.op, asset, p.parent.get(), p.hasParent && !p.parent);
        else FinishLoad(p.op, asset, p.typeName, p.accepts);
    }
}

void Addressables::Release(const AsyncOperationHandle<>& handle) {
    const std::shared_ptr<AsyncOperation>& op = handle.operation();
    if (!op || op->released()) return;
    // A pending or succeeded operation still holds a count; a failed one gave it back when it
    // failed.
    bool holds = !op->done() || op->status() == AsyncOperationStatus::Succeeded;
    std::shared_ptr<AsyncOperation> keep = op;  // the map below may hold the last other copy
    // Marked before the destruction below, so a second Release of the same operation returns
    // early.
    keep->MarkReleased();
    if (!holds) return;
    if (keep->isInstance() && keep->done()) {
        std::erase_if(S().instances, [&](auto& e) { return e.second == keep; });
        if (Object* go = keep->result(); go && Engine::Current()) Engine::Current()->Destroy(go);
    }
    // Dropped after the Destroy call, as this may free the template the instance was built from.
    DropCount(keep->key());
}

bool Addressables::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto it = S().instances.find(instance->GetInstanceID());
    // False for an object not made by InstantiateAsync, or already released.
    if (it == S().instances.end()) return false;
    Release(AsyncOperationHandle<>(it->second));
    return true;
}

void Addressables::RegisterAssetType(const std::string& typeName, AssetLoader loader) {
    if (typeName.empty() || !loader) throw std::invalid_argument("an asset type needs a name and a loader");
    // Replaces a loader of the same name, built-in ones too; assets already loaded are not remade.
    S().loaders[typeName] = std::move(loader);
}

void Addressables::ForEachLoaded(const std::function<bool(Object*)>& visit) {
    // `visit` must not load or release assets: adding or erasing keys would break the iteration.
    for (auto& [key, k] : S().keys)
        if (k.asset && !visit(k.asset.get())) return;
}

int Addressables::LoadedKeyCount() {
    // Keys still waiting for their first load have an entry but are left out.
    return static_cast<int>(std::count_if(S().keys.begin(), S().keys.end(), [](auto& e) { return e.second.asset != nullptr; }));
}

int Addressables::LiveInstanceCount() { return static_cast<int>(S().instances.size()); }

int Addressables::ReferenceCount(const std::string& key) {
    auto it = S().keys.find(key);
    return it == S().keys.end() ? 0 : it->second.count;
}

void Addressables::ResetForTests() {
    // Destroyed first, as the reset below clears the Ref through which the runner is found.
    if (AddressablesRunner* r = S().runner.get(); r && Engine::Current()) Engine::Current()->Destroy(r->gameObject());
    S() = State{};
    ResetRemote();
}

}  // namespace platform
