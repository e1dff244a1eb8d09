#include "ContentPublisher.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "platform/codec/Hash.h"
#include "platform/codec/Json.h"
#include "platform/codec/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + p.string());
}

rapidjson::Document ParseJson(const std::string& text, const std::string& what) {
    rapidjson::Document d;
    if (auto parsed = platform::JsonParseInto(d, text); !parsed)
        throw std::runtime_error(what + " is not valid JSON: " + parsed.Message());
    if (!d.IsObject()) throw std::runtime_error(what + " must hold a JSON object");
    return d;
}

std::string Member(const rapidjson::Value& o, const char* name) {
    auto it = o.FindMember(name);
    return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// The same confinement the asset system applies: files inside the content folder only.
fs::path Inside(const fs::path& root, const std::string& path) {
    fs::path p(path);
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
    rapidjson::Document settings = ParseJson(ReadFile(content / "settings.json"), "settings.json");
    auto locs = settings.FindMember("catalogLocations");
    if (locs == settings.MemberEnd() || !locs->value.IsArray() || locs->value.Empty() ||
        !locs->value[0].IsObject())
        throw std::runtime_error("settings.json names no catalog location");
    fs::path catalogFile = Inside(content, Member(locs->value[0], "internalId"));
    rapidjson::Document catalog = ParseJson(ReadFile(catalogFile), catalogFile.filename().string());
    auto& alloc = catalog.GetAllocator();

    auto entries = catalog.FindMember("entries");
    if (entries == catalog.MemberEnd() || !entries->value.IsArray())
        throw std::runtime_error("the catalog has no entries array");
    if (!catalog.HasMember("bundles") || !catalog["bundles"].IsArray())
        catalog.AddMember("bundles", rapidjson::Value(rapidjson::kArrayType), alloc);
    rapidjson::Value& bundles = catalog["bundles"];

    std::set<std::string> remoteNames(remote.begin(), remote.end());
    for (const auto& b : bundles.GetArray())
        if (b.IsObject() && b.HasMember("remote") && b["remote"].IsBool() && b["remote"].GetBool())
            remoteNames.insert(Member(b, "name"));

    // Each remote bundle holds its entries' files under their catalog paths.
    std::map<std::string, platform::ZipWriter> zips;
    for (const std::string& name : remoteNames) zips[name];
    for (const auto& e : entries->value.GetArray()) {
        if (!e.IsObject()) continue;
        auto zip = zips.find(Member(e, "bundle"));
        if (zip == zips.end()) continue;
        std::string path = Member(e, "path");
        zip->second.Add(path, ReadFile(Inside(content, path)));
    }

    PublishedContent out;
    rapidjson::Value listed(rapidjson::kArrayType);
    for (auto& b : bundles.GetArray())  // local bundles stay as they are
        if (!b.IsObject() || !remoteNames.count(Member(b, "name"))) listed.PushBack(b, alloc);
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
        b.AddMember("hash", rapidjson::Value(Sha(zip).c_str(), alloc), alloc);
        listed.PushBack(b, alloc);
        out.bundles.push_back(name);
    }
    bundles = listed;

    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
    writer.SetIndent(' ', 2);
    catalog.Accept(writer);
    std::string catalogText(text.GetString(), text.GetSize());
    catalogText += '\n';
    out.catalogHash = Sha(catalogText);
    WriteFile(server / "catalog.json", catalogText);
    WriteFile(server / "catalog.hash", out.catalogHash + "\n");
    return out;
}
