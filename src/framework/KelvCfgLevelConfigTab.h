#pragma once
#include "framework/EzByteBuffer.h"

// Coin settings of the level table, read in this order.
class KelvCfgLevelConfigTab {
public:
    int UndoCoin = 100;
    int SupplyCoin = 100;
    int WildCoin = 100;
    int CoinMin = 100;
    int CoinMax = 100;
    int BottomLeftA = 100;
    int BottomLeftD = 100;

    void ReadByte(EzByteBuffer& byteBuf);
};
