/*
 * Builds text references by hashing the key and keeping any parameters beside it. Parse and the
 * constructors share KeyHash, so equal keys give equal codes.
 */
#include "framework/KelvLanguageWrapper.h"

#include <functional>

#include "framework/KelvWrapperText.h"

int KelvLanguageWrapper::KeyHash(std::string_view key) {
    auto h = static_cast<uint64_t>(std::hash<std::string_view>{}(key));
    // Folds the upper half into the lower, so all 64 bits affect the result.
    return static_cast<int>(static_cast<uint32_t>(h ^ (h >> 32)));
}

const KelvLanguageWrapper& KelvLanguageWrapper::NullWrapper() {
    static const KelvLanguageWrapper empty;
    return empty;
}

KelvLanguageWrapper::KelvLanguageWrapper(std::string_view key, std::string p1)
    : HashCode(KeyHash(key)), Params(std::vector<std::string>{std::move(p1)}) {}

KelvLanguageWrapper::KelvLanguageWrapper(std::string_view key, std::string p1, std::string p2)
    : HashCode(KeyHash(key)), Params(std::vector<std::string>{std::move(p1), std::move(p2)}) {}

KelvLanguageWrapper::KelvLanguageWrapper(std::string_view key, std::vector<std::string> params)
    : HashCode(KeyHash(key)), Params(std::move(params)) {}

KelvLanguageWrapper KelvLanguageWrapper::Parse(EzByteBuffer& byteBuf) {
    std::string text = byteBuf.ReadUTF();
    auto parts = KelvWrapperText::Split(text, '|');
    // Split returns at least one part, so parts[0] exists even for empty text. "key" leaves Params
    // unset, while "key|" sets one empty parameter.
    if (parts.size() == 1) return KelvLanguageWrapper(parts[0]);
    return KelvLanguageWrapper(parts[0], std::vector<std::string>(parts.begin() + 1, parts.end()));
}
