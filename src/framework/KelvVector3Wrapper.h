#pragma once
#include <vector>

#include "framework/EzByteBuffer.h"
#include "platform/engine/Math.h"

// A 3D vector stored as the text "1.5_2_-3"; lists join entries with ";".
class KelvVector3Wrapper {
public:
    platform::Vector3 Vector;

    static KelvVector3Wrapper Parse(EzByteBuffer& byteBuf);
    // An empty text is an empty list.
    static std::vector<KelvVector3Wrapper> ParseList(EzByteBuffer& byteBuf);
    static KelvVector3Wrapper FromText(std::string_view text);
};
