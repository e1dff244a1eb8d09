#include "assets/SharedResourceTypes.h"

#include <stdexcept>
#include <string>

#include "assets/ApplyShader.h"
#include "assets/SepResWrapper.h"
#include "platform/addressables/ComponentRegistry.h"

using CR = platform::ComponentRegistry;
using platform::FieldCodec;
using platform::FieldInfo;

namespace {

// "sepRess": [{ "path", "resType", "resName" }], each path below the wrapper's object.
FieldInfo SepRessField() {
    FieldInfo f;
    f.name = "sepRess";
    f.type = R"(array of { "path": string, "resType": 1 font or 2 image, "resName": string })";
    f.doc = "The texts (1) and images (2) below the object, by path (\"\" for the object itself), that get the "
            "font or sprite of that name from the shared caches when an instance wakes.";
    f.samples = {R"([{ "path": "title", "resType": 1, "resName": "main" }])",
                 R"([{ "path": "", "resType": 2, "resName": "star" }, { "path": "a/b", "resType": 1, "resName": "x" }])"};
    f.apply = [](platform::Component& c, const rapidjson::Value& list) {
        if (!list.IsArray()) throw std::invalid_argument("must be an array");
        for (const auto& r : list.GetArray()) {
            if (!r.IsObject()) throw std::invalid_argument("an entry must be an object");
            int type = CR::GetInt(r, "resType");
            if (type != 1 && type != 2) throw std::invalid_argument("resType must be 1 (font) or 2 (image)");
            static_cast<SepResWrapper&>(c).AddByPath(CR::GetString(r, "path"), static_cast<ResType>(type),
                                                      CR::GetString(r, "resName"));
        }
    };
    f.read = [](const platform::Component& c) {
        std::string out = "[";
        for (const auto& p : static_cast<const SepResWrapper&>(c).byPath()) {
            if (out.size() > 1) out += ", ";
            out += R"({ "path": )" + FieldCodec<std::string>::Write(p.path) +
                   R"(, "resType": )" + std::to_string(static_cast<int>(p.type)) +
                   R"(, "resName": )" + FieldCodec<std::string>::Write(p.resName) + " }";
        }
        return out + "]";
    };
    return f;
}

}  // namespace

void RegisterSharedResourceTypes() {
    CR::Kind<ApplyShader>("ApplyShader",
                          "On its first frame, gives the materials below its object the shaders of the same names.");
    CR::Kind<SepResWrapper>("SepResWrapper",
                            "Gives the texts and images below its object their shared fonts and sprites by name when "
                            "an instance wakes.")
        .Custom(SepRessField());
}
