/*
 * Loads one view through an asset model handle and forwards placement, visibility and alpha calls
 * to the instance behind it. Load creates the handle, and when loading completes two components of
 * the instance are cached before the caller's callback runs. The placement calls ask the handle
 * for its transform each time, so they fall through while there is no instance. Release drops the
 * cached components together with the handle.
 */
#include "ui/DlgView.h"

#include "assets/AssetModel.h"
#include "assets/AssetModelFactory.h"
#include "framework/Utils.h"

using namespace platform;

DlgView::DlgView(std::string res) : _res(std::move(res)) {}

DlgView::~DlgView() = default;

void DlgView::Load(std::function<void()> onLoaded) {
    // A handle replaced without a release would strand its instance outside the pool.
    if (_model) Release();
    // Stored after the Release above, because Release clears this member.
    _onLoaded = std::move(onLoaded);
    _model = AssetModelFactory::CreateModel(_res);
    _model->Load([this] {
        OnLoaded();
        // The callback is moved to a local first, so it may call Load or Release on this view
        // without destroying itself while it runs.
        auto cb = std::move(_onLoaded);
        _onLoaded = nullptr;
        if (cb) cb();
    });
}

void DlgView::OnLoaded() {
    GameObject* go = Instance();
    if (!go) return;
    _injector = go->GetComponent<LuaInjector>();
    _canvasGroup = go->GetComponent<CanvasGroup>();
}

void DlgView::Release() {
    _injector.reset();
    _canvasGroup.reset();
    // A callback still waiting is dropped, so releasing before loading completes means it does not
    // run.
    _onLoaded = nullptr;
    if (!_model) return;
    _model->Release(true);
    _model.reset();
}

GameObject* DlgView::Instance() const {
    return _model ? _model->GameObj() : nullptr;
}

RectTransform* DlgView::RectTrans() const {
    return _model ? dynamic_cast<RectTransform*>(_model->Trans()) : nullptr;
}

void DlgView::SetRoot(Transform* root) {
    RectTransform* rt = RectTrans();
    if (!rt) return;
    Utils::SetParentIndentical(rt, root);
    // Zero offsets put the edges on the anchors: with anchors from (0,0) to (1,1) the view covers
    // its whole parent.
    rt->set_offsetMin({});
    rt->set_offsetMax({});
}

void DlgView::DisplayAsLast() {
    if (RectTransform* rt = RectTrans()) rt->SetAsLastSibling();
}

void DlgView::DisplayAsFirst() {
    if (RectTransform* rt = RectTrans()) rt->SetAsFirstSibling();
}

int DlgView::GetSiblingIndex() const {
    RectTransform* rt = RectTrans();
    return rt ? rt->GetSiblingIndex() : -1;
}

void DlgView::SetSiblingIndex(int index) {
    RectTransform* rt = RectTrans();
    if (!rt) return;
    Transform* parent = rt->parent();
    // Under a parent with 4 children, -1 goes first, 4 or more goes last, and 2 is passed on as it
    // is.
    if (index < 0)
        rt->SetAsFirstSibling();
    else if (parent && index >= parent->childCount())
        rt->SetAsLastSibling();
    else
        rt->SetSiblingIndex(index);
}

bool DlgView::GetVisible() const {
    GameObject* go = Instance();
    return go && go->activeSelf();
}

void DlgView::SetVisible(bool visible) {
    if (GameObject* go = Instance()) go->SetActive(visible);
}

void DlgView::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->set_alpha(alpha);
}
