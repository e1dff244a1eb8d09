#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopBarContent.h"

// A toast bar: one line of text with an optional icon that fades in, stays
// and fades out. A new toast cuts the running one short and waits for it.
class ViewPopBar : public platform::Behaviour {
public:
    platform::Ref<platform::Text> _text;
    platform::Ref<platform::Image> _image;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    float _showTime = 0, _hideTime = 0;

    void Show(const std::string& text, float duration);
    // doneCb runs once when the bar runs out of toasts; it replaces an earlier one.
    void Show(const std::string& text, const std::string& spriteName, float duration, std::function<void()> doneCb);

    const PopBarContent* Current() const { return _curContent.get(); }
    const PopBarContent* Next() const { return _nextContent.get(); }

    void Update() override;
    void OnEnable() override { SetAlpha(0); }
    void OnDisable() override { SetAlpha(0); }
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void Push(std::shared_ptr<PopBarContent> content);
    void MakeCurrent(std::shared_ptr<PopBarContent> content);
    void DoneStep();
    void SetAlpha(float a);
    float AlphaOf(const PopBarContent& c) const;

    // Shared: a content finishing its own countdown may be replaced by its callback.
    std::shared_ptr<PopBarContent> _curContent, _nextContent;
    std::function<void()> _doneCb;
};
