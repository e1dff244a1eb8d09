/*
 * Checks texts that show a translated string for a language key and follow language changes. The
 * fixture feeds UITools from a small table, where current picks the language, and installs the
 * refresher that carries ChangeLanguage to the texts under the views. NewText makes a label and
 * Switch changes the language. Most results are read without a frame in between; only font loading
 * needs one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/addressables/RawAsset.h"
#include "presentation/QoroUIText.h"
#include "presentation/PresentationFixture.h"

using namespace platform;

namespace {

struct UITextTest : PresentationTest {
    std::map<std::string, std::map<std::string, std::string>> languages = {
        {"en", {{"title", "Cards"}, {"play", "Play"}}},
        {"fr", {{"title", "Cartes"}, {"play", "Jouer"}}},
    };
    std::string current = "en";
    ViewLocator* views = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        // The lookup reads current at each call, so changing that field is enough to change its
        // answers. An unknown key gives an empty string, and the second function supplies the font
        // name.
        UITools::SetLuaLookups({[this](const std::string& key) {
                                    auto& texts = languages[current];
                                    auto it = texts.find(key);
                                    return it == texts.end() ? std::string() : it->second;
                                },
                                [] { return std::string("Sans"); }});
        QoroUIText::InstallLanguageRefresher();
        views = AddViews();
    }
    // A text under the views, its template fields set before it wakes.
    QoroUIText* NewText(bool useKey, const std::string& key, bool active = true) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Label", views->transform());
        // Waking reads the key fields, so the object stays inactive until they are set; with
        // active false it never wakes here.
        go->SetActive(false);
        auto* t = go->AddComponent<QoroUIText>();
        t->IsUseLanguageKey = useKey;
        t->LanguageKey = key;
        go->SetActive(active);
        return t;
    }
    void Switch(const std::string& language) {
        // The language must change before the notification, because the texts look up their
        // strings during it.
        current = language;
        UITools::ChangeLanguage();
    }
};

}  // namespace

TEST_F(UITextTest, KeyedTextsFollowLanguageChangesInactiveOnesToo) {
    QoroUIText* title = NewText(true, "title");
    EXPECT_EQ(title->text(), "Cards");
    // This label has not been active yet when the language changes; what counts is that it shows
    // the new language once activated.
    QoroUIText* hidden = NewText(true, "play", false);
    QoroUIText* plain = NewText(false, "");
    plain->set_text("fixed");

    Switch("fr");
    EXPECT_EQ(title->text(), "Cartes");
    EXPECT_EQ(plain->text(), "fixed");
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->text(), "Jouer");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(UITextTest, EmptyKeyIsReportedOnceAndSwitchedOff) {
    // The first wake logs the error and clears IsUseLanguageKey, so enabling the label again finds
    // nothing to report.
    QoroUIText* t = NewText(true, "");
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    EXPECT_FALSE(t->IsUseLanguageKey);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"ui text use language but languateKey is null"}));
}

TEST_F(UITextTest, EmptyTextStaysEmptyUntilSetAgain) {
    QoroUIText* t = NewText(true, "title");
    t->SetEmpty();
    EXPECT_EQ(t->text(), "");
    // The label still has its key, but an emptied text must not be filled again by a language
    // change.
    Switch("fr");
    EXPECT_EQ(t->text(), "");

    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);  // re-enabled with its key
    EXPECT_EQ(t->text(), "Cartes");
    t->SetEmpty();
    t->SetTextByKey("play");
    EXPECT_EQ(t->text(), "Jouer");
}

TEST_F(UITextTest, TextSetByKeyFollowsLanguageChanges) {
    QoroUIText* t = NewText(false, "title");
    // With the flag off the template's key is ignored, and the label stays blank until a key is
    // set from code.
    EXPECT_EQ(t->text(), "");
    t->SetTextByKey("play");
    EXPECT_EQ(t->text(), "Play");
    Switch("fr");
    EXPECT_EQ(t->text(), "Jouer");
    EXPECT_TRUE(log.errors.empty());

    // Setting a text over the template's key is a mistake worth a line.
    QoroUIText* keyed = NewText(true, "title");
    // The call still takes effect: it logs the mistake, switches the template's key off and shows
    // the new text. The language is still French from the switch above.
    keyed->SetTextByKey("play");
    EXPECT_FALSE(keyed->IsUseLanguageKey);
    EXPECT_EQ(keyed->text(), "Jouer");
    EXPECT_EQ(log.errors,
              (std::vector<std::string>{"ui text is using languagekey as default but still setText at logic"}));
}

TEST_F(UITextTest, RefreshWithoutViewsOrTextsDoesNothing) {
    // The label is still created under the old views, but the locator no longer knows them, so the
    // refresh cannot reach it and the first string stays.
    ViewLocator::ResetInstanceForTests();
    QoroUIText* t = NewText(true, "title");
    Switch("fr");
    EXPECT_EQ(t->text(), "Cards");
}

TEST_F(UITextTest, LoadFontSetsTheFontOnceLoaded) {
    UseContent();
    QoroUIText* t = NewText(false, "");
    t->set_font("Sans");
    t->LoadFont("font/title");
    // The old font stays in use until the load completes in the next frame.
    EXPECT_EQ(t->font(), "Sans");
    Frame();
    EXPECT_EQ(t->font(), Addressables::FindLoaded<Font>("font/title")->name());

    // A font that cannot be loaded leaves the current one in place.
    t->LoadFont("font/none");
    Frame();
    EXPECT_EQ(t->font(), "font/title");
}
