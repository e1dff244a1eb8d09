#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/SingleBehavior.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/DlgView.h"
#include "ui/LRAdapterBehaviour.h"

// The UI root, on the root rectangle of the main canvas: loads views into its
// full-screen layers, keeps the layers at a usable aspect ratio and tells the
// left/right adapters when a landscape phone turns over. A scene singleton of
// the first scene.
class ViewLocator : public SingleBehavior<ViewLocator>, public platform::RectDimensionsListener {
public:
    using OnViewLoaded = std::function<void(const std::shared_ptr<DlgView>&)>;

    static ViewLocator* GetInstance() { return Instance(); }

    std::string DeviceModel;
    bool IsIPhone = false;
    // Inset the left/right adapters apply on the cut-out side, in canvas units.
    float LRAdapterPixs = 0;
    // The last orientation passed to the adapters.
    platform::ScreenOrientation ScreenOrientation = platform::ScreenOrientation::LandscapeLeft;
    // The layer rectangles, lowest first; each a full-screen child of the root.
    std::vector<platform::Ref<platform::RectTransform>> layers;

    // Loads a view into the layer of that index and hands it to `callback`
    // once loaded (also when loading failed). An index outside the layers is
    // logged and the view is delivered unparented.
    void LoadView(const std::string& key, OnViewLoaded callback, int layer);
    // Layer heights for the root's size: screens narrower than 4:3 get
    // layers of the 4:3 height of their width.
    void AdapterHeight();
    void AdapterLiftAndRight(bool autoCheck);
    // At launch, once initialised.
    void Adaptive();
    void AddLRAdapter(LRAdapterBehaviour* adapter);
    void RemoveAdapter(LRAdapterBehaviour* adapter);

    bool NeedLRAdapter() const { return _needLRAdapter; }
    // On: checks the orientation now and then every frame; off: stops that.
    void SetNeedLRAdapter(bool on);
    // The layer size last computed by AdapterHeight; (0, 0) until then.
    platform::Vector2 ScreenSize() const { return _screenSize; }

    void OnInit() override;
    void OnRectTransformDimensionsChange() override;

private:
    platform::Routine CheckOrientation();

    bool _isInit = false;
    bool _needLRAdapter = false;
    uint64_t _checkOrientationCor = 0;
    platform::Ref<platform::RectTransform> _rect;
    struct Registered {
        LRAdapterBehaviour* adapter;  // identifies it also once destroyed
        platform::Ref<LRAdapterBehaviour> live;
    };
    std::vector<Registered> _lrAdapterList;
    platform::Vector2 _screenSize;
    std::vector<std::shared_ptr<DlgView>> _loading;  // views on their way to the scripts
};
