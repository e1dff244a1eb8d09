/*
 * Turns the bytes of a configuration asset into rows found by id. Once the base class has taken
 * the bytes, ParseData steps over each row header and lets the subclass's ReadTab read the fields.
 * ReadTab must consume exactly one row, as the next header is expected where it stops. _tabs owns
 * the rows and _keys keeps their file order.
 */
#include "framework/EzAssetConfig.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "framework/EzDebug.h"

namespace {

constexpr int kRowHeader = 6;

std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace

bool EzAssetConfig::OnPrepare(const EzLoadedAsset* asset) {
    if (!EzAssetByte::OnPrepare(asset)) return false;
    ParseData();
    return true;
}

void EzAssetConfig::ParseData() {
    struct Release {
        EzAssetConfig* self;
        // Runs on a throw from ReadTab too, so the bytes and the asset are released either way.
        ~Release() { self->SafeReleaseTextAsset(); }
    } release{this};
    EzByteBuffer buffer(_bytes);
    // True from 6 bytes up: with 5 left there is no whole header and the loop ends.
    while (buffer.ReadableBytes() > kRowHeader - 1) {
        buffer.ReaderIndex(buffer.ReaderIndex() + kRowHeader);
        std::unique_ptr<EzCfgTab> tab = ReadTab(buffer);
        if (!tab) continue;
        int id = tab->Id;
        if (_tabs.count(id)) {
            EzDebug::LogError(
                platform::Format("The key is already exist. Type is {0} ResId is {1}, Key is {2}",
                                 ClassName(typeid(*this)), Res, id));
            continue;
        }
        _keys.push_back(id);
        _tabs.emplace(id, std::move(tab));
    }
}

void EzAssetConfig::ParseDataFromCustomData(std::vector<uint8_t> bytes) {
    _tabs.clear();
    _keys.clear();
    _bytes = std::move(bytes);
    ParseData();
}

EzCfgTab* EzAssetConfig::GetTab(int key) const {
    auto it = _tabs.find(key);
    if (it == _tabs.end()) {
        platform::Debug::LogError(platform::Format("Faild to get tab. Key is {0}", key));
        return nullptr;
    }
    return it->second.get();
}
