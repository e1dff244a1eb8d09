#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

enum class ResType { NONE = 0, FONT = 1, IMG = 2 };

// One stripped reference of a prepared template: the text or image, which
// kind of reference it had, and the font or sprite name to restore.
struct SepRes {
    platform::Ref<platform::Component> wrapper;
    ResType resType = ResType::NONE;
    std::string resName;

    // Restores the reference from the shared caches; skipped when the
    // component is gone, is not of the expected kind or the name is empty.
    void Check();
    void CheckTextFont();
    void CheckImgSprite();
};

// Remembers which texts and images of a template had which font or sprite,
// with those references stripped, and gives them back from the shared caches
// when an instance wakes.
class SepResWrapper : public platform::Behaviour {
  public:
    std::vector<SepRes> sepRess;

    // Records and strips the fonts (except "Arial") and sprites below go;
    // for preparing templates.
    static void Attach(platform::GameObject* go);
    // A record named by its object's path below the wrapper's object ("" for
    // that object itself), found when the instance wakes; for templates.
    void AddByPath(std::string path, ResType type, std::string resName);
    struct ByPath {
        std::string path;
        ResType type;
        std::string resName;
    };
    // The records named by path, as the template gave them.
    const std::vector<ByPath>& byPath() const { return _byPath; }

    void Awake() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

  private:
    std::vector<ByPath> _byPath;
    // The records named by path are in sepRess (in a copy, remapped to it).
    bool _byPathFound = false;
};
