/*
 * Turns a content folder into a server folder in one pass. The pack step's output goes to a
 * scratch folder, and the catalog named by settings.json is loaded and its remote bundles are
 * chosen. The files of their entries are zipped, and the bundle list is rebuilt with each zip's
 * url, size and hash. The catalog and then its hash are written last, once the zips they describe
 * are in place. Failures surface as exceptions, and the scratch folder is removed on either way
 * out.
 */
#include "ContentPublisher.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "platform/codec/Hash.h"
#include "platform/codec/Json.h"
#include "game/store/ContentPack.h"
#include "platform/codec/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

// `shown` names the file as the catalog does.
std::string ReadFile(const fs::path& p, const std::string& shown) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + shown);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written beside the target and renamed over it: a server serving the folder
// meanwhile hands out the old file or the new one, never a cut one.
void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    fs::path part = p;
    part += ".part";
    {
        // The inner scope closes the stream before the rename. The explicit flush brings a late
        // write error, such as a full disk, to light while the old target is still untouched.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + part.string());
    }
    std::error_code ec;
    fs::rename(part, p, ec);
    if (ec) throw std::runtime_error("cannot write " + p.string() + ": " + ec.message());
}

// A folder of its own for the pack step's files, gone with the publisher.
struct PackFolder {
    fs::path path;
    PackFolder() {
        static int count = 0;
        // The process id separates concurrent runs and the counter separates calls within one
        // process, as in "qoro_publish_4242_1" and then "qoro_publish_4242_2". A folder left by an
        // earlier process with the same id is cleared before use.
        path = fs::temp_directory_path() /
               ("qoro_publish_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::remove_all(path);
    }
    ~PackFolder() {
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the program if another exception were already unwinding.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

rapidjson::Document ParseJson(const std::string& text, const std::string& what) {
    rapidjson::Document d;
    if (auto parsed = platform::JsonParseInto(d, text); !parsed)
        throw std::runtime_error(what + " is not valid JSON: " + parsed.Message());
    // Callers go straight to FindMember, which RapidJSON allows only on an object, so any other
    // root is refused here.
    if (!d.IsObject()) throw std::runtime_error(what + " must hold a JSON object");
    return d;
}

// A missing member and one that is not a string both give "", so callers test for emptiness alone.
// The value passed in must be an object.
std::string Member(const rapidjson::Value& o, const char* name) {
    auto it = o.FindMember(name);
    return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// The same confinement the asset system applies: files inside the content folder only.
fs::path Inside(const fs::path& root, const std::string& path) {
    fs::path p(path);
    // The test is on the text of the path, part by part: "data/../x.json" is refused although it
    // would resolve inside the folder, while a name such as "a..b" passes.
    bool escapes = path.empty() || p.is_absolute() || p.has_root_name() ||
                   std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
    if (escapes) throw std::runtime_error("the path \"" + path + "\" leaves the content folder");
    return root / p;
}

std::string Sha(const std::string& bytes) {
    return platform::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

PublishedContent PublishContent(const fs::path& content, const fs::path& server,
                                const std::vector<std::string>& remote) {
    // Leaves allRemote false and version empty, so a version already in the catalog is kept.
    PublishOptions options;
    options.remote = remote;
    return PublishContent(content, server, options);
}

PublishedContent PublishContent(const fs::path& content, const fs::path& server, const PublishOptions& options) {
    PublishedContent out;
    // Must outlive the source lambda below, which hands out paths into this folder until the last
    // zip is filled.
    PackFolder generated;
    QoroGame::ContentPackReport pack = QoroGame::PackContentFolder(content, generated.path);
    out.warnings = pack.warnings;
    if (!pack.error.empty()) throw std::runtime_error("the content folder could not be packed: " + pack.error);
    // Named as the catalog names them, not by the scratch folder.
    const std::string scratch = (generated.path / "").string();
    for (std::string made : pack.made) {
        if (size_t at = made.find(scratch); at != std::string::npos) made.replace(at, scratch.size(), "gen/");
        out.packed.push_back(made);
    }
    // As the asset system reads a catalog path: the folder's own file first.
    auto source = [&](const std::string& path) {
        fs::path own = Inside(content, path);
        fs::path rel(path);
        // Inside has already refused escaping paths. For "gen/a.bin" with no such file in the
        // content folder, the "gen" part is dropped and "a.bin" is looked up in the scratch
        // folder.
        if (!fs::exists(own) && rel.begin() != rel.end() && *rel.begin() == "gen")
            return generated.path / rel.lexically_relative("gen");
        return own;
    };

    rapidjson::Document settings = ParseJson(ReadFile(content / "settings.json", "settings.json"), "settings.json");
    auto locs = settings.FindMember("catalogLocations");
    if (locs == settings.MemberEnd() || !locs->value.IsArray() || locs->value.Empty() ||
        !locs->value[0].IsObject())
        throw std::runtime_error("settings.json names no catalog location");
    // Only the first location is used; later ones are ignored.
    std::string catalogPath = Member(locs->value[0], "internalId");
    rapidjson::Document catalog = ParseJson(ReadFile(Inside(content, catalogPath), catalogPath), catalogPath);
    auto& alloc = catalog.GetAllocator();

    auto entries = catalog.FindMember("entries");
    if (entries == catalog.MemberEnd() || !entries->value.IsArray())
        throw std::runtime_error("the catalog has no entries array");
    if (!catalog.HasMember("bundles") || !catalog["bundles"].IsArray())
        catalog.AddMember("bundles", rapidjson::Value(rapidjson::kArrayType), alloc);
    rapidjson::Value& bundles = catalog["bundles"];

    // Names come from the options, from the entries when allRemote is set, and from bundles
    // already marked remote. The set folds duplicates, so a bundle named twice is still written
    // once.
    std::set<std::string> remoteNames(options.remote.begin(), options.remote.end());
    if (options.allRemote)
        for (const auto& e : entries->value.GetArray())
            if (e.IsObject() && !Member(e, "bundle").empty()) remoteNames.insert(Member(e, "bundle"));
    for (const auto& b : bundles.GetArray())
        if (b.IsObject() && b.HasMember("remote") && b["remote"].IsBool() && b["remote"].GetBool())
            remoteNames.insert(Member(b, "name"));

    // Each remote bundle holds its entries' files under their catalog paths.
    std::map<std::string, platform::ZipWriter> zips;
    // Creates a writer even for a name that no entry uses, so that a mistyped bundle name reaches
    // the Count check below instead of being silently dropped.
    for (const std::string& name : remoteNames) zips[name];
    for (const auto& e : entries->value.GetArray()) {
        if (!e.IsObject()) continue;
        auto zip = zips.find(Member(e, "bundle"));
        if (zip == zips.end()) continue;
        std::string path = Member(e, "path");
        zip->second.Add(path, ReadFile(source(path), path));
    }

    // PushBack moves each value out of the old array. Old records of remote bundles are left
    // behind, since they are built afresh below with a new size and hash.
    rapidjson::Value listed(rapidjson::kArrayType);
    for (auto& b : bundles.GetArray())  // local bundles stay as they are
        if (!b.IsObject() || !remoteNames.count(Member(b, "name"))) listed.PushBack(b, alloc);
    // The map iterates in name order, so the catalog's remote records and out.bundles are sorted
    // by name. A throw here can leave some new zips on the server, but the catalog and its hash
    // are still the old ones.
    for (auto& [name, writer] : zips) {
        if (writer.Count() == 0)
            throw std::runtime_error("the remote bundle \"" + name + "\" has no entries");
        auto bytes = writer.Finish();
        if (!bytes) throw std::runtime_error("bundle \"" + name + "\": " + bytes.error());
        std::string zip(bytes->begin(), bytes->end());
        std::string url = "bundles/" + name + ".zip";
        WriteFile(server / url, zip);
        rapidjson::Value b(rapidjson::kObjectType);
        b.AddMember("name", rapidjson::Value(name.c_str(), alloc), alloc);
        b.AddMember("remote", true, alloc);
        b.AddMember("url", rapidjson::Value(url.c_str(), alloc), alloc);
        b.AddMember("size", static_cast<int64_t>(zip.size()), alloc);
        // Passing the allocator copies the characters into the catalog, which is needed because
        // the hash string is a temporary.
        b.AddMember("hash", rapidjson::Value(Sha(zip).c_str(), alloc), alloc);
        listed.PushBack(b, alloc);
        out.bundles.push_back(name);
    }
    bundles = listed;
    if (!options.version.empty()) {
        // Removed first because AddMember does not replace: it would append a second "version".
        catalog.RemoveMember("version");
        catalog.AddMember("version", rapidjson::Value(options.version.c_str(), alloc), alloc);
    }

    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
    writer.SetIndent(' ', 2);
    catalog.Accept(writer);
    std::string catalogText(text.GetString(), text.GetSize());
    catalogText += '\n';
    // The hash covers the final newline too, so it matches the bytes of catalog.json exactly.
    out.catalogHash = Sha(catalogText);
    WriteFile(server / "catalog.json", catalogText);
    // Comes last so that a client seeing the new hash finds the catalog and zips it stands for
    // already in place.
    WriteFile(server / "catalog.hash", out.catalogHash + "\n");
    return out;
}
