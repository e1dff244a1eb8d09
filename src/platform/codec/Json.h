#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/CodecResult.h"

namespace platform {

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
