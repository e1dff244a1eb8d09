/*
 * Asks the installed lookups for texts and the font, and turns a missing lookup, a standard
 * exception or an empty answer into a logged error and an empty string, so callers need no
 * handling of their own.
 */
#include "framework/UITools.h"

#include <exception>

#include "framework/EzDebug.h"

namespace {

// The lookups run script code: a failure is logged and answers nothing.
template <class F>
std::string Ask(F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        EzDebug::LogException(e);
        return {};
    }
}

}  // namespace

std::string UITools::GetLanguage(const std::string& key) {
    // A copy, so the function being run stays alive even if the call installs other lookups.
    auto lookup = state().lookups.TryGetLanguageVal;
    if (!lookup) {
        EzDebug::LogError("GetLanguage error null tryGetLanguateVal key " + key);
        return {};
    }
    std::string text = Ask([&] { return lookup(key); });
    if (text.empty()) EzDebug::LogError("can't get Language by key " + key);
    return text;
}

std::string UITools::GetTextFont() {
    auto lookup = state().lookups.TryGetTextFont;
    std::string font = lookup ? Ask(lookup) : std::string();
    if (font.empty()) EzDebug::LogError("can't get Font");
    return font;
}

void UITools::ChangeLanguage() {
    if (auto refresh = state().refresh) refresh();
}
