#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// An image that follows the pointer while the image is enabled.
class DragItemView : public platform::Behaviour {
public:
    platform::Ref<platform::RectTransform> root;
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::Image> itemImage;
    platform::Vector2 screenPos;

    void Update() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;
};
