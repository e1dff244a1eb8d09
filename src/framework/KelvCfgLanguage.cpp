/*
 * Makes a language row and has it fill itself from the buffer.
 */
#include "framework/KelvCfgLanguage.h"

#include "framework/KelvCfgLanguageTab.h"

std::unique_ptr<EzCfgTab> KelvCfgLanguage::ReadTab(EzByteBuffer& byteBuffer) {
    auto tab = std::make_unique<KelvCfgLanguageTab>();
    tab->ReadByte(byteBuffer);
    return tab;
}
