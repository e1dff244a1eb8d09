#include "assets/SepResWrapper.h"

#include "assets/CommonResMgr.h"
#include "platform/addressables/Graphic.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Prepared templates keep the built-in font: it is always there.
constexpr const char* kBuiltInFont = "Arial";

}  // namespace

void SepRes::Check() {
    if (resName.empty()) return;
    if (resType == ResType::IMG)
        CheckImgSprite();
    else if (resType == ResType::FONT)
        CheckTextFont();
}

void SepRes::CheckTextFont() {
    auto* text = dynamic_cast<Text*>(wrapper.get());
    if (!text || resName.empty()) return;
    CommonResMgr* mgr = CommonResMgr::Instance();
    Font* font = mgr ? mgr->GetFont(resName) : nullptr;
    text->set_font(font ? font->name() : std::string());
}

void SepRes::CheckImgSprite() {
    auto* image = dynamic_cast<Image*>(wrapper.get());
    if (!image || resName.empty()) return;
    CommonResMgr* mgr = CommonResMgr::Instance();
    image->set_sprite(mgr ? mgr->GetSprite(resName) : nullptr);
}

void SepResWrapper::Attach(GameObject* go) {
    if (!go) return;
    auto* w = go->GetComponent<SepResWrapper>();
    if (!w) w = go->AddComponent<SepResWrapper>();
    w->sepRess.clear();
    w->_byPath.clear();
    w->_byPathFound = false;
    for (Text* text : go->GetComponentsInChildren<Text>(true)) {
        if (text->font().empty() || text->font() == kBuiltInFont) continue;
        w->sepRess.push_back({text, ResType::FONT, text->font()});
        text->set_font({});
    }
    for (Image* image : go->GetComponentsInChildren<Image>(true)) {
        if (!image->sprite()) continue;
        w->sepRess.push_back({image, ResType::IMG, image->sprite()->name()});
        image->set_sprite(nullptr);
    }
}

void SepResWrapper::AddByPath(std::string path, ResType type, std::string resName) {
    _byPath.push_back({std::move(path), type, std::move(resName)});
}

void SepResWrapper::Awake() {
    if (!_byPathFound) {
        for (const ByPath& p : _byPath) {
            Transform* t = p.path.empty() ? transform() : transform()->Find(p.path);
            Component* c = nullptr;
            if (t && p.type == ResType::FONT) c = t->GetComponent<Text>();
            if (t && p.type == ResType::IMG) c = t->GetComponent<Image>();
            sepRess.push_back({c, p.type, p.resName});
        }
        _byPathFound = true;
    }
    for (SepRes& r : sepRess) r.Check();
}

std::unique_ptr<Component> SepResWrapper::Clone() const {
    auto c = std::make_unique<SepResWrapper>();
    c->sepRess = sepRess;
    c->_byPath = _byPath;
    c->_byPathFound = _byPathFound;
    return c;
}

void SepResWrapper::RemapReferences(const ReferenceMap& map) {
    for (SepRes& r : sepRess)
        if (auto it = map.find(r.wrapper.get()); it != map.end())
            r.wrapper = dynamic_cast<Component*>(it->second);
}
