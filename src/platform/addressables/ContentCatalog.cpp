/*
 * Reads a content folder's catalog into maps of entries and bundles, and turns catalog paths into
 * files under that folder. Load goes from settings.json to the catalog file and passes its text to
 * Parse, which also takes text directly. A wrong overall shape throws, while a bad record is
 * logged and left out, or kept with a problem text. PathProblem judges a path by its spelling
 * alone; Resolve repeats that check and then compares real locations, which needs the canonical
 * root that ContentRoot gives.
 */
#include "platform/addressables/ContentCatalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/codec/Hash.h"
#include "platform/engine/Debug.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string ReadFile(const fs::path& p) {
    // Binary mode keeps the bytes as stored, without line-end translation, so the hash Parse takes
    // is that of the file itself.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

rapidjson::Document ParseJsonText(const std::string& text, const std::string& what) {
    rapidjson::Document d;
    // The iterative parser keeps its state off the call stack, so deeply nested input does not use
    // the stack up.
    d.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (d.HasParseError())
        throw std::runtime_error(what + " is not valid JSON: " + rapidjson::GetParseError_En(d.GetParseError()) +
                                 " at offset " + std::to_string(d.GetErrorOffset()));
    // Callers go straight to FindMember, which needs an object.
    if (!d.IsObject()) throw std::runtime_error(what + " must hold a JSON object");
    return d;
}

rapidjson::Document ParseJson(const fs::path& p) { return ParseJsonText(ReadFile(p), p.filename().string()); }

// A missing member and one that is not a string both give "", so callers need only test for
// emptiness.
std::string Text(const rapidjson::Value& o, const char* name) {
    auto it = o.FindMember(name);
    return it != o.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                        : std::string();
}

// Catalog paths name files inside the content folder, never outside it.
std::string PathProblem(const std::string& path) {
    // The texts are worded to follow a subject, as in: catalog bundle "x" has no path. An empty
    // result means no problem.
    if (path.empty()) return "has no path";
    fs::path p(path);
    // On Windows "C:x" has a root name and "\x" a root directory, yet neither is absolute, so all
    // three are tested.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return "has an absolute path";
    // Whole parts are compared: "a..b/c" passes, while "a/../b" is refused although it would end
    // up inside.
    for (const auto& part : p)
        if (part == "..") return "has a path that leaves the content folder";
    return {};
}

bool IsHttpUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

CatalogBundle ReadBundle(const rapidjson::Value& v) {
    CatalogBundle b;
    if (!v.IsObject()) return b;
    b.name = Text(v, "name");
    b.url = Text(v, "url");
    b.hash = Text(v, "hash");
    if (auto r = v.FindMember("remote"); r != v.MemberEnd() && r->value.IsBool()) b.remote = r->value.GetBool();
    if (auto z = v.FindMember("size"); z != v.MemberEnd() && z->value.IsInt64()) b.size = z->value.GetInt64();
    // A local bundle is not downloaded, so its url, hash and size go unchecked. For a remote one
    // the first failing test gives the problem.
    if (!b.remote) return b;
    if (b.url.empty()) b.problem = "has no url";
    else if (!IsHttpUrl(b.url) && !PathProblem(b.url).empty()) b.problem = "has a url that leaves the content server";
    else if (!IsSha256Hex(b.hash)) b.problem = "has no SHA-256 hash";
    else if (b.size < 0) b.problem = "has a negative size";
    return b;
}

fs::path ContentRoot(const fs::path& root) {
    // With an error code, a missing folder ends in the message below instead of a filesystem
    // exception.
    std::error_code ec;
    fs::path canonical = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical)) throw std::runtime_error("no content folder at " + root.string());
    return canonical;
}

}  // namespace

bool IsSha256Hex(const std::string& text) {
    // Capitals are refused, so a hash can be compared as plain text with one in lower case.
    auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    return text.size() == 64 && std::all_of(text.begin(), text.end(), hex);
}

ContentCatalog ContentCatalog::Load(const fs::path& root) {
    ContentCatalog probe;
    // The probe exists to lend its root to Resolve; the catalog returned is a new one built by
    // Parse. Only the first listed location is used.
    probe.root_ = ContentRoot(root);
    rapidjson::Document settings = ParseJson(probe.root_ / "settings.json");
    auto locs = settings.FindMember("catalogLocations");
    if (locs == settings.MemberEnd() || !locs->value.IsArray() || locs->value.Empty() || !locs->value[0].IsObject())
        throw std::runtime_error("settings.json names no catalog location");
    fs::path catalogFile;
    try {
        catalogFile = probe.Resolve(Text(locs->value[0], "internalId"));
    } catch (const std::runtime_error& e) {
        // Resolve's message lacks a subject, and this supplies it: "the catalog location has no
        // path".
        throw std::runtime_error(std::string("the catalog location ") + e.what());
    }
    return Parse(probe.root_, ReadFile(catalogFile), catalogFile.filename().string());
}

