#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/Protocol.h"

// The serialisable fields of a JSON protocol message, listed by the message
// in the order they are written. One pass either writes them into an object
// or reads them from one; a member that is absent, or of another kind,
// leaves its field as it was.
class JsonFields {
public:
    void Field(const char* name, int32_t& v);
    void Field(const char* name, int64_t& v);
    void Field(const char* name, float& v);
    void Field(const char* name, double& v);
    void Field(const char* name, bool& v);
    void Field(const char* name, std::string& v);
    void Field(const char* name, std::vector<int32_t>& v);
    void Field(const char* name, std::vector<std::string>& v);

private:
    friend class JsonProtocol;
    JsonFields(rapidjson::Value& obj, rapidjson::Document::AllocatorType* writeTo) : obj_(obj), alloc_(writeTo) {}
    template <class T>
    void Put(const char* name, T&& value);
    const rapidjson::Value* Get(const char* name) const;

    rapidjson::Value& obj_;
    rapidjson::Document::AllocatorType* alloc_;  // null while reading
};

// A protocol message whose body is the JSON object of its fields. On the
// wire: the type as a 4-byte big-endian int, then the UTF-8 JSON text.
class JsonProtocol : public Protocol {
public:
    ByteBuf Serialize() override;
    // Throws std::out_of_range for a range outside the buffer's valid bytes.
    void Deserialize(const ByteBuf& buf, int start, int count) override;

    // The JSON text of the fields, names as keys.
    virtual std::string JsonStr();
    // Overwrites the fields present in the text; throws std::invalid_argument
    // for text that is not a JSON object.
    virtual void Load(const std::string& json);

    template <class T>
    static std::unique_ptr<T> DecodeFromStr(const std::string& json) {
        auto m = std::make_unique<T>();
        m->Load(json);
        return m;
    }
    template <class T>
    static std::unique_ptr<T> DecodeFromByte(const ByteBuf& buf, int start, int count) {
        auto m = std::make_unique<T>();
        m->Deserialize(buf, start, count);
        return m;
    }

protected:
    // Lists the fields: `f.Field("score", score);` for each.
    virtual void Fields(JsonFields& f) = 0;
};
