/*
 * Shows toasts one after another, fading the canvas group by the time the current one has left.
 * Show wraps the text in a content whose callback is DoneStep; Push starts it or parks it in
 * _nextContent, and DoneStep brings on the parked one or, with none, runs the done callback.
 */
#include "ui/ViewPopBar.h"

#include "assets/CommonResMgr.h"
#include "platform/engine/Time.h"
#include "ui/RemapRef.h"

using namespace platform;

// Template references are made when the object wakes.

void ViewPopBar::Show(const std::string& text, float duration) {
    Push(std::make_shared<PopBarContent>(text, duration, [this] { DoneStep(); }));
}

void ViewPopBar::Show(const std::string& text, const std::string& spriteName, float duration,
                      std::function<void()> doneCb) {
    Push(std::make_shared<PopBarContent>(text, spriteName, duration, [this] { DoneStep(); }));
    _doneCb = std::move(doneCb);
}

void ViewPopBar::Push(std::shared_ptr<PopBarContent> content) {
    if (!_curContent || _curContent->IsDone()) {
        MakeCurrent(std::move(content));
        return;
    }
    // There is one waiting place, so of several toasts pushed during a fade-out the latest is
    // kept.
    _curContent->Stop(_hideTime);
    _nextContent = std::move(content);
}

void ViewPopBar::MakeCurrent(std::shared_ptr<PopBarContent> content) {
    _curContent = std::move(content);
    if (_text) _text->set_text(_curContent->ContentTxt);
    if (_image) {
        Sprite* sprite = nullptr;
        if (!_curContent->ContentSprite.empty())
            if (CommonResMgr* res = CommonResMgr::Instance()) sprite = res->GetSprite(_curContent->ContentSprite);
        if (sprite) {
            _image->set_sprite(sprite);
            _image->SetNativeSize();
        }
        // Hidden without a sprite, or the last toast's icon would stay beside the new text.
        _image->set_enabled(sprite != nullptr);
    }
    _curContent->Start();
}

void ViewPopBar::DoneStep() {
    if (_nextContent) {
        MakeCurrent(std::move(_nextContent));
        _nextContent = nullptr;
        return;
    }
    if (auto cb = std::move(_doneCb)) {
        // A moved-from std::function has no certain state, so it is emptied, and before the call,
        // because cb may show a toast that sets a new one.
        _doneCb = nullptr;
        cb();
    }
}

// LifeTime is the time left. With a Duration of 3 and both fades 0.5, 2.75 left gives 0.5, 1 left
// gives 1 and 0.1 left gives 0.2. Where the fades overlap, the fade-in wins.
float ViewPopBar::AlphaOf(const PopBarContent& c) const {
    // A zero fade time means no fade, not a division by zero.
    if (c.LifeTime >= c.Duration - _showTime) return _showTime > 0 ? (c.Duration - c.LifeTime) / _showTime : 1;
    if (c.LifeTime <= _hideTime) return _hideTime > 0 ? c.LifeTime / _hideTime : 0;
    return 1;
}

void ViewPopBar::Update() {
    if (!_curContent || _curContent->IsDone()) return;
    std::shared_ptr<PopBarContent> running = _curContent;
    running->Update(Time::deltaTime());
    // Read from _curContent again, since the update may have brought on the next toast.
    SetAlpha(AlphaOf(*_curContent));
}

void ViewPopBar::SetAlpha(float a) {
    if (_canvasGroup) _canvasGroup->set_alpha(a);
}

std::unique_ptr<Component> ViewPopBar::Clone() const {
    auto c = std::make_unique<ViewPopBar>();
    c->_text = _text;
    c->_image = _image;
    c->_canvasGroup = _canvasGroup;
    c->_showTime = _showTime;
    c->_hideTime = _hideTime;
    return c;
}

void ViewPopBar::RemapReferences(const ReferenceMap& map) {
    RemapRef(_text, map);
    RemapRef(_image, map);
    RemapRef(_canvasGroup, map);
}
