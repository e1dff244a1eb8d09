#include "platform/engine/PlayerPrefs.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

#include "platform/codec/Json.h"
#include "platform/codec/ReplaceFile.h"
#include "platform/engine/Debug.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A value of a kind the preferences do not read, kept as its JSON text so a
// write gives it back unchanged.
struct Kept {
    std::string json;
    bool operator==(const Kept&) const = default;
};

using Value = std::variant<int, float, std::string, Kept>;

struct Store {
    std::map<std::string, Value> values;
    std::string path;
    bool dirty = false;
    bool refused = false;        // the file on disk could not be moved aside: never overwrite it
    bool failureLogged = false;  // one error per run of failed writes, not one per frame
};

Store& TheStore() {
    static Store s;
    return s;
}

constexpr unsigned kParseFlags = rapidjson::kParseNanAndInfFlag;
using PrefsWriter = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>;

// Whether setting `value` would change nothing, so no write is due. Floats
// compare by what they write: -0 differs from 0, NaN matches NaN.
template <class T>
bool Same(const Value& old, const T& value) {
    if (!std::holds_alternative<T>(old)) return false;
    if constexpr (std::is_same_v<T, float>) {
        float f = std::get<float>(old);
        return (std::isnan(f) && std::isnan(value)) || (f == value && std::signbit(f) == std::signbit(value));
    } else {
        return std::get<T>(old) == value;
    }
}

template <class T>
void Set(const std::string& key, const T& value) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it != s.values.end() && Same(it->second, value)) return;
    s.values[key] = value;
    s.dirty = true;
}

template <class T>
T Get(const std::string& key, T fallback) {
    auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end() || !std::holds_alternative<T>(it->second)) return fallback;
    return std::get<T>(it->second);
}

// The shortest text that reads back as the same float, always with a point
// or exponent so that it reads back as a float and not an integer.
std::string FloatText(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    std::string text(buf, end);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string JsonOf(const rapidjson::Value& v) {
    rapidjson::StringBuffer buf;
    PrefsWriter w(buf);
    v.Accept(w);
    return std::string(buf.GetString(), buf.GetSize());
}

Value ValueOf(const rapidjson::Value& v) {
    if (v.IsInt()) return v.GetInt();
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    if (v.IsDouble()) {
        double d = v.GetDouble();
        // Up to half a step past the largest float, the text still rounds to a finite float.
        const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
        if (!std::isfinite(d) || std::fabs(d) < limit) return static_cast<float>(d);
    }
    return Kept{JsonOf(v)};
}

bool WriteFile(Store& s) {
    if (s.refused) return false;
    rapidjson::StringBuffer buf;
    PrefsWriter w(buf);
    w.StartObject();
    for (auto& [k, v] : s.values) {
        w.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
        if (auto* i = std::get_if<int>(&v)) {
            w.Int(*i);
        } else if (auto* f = std::get_if<float>(&v)) {
            std::string text = FloatText(*f);
            w.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
        } else if (auto* str = std::get_if<std::string>(&v)) {
            w.String(str->c_str(), static_cast<rapidjson::SizeType>(str->size()));
        } else {
            auto& kept = std::get<Kept>(v).json;
            w.RawValue(kept.c_str(), kept.size(), rapidjson::kObjectType);
        }
    }
    w.EndObject();
    // Write beside the file and rename over it, so a failed or killed write keeps the old one.
    std::string tmp = s.path + ".tmp";
    bool ok = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(buf.GetString(), static_cast<std::streamsize>(buf.GetSize()));
        out.close();
        ok = !out.fail();
    }
    // On the disk before the rename, so a power cut cannot leave an empty file in its place.
    ok = ok && SyncFile(tmp);
    std::error_code ec;
    if (ok) fs::rename(tmp, s.path, ec);
    if (ok && !ec) SyncFolder(fs::path(s.path).parent_path());
    if (!ok || ec) {
        fs::remove(tmp, ec);
        if (!s.failureLogged) Debug::LogError("PlayerPrefs: cannot write " + s.path);
        s.failureLogged = true;
        return false;
    }
    s.dirty = false;
    s.failureLogged = false;
    return true;
}

// Renames an unreadable file to the first free "<path>.bad-<n>", so neither
// it nor an earlier one is ever overwritten.
void MoveAside(Store& s, const std::string& why) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = s.path + ".bad-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(s.path, aside, ec);
        if (ec) break;
        Debug::LogWarning("PlayerPrefs: " + s.path + " is unreadable (" + why + "); moved aside to " + aside);
        return;
    }
    s.refused = true;
    Debug::LogError("PlayerPrefs: " + s.path + " is unreadable (" + why +
                    ") and cannot be moved aside; preferences stay in memory");
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set<std::string>(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return Get<std::string>(key, fallback);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set<int>(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    return Get<int>(key, fallback);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set<float>(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    return Get<float>(key, fallback);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return TheStore().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (TheStore().values.erase(key) != 0) TheStore().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& s = TheStore();
    if (s.path.empty() || !s.dirty) return true;
    return WriteFile(s);
}

bool PlayerPrefs::UseFile(const std::string& path) {
    Store& s = TheStore();
    s = Store{};
    s.path = path;
    if (path.empty()) return true;
    std::error_code ec;
    fs::remove(path + ".tmp", ec);  // a killed write's; the file itself is still the last whole one
    if (!fs::exists(fs::symlink_status(path, ec))) return true;  // first run: nothing saved yet
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) {
        s.refused = true;
        Debug::LogError("PlayerPrefs: cannot read " + path + "; preferences stay in memory");
        return false;
    }
    std::string text = ss.str();
    rapidjson::Document d;
    auto parsed = JsonParseInto<kParseFlags>(d, text);
    if (!parsed || !d.IsObject()) {
        std::string why = !parsed ? parsed.Message() : "not an object";
        MoveAside(s, why);
        return false;
    }
    for (auto& m : d.GetObject())
        s.values[std::string(m.name.GetString(), m.name.GetStringLength())] = ValueOf(m.value);
    return true;
}

void PlayerPrefs::Reset() {
    TheStore() = Store{};
}

}  // namespace platform
