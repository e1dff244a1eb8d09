#include "platform/addressables/ContentCatalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/engine/Debug.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

rapidjson::Document ParseJson(const fs::path& p) {
    std::string text = ReadFile(p);
    rapidjson::Document d;
    d.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (d.HasParseError())
        throw std::runtime_error(p.filename().string() + " is not valid JSON: " +
                                 rapidjson::GetParseError_En(d.GetParseError()) + " at offset " +
                                 std::to_string(d.GetErrorOffset()));
    if (!d.IsObject()) throw std::runtime_error(p.filename().string() + " must hold a JSON object");
    return d;
}

std::string Text(const rapidjson::Value& o, const char* name) {
    auto it = o.FindMember(name);
    return it != o.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                        : std::string();
}

// Catalog paths name files inside the content folder, never outside it.
std::string PathProblem(const std::string& path) {
    if (path.empty()) return "has no path";
    fs::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return "has an absolute path";
    for (const auto& part : p)
        if (part == "..") return "has a path that leaves the content folder";
    return {};
}

}  // namespace

ContentCatalog ContentCatalog::Load(const fs::path& root) {
    ContentCatalog cat;
    std::error_code ec;
    cat.root_ = fs::canonical(root, ec);
    if (ec || !fs::is_directory(cat.root_)) throw std::runtime_error("no content folder at " + root.string());

    rapidjson::Document settings = ParseJson(cat.root_ / "settings.json");
    auto locs = settings.FindMember("catalogLocations");
    if (locs == settings.MemberEnd() || !locs->value.IsArray() || locs->value.Empty() || !locs->value[0].IsObject())
        throw std::runtime_error("settings.json names no catalog location");
    fs::path catalogFile;
    try {
        catalogFile = cat.Resolve(Text(locs->value[0], "internalId"));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("the catalog location ") + e.what());
    }
    rapidjson::Document doc = ParseJson(catalogFile);
    auto list = doc.FindMember("entries");
    if (list == doc.MemberEnd() || !list->value.IsArray()) throw std::runtime_error("the catalog has no entries array");
    int index = 0;
    for (const auto& v : list->value.GetArray()) {
        ++index;
        CatalogEntry e;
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
        e.problem = PathProblem(e.path);
        cat.entries_.emplace(e.key, std::move(e));
    }
    return cat;
}

const CatalogEntry* ContentCatalog::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

fs::path ContentCatalog::Resolve(const std::string& path) const {
    if (std::string problem = PathProblem(path); !problem.empty()) throw std::runtime_error(problem);
    std::error_code ec;
    fs::path full = fs::weakly_canonical(root_ / path, ec);
    if (ec) throw std::runtime_error("cannot resolve " + path);
    auto [r, f] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    if (r != root_.end()) throw std::runtime_error("has a path that leaves the content folder");
    return full;
}

}  // namespace platform
