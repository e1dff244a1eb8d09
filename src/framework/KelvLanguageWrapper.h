#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/EzByteBuffer.h"

// A language text reference: the hash of its key and optional parameters,
// stored as "key" or "key|p1|p2". The hash also keys the language table's rows;
// it is never stored.
class KelvLanguageWrapper {
public:
    int HashCode = 0;
    std::optional<std::vector<std::string>> Params;

    // The key's hash; the same in every lookup of a run.
    static int KeyHash(std::string_view key);
    // The empty key, no parameters.
    static const KelvLanguageWrapper& NullWrapper();

    KelvLanguageWrapper() : HashCode(KeyHash({})) {}
    KelvLanguageWrapper(std::string_view key) : HashCode(KeyHash(key)) {}
    KelvLanguageWrapper(const char* key) : KelvLanguageWrapper(std::string_view(key)) {}
    KelvLanguageWrapper(const std::string& key) : KelvLanguageWrapper(std::string_view(key)) {}
    KelvLanguageWrapper(std::string_view key, std::string p1);
    KelvLanguageWrapper(std::string_view key, std::string p1, std::string p2);
    KelvLanguageWrapper(std::string_view key, std::vector<std::string> params);

    static KelvLanguageWrapper Parse(EzByteBuffer& byteBuf);
};
