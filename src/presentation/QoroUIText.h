#pragma once
#include <memory>
#include <string>

#include "assets/FontAsset.h"
#include "platform/ui/Text.h"

// A label that shows a language text by key and follows language changes.
class QoroUIText : public platform::Text {
public:
    // Set in the template: show the text of LanguageKey whenever enabled.
    bool IsUseLanguageKey = false;
    std::string LanguageKey;
    bool IsChangeFont = false;

    // Shows the text of `languageKey`, and again in the next language.
    void SetTextByKey(const std::string& languageKey);
    // Shows nothing, also after language changes, until a text is set again.
    void SetEmpty();
    // The text of the current language again.
    void Refresh();
    // The font at that asset key, once loaded.
    void LoadFont(const std::string& fontPath);

    // Makes language changes refresh every language text under the view layers.
    static void InstallLanguageRefresher();

    void OnEnable() override;
    void OnDestroy() override {
        _font.Release();
        Text::OnDestroy();
    }
    std::unique_ptr<platform::Component> Clone() const override;

private:
    bool _isEmpty = true;
    FontAsset _font;
};
