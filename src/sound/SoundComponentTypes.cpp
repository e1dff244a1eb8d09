/*
 * Describes the two sound components to the component registry, so that templates can name them
 * and set their fields. Each entry gives a kind name, a help text and its fields.
 */
#include "sound/SoundComponentTypes.h"

#include <string>
#include <vector>

#include "platform/addressables/ComponentRegistry.h"
#include "sound/AudioClipList.h"
#include "sound/QoroSoundButtonTool.h"

using CR = platform::ComponentRegistry;

void RegisterSoundComponentTypes() {
    // The field is exposed as keys, not clips: reading returns the keys given so far, and writing
    // calls LoadSoundList, which appends and starts loading.
    CR::Kind<AudioClipList>("AudioClipList",
                            "Makes its object a sound bank: clips loaded by key and looked up by name.")
        .Field<std::vector<std::string>>(
            "SoundList", [](const AudioClipList& l) { return l.keys(); },
            [](AudioClipList& l, std::vector<std::string> keys) { l.LoadSoundList(keys); },
            "The bank's clips by asset key, in order; a clip is looked up by its key, the first of a name wins.");
    // The Button requirement matches Awake, which looks the button up once.
    CR::Kind<QoroSoundButtonTool>("QoroSoundButtonTool",
                                  "Gives the button on its object a click sound that the scripts choose by id.")
        .Needs({"Button"})
        .Field("soundId", &QoroSoundButtonTool::soundId,
               "The id the scripts turn into a clip name when the button is clicked; 0 or less plays nothing.");
}
