#include <set>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/text/Format.h"

namespace QoroGame {

namespace {

// Counts that size allocations while dealing; far above any real level.
constexpr int kMaxCount = 10000;
constexpr int kMaxPattern = 96;

bool ValidColor(int t) {
    return t == -1 || (t >= 0 && t <= 3) || t == 5 || t == 6;
}
bool ValidPattern(int p) {
    return p >= 0 && p <= kMaxPattern;
}

// True when the "covers" relation (f and s together) has a cycle.
bool HasCoverCycle(const std::vector<CardData>& cards) {
    size_t n = cards.size();
    std::vector<std::vector<int>> coveredBy(n);  // edge: card -> a card covering it
    for (size_t i = 0; i < n; ++i) {
        for (int f : cards[i].father) coveredBy[i].push_back(f);
        for (int s : cards[i].son) coveredBy[static_cast<size_t>(s)].push_back(static_cast<int>(i));
    }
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
            auto next = static_cast<size_t>(coveredBy[node][edge++]);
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

std::string LevelData::Validate(Purpose purpose) const {
    using platform::Format;
    const int n = static_cast<int>(cardArr.size());
    auto inRange = [n](int id) { return id >= 0 && id < n; };
    auto badIds = [&](const std::vector<int>& ids) {
        for (int id : ids)
            if (!inRange(id)) return true;
        return false;
    };

    // With nothing to clear, the first deal would count as a three-star win.
    if (n == 0 && purpose == Purpose::Play) return "the level has no table cards";
    if (bottomNum < 0 || bottomNum > kMaxCount) return Format("bottomNum {0} out of range", bottomNum);
    for (int i = 0; i < n; ++i) {
        const CardData& c = cardArr[static_cast<size_t>(i)];
        int type = static_cast<int>(c.cardType);
        if (c.id != i) return Format("card at {0} has id {1}", i, c.id);
        if (type < 0 || type > static_cast<int>(CardType::SkillSuper))
            return Format("card {0} has type {1}", i, type);
        if (c.num < -1 || c.num > 12) return Format("card {0} has number {1}", i, c.num);
        if (!ValidColor(c.colorType)) return Format("card {0} has colour {1}", i, c.colorType);
        if (c.bonusNum < 0 || c.bonusNum > kMaxCount)
            return Format("card {0} releases {1} cards", i, c.bonusNum);
        if (badIds(c.father) || badIds(c.son)) return Format("card {0} names a card that does not exist", i);
    }
    if (HasCoverCycle(cardArr)) return "covering lists form a cycle";

    std::set<int> slotIds;
    for (const auto& s : SuperSkillCardArr) slotIds.insert(s.Id);
    for (const auto& s : SuperSkillCardArr) {
        if (badIds(s.CardParents) || badIds(s.CardChilds))
            return Format("slot {0} names a card that does not exist", s.Id);
        for (int id : s.SkillParents)
            if (!slotIds.count(id)) return Format("slot {0} names slot {1} that does not exist", s.Id, id);
        for (int id : s.SkillChilds)
            if (!slotIds.count(id)) return Format("slot {0} names slot {1} that does not exist", s.Id, id);
    }
    for (int t : streakGroup)
        if (t < 0 || t > 2) return Format("streak type {0} out of range", t);
    for (const auto& l : lockList)
        for (int p : l.UnlockCondition)
            if (!ValidPattern(p)) return Format("lock condition {0} out of range", p);
    for (const auto& p : CardPoolList) {
        for (int c : p.content)
            if (!ValidPattern(c)) return Format("card pool pattern {0} out of range", c);
        if (badIds(p.CardList)) return "card pool names a card that does not exist";
        if (std::set<int>(p.CardList.begin(), p.CardList.end()).size() != p.CardList.size())
            return "card pool names a card twice";
    }
    for (const auto& p : ChangePoolList) {
        if (p.ChangeType != static_cast<int>(ChangeCardType::Up) &&
            p.ChangeType != static_cast<int>(ChangeCardType::Down))
            return Format("change pool type {0} out of range", p.ChangeType);
        if (p.Count < 0 || badIds(p.CardList)) return "change pool count or card out of range";
    }
    for (const auto& p : BombPoolList)
        if (p.Turns < 0 || p.Count < 0 || badIds(p.CardList))
            return "bomb pool turns, count or card out of range";
    std::set<int> grouped;
    for (const auto& g : RandomGroupPool.GroupList)
        for (int id : g)
            if (!inRange(id) || !grouped.insert(id).second)
                return Format("number group card {0} invalid", id);
    if (GuideData)
        for (int p : GuideData->BottomList)
            if (!ValidPattern(p)) return Format("guide draw pile pattern {0} out of range", p);
    return {};
}

}  // namespace QoroGame
