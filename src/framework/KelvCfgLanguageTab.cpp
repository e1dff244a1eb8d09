/*
 * Reads the key, keeps only its hash, then reads the texts in stored order.
 */
#include "framework/KelvCfgLanguageTab.h"

#include "framework/KelvLanguageWrapper.h"

void KelvCfgLanguageTab::ReadByte(EzByteBuffer& byteBuf) {
    Id = KelvLanguageWrapper::KeyHash(byteBuf.ReadUTF());
    DicSCN = byteBuf.ReadUTF();
    DicTCN = byteBuf.ReadUTF();
    DicEN = byteBuf.ReadUTF();
}
