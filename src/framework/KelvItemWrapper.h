#pragma once
#include <vector>

#include "framework/EzByteBuffer.h"

// An item id and count, stored as the text "1001_5"; lists join entries with ";".
class KelvItemWrapper {
public:
    int ItemId = 0;
    int ItemNum = 0;

    static KelvItemWrapper Parse(EzByteBuffer& byteBuf);
    // An empty text is an empty list.
    static std::vector<KelvItemWrapper> ParseList(EzByteBuffer& byteBuf);
    static KelvItemWrapper FromText(std::string_view text);
};
