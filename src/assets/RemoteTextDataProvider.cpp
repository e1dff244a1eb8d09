#include "assets/RemoteTextDataProvider.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/addressables/Addressables.h"

using namespace platform;

void RemoteTextDataProvider::Provide(const std::shared_ptr<ProvideHandle>& request) {
    if (DisableUpdate)
        LoadLocalHash(request);
    else
        TextDataProvider::Provide(request);
}

void RemoteTextDataProvider::LoadLocalHash(const std::shared_ptr<ProvideHandle>& request) {
    std::string path = LocalHashPath.empty() ? std::string() : Addressables::ResolveInternalId(LocalHashPath);
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::optional<std::string> converted = Convert(text.str());
        request->Complete(converted, converted.has_value());
        return;
    }
    request->Complete(std::string("remote text"), true);
}
