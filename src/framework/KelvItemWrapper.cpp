/*
 * Turns item text into id and count pairs; single items and list entries share FromText.
 */
#include "framework/KelvItemWrapper.h"

#include <stdexcept>
#include <string>

#include "framework/KelvWrapperText.h"

KelvItemWrapper KelvItemWrapper::FromText(std::string_view text) {
    auto parts = KelvWrapperText::Split(text, '_');
    // Further parts are ignored: "1001_5_9" gives 1001 and 5.
    if (parts.size() < 2) throw std::invalid_argument("item text needs id_num: '" + std::string(text) + "'");
    return {KelvWrapperText::ParseInt(parts[0]), KelvWrapperText::ParseInt(parts[1])};
}

KelvItemWrapper KelvItemWrapper::Parse(EzByteBuffer& byteBuf) { return FromText(byteBuf.ReadUTF()); }

std::vector<KelvItemWrapper> KelvItemWrapper::ParseList(EzByteBuffer& byteBuf) {
    std::string text = byteBuf.ReadUTF();
    std::vector<KelvItemWrapper> items;
    // Split would return one empty part here, which FromText rejects; a trailing ";" throws for
    // that reason.
    if (text.empty()) return items;
    for (auto entry : KelvWrapperText::Split(text, ';')) items.push_back(FromText(entry));
    return items;
}
