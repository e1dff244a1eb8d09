/*
 * Parses JSON text into RapidJSON documents, writes values back as text and reads typed members
 * out of objects. JsonParse wraps JsonParseInto and turns its outcome into a CodecResult. The
 * typed getters all look their member up through JsonFind and then check its type, so a missing
 * member and one of the wrong type look the same to the caller.
 */
#include "platform/codec/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace platform {

namespace {
// Without this flag the writer stops at a NaN or infinity and leaves the text cut short.
constexpr unsigned kWriteFlags = rapidjson::kWriteNanAndInfFlag;
}

std::string JsonParseOutcome::Message() const {
    // The depth limit stops the reader from its handler, for which the reader's own code says only
    // that parsing was terminated, so that case gets its own words.
    std::string what = tooDeep ? "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels"
                               : std::string(rapidjson::GetParseError_En(result.Code()));
    return what + " at offset " + std::to_string(result.Offset());
}

CodecResult<rapidjson::Document> JsonParse(std::string_view text) {
    rapidjson::Document doc;
    if (auto outcome = JsonParseInto(doc, text); !outcome)
        return CodecResult<rapidjson::Document>::Fail("json: " + outcome.Message());
    return doc;
}

std::string JsonWrite(const rapidjson::Value& value) {
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      kWriteFlags>
        w(sb);
    value.Accept(w);
    return {sb.GetString(), sb.GetSize()};
}

std::string JsonWritePretty(const rapidjson::Value& value) {
    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    value.Accept(w);
    return {sb.GetString(), sb.GetSize()};
}

const rapidjson::Value* JsonFind(const rapidjson::Value& obj, std::string_view key) {
    if (!obj.IsObject()) return nullptr;
    // The key is wrapped by pointer and length, without a copy, so it needs no terminating NUL.
    // With duplicate names the first member wins.
    auto it = obj.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

std::optional<std::string> JsonGetString(const rapidjson::Value& obj, std::string_view key) {
    const auto* v = JsonFind(obj, key);
    if (!v || !v->IsString()) return std::nullopt;
    // Taking the length along keeps any NUL characters inside the string.
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<int> JsonGetInt(const rapidjson::Value& obj, std::string_view key) {
    const auto* v = JsonFind(obj, key);
    // Nothing is converted: 3.0 is held as a double and 2147483648 does not fit an int, so both
    // give empty.
    if (!v || !v->IsInt()) return std::nullopt;
    return v->GetInt();
}

std::optional<int64_t> JsonGetInt64(const rapidjson::Value& obj, std::string_view key) {
    const auto* v = JsonFind(obj, key);
    if (!v || !v->IsInt64()) return std::nullopt;
    return v->GetInt64();
}

std::optional<double> JsonGetDouble(const rapidjson::Value& obj, std::string_view key) {
    const auto* v = JsonFind(obj, key);
    // Any number passes; integers beyond 2^53 may lose their last digits as doubles.
    if (!v || !v->IsNumber()) return std::nullopt;
    return v->GetDouble();
}

std::optional<bool> JsonGetBool(const rapidjson::Value& obj, std::string_view key) {
    const auto* v = JsonFind(obj, key);
    if (!v || !v->IsBool()) return std::nullopt;
    return v->GetBool();
}

}  // namespace platform
