/*
 * Tests the text formats of the update versions and the search for the next update step. X_VER is
 * a three-part number, VER_PAIR reads one line with a step between two such numbers, and
 * VersionMan reads a whole file of steps. From the steps read, FindVersionPair gives the next one
 * for an installed version, and CalcSize adds up the sizes on the way to a target. The cases are
 * tables of texts and expected values, so a new rule is best added as a row.
 */
#include <gtest/gtest.h>

#include "assets/VER_PAIR.h"
#include "assets/VersionMan.h"
#include "assets/X_VER.h"

namespace {

std::string StepText(const VER_PAIR* p) {
    return p ? p->verFrom.ToString() + "-" + p->verTo.ToString() + (p->isBundle ? " bundle" : "") : "none";
}

}  // namespace

TEST(X_VER, ParsesComparesAndCountsUp) {
    // Blanks around a number are dropped, but exactly three numbers are required. An empty part, a
    // letter or a number too large for an int is refused, and the version then reads as -1.0.0,
    // which counts as invalid. The text "-1.0.0" itself parses.
    struct Parse {
        const char* text;
        bool parsed;
        const char* value;
    } parses[] = {
        {"1.2.3", true, "1.2.3"},  {" 1 .2. 3 ", true, "1.2.3"},         {"-1.0.0", true, "-1.0.0"},
        {"1.2", false, "-1.0.0"},  {"1.2.3.4", false, "-1.0.0"},         {"a.b.c", false, "-1.0.0"},
        {"1..3", false, "-1.0.0"}, {"99999999999.0.0", false, "-1.0.0"},
    };
    for (const Parse& p : parses) {
        X_VER v;
        EXPECT_EQ(v.FromStr(p.text), p.parsed) << p.text;
        EXPECT_EQ(v.ToString(), p.value) << p.text;
    }
    EXPECT_TRUE(X_VER("-1.0.0").IsInvalid());
    EXPECT_TRUE(X_VER().IsInvalid());

    // A part that reaches `max` goes back to 0 and carries: with 10, 1.9.9 becomes 2.0.0. A part
    // does not pass 255 even if `max` is larger, so 1.0.255 with 1000 becomes 1.1.0. An invalid
    // version stays as it is.
    struct Inc {
        X_VER from;
        int max;
        const char* to;
    } incs[] = {
        {{1, 9, 9}, 10, "2.0.0"},      {{1, 0, 3}, 10, "1.0.4"},   {{1, 0, 255}, 1000, "1.1.0"},
        {{1, 255, 255}, 256, "2.0.0"}, {{-1, 0, 0}, 10, "-1.0.0"},
    };
    // By value, because Inc changes the version in place.
    for (Inc i : incs) {
        i.from.Inc(i.max);
        EXPECT_EQ(i.from.ToString(), i.to);
    }
    EXPECT_LT(X_VER(1, 0, 9), X_VER(1, 1, 0));
    EXPECT_GT(X_VER(2, 0, 0), X_VER(1, 9, 9));
    // Subtracts part by part: 1 - 0, 2 - 1 and 3 - 1.
    EXPECT_EQ((X_VER(1, 2, 3) - X_VER(0, 1, 1)).ToString(), "1.1.2");
}

