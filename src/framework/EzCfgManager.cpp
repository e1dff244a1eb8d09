/*
 * Keeps one table object per configuration id and answers state and row queries from that map. A
 * table stays registered whatever the outcome of its load, so GetConfig also finds one that is
 * loading or failed; only Result tells these apart.
 */
#include "framework/EzCfgManager.h"

#include "framework/EzDebug.h"

void EzCfgManager::Init(int resourceCfgID, std::string sandboxResourceFileName) {
    _resourceCfgID = resourceCfgID;
    _sandboxResourceFileName = std::move(sandboxResourceFileName);
    _isInit = true;
}

void EzCfgManager::Load(int cfgId, std::string res, const CfgFactory& cfgType,
                        EzCfgAsset::OnDataQuery onDataQuery) {
    if (_cfgs.count(cfgId)) {
        EzDebug::LogError(platform::Format("Config {0} is already exist.", cfgId));
        return;
    }
    std::unique_ptr<EzAssetConfig> cfg = cfgType ? cfgType() : nullptr;
    if (!cfg) {
        EzDebug::LogError(platform::Format("Config {0} is invalid.", cfgId));
        return;
    }
    // The reference is taken before the move empties cfg. Registering comes before Load, so a
    // callback run from inside Load would already find the table.
    EzAssetConfig& table = *cfg;
    _cfgs.emplace(cfgId, std::move(cfg));
    table.Load(std::move(res), std::move(onDataQuery));
}

ZemvResult EzCfgManager::Result(int type) const {
    auto it = _cfgs.find(type);
    return it == _cfgs.end() ? ZemvResult::None : it->second->Result;
}

EzAssetConfig* EzCfgManager::GetConfig(int type) const {
    auto it = _cfgs.find(type);
    if (it == _cfgs.end()) {
        EzDebug::LogError(platform::Format("Not found config {0}, the config is not loaded.", type));
        return nullptr;
    }
    return it->second.get();
}

bool EzCfgManager::ContainsKey(int configType, int key) {
    EzAssetConfig* cfg = Instance().GetConfig(configType);
    return cfg && cfg->ContainsKey(key);
}
