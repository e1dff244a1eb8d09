#include "assets/DataType.h"

namespace PackTool {

void DataType::InitTypeName() {
    typeNameDic = {
        {"ChannelId", "渠道标记"},
        {"ChannelCN", "渠道名"},
        {"Platform", "平台"},
        {"app_name", "产品名"},
        {"package_name", "包名"},
        {"version", "版本号"},
        {"versionCode", "版本数"},
        {"Icon", "Icon图标"},
        {"DefineSymbol", "宏定义"},
        {"servers", "服务器"},
        {"stat_url", "打点"},
        {"ads_appKey", "Ads Key"},
        {"appId", "App Id"},
        // The keys of the store, the social network and the ad network. Only
        // their names live here: the values are channel data that the build
        // tooling supplies, never source.
        {"store_key", "Store Key"},
        {"social_app_id", "Social Key"},
        {"ad_network_id", "AdNetwork Key"},
    };
}

std::string DataType::GetDataTypeName(const std::string& key) {
    if (typeNameDic.empty()) InitTypeName();
    auto it = typeNameDic.find(key);
    return it == typeNameDic.end() ? key : it->second;
}

}  // namespace PackTool
