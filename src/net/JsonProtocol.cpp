#include "net/JsonProtocol.h"

#include <cstring>
#include <stdexcept>

#include "framework/ByteCache.h"
#include "platform/codec/Json.h"

template <class T>
void JsonFields::Put(const char* name, T&& value) {
    obj_.AddMember(rapidjson::Value(name, *alloc_), rapidjson::Value(std::forward<T>(value)), *alloc_);
}

const rapidjson::Value* JsonFields::Get(const char* name) const { return platform::JsonFind(obj_, name); }

void JsonFields::Field(const char* name, int32_t& v) {
    if (alloc_) return Put(name, v);
    if (auto* m = Get(name); m && m->IsInt()) v = m->GetInt();
}

void JsonFields::Field(const char* name, int64_t& v) {
    if (alloc_) return Put(name, v);
    if (auto* m = Get(name); m && m->IsInt64()) v = m->GetInt64();
}

void JsonFields::Field(const char* name, float& v) {
    if (alloc_) return Put(name, v);
    if (auto* m = Get(name); m && m->IsNumber()) v = m->GetFloat();
}

void JsonFields::Field(const char* name, double& v) {
    if (alloc_) return Put(name, v);
    if (auto* m = Get(name); m && m->IsNumber()) v = m->GetDouble();
}

void JsonFields::Field(const char* name, bool& v) {
    if (alloc_) return Put(name, v);
    if (auto* m = Get(name); m && m->IsBool()) v = m->GetBool();
}

void JsonFields::Field(const char* name, std::string& v) {
    if (alloc_) {
        obj_.AddMember(rapidjson::Value(name, *alloc_),
                       rapidjson::Value(v.data(), static_cast<rapidjson::SizeType>(v.size()), *alloc_), *alloc_);
        return;
    }
    if (auto* m = Get(name); m && m->IsString()) v.assign(m->GetString(), m->GetStringLength());
}

void JsonFields::Field(const char* name, std::vector<int32_t>& v) {
    if (alloc_) {
        rapidjson::Value a(rapidjson::kArrayType);
        for (int32_t x : v) a.PushBack(x, *alloc_);
        obj_.AddMember(rapidjson::Value(name, *alloc_), a, *alloc_);
        return;
    }
    auto* m = Get(name);
    if (!m || !m->IsArray()) return;
    std::vector<int32_t> out;
    for (auto& x : m->GetArray()) {
        if (!x.IsInt()) return;
        out.push_back(x.GetInt());
    }
    v = std::move(out);
}

void JsonFields::Field(const char* name, std::vector<std::string>& v) {
    if (alloc_) {
        rapidjson::Value a(rapidjson::kArrayType);
        for (auto& s : v)
            a.PushBack(rapidjson::Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), *alloc_), *alloc_);
        obj_.AddMember(rapidjson::Value(name, *alloc_), a, *alloc_);
        return;
    }
    auto* m = Get(name);
    if (!m || !m->IsArray()) return;
    std::vector<std::string> out;
    for (auto& x : m->GetArray()) {
        if (!x.IsString()) return;
        out.emplace_back(x.GetString(), x.GetStringLength());
    }
    v = std::move(out);
}

std::string JsonProtocol::JsonStr() {
    rapidjson::Document doc(rapidjson::kObjectType);
    JsonFields f(doc, &doc.GetAllocator());
    Fields(f);
    return platform::JsonWrite(doc);
}

void JsonProtocol::Load(const std::string& json) {
    auto doc = platform::JsonParse(json);
    if (!doc) throw std::invalid_argument("protocol JSON: " + doc.error());
    if (!doc->IsObject()) throw std::invalid_argument("protocol JSON is not an object");
    JsonFields f(*doc, nullptr);
    Fields(f);
}

ByteBuf JsonProtocol::Serialize() {
    std::string text = JsonStr();
    int n = static_cast<int>(text.size());
    ByteBuf buf = ByteCache::Alloc(n + 4);
    buf.Write(type(), 0);
    std::memcpy(buf.buf().data() + 4, text.data(), text.size());
    buf.set_len(n + 4);
    return buf;
}

void JsonProtocol::Deserialize(const ByteBuf& buf, int start, int count) {
    if (start < 0 || count < 0 || start > buf.len() - count) throw std::out_of_range("protocol bytes out of range");
    auto bytes = buf.bytes().subspan(static_cast<size_t>(start), static_cast<size_t>(count));
    Load(std::string(bytes.begin(), bytes.end()));
}
