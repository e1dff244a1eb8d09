#include "platform/engine/PlayerPrefs.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <variant>

namespace platform {

namespace {

struct Store {
    std::map<std::string, std::variant<int, std::string>> values;
    std::string path;
};

Store& TheStore() {
    static Store s;
    return s;
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { TheStore().values[key] = value; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { TheStore().values[key] = value; }

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().values.count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { TheStore().values.erase(key); }
void PlayerPrefs::DeleteAll() { TheStore().values.clear(); }

bool PlayerPrefs::Save() {
    Store& s = TheStore();
    if (s.path.empty()) return true;
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    for (auto& [k, v] : s.values) {
        w.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
        if (auto* i = std::get_if<int>(&v)) w.Int(*i);
        else {
            auto& str = std::get<std::string>(v);
            w.String(str.c_str(), static_cast<rapidjson::SizeType>(str.size()));
        }
    }
    w.EndObject();
    // Write beside the file and rename over it, so a failed write keeps the old one.
    std::string tmp = s.path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(buf.GetString(), static_cast<std::streamsize>(buf.GetSize()));
        if (!out.flush()) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    return std::rename(tmp.c_str(), s.path.c_str()) == 0;
}

bool PlayerPrefs::UseFile(const std::string& path) {
    Store& s = TheStore();
    s.path = path;
    s.values.clear();
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // first run: nothing saved yet
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document d;
    d.Parse(ss.str().c_str());
    if (d.HasParseError() || !d.IsObject()) return false;
    for (auto& m : d.GetObject()) {
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (m.value.IsInt()) s.values[key] = m.value.GetInt();
        else if (m.value.IsString()) s.values[key] = std::string(m.value.GetString(), m.value.GetStringLength());
    }
    return true;
}

void PlayerPrefs::Reset() { TheStore() = Store{}; }

}  // namespace platform
