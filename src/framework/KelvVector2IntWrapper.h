#pragma once
#include <vector>

#include "framework/EzByteBuffer.h"
#include "framework/KelvItemWrapper.h"

// Two integers stored as the text "3_4".
class KelvVector2IntWrapper {
public:
    int X = 0;
    int Y = 0;

    static KelvVector2IntWrapper Parse(EzByteBuffer& byteBuf);
    // Pairs joined with ";", read as items (x as ItemId, y as ItemNum).
    static std::vector<KelvItemWrapper> ParseList(EzByteBuffer& byteBuf);
};