TEST(VER_PAIR, ReadsStepLines) {
    struct Case {
        std::string line;
        bool ok;
        int64_t size;
        int force;
        bool bundle;
        const char* url;
        std::string sha256 = "";
    };
    // 64 hex digits are the length of a SHA-256 digest. The upper-case form must be stored in
    // lower case.
    const std::string h(64, 'a'), H(64, 'A');
    // A line is a range without blanks, then a size or "url=", then an optional force flag and
    // digest. Unknown words after the size are ignored. A url makes the step a bundle, whose size
    // stays 0.
    const Case cases[] = {
        {"1.0.0-1.0.1 512", true, 512, 0, false, ""},
        {"1.0.0-1.0.1   512 x", true, 512, 0, false, ""},
        {"1.0.0-1.0.1 512 1 extra", true, 512, 1, false, ""},
        {"1.0.0 - 1.0.1 512", false, 0, 0, false, ""},  // blanks split the range
        {"1.0.0-1.0.1 abc", false, 0, 0, false, ""},
        {"1.0.0-1.0.1", false, 0, 0, false, ""},
        {"1.0.0-1.0.1-1.0.2 5", false, 0, 0, false, ""},
        {"1.0.0--1.0.1 5", false, 0, 0, false, ""},
        {"1.0.0-1.2.0 url=https://host/app.apk 1", true, 0, 1, true, "https://host/app.apk"},
        {"1.0.0-1.2.0 url=", true, 0, 0, true, ""},
        {"1.0.0-1.2.0 url=javascript:alert(1)", false, 0, 0, false, ""},
        // The digest may stand before or after the force flag, in either case.
        {("1.0.0-1.0.1 512 sha256=" + h), true, 512, 0, false, "", h},
        {("1.0.0-1.0.1 512 1 sha256=" + H), true, 512, 1, false, "", h},
        {("1.0.0-1.0.1 512 sha256=" + h + " 2"), true, 512, 2, false, "", h},
        {("1.0.0-1.2.0 url=https://host/app.apk sha256=" + h), true, 0, 0, true, "https://host/app.apk", h},
        // A digest that cannot be checked refuses the step rather than dropping the check.
        {"1.0.0-1.0.1 512 sha256=abc", false, 0, 0, false, ""},
        {("1.0.0-1.0.1 512 sha256=" + std::string(63, 'a') + "g"), false, 0, 0, false, ""},
        {("1.0.0-1.0.1 512 sha256=" + h + " sha256=" + h), false, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        VER_PAIR p;
        ASSERT_EQ(p.FromStr(c.line), c.ok) << c.line;
        // The fields are not checked after a refusal, so the remaining columns of those rows have
        // no meaning.
        if (!c.ok) continue;
        EXPECT_EQ(p.size, c.size) << c.line;
        EXPECT_EQ(p.forceUpdate, c.force) << c.line;
        EXPECT_EQ(p.isBundle, c.bundle) << c.line;
        EXPECT_EQ(p.url, c.url) << c.line;
        EXPECT_EQ(p.sha256, c.sha256) << c.line;
    }
    VER_PAIR p;
    ASSERT_TRUE(p.FromStr("1.0.3-1.0.8 10"));
    EXPECT_EQ(p.GenZipFileName(), "1.0.3-1.0.8.zip");
    p.Invalidated();
    EXPECT_EQ(p.GenZipFileName(), "");
}

TEST(VersionMan, ReadsTheFileUntilABadVersionLine) {
    // Line ends may be \r\n, and blank lines and lines that are no step are skipped. "Version:1.3"
    // ends the reading, but what came before it is kept and the result is still true. The second,
    // empty Disable line neither clears the first list nor disables the empty version.
    VersionMan m;
    EXPECT_TRUE(
        m.ParseVersions("Version:1.2.0\r\n\r\nDisable:1.0.0||1.0.1\nDisable:\nExtra: a note\n"
                        "1.1.0-1.2.0 20480\nnot a step\n1.0.5-1.1.0 81920 1\nVersion:1.3\n1.0.0-1.0.5 5\n"));
    EXPECT_EQ(m.LatestVer().ToString(), "1.2.0");
    EXPECT_EQ(m.extra, " a note");
    EXPECT_EQ(m.VersionPairs().size(), 2u);  // reading ended at the bad version line
    EXPECT_TRUE(m.IsVersionUpdateDisable("1.0.1"));
    EXPECT_FALSE(m.IsVersionUpdateDisable(""));
    // Without a good version line before the steps, the file as a whole is refused.
    EXPECT_FALSE(VersionMan().ParseVersions("Version:1.3\n1.0.0-1.0.5 5\n"));
    EXPECT_FALSE(VersionMan().ParseVersions("1.0.0-1.0.5 5\n"));
    EXPECT_FALSE(VersionMan().LoadVersions("/nonexistent/version"));
}

TEST(VersionMan, FindsTheNextStepAndTheSizeOfTheChain) {
    // A step fits when the installed version lies from its start up to, but not including, its
    // end: 1.0.5 takes 1.0.3-1.0.8. Of several, the one reaching farther wins, so from 1.0.0 the
    // sizes are 2 + 4 = 6. A bundle goes before a plain step even if it ends earlier, yet CalcSize
    // leaves bundles out and finds 9.
    struct Case {
        const char* file;
        X_VER installed;
        std::vector<std::string> chain;  // steps taken one after the other
        int64_t size;                    // CalcSize to the latest
    } cases[] = {
        {"Version:1.1.0\n1.0.3-1.0.8 10\n1.0.8-1.1.0 20\n", {1, 0, 5}, {"1.0.3-1.0.8", "1.0.8-1.1.0"}, 30},
        {"Version:1.1.0\n1.0.0-1.0.2 1\n1.0.0-1.0.4 2\n1.0.4-1.1.0 4\n",
         {1, 0, 0},
         {"1.0.0-1.0.4", "1.0.4-1.1.0"},
         6},
        {"Version:1.1.0\n1.0.0-1.1.0 9\n0.9.0-1.0.5 url=http://h/a.apk\n1.0.0-1.0.2 url=http://h/b.apk\n",
         {1, 0, 0},
         {"0.9.0-1.0.5 bundle"},
         9},
        {"Version:1.1.0\n1.0.0-1.0.2 1\n", {1, 0, 0}, {"1.0.0-1.0.2"}, -1},
        {"Version:1.1.0\n1.0.0-1.1.0 1\n", {1, 1, 0}, {}, 0},
        {"Version:1.1.0\n1.0.0-1.1.0 1\n", {1, 2, 0}, {}, 0},
        {"Version:1.1.0\n1.0.2-1.1.0 1\n", {1, 0, 0}, {}, -1},
    };
    for (const Case& c : cases) {
        VersionMan m;
        ASSERT_TRUE(m.ParseVersions(c.file));
        std::vector<std::string> chain;
        X_VER at = c.installed;
        // Continues from the end of the step found and stops after a bundle. The limit of five
        // ends the loop should a lookup fail to advance.
        for (const VER_PAIR* p; (p = m.FindVersionPair(at)) && chain.size() < 5; at = p->verTo) {
            chain.push_back(StepText(p));
            if (p->isBundle) break;
        }
        EXPECT_EQ(chain, c.chain) << c.file;
        // The size is -1 when the plain steps do not reach the latest version, and 0 when the
        // installed one is already there or beyond.
        EXPECT_EQ(m.CalcSize(c.installed, m.LatestVer()), c.size) << c.file;
    }
}
