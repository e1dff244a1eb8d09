/*
 * Looks up language texts by key and writes them into the label on enabling, on SetTextByKey and
 * on a language change. LanguageKey holds the key to show again, while _isEmpty keeps Refresh from
 * filling a label that was emptied or never given a text by key. Language changes reach the labels
 * only once InstallLanguageRefresher has run.
 */
#include "presentation/QoroUIText.h"

#include "framework/EzDebug.h"
#include "framework/UITools.h"
#include "platform/engine/GameObject.h"
#include "ui/ViewLocator.h"

void QoroUIText::OnEnable() {
    Text::OnEnable();
    if (!IsUseLanguageKey) return;
    if (LanguageKey.empty()) {
        // Without a key the flag is dropped, so the next enabling does not log the error again and
        // the template's text stays.
        IsUseLanguageKey = false;
        EzDebug::LogError("ui text use language but languateKey is null");
        return;
    }
    _isEmpty = false;
    set_text(UITools::GetLanguage(LanguageKey));
}

void QoroUIText::SetTextByKey(const std::string& languageKey) {
    if (IsUseLanguageKey) {
        EzDebug::LogError("ui text is using languagekey as default but still setText at logic");
        IsUseLanguageKey = false;
    }
    _isEmpty = false;
    // Remembered so that a language change shows this text, not the template's.
    LanguageKey = languageKey;
    set_text(UITools::GetLanguage(languageKey));
}

void QoroUIText::SetEmpty() {
    _isEmpty = true;
    set_text({});
}

void QoroUIText::Refresh() {
    if (_isEmpty) return;
    UITools::GetTextFont();  // a per-language font is not applied yet; LoadFont sets one
    set_text(UITools::GetLanguage(LanguageKey));
}

void QoroUIText::LoadFont(const std::string& fontPath) {
    _font.Load(fontPath, [this](platform::Font* font) {
        // The load may finish after the label was destroyed, hence the second check.
        if (font && !IsDestroyed()) set_font(font->name());
    });
}

void QoroUIText::InstallLanguageRefresher() {
    UITools::SetLanguageRefresher([] {
        ViewLocator* views = ViewLocator::Instance();
        if (!views) return;
        for (QoroUIText* text : views->gameObject()->GetComponentsInChildren<QoroUIText>(true)) text->Refresh();
    });
}

// _isEmpty is not copied, so a clone ignores Refresh until it is enabled with a key or given a
// text.
std::unique_ptr<platform::Component> QoroUIText::Clone() const {
    auto c = std::make_unique<QoroUIText>();
    c->CopyText(*this);
    c->IsUseLanguageKey = IsUseLanguageKey;
    c->LanguageKey = LanguageKey;
    c->IsChangeFont = IsChangeFont;
    return c;
}
