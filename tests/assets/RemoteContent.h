#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/addressables/ContentTransport.h"
#include "platform/codec/Hash.h"
#include "platform/codec/ZipWriter.h"

// A content folder made for one test in a temporary folder: settings,
// catalog, files and remote bundles (zips with their SHA-256).
struct RemoteContent {
    struct Bundle {
        std::string name;
        std::vector<uint8_t> zip;
        std::string hash;
    };

    std::filesystem::path root;

    explicit RemoteContent(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("qoro_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content");
    }
    ~RemoteContent() { std::filesystem::remove_all(root); }

    std::filesystem::path Content() const { return root / "content"; }
    std::filesystem::path Cache() const { return root / "cache"; }

    static std::string Sha(const std::string& text) {
        return platform::Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void File(const std::string& relative, const std::string& text) const {
        Write(Content() / relative, text);
    }

    // settings.json: the catalog, its local hash and, when given, the content server.
    void Settings(const std::string& remoteLoadPath = "") const {
        std::string s = R"({ "catalogLocations": [ { "id": "MainCatalog", "internalId": "catalog.json" },)"
                        R"( { "id": "CatalogHash", "internalId": "{RuntimePath}/catalog.hash" } ])";
        if (!remoteLoadPath.empty()) s += R"(, "remoteLoadPath": ")" + remoteLoadPath + "\"";
        File("settings.json", s + " }");
    }
    // The catalog and its hash file; the catalog's text is answered.
    std::string Catalog(const std::string& entries, const std::string& bundles = "") const {
        std::string text = "{ \"bundles\": [" + bundles + "], \"entries\": [" + entries + "] }";
        File("catalog.json", text);
        File("catalog.hash", Sha(text));
        return text;
    }
    static std::string Entry(const std::string& key, const std::string& type, const std::string& bundle,
                             const std::string& path, const std::string& label = "") {
        std::string e = R"({ "key": ")" + key + R"(", "type": ")" + type + R"(", "bundle": ")" + bundle +
                        R"(", "path": ")" + path + "\"";
        if (!label.empty()) e += R"(, "labels": [")" + label + "\"]";
        return e + " }";
    }
    static Bundle MakeBundle(const std::string& name, const std::map<std::string, std::string>& files) {
        platform::ZipWriter w;
        for (auto& [entry, text] : files) w.Add(entry, text);
        Bundle b{name, w.Finish().value(), {}};
        b.hash = platform::Sha256Hex(b.zip);
        return b;
    }
    // A catalog line for a remote bundle; `size` defaults to the zip's.
    static std::string BundleJson(const Bundle& b, int64_t size = -1, const std::string& hash = "") {
        return R"({ "name": ")" + b.name + R"(", "remote": true, "url": "bundles/)" + b.name +
               R"(.zip", "size": )" + std::to_string(size < 0 ? int64_t(b.zip.size()) : size) +
               R"(, "hash": ")" + (hash.empty() ? b.hash : hash) + "\" }";
    }
};

// Serves urls from memory; with `hold` set, fetches wait until the test
// answers them, so that it can report progress in between.
struct FakeTransport : platform::ContentTransport {
    struct Call {
        std::string url;
        Progress progress;
        Done done;
    };
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::string> asked;
    std::vector<Call> held;
    bool hold = false;

    void Serve(const std::string& url, const std::string& text) {
        files[url].assign(text.begin(), text.end());
    }
    void Serve(const std::string& url, const std::vector<uint8_t>& bytes) { files[url] = bytes; }

    void Get(const std::string& url, Progress progress, Done done) override {
        asked.push_back(url);
        if (hold)
            held.push_back({url, std::move(progress), std::move(done)});
        else
            Answer(url, done);
    }
    void Answer(const std::string& url, const Done& done) {
        Reply r;
        if (auto it = files.find(url); it != files.end()) {
            r.ok = true;
            r.status = 200;
            r.body = it->second;
        } else {
            r.status = 404;
            r.error = "status 404";
        }
        done(std::move(r));
    }
    void AnswerHeld() {
        auto calls = std::move(held);
        held.clear();
        for (auto& c : calls) Answer(c.url, c.done);
    }
};
