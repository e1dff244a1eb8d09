#pragma once
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/SimpleAnim.h"

// A level-map item that hides into the screen's edges as the map scrolls: in
// a band at the left or right edge it shows its left or right clip, sampled
// by how far it has entered the band; between the bands it plays its idle clip.
class QoroBhvLevelItemHideAnimCtrl : public platform::Behaviour {
public:
    // Markers whose screen x are the band edges, left to right.
    platform::Ref<platform::RectTransform> LeftLeftSide, LeftRightSide, RightLeftSide, RightRightSide;
    platform::Ref<platform::ScrollRect> ScrollRect;
    platform::Ref<platform::RectTransform> RectTran;
    // The item's clip player.
    platform::Ref<::SimpleAnim> SimpleAnim;
    std::string LeftAnimName, RightAnimName, IdleAnimName;

    // The scroll listener; the value is not used.
    void OnValueChange(platform::Vector2 value);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void Evaluate();

    bool _inited = false;
    platform::Ref<platform::Camera> _2dCamera;
    platform::Vector2 _screenPointLL, _screenPointLR, _screenPointRL, _screenPointRR;
    platform::Ref<platform::ScrollRect> _listening;
    int _listenToken = 0;
};
