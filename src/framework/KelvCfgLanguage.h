#pragma once
#include "framework/EzAssetConfig.h"

// The language table: KelvCfgLanguageTab rows keyed by KelvLanguageWrapper::KeyHash.
class KelvCfgLanguage : public EzAssetConfig {
protected:
    std::unique_ptr<EzCfgTab> ReadTab(EzByteBuffer& byteBuffer) override;
};
