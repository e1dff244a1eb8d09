/*
 * Reads the runtime settings from JSON text or from a file. Load reads the whole file, passes it
 * to Parse and logs the reason for a failure, while Parse itself just hands that reason back.
 */
#include "platform/addressables/RuntimeSettings.h"

#include <fstream>
#include <sstream>

#include "platform/codec/Json.h"
#include "platform/engine/Debug.h"

namespace platform {

std::optional<RuntimeSettings> RuntimeSettings::Parse(const std::string& json, std::string* error) {
    // The caller may pass null for `error` when the reason does not matter.
    auto fail = [&](std::string why) -> std::optional<RuntimeSettings> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto doc = JsonParse(json);
    if (!doc) return fail(doc.error());
    if (!doc->IsObject()) return fail("the runtime settings must be a JSON object");
    RuntimeSettings s;
    // A missing or non-array list leaves the locations empty without failing. An object lacking
    // either text still takes its place in the list, so later entries keep their positions.
    if (const rapidjson::Value* locs = JsonFind(*doc, "catalogLocations"); locs && locs->IsArray())
        for (const auto& l : locs->GetArray())
            s.CatalogLocations.push_back(
                {JsonGetString(l, "id").value_or(""), JsonGetString(l, "internalId").value_or("")});
    // Trailing slashes are cut, so "content//" becomes "content" and a path can be joined with a
    // single slash.
    s.RemoteLoadPath = JsonGetString(*doc, "remoteLoadPath").value_or("");
    while (!s.RemoteLoadPath.empty() && s.RemoteLoadPath.back() == '/') s.RemoteLoadPath.pop_back();
    return s;
}

std::optional<RuntimeSettings> RuntimeSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("runtime settings: cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto s = Parse(text.str(), &error);
    if (!s) Debug::LogError("runtime settings " + path + ": " + error);
    return s;
}

}  // namespace platform
