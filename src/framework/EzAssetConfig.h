#pragma once
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "framework/EzAssetByte.h"
#include "framework/EzByteBuffer.h"
#include "framework/EzCfgTab.h"

// A configuration table: rows keyed by id, in file order. The file is rows
// back to back, each a 6-byte header (not read) and the row's fields; trailing
// bytes too few for a header are ignored. A row whose id is already present is
// logged and dropped.
class EzAssetConfig : public EzAssetByte {
public:
    // Parses the bytes instead of an asset, after dropping every row. A row
    // that fails to read throws std::out_of_range; rows before it stay.
    void ParseDataFromCustomData(std::vector<uint8_t> bytes);

    bool ContainsKey(int key) const { return _tabs.count(key) > 0; }
    // Null (logged) when absent.
    EzCfgTab* GetTab(int key) const;
    const std::vector<int>& GetTabKeys() const { return _keys; }
    int GetTabCount() const { return static_cast<int>(_tabs.size()); }

protected:
    bool OnPrepare(const EzLoadedAsset* asset) override;
    void ParseData();
    virtual std::unique_ptr<EzCfgTab> ReadTab(EzByteBuffer& byteBuffer) = 0;

    std::map<int, std::unique_ptr<EzCfgTab>> _tabs;
    std::vector<int> _keys;
};
