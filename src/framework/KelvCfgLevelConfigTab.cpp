/*
 * Fills the coin settings by consecutive integer reads, so swapping two lines would silently swap
 * their values.
 */
#include "framework/KelvCfgLevelConfigTab.h"

void KelvCfgLevelConfigTab::ReadByte(EzByteBuffer& byteBuf) {
    UndoCoin = byteBuf.ReadInt();
    SupplyCoin = byteBuf.ReadInt();
    WildCoin = byteBuf.ReadInt();
    CoinMin = byteBuf.ReadInt();
    CoinMax = byteBuf.ReadInt();
    BottomLeftA = byteBuf.ReadInt();
    BottomLeftD = byteBuf.ReadInt();
}
