#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/LuaInjector.h"

class AssetModel;

// The handle of one loaded view, kept and driven by the scripts. Without an
// instance (before loading, after a failed load, after Release) every call
// does nothing or answers its default.
class DlgView {
public:
    explicit DlgView(std::string res);
    ~DlgView();
    DlgView(const DlgView&) = delete;
    DlgView& operator=(const DlgView&) = delete;

    // Loads an instance of the template; onLoaded runs once, after the view
    // has taken in its instance, whether or not one arrived. A view loaded
    // before gives its first instance back first.
    void Load(std::function<void()> onLoaded);
    // Gives the instance back to the instance pool.
    void Release();

    // Fills the anchor rectangle of `root`.
    void SetRoot(platform::Transform* root);
    void DisplayAsLast();
    void DisplayAsFirst();
    int GetSiblingIndex() const;
    // Below 0: first; at or past the parent's child count: last.
    void SetSiblingIndex(int index);
    bool GetVisible() const;
    void SetVisible(bool visible);
    void SetAlpha(float alpha);

    LuaInjector* Injector() const { return _injector.get(); }
    const std::string& Res() const { return _res; }

private:
    void OnLoaded();
    platform::GameObject* Instance() const;
    platform::RectTransform* RectTrans() const;

    std::string _res;
    std::unique_ptr<AssetModel> _model;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<LuaInjector> _injector;
    std::function<void()> _onLoaded;
};
