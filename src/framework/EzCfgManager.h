#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/EzAssetConfig.h"
#include "framework/Singleton.h"

// The registry of configuration tables by configuration id. Main thread only.
class EzCfgManager : public Singleton<EzCfgManager> {
public:
    // Makes the table object for a configuration id (null: none can be made).
    using CfgFactory = std::function<std::unique_ptr<EzAssetConfig>()>;

    EzCfgManager() = default;

    void Init(int resourceCfgID, std::string sandboxResourceFileName);
    bool IsInit() const { return _isInit; }
    int ResourceCfgID() const { return _resourceCfgID; }
    const std::string& SandboxResourceFileName() const { return _sandboxResourceFileName; }

    // Registers a new table under `cfgId` and starts its load; an id already
    // registered is logged and left alone.
    void Load(int cfgId, std::string res, const CfgFactory& cfgType, EzCfgAsset::OnDataQuery onDataQuery);
    template <class T>
    void Load(int cfgId, std::string res, EzCfgAsset::OnDataQuery onDataQuery) {
        Load(cfgId, std::move(res), [] { return std::make_unique<T>(); }, std::move(onDataQuery));
    }

    ZemvResult Result(int type) const;
    // Null (logged) when not registered.
    EzAssetConfig* GetConfig(int type) const;

    // On the shared instance: the table or row as T, null when it is no T.
    template <class T>
    static T* GetConfig(int configType) {
        return dynamic_cast<T*>(Instance().GetConfig(configType));
    }
    template <class T>
    static T* GetTab(int configType, int tabId) {
        EzAssetConfig* cfg = Instance().GetConfig(configType);
        return cfg ? dynamic_cast<T*>(cfg->GetTab(tabId)) : nullptr;
    }
    static bool ContainsKey(int configType, int key);

    void ResetForTests() { *this = EzCfgManager(); }

private:
    std::map<int, std::unique_ptr<EzAssetConfig>> _cfgs;
    EzCfgAsset::OnDataQuery _onDataLoad;
    bool _isInit = false;
    int _resourceCfgID = 0;
    std::string _sandboxResourceFileName;
};
