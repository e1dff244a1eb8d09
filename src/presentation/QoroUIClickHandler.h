#pragma once
#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

// A pointer click on its object, handed to one callback the scripts bind.
class QoroUIClickHandler : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    using OnClick = std::function<void(platform::PointerEventData&)>;

    // Replaces the bound callback.
    void BindOnClick(OnClick func) { _onClick = std::move(func); }
    void UnBindOnClick() { _onClick = nullptr; }

    void OnPointerClick(platform::PointerEventData& data) override;
    // The binding belongs to the scripts of this object, not to its copies.
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<QoroUIClickHandler>(); }

private:
    OnClick _onClick;
};
