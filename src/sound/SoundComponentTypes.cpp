#include "sound/SoundComponentTypes.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/addressables/ComponentRegistry.h"
#include "sound/AudioClipList.h"
#include "sound/QoroSoundButtonTool.h"

using platform::ComponentRegistry;

void RegisterSoundComponentTypes() {
    ComponentRegistry::Register<AudioClipList>("AudioClipList", [](AudioClipList& list, const ComponentRegistry::Fields& f) {
        auto it = f.FindMember("SoundList");
        if (it == f.MemberEnd()) return;
        std::vector<std::string> keys;
        if (it->value.IsArray())
            for (const auto& k : it->value.GetArray()) {
                if (!k.IsString()) break;
                keys.emplace_back(k.GetString(), k.GetStringLength());
            }
        if (!it->value.IsArray() || keys.size() != it->value.Size())
            throw std::invalid_argument("field \"SoundList\" must be an array of asset keys");
        list.LoadSoundList(keys);
    });
    ComponentRegistry::Register<QoroSoundButtonTool>(
        "QoroSoundButtonTool", [](QoroSoundButtonTool& tool, const ComponentRegistry::Fields& f) {
            tool.soundId = ComponentRegistry::GetInt(f, "soundId", tool.soundId);
        });
}
