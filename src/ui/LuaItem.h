#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/IScriptTable.h"
#include "ui/LuaInjector.h"
#include "ui/SimpleListViewItem.h"

// A script's handle of one template instance: its injector plus the transform
// calls the scripts make on it.
class LuaItem : public SimpleListViewItem<LuaInjector*> {
public:
    void Init();
    bool IsInit() const { return _init; }
    void Inject(IScriptTable& t);
    platform::RectTransform* GetRect();

    void SetName(const std::string& name);
    void SetActive(bool active);
    void SetParent(platform::Transform* parent, bool worldPosStay);

    platform::Vector2 GetAnchorPos() const;
    void SetAnchorPos(float x, float y);
    void SetAnchorPosX(float x);
    void SetAnchorPosY(float y);

    void SetSortLayer(int order);
    int GetSortLayer();

    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    void SetPos(float x, float y, bool local);
    void SetPos(platform::Vector2 p, bool local) { SetPos(p.x, p.y, local); }
    platform::Vector3 GetPos(bool local) const;
    void GetPosition(bool local, float& x, float& y, float& z) const;
    // Scripts rely on the flag's sense here being the reverse of SetPos:
    // local true sets the world angles.
    void SetRot(float x, float y, float z, bool local);
    void SetRot(platform::Vector3 e, bool local) { SetRot(e.x, e.y, e.z, local); }
    void SetRotationZ(float z);
    void Rotate(platform::Vector3 axis, float angle);
    void SetScale(float s);

    // A value of the script's own that it keeps as the item's Data in place of
    // the injector. Opaque here: the UI knows no script runtime. Null when none.
    const std::shared_ptr<void>& ScriptData() const { return _scriptData; }
    void set_ScriptData(std::shared_ptr<void> value) { _scriptData = std::move(value); }

    void Awake() override { Init(); }
    // A clone finds its own injector and transform when it wakes; the script data
    // stays with the original.
    std::unique_ptr<platform::Component> Clone() const override;

private:
    platform::Canvas* OwnCanvas();
    void SetWorldRotation(platform::Quaternion q);

    bool _init = false;
    platform::Transform* _tran = nullptr;
    platform::RectTransform* _rectTran = nullptr;
    platform::Ref<platform::Canvas> _canvas;
    std::shared_ptr<void> _scriptData;
};
