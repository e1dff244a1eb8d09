/*
 * Checks a level text and returns one error, or none, with a list of warnings. CheckLevelText
 * first reads the text with the level reader, then parses it again to compare the raw keys with a
 * tree of known shapes, because the finished record no longer shows which keys were ignored. The
 * play check and the seed check come last and run on the record. Ignored content is a warning;
 * anything put in the error means the text should not be stored.
 */
#include "game/level/LevelCheck.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <string_view>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/codec/Json.h"
#include "platform/text/Format.h"

namespace QoroGame {

namespace {

// The keys the reader knows, nested: a key with a shape holds an object, or
// an array of objects, of that shape.
struct Shape {
    // Null marks a key whose value is not looked into. The transparent comparer lets find take a
    // string_view without building a string.
    std::map<std::string, const Shape*, std::less<>> keys;
};

// Nested shapes come before the shapes that point to them, and kLevel ties them together at the
// end. A key added to the reader needs an entry here too, or texts that use it get a warning.
const Shape kV2{{{"x", nullptr}, {"y", nullptr}}};
const Shape kV3{{{"x", nullptr}, {"y", nullptr}, {"z", nullptr}}};
const Shape kCard{{{"id", nullptr},
                   {"c", nullptr},
                   {"_cp", &kV2},
                   {"_cr", nullptr},
                   {"p", nullptr},
                   {"n", nullptr},
                   {"t", nullptr},
                   {"rg", nullptr},
                   {"bn", nullptr},
                   {"f", nullptr},
                   {"s", nullptr},
                   {"d", nullptr}}};
const Shape kSlot{{{"Id", nullptr},
                   {"l", nullptr},
                   {"_p", &kV2},
                   {"_r", nullptr},
                   {"p", nullptr},
                   {"s", nullptr},
                   {"sp", nullptr},
                   {"sc", nullptr}}};
const Shape kLock{{{"_p", &kV2}, {"_lr", &kV2}, {"_uc", nullptr}}};
const Shape kGroups{{{"GroupList", nullptr}}};
const Shape kCardPool{{{"content", nullptr}, {"CardList", nullptr}}};
const Shape kChangePool{{{"ChangeType", nullptr}, {"Count", nullptr}, {"CardList", nullptr}}};
const Shape kBombPool{{{"Turns", nullptr}, {"Count", nullptr}, {"CardList", nullptr}}};
const Shape kTask{{{"TaskType", nullptr},
                   {"Num", nullptr},
                   {"RewardShowId", nullptr},
                   {"RewardItemId", nullptr},
                   {"RewardNum", nullptr}}};
const Shape kFlowerpot{{{"FlowerId", nullptr}, {"TaskList", &kTask}}};
const Shape kGuide{{{"CloseUndo", nullptr},
                    {"CloseBuyBottomCard", nullptr},
                    {"CloseEndGame", nullptr},
                    {"CloseBuyGoldCard", nullptr},
                    {"CloseStreak", nullptr},
                    {"CloseShowMenu", nullptr},
                    {"TableRemain", nullptr},
                    {"ForceUndo", nullptr},
                    {"StarScore", &kV3},
                    {"BottomList", nullptr}}};
const Shape kLevel{{{"bottomNum", nullptr},
                    {"cardArr", &kCard},
                    {"SuperSkillCardArr", &kSlot},
                    {"_sSScale", &kV2},
                    {"buyCardsCost", &kV3},
                    {"undoCost", &kV3},
                    {"buyGoldenCost", &kV3},
                    {"eliminateReward", &kV2},
                    {"remainCardsReward", &kV2},
                    {"ss", nullptr},
                    {"st", nullptr},
                    {"streakGroup", nullptr},
                    {"lockList", &kLock},
                    {"RandomGroupPool", &kGroups},
                    {"CardPoolList", &kCardPool},
                    {"ChangePoolList", &kChangePool},
                    {"BombPoolList", &kBombPool},
                    {"FlowerpotList", &kFlowerpot},
                    {"hg", nullptr},
                    {"GuideData", &kGuide}}};

// Edits between two keys, letters compared without case: a case slip costs nothing.
size_t Distance(std::string_view a, std::string_view b) {
    // tolower needs a value in the unsigned char range, and a plain char may be negative.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // One row of the edit table is kept: row[j] is the cost of turning the first i letters of a
    // into the first j of b. diagonal saves the previous row's value at j - 1, which the loop has
    // already overwritten. "Cnt" against "Count" gives 2.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) != lower(b[j - 1]))});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The known keys nearest to a misspelt one, when any is near enough to be
// what was meant: at most two edits, and fewer than the key's own length.
std::string NearestKeys(std::string_view key, const Shape& shape) {
    // A one-letter key allows 0 edits, so only a slip of case gets a suggestion; a two-letter key
    // allows 1, longer ones 2.
    size_t best = std::min<size_t>(2, key.size() > 0 ? key.size() - 1 : 0);
    std::vector<std::string_view> nearest;
    for (const auto& known : shape.keys) {
        size_t d = Distance(key, known.first);
        // best shrinks as closer keys turn up, and ties are kept. Among the card keys, "_cx" is
        // one edit from both "_cp" and "_cr", so the text becomes "_cp or _cr".
        if (d > best) continue;
        if (d < best) nearest.clear();
        best = d;
        nearest.push_back(known.first);
    }
    std::string text;
    for (size_t i = 0; i < nearest.size(); ++i)
        text += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + std::string(nearest[i]);
    return text;
}

// Walks the raw JSON beside the shape tree; obj must be an object. path is empty at the top and
// grows to forms such as "cardArr[3]._cp".
void WarnUnknownKeys(const rapidjson::Value& obj, const Shape& shape, const std::string& path,
                     std::vector<std::string>& warnings) {
    for (const auto& m : obj.GetObject()) {
        std::string_view key(m.name.GetString(), m.name.GetStringLength());
        std::string at = path.empty() ? std::string(key) : path + "." + std::string(key);
        auto known = shape.keys.find(key);
        if (known == shape.keys.end()) {
            std::string nearest = NearestKeys(key, shape);
            warnings.push_back(at + ": unknown key, ignored" +
                               (nearest.empty() ? "" : "; did you mean " + nearest + "?"));
            // No shape describes what an unknown key holds, so its value is not searched.
            continue;
        }
        if (!known->second) continue;
        if (m.value.IsObject()) WarnUnknownKeys(m.value, *known->second, at, warnings);
        if (m.value.IsArray())
            for (rapidjson::SizeType i = 0; i < m.value.Size(); ++i)
                if (m.value[i].IsObject())
                    WarnUnknownKeys(m.value[i], *known->second, platform::Format("{0}[{1}]", at, i),
                                    warnings);
    }
}

// "st" holds where each difficulty stage starts in "ss"; a stage that points
// past the seeds has nothing to deal from.
std::string CheckSeeds(const LevelData& level, std::vector<std::string>& warnings) {
    const auto& seeds = level.Seeds;
    const auto& stages = level.SeedStage;
    if (!stages.empty() && seeds.empty()) return "ss is empty, but st names seed stages in it";
    for (size_t k = 0; k < stages.size(); ++k) {
        // With 3 seeds, stages 0, 2, 3 fail at st[2], since the last seed index is 2. Equal
        // neighbouring stages pass.
        if (stages[k] < 0 || static_cast<size_t>(stages[k]) >= seeds.size())
            return platform::Format("st[{0}]: stage start {1} is outside ss ({2} seeds)", k, stages[k],
                                    seeds.size());
        if (k > 0 && stages[k] < stages[k - 1])
            return platform::Format("st[{0}]: stage start {1} is before the stage above it", k, stages[k]);
    }
    if (seeds.empty())
        warnings.push_back("ss: no seeds, so every game of this level deals from the clock and none repeats");
    else if (stages.empty())
        warnings.push_back("st: no seed stages, so difficulties 0 to 10000 deal from the clock");
    return {};
}

}  // namespace

LevelCheck CheckLevelText(std::string_view json) {
    LevelCheck check;
    std::unique_ptr<LevelData> level;
    try {
        level = LevelData::FromJson(json);
    } catch (const std::exception& e) {
        // Reading throws on a syntax error or a value of the wrong kind; no warnings are gathered
        // in that case.
        check.error = e.what();
        return check;
    }
    if (!level) {
        check.error = "the text is not a JSON object";
        return check;
    }
    rapidjson::Document doc;
    platform::JsonParseInto(doc, json);  // parsed before, so it parses
    WarnUnknownKeys(doc, kLevel, "", check.warnings);
    if (auto g = doc.FindMember("GuideData"); g != doc.MemberEnd() && g->value.IsObject() && !level->hg)
        check.warnings.push_back("GuideData: dropped, since hg is not true");
    // Only a GroupList inside is reported, so the empty object that ToJson writes passes without a
    // warning.
    if (auto p = doc.FindMember("RandomGroupPool");
        p != doc.MemberEnd() && p->value.IsObject() && p->value.HasMember("GroupList"))
        check.warnings.push_back(
            "RandomGroupPool.GroupList: number groups do not travel in the text, ignored");
    check.error = level->Validate();
    // The seed check runs only when Validate found nothing, so it cannot overwrite that error; the
    // key warnings stand either way.
    if (check.error.empty()) check.error = CheckSeeds(*level, check.warnings);
    return check;
}

}  // namespace QoroGame
