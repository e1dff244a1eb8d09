/*
 * Checks a level record field by field and returns a message for the first inconsistency, or an
 * empty string when none is found. The order matters: the card loop proves that the ids in the
 * covering lists are real positions before HasCoverCycle uses them as indexes. Skill slots,
 * streaks, locks, pools, number groups and the guide follow, with card ids and pattern codes held
 * to the same limits throughout. The checks only read the record, so one level can be checked for
 * editing and later for play.
 */
#include <set>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/text/Format.h"

namespace QoroGame {

namespace {

// Counts that size allocations while dealing; far above any real level.
constexpr int kMaxCount = 10000;
// Highest pattern code accepted, itself included.
constexpr int kMaxPattern = 96;

// Accepts -1, 0 to 3, 5 and 6; a 4 falls in the gap and is refused.
bool ValidColor(int t) {
    return t == -1 || (t >= 0 && t <= 3) || t == 5 || t == 6;
}
bool ValidPattern(int p) {
    return p >= 0 && p <= kMaxPattern;
}

// True when the "covers" relation (f and s together) has a cycle.
bool HasCoverCycle(const std::vector<CardData>& cards) {
    // Depth-first search with its own stack, so a long covering chain cannot exhaust the call
    // stack. The ids must already be checked against the number of cards, since they index
    // coveredBy unguarded.
    size_t n = cards.size();
    std::vector<std::vector<int>> coveredBy(n);  // edge: card -> a card covering it
    for (size_t i = 0; i < n; ++i) {
        for (int f : cards[i].father) coveredBy[i].push_back(f);
        // A son list is turned round to give edges of the same direction: if card 0 lists son 1,
        // coveredBy[1] gains 0. A pair recorded on both cards gives the same edge twice, which
        // does not change the result.
        for (int s : cards[i].son) coveredBy[static_cast<size_t>(s)].push_back(static_cast<int>(i));
    }
    // White is not yet visited, Grey is on the current path, Black is finished with no cycle
    // reachable from it.
    enum : char { White, Grey, Black };
    std::vector<char> color(n, White);
    std::vector<std::pair<size_t, size_t>> stack;  // node, next edge
    for (size_t root = 0; root < n; ++root) {
        if (color[root] != White) continue;
        stack.push_back({root, 0});
        color[root] = Grey;
        while (!stack.empty()) {
            auto& [node, edge] = stack.back();
            if (edge == coveredBy[node].size()) {
                color[node] = Black;
                stack.pop_back();
                continue;
            }
            // The edge counter moves on before the push below, because the push may reallocate the
            // stack and leave node and edge dangling.
            auto next = static_cast<size_t>(coveredBy[node][edge++]);
            // Meeting a Grey card closes a loop. With card 0 covered by 1 and card 1 by 0, the
            // walk goes 0, 1 and finds 0 still Grey. A card that lists itself is caught the same
            // way.
            if (color[next] == Grey) return true;
            if (color[next] == White) {
                color[next] = Grey;
                stack.push_back({next, 0});
            }
        }
    }
    return false;
}

}  // namespace

// Each message starts with the field path of the value at fault, so that an
// author finds it in the text.
std::string LevelData::Validate(Purpose purpose) const {
    using platform::Format;
    const int n = static_cast<int>(cardArr.size());
    auto inRange = [n](int id) { return id >= 0 && id < n; };
    // The first id in the list that names no table card, as "path[index]".
    auto badId = [&](const std::vector<int>& ids, const std::string& path) -> std::string {
        // With five cards, the ids {0, 7} under "cardArr[2].f" give "cardArr[2].f[1] names card 7
        // that does not exist". An empty list passes.
        for (size_t k = 0; k < ids.size(); ++k)
            if (!inRange(ids[k]))
                return Format("{0}[{1}] names card {2} that does not exist", path, k, ids[k]);
        return {};
    };

    // With nothing to clear, the first deal would count as a three-star win.
    if (n == 0 && purpose == Purpose::Play) return "the level has no table cards";
    if (bottomNum < 0 || bottomNum > kMaxCount) return Format("bottomNum {0} out of range", bottomNum);
    for (int i = 0; i < n; ++i) {
        const CardData& c = cardArr[static_cast<size_t>(i)];
        int type = static_cast<int>(c.cardType);
        std::string at = Format("cardArr[{0}]", i);
        // The lists refer to cards by id, so this rule lets an id index cardArr directly and also
        // excludes duplicate ids.
        if (c.id != i) return Format("{0}.id is {1}: a card's id is its position", at, c.id);
        if (type < 0 || type > static_cast<int>(CardType::SkillSuper))
            return Format("{0}.c: card type {1} out of range", at, type);
        if (c.num < -1 || c.num > 12) return Format("{0}.n: number {1} out of range", at, c.num);
        if (!ValidColor(c.colorType)) return Format("{0}.t: colour {1} out of range", at, c.colorType);
        if (c.bonusNum < 0 || c.bonusNum > kMaxCount)
            return Format("{0}.bn: releases {1} cards", at, c.bonusNum);
        if (std::string bad = badId(c.father, at + ".f"); !bad.empty()) return bad;
        if (std::string bad = badId(c.son, at + ".s"); !bad.empty()) return bad;
    }
    if (HasCoverCycle(cardArr)) return "cardArr: covering lists (f, s) form a cycle";

    // Gathered before the loop so that a slot may name one that comes later. Unlike card ids, slot
    // ids need not match positions.
    std::set<int> slotIds;
    for (const auto& s : SuperSkillCardArr) slotIds.insert(s.Id);
    for (size_t i = 0; i < SuperSkillCardArr.size(); ++i) {
        const auto& s = SuperSkillCardArr[i];
        std::string at = Format("SuperSkillCardArr[{0}]", i);
        if (std::string bad = badId(s.CardParents, at + ".p"); !bad.empty()) return bad;
        if (std::string bad = badId(s.CardChilds, at + ".s"); !bad.empty()) return bad;
        for (int id : s.SkillParents)
            if (!slotIds.count(id)) return Format("{0}.sp names slot {1} that does not exist", at, id);
        for (int id : s.SkillChilds)
            if (!slotIds.count(id)) return Format("{0}.sc names slot {1} that does not exist", at, id);
    }
    for (int t : streakGroup)
        if (t < 0 || t > 2) return Format("streakGroup: streak type {0} out of range", t);
    for (size_t i = 0; i < lockList.size(); ++i)
        for (int p : lockList[i].UnlockCondition)
            if (!ValidPattern(p)) return Format("lockList[{0}]._uc: condition {1} out of range", i, p);
    for (size_t i = 0; i < CardPoolList.size(); ++i) {
        const auto& p = CardPoolList[i];
        std::string at = Format("CardPoolList[{0}]", i);
        for (int c : p.content)
            if (!ValidPattern(c)) return Format("{0}.content: pattern {1} out of range", at, c);
        if (std::string bad = badId(p.CardList, at + ".CardList"); !bad.empty()) return bad;
        // A set drops repeats, so {3, 5, 3} shrinks to two entries against three and is refused.
        if (std::set<int>(p.CardList.begin(), p.CardList.end()).size() != p.CardList.size())
            return at + ".CardList names a card twice";
    }
    for (size_t i = 0; i < ChangePoolList.size(); ++i) {
        const auto& p = ChangePoolList[i];
        std::string at = Format("ChangePoolList[{0}]", i);
        if (p.ChangeType != static_cast<int>(ChangeCardType::Up) &&
            p.ChangeType != static_cast<int>(ChangeCardType::Down))
            return Format("{0}.ChangeType {1} out of range", at, p.ChangeType);
        if (p.Count < 0) return Format("{0}.Count {1} out of range", at, p.Count);
        if (std::string bad = badId(p.CardList, at + ".CardList"); !bad.empty()) return bad;
    }
    for (size_t i = 0; i < BombPoolList.size(); ++i) {
        const auto& p = BombPoolList[i];
        std::string at = Format("BombPoolList[{0}]", i);
        if (p.Turns < 0) return Format("{0}.Turns {1} out of range", at, p.Turns);
        if (p.Count < 0) return Format("{0}.Count {1} out of range", at, p.Count);
        if (std::string bad = badId(p.CardList, at + ".CardList"); !bad.empty()) return bad;
    }
    // Shared by all groups: insert fails for a card already seen in this group or an earlier one,
    // so a card belongs to one group at most.
    std::set<int> grouped;
    for (const auto& g : RandomGroupPool.GroupList)
        for (int id : g)
            if (!inRange(id) || !grouped.insert(id).second)
                return Format("RandomGroupPool: number group card {0} invalid", id);
    if (GuideData)
        for (int p : GuideData->BottomList)
            if (!ValidPattern(p)) return Format("GuideData.BottomList: pattern {0} out of range", p);
    return {};
}

}  // namespace QoroGame
