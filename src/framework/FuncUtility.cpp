/*
 * Hashes and encodes text through the platform codecs, and reads, edits, loads and saves JSON
 * nodes. The typed getters and field editors test a node's kind first, so a mismatch becomes an
 * exception the caller can catch. File access goes through FileUtility.
 */
#include "framework/FuncUtility.h"

#include <stdexcept>

#include "framework/EzDebug.h"
#include "framework/FileUtility.h"
#include "platform/codec/Hash.h"
#include "platform/codec/Json.h"

namespace {

[[noreturn]] void WrongKind(const char* kind) {
    throw std::runtime_error(std::string("JSON node is not ") + kind);
}

// Points at the caller's characters without copying them, so the value serves a lookup within the
// call but must not be stored in a node.
rapidjson::Value Key(std::string_view field) {
    return rapidjson::Value(
        rapidjson::StringRef(field.data(), static_cast<rapidjson::SizeType>(field.size())));
}

// RapidJSON's member calls assert on a node that is not an object; throwing first keeps callers
// from reaching that.
void RequireObject(const rapidjson::Value& node) {
    if (!node.IsObject()) WrongKind("an object");
}

}  // namespace

std::string FuncUtility::GetMD5(std::string_view text) { return platform::Md5Hex(text); }
std::string FuncUtility::GetMD5(std::span<const uint8_t> bytes) { return platform::Md5Hex(bytes); }
std::string FuncUtility::GetBase64(std::string_view text) { return platform::Base64Encode(text); }

std::optional<std::string> FuncUtility::GetJsonStrField(const JsonNode& node, std::string_view field) {
    const JsonNode* v = platform::JsonFind(node, field);
    if (!v) return std::nullopt;
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    return platform::JsonWrite(*v);
}

std::string FuncUtility::GetJsonString(const JsonNode& node) {
    if (!node.IsString()) WrongKind("a string");
    return {node.GetString(), node.GetStringLength()};
}

void FuncUtility::SetJsonString(JsonNode& node, std::string_view value, JsonAllocator& allocator) {
    node.SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator);
}

int FuncUtility::GetJsonInt(const JsonNode& node) {
    // No conversion happens: 3000000000 is outside the int range and 1.0 is held as a double, so
    // both throw.
    if (!node.IsInt()) WrongKind("an int");
    return node.GetInt();
}

bool FuncUtility::GetJsonBool(const JsonNode& node) {
    if (!node.IsBool()) WrongKind("a boolean");
    return node.GetBool();
}

int64_t FuncUtility::GetJsonLong(const JsonNode& node) {
    if (!node.IsInt64()) WrongKind("a long");
    return node.GetInt64();
}

double FuncUtility::GetJsonDouble(const JsonNode& node) {
    if (!node.IsNumber()) WrongKind("a number");
    return node.GetDouble();
}

bool FuncUtility::HasField(const JsonNode& node, std::string_view field) {
    RequireObject(node);
    return node.HasMember(Key(field));
}

void FuncUtility::AddField(JsonNode& node, std::string_view field, JsonNode value, JsonAllocator& allocator) {
    RequireObject(node);
    auto it = node.FindMember(Key(field));
    if (it != node.MemberEnd()) {
        // Assignment moves the value in, so its strings and children must come from an allocator
        // that lives as long as this node.
        it->value = std::move(value);
        return;
    }
    // A new member needs its own copy of the key, because the node may outlive the characters
    // behind field.
    JsonNode key(field.data(), static_cast<rapidjson::SizeType>(field.size()), allocator);
    node.AddMember(key, value, allocator);
}

bool FuncUtility::RemoveField(JsonNode& node, std::string_view field) {
    RequireObject(node);
    // RapidJSON moves the last member into the gap, so removing a from {a, b, c} leaves c before
    // b.
    return node.RemoveMember(Key(field));
}

std::string FuncUtility::ToFormatJson(const JsonNode& node) { return platform::JsonWritePretty(node); }

std::unique_ptr<rapidjson::Document> FuncUtility::GetJsonFromFile(std::string_view fileName,
                                                                  bool checkInside) {
    auto path = FileUtility::GetFileReadFullPath(fileName, checkInside);
    if (!path) return nullptr;
    try {
        auto in = FileUtility::OpenFile(*path);
        // Thrown so that a missing file takes the same logged route as a parse error; with
        // checkInside the packaged path comes back unchecked.
        if (!in) throw std::runtime_error("file not found");
        auto bytes = FileUtility::ReadAllBytes(*in);
        auto parsed = platform::JsonParse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (!parsed) throw std::runtime_error(parsed.error());
        return std::make_unique<rapidjson::Document>(std::move(parsed).value());
    } catch (const std::exception& e) {
        EzDebug::LogError(platform::Format("Parse json file {0} err:{1}", *path, e.what()));
        return nullptr;
    }
}

bool FuncUtility::SaveJsonToFile(const JsonNode& node, std::string_view fileName) {
    return FileUtility::SaveStrToFile(platform::JsonWrite(node), fileName, false);
}
