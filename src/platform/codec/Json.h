#pragma once
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/CodecResult.h"

namespace platform {

// Texts nested deeper than this (arrays and objects) are refused: no reader
// of ours needs more, and a tree that deep would overflow the stack of any
// code that walks it recursively.
inline constexpr unsigned kJsonMaxDepth = 512;

namespace json_detail {

// Hands the reader's events on to the document, stopping at the first value
// that opens one level too many.
struct DepthLimit {
    rapidjson::Document& doc;
    unsigned depth = 0;
    bool tooDeep = false;

    bool Null() { return doc.Null(); }
    bool Bool(bool b) { return doc.Bool(b); }
    bool Int(int i) { return doc.Int(i); }
    bool Uint(unsigned u) { return doc.Uint(u); }
    bool Int64(int64_t i) { return doc.Int64(i); }
    bool Uint64(uint64_t u) { return doc.Uint64(u); }
    bool Double(double d) { return doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
    bool StartObject() { return Open() && doc.StartObject(); }
    bool EndObject(rapidjson::SizeType n) {
        --depth;
        return doc.EndObject(n);
    }
    bool StartArray() { return Open() && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth;
        return doc.EndArray(n);
    }

  private:
    bool Open() {
        if (++depth <= kJsonMaxDepth) return true;
        tooDeep = true;
        return false;
    }
};

}  // namespace json_detail

// How a parse ended: the reader's result, and whether it stopped because the
// text nests deeper than kJsonMaxDepth (then code() is kParseErrorTermination).
struct JsonParseOutcome {
    rapidjson::ParseResult result;
    bool tooDeep = false;
    explicit operator bool() const { return !result.IsError(); }
    // "what went wrong at offset N"
    std::string Message() const;
};

// Parses `text` into `doc` without recursion (so no nesting can exhaust the
// stack) and refuses texts nested deeper than kJsonMaxDepth. Every reader of
// outside JSON goes through here or through JsonParse. On failure `doc` is null.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
JsonParseOutcome JsonParseInto(rapidjson::Document& doc, std::string_view text) {
    JsonParseOutcome outcome;
    auto generate = [&](rapidjson::Document& target) {
        json_detail::DepthLimit limit{target};
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
        rapidjson::Reader reader;
        outcome.result = reader.Parse<Flags | rapidjson::kParseIterativeFlag>(in, limit);
        outcome.tooDeep = limit.tooDeep;
        return !outcome.result.IsError();
    };
    doc.SetNull();
    doc.Populate(generate);
    return outcome;
}

// The document, or the parse error with its offset; see JsonParseInto.
CodecResult<rapidjson::Document> JsonParse(std::string_view text);
// Compact and indented text, without validation. The compact form writes NaN
// and infinities as the words; the indented one stops at them (parsed
// documents never hold them).
std::string JsonWrite(const rapidjson::Value& value);
std::string JsonWritePretty(const rapidjson::Value& value);

// The member `key` of an object, or null when `obj` is no object or has none.
const rapidjson::Value* JsonFind(const rapidjson::Value& obj, std::string_view key);
// Typed members: empty when absent or of another kind. Integers read as doubles.
std::optional<std::string> JsonGetString(const rapidjson::Value& obj, std::string_view key);
std::optional<int> JsonGetInt(const rapidjson::Value& obj, std::string_view key);
std::optional<int64_t> JsonGetInt64(const rapidjson::Value& obj, std::string_view key);
std::optional<double> JsonGetDouble(const rapidjson::Value& obj, std::string_view key);
std::optional<bool> JsonGetBool(const rapidjson::Value& obj, std::string_view key);

}  // namespace platform
