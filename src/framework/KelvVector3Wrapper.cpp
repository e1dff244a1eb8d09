/*
 * Parses vectors from text, with single values and list entries both going through FromText.
 */
#include "framework/KelvVector3Wrapper.h"

#include <stdexcept>
#include <string>

#include "framework/KelvWrapperText.h"

KelvVector3Wrapper KelvVector3Wrapper::FromText(std::string_view text) {
    auto parts = KelvWrapperText::Split(text, '_');
    // Only too few parts are refused here: "1_2" throws, and a fourth part is ignored.
    if (parts.size() < 3) throw std::invalid_argument("vector text needs x_y_z: '" + std::string(text) + "'");
    using KelvWrapperText::ParseFloat;
    return {platform::Vector3(ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]))};
}

KelvVector3Wrapper KelvVector3Wrapper::Parse(EzByteBuffer& byteBuf) { return FromText(byteBuf.ReadUTF()); }

std::vector<KelvVector3Wrapper> KelvVector3Wrapper::ParseList(EzByteBuffer& byteBuf) {
    std::string text = byteBuf.ReadUTF();
    std::vector<KelvVector3Wrapper> list;
    // Needed because splitting empty text yields one empty entry, which FromText would refuse.
    if (text.empty()) return list;
    for (auto entry : KelvWrapperText::Split(text, ';')) list.push_back(FromText(entry));
    return list;
}
