/*
 * Borrows the item parser for integer pairs: "3_4" becomes X 3 and Y 4, and malformed text throws.
 */
#include "framework/KelvVector2IntWrapper.h"

KelvVector2IntWrapper KelvVector2IntWrapper::Parse(EzByteBuffer& byteBuf) {
    KelvItemWrapper pair = KelvItemWrapper::FromText(byteBuf.ReadUTF());
    return {pair.ItemId, pair.ItemNum};
}

std::vector<KelvItemWrapper> KelvVector2IntWrapper::ParseList(EzByteBuffer& byteBuf) {
    return KelvItemWrapper::ParseList(byteBuf);
}
