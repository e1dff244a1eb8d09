#include "assets/SharedResourceTypes.h"

#include <stdexcept>

#include "assets/ApplyShader.h"
#include "assets/SepResWrapper.h"
#include "platform/addressables/ComponentRegistry.h"

using CR = platform::ComponentRegistry;

void RegisterSharedResourceTypes() {
    CR::Register<ApplyShader>("ApplyShader");
    CR::Register<SepResWrapper>("SepResWrapper", [](SepResWrapper& w, const CR::Fields& f) {
        auto list = f.IsObject() ? f.FindMember("sepRess") : f.MemberEnd();
        if (!f.IsObject() || list == f.MemberEnd()) return;
        if (!list->value.IsArray()) throw std::invalid_argument("sepRess must be an array");
        for (const auto& r : list->value.GetArray()) {
            if (!r.IsObject()) throw std::invalid_argument("a sepRess entry must be an object");
            int type = CR::GetInt(r, "resType");
            if (type != 1 && type != 2) throw std::invalid_argument("resType must be 1 (font) or 2 (image)");
            w.AddByPath(CR::GetString(r, "path"), static_cast<ResType>(type), CR::GetString(r, "resName"));
        }
    });
}
