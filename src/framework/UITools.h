#pragma once
#include <functional>
#include <string>

// Language texts and the text font, asked of the scripts, and the refresh of
// every language text. The scripting host and the UI install their parts.
class UITools {
public:
    // The Lua host's lookups; an empty function means the host has none.
    // A lookup answers an empty text when it knows nothing.
    struct LuaLookups {
        std::function<std::string(const std::string& key)> TryGetLanguageVal;
        std::function<std::string()> TryGetTextFont;
    };
    static void SetLuaLookups(LuaLookups lookups) { state().lookups = std::move(lookups); }
    // Refreshes every language text under the view layers' root.
    static void SetLanguageRefresher(std::function<void()> refresh) { state().refresh = std::move(refresh); }
    static void ResetForTests() { state() = State{}; }

    // The text of a language key; empty (and logged) when there is none.
    static std::string GetLanguage(const std::string& key);
    // The name of the text font; empty (and logged) when there is none.
    static std::string GetTextFont();
    static void ChangeLanguage();

private:
    struct State {
        LuaLookups lookups;
        std::function<void()> refresh;
    };
    static State& state() {
        static State s;
        return s;
    }
};