ContentCatalog ContentCatalog::Parse(const fs::path& root, const std::string& text, const std::string& what) {
    ContentCatalog cat;
    cat.root_ = ContentRoot(root);
    // Taken over the exact text given, before parsing, so a change of spacing alone changes the
    // hash.
    cat.hash_ = Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    rapidjson::Document doc = ParseJsonText(text, what);
    if (auto list = doc.FindMember("bundles"); list != doc.MemberEnd() && list->value.IsArray())
        for (const auto& v : list->value.GetArray()) {
            CatalogBundle b = ReadBundle(v);
            if (b.name.empty()) {
                Debug::LogError("catalog bundle without a name; left out");
                continue;
            }
            if (!b.problem.empty()) Debug::LogError("catalog bundle \"" + b.name + "\" " + b.problem);
            // emplace leaves an existing bundle alone, so the first one wins. A bundle with a
            // problem is stored as well, so FindBundle can give the reason.
            if (!cat.bundles_.emplace(b.name, b).second)
                Debug::LogError("catalog bundle \"" + b.name + "\" is listed twice; the first is kept");
        }
    auto list = doc.FindMember("entries");
    if (list == doc.MemberEnd() || !list->value.IsArray()) throw std::runtime_error("the catalog has no entries array");
    // Counts from 1 and includes the entries left out, so the logged number is the position in the
    // file's array.
    int index = 0;
    for (const auto& v : list->value.GetArray()) {
        ++index;
        CatalogEntry e;
        // A value that is not an object leaves the key empty and is dropped by the next check.
        if (v.IsObject()) {
            e.key = Text(v, "key");
            e.type = Text(v, "type");
            e.bundle = Text(v, "bundle");
            e.path = Text(v, "path");
            if (auto l = v.FindMember("labels"); l != v.MemberEnd() && l->value.IsArray())
                for (const auto& label : l->value.GetArray())
                    if (label.IsString()) e.labels.emplace_back(label.GetString(), label.GetStringLength());
        }
        if (e.key.empty() || e.type.empty()) {
            Debug::LogError("catalog entry " + std::to_string(index) + " has no key or no type; left out");
            continue;
        }
        if (cat.entries_.count(e.key)) {
            Debug::LogError("catalog entry " + std::to_string(index) + " repeats the key \"" + e.key + "\"; left out");
            continue;
        }
        // Set for an empty path too, which gives "has no path"; the entry is still stored and can
        // be found.
        e.problem = PathProblem(e.path);
        // The map's pair builds its key first, so e.key is copied before e is moved from.
        cat.entries_.emplace(e.key, std::move(e));
    }
    return cat;
}

const CatalogEntry* ContentCatalog::Find(const std::string& key) const {
    auto it = entries_.find(key);
    // Points into the map, so it must not outlive the catalog's entries.
    return it == entries_.end() ? nullptr : &it->second;
}

const CatalogBundle* ContentCatalog::FindBundle(const std::string& name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? nullptr : &it->second;
}

std::vector<const CatalogEntry*> ContentCatalog::WithLabel(const std::string& label) const {
    std::vector<const CatalogEntry*> out;
    // The map is sorted by key, and so is the result. An entry that repeats a label is still added
    // once.
    for (const auto& [key, e] : entries_)
        if (std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end()) out.push_back(&e);
    return out;
}

fs::path ContentCatalog::Resolve(const std::string& path) const {
    if (std::string problem = PathProblem(path); !problem.empty()) throw std::runtime_error(problem);
    std::error_code ec;
    // Follows symbolic links in the part of the path that exists, and allows the rest to be
    // missing, so success does not mean there is a file.
    fs::path full = fs::weakly_canonical(root_ / path, ec);
    if (ec) throw std::runtime_error("cannot resolve " + path);
    // Compares part by part: with root /srv/content, the path /srv/content2/a differs at the
    // second part, where a plain text prefix would match. The path is inside only if all of root_
    // was matched.
    auto [r, f] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    if (r != root_.end()) throw std::runtime_error("has a path that leaves the content folder");
    return full;
}

}  // namespace platform
