#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

// Records of the packing tool, filled by the build tooling; nothing at run
// time reads them.
namespace PackTool {

struct Map {
    std::string key;
    std::string value;
};

struct Channel {
    std::string channelId;
    std::vector<Map> channelInfo;
    std::vector<Map> channelData;
    std::vector<Map> channelMeta;
};

class ChannelConfig : public platform::Component {
  public:
    std::vector<Channel> channels;
};

}  // namespace PackTool
