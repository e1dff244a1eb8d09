#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// MD5 and Base64 of texts, and a thin layer over the JSON library's nodes with
// JSON file load and save. Reading a node as a kind it does not hold throws
// std::runtime_error.
class FuncUtility {
public:
    using JsonNode = rapidjson::Value;
    using JsonAllocator = rapidjson::Document::AllocatorType;

    // 32 lower-case hexadecimal digits.
    static std::string GetMD5(std::string_view text);
    static std::string GetMD5(std::span<const uint8_t> bytes);
    static std::string GetBase64(std::string_view text);

    // The field's text (a non-text field as its JSON), none when absent.
    static std::optional<std::string> GetJsonStrField(const JsonNode& node, std::string_view field);
    static std::string GetJsonString(const JsonNode& node);
    static void SetJsonString(JsonNode& node, std::string_view value, JsonAllocator& allocator);
    static int GetJsonInt(const JsonNode& node);
    static void SetJsonInt(JsonNode& node, int value) { node.SetInt(value); }
    static bool GetJsonBool(const JsonNode& node);
    static void SetJsonBool(JsonNode& node, bool value) { node.SetBool(value); }
    static int64_t GetJsonLong(const JsonNode& node);
    // Integer and long nodes convert to a double.
    static double GetJsonDouble(const JsonNode& node);
    static float GetJsonFloat(const JsonNode& node) { return static_cast<float>(GetJsonDouble(node)); }
    static void SetJsonFloat(JsonNode& node, float value) { node.SetDouble(value); }

    // On an object node's keys; AddField replaces a field already there.
    static bool HasField(const JsonNode& node, std::string_view field);
    static void AddField(JsonNode& node, std::string_view field, JsonNode value, JsonAllocator& allocator);
    static bool RemoveField(JsonNode& node, std::string_view field);

    static std::string ToFormatJson(const JsonNode& node);
    // Resolved through the writable root first, the packaged root when
    // `checkInside`; null when not found or (logged) unreadable.
    static std::unique_ptr<rapidjson::Document> GetJsonFromFile(std::string_view fileName, bool checkInside);
    // Compact JSON under the writable root, without the cipher.
    static bool SaveJsonToFile(const JsonNode& node, std::string_view fileName);
};
