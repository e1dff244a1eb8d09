#pragma once
#include <string>

#include "framework/EzCfgTab.h"

// One language text in three languages; the row id is the hash of its key.
class KelvCfgLanguageTab : public EzCfgTab {
public:
    std::string DicSCN;  // simplified Chinese
    std::string DicTCN;  // traditional Chinese
    std::string DicEN;   // English

    void ReadByte(EzByteBuffer& byteBuf) override;
};
