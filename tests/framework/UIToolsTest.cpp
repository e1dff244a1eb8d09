#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/EzDebug.h"
#include "framework/UITools.h"

namespace {

// Installs itself as the logger for its lifetime. The destructor detaches it before the object is
// gone and resets UITools, so the lookups set by one test do not reach the next.
struct Errors : ILogger {
    std::vector<std::string> lines;
    Errors() { EzDebug::SetLogger(this); }
    ~Errors() override {
        EzDebug::SetLogger(nullptr);
        UITools::ResetForTests();
    }
    void Log(const std::string& m, const std::string&, LogType t) override {
        if (t == LogType::Error || t == LogType::Exception) lines.push_back(m);
    }
    void Release() override {}
};

TEST(UITools, WithoutTheScriptsLookupsAnswerEmpty) {
    Errors errors;
    EXPECT_EQ(UITools::GetLanguage("title"), "");
    EXPECT_EQ(UITools::GetTextFont(), "");
    UITools::ChangeLanguage();  // nothing installed: nothing to refresh
    EXPECT_EQ(errors.lines,
              (std::vector<std::string>{"GetLanguage error null tryGetLanguateVal key title", "can't get Font"}));
}

TEST(UITools, LookupsAnswerTheScriptsTextsAndLogMisses) {
    Errors errors;
    // Covers three outcomes: a text, an exception and an empty string, which counts as a miss.
    UITools::SetLuaLookups({[](const std::string& key) {
                                if (key == "boom") throw std::runtime_error("script error");
                                return key == "title" ? std::string("Cards") : std::string();
                            },
                            [] { return std::string("Sans"); }});
    int refreshed = 0;
    UITools::SetLanguageRefresher([&] { ++refreshed; });
    EXPECT_EQ(UITools::GetLanguage("title"), "Cards");
    EXPECT_EQ(UITools::GetLanguage("missing"), "");
    EXPECT_EQ(UITools::GetLanguage("boom"), "");
    EXPECT_EQ(UITools::GetTextFont(), "Sans");
    UITools::ChangeLanguage();
    EXPECT_EQ(refreshed, 1);
    // "boom" leaves two lines, the exception's own message and then the general miss; "missing"
    // leaves one.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"can't get Language by key missing", "script error",
                                                      "can't get Language by key boom"}));
}

}  // namespace
