/*
 * Turns level JSON into a LevelData and back. FromJson parses the text, then fetches each field by
 * key, so the order of keys in the text does not matter; a missing or null member is no error, and
 * a value of the wrong kind throws with its path. The path comes from a per-thread stack that At
 * objects push and pop as the reader goes into objects and arrays. ToJson mirrors the reader, so a
 * key or a scale changed on one side must change on the other.
 */
#include "game/level/LevelData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/text/Format.h"

namespace QoroGame {

namespace {

using Value = rapidjson::Value;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Where the reader is in the text ("cardArr[3]"), so that an error names the
// field an author has to fix. The keys are the reader's own literals; the
// path is spelled out only when there is an error to report.
struct Part {
    const char* key;
    int index;  // -1 outside an array
};
// Empty between reads; being per thread, reads on different threads do not mix their paths.
thread_local std::vector<Part> g_at;

// The destructor also runs when Fail throws, so the stack is back where it was before the next
// read. A copy would pop an entry it did not push, hence no copying.
struct At {
    explicit At(const char* key, int index = -1) { g_at.push_back({key, index}); }
    ~At() { g_at.pop_back(); }
    At(const At&) = delete;
    At& operator=(const At&) = delete;
};

// Inside card 3, reading "x" of "_cp", the stack holds cardArr with index 3 and _cp with -1, which
// gives "cardArr[3]._cp.x". At the top level the key stands alone.
std::string FieldPath(const char* key) {
    std::string path;
    for (const Part& part : g_at) {
        if (!path.empty()) path += '.';
        path += part.key;
        if (part.index >= 0) path += "[" + std::to_string(part.index) + "]";
    }
    return path.empty() ? key : path + "." + key;
}

// The path is built here, before unwinding pops the stack.
[[noreturn]] void Fail(const char* key, const char* kind) {
    throw std::runtime_error(platform::Format("level json: {0} is not {1}", FieldPath(key), kind));
}

// A member, or null when it is missing or JSON null (both keep the default).
const Value* Member(const Value& obj, const char* key) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

void ReadInt(const Value& obj, const char* key, int& out) {
    if (const Value* v = Member(obj, key)) {
        // IsInt also refuses 3.0 and whole numbers that do not fit 32 bits.
        if (!v->IsInt()) Fail(key, "an int");
        out = v->GetInt();
    }
}

void ReadBool(const Value& obj, const char* key, bool& out) {
    if (const Value* v = Member(obj, key)) {
        if (!v->IsBool()) Fail(key, "a bool");
        out = v->GetBool();
    }
}

void ReadInts(const Value& obj, const char* key, std::vector<int>& out) {
    const Value* v = Member(obj, key);
    if (!v) return;
    if (!v->IsArray()) Fail(key, "an array");
    // A list that is present replaces the old content, even when it is empty. A null element
    // fails, unlike a null member.
    out.clear();
    out.reserve(v->Size());
    for (const auto& e : v->GetArray()) {
        // out.size() is the index of the element at hand, since each earlier one was pushed.
        if (!e.IsInt()) Fail(platform::Format("{0}[{1}]", key, out.size()).c_str(), "an int");
        out.push_back(e.GetInt());
    }
}

const Value* Object(const Value& obj, const char* key) {
    const Value* v = Member(obj, key);
    if (v && !v->IsObject()) Fail(key, "an object");
    return v;
}

// x and y are read apart, so a missing one keeps what out already held.
void ReadV2(const Value& obj, const char* key, Vector2Int& out) {
    if (const Value* v = Object(obj, key)) {
        At at(key);
        ReadInt(*v, "x", out.x);
        ReadInt(*v, "y", out.y);
    }
}

void ReadV3(const Value& obj, const char* key, Vector3Int& out) {
    if (const Value* v = Object(obj, key)) {
        At at(key);
        ReadInt(*v, "x", out.x);
        ReadInt(*v, "y", out.y);
        ReadInt(*v, "z", out.z);
    }
}

// Stored integers are the run-time value times `scale`.
float Unscale(int stored, float scale) {
    return static_cast<float>(stored) / scale;
}
// Values outside the int range are clamped, because casting them would be undefined. The tests are
// written negated so that NaN fails the first and gives the minimum. At scale 10, 12.5 is stored
// as 125 and -3.27 as -32.
int Scale(float value, float scale) {
    float v = value * scale;
    if (!(v > -2147483648.0f)) return std::numeric_limits<int>::min();
    if (!(v < 2147483648.0f)) return std::numeric_limits<int>::max();
    return static_cast<int>(v);  // truncation toward zero
}

// Builds a new value without seeing the field's own default, so a caller with a default to keep
// must test for the key first.
platform::Vector2 ReadPos(const Value& obj, const char* key, float scale) {
    Vector2Int raw;
    ReadV2(obj, key, raw);
    return {Unscale(raw.x, scale), Unscale(raw.y, scale)};
}

float ReadRot(const Value& obj, const char* key) {
    int raw = 0;
    ReadInt(obj, key, raw);
    return Unscale(raw, 10.0f);
}

template <class T, class F>
void ReadArray(const Value& obj, const char* key, std::vector<T>& out, F readOne) {
    const Value* v = Member(obj, key);
    if (!v) return;
    if (!v->IsArray()) Fail(key, "an array");
    out.clear();
    out.reserve(v->Size());
    for (const auto& e : v->GetArray()) {
        if (!e.IsObject()) Fail(platform::Format("{0}[{1}]", key, out.size()).c_str(), "an object");
        // Set before the push, while out.size() is still this element's index; errors inside
        // readOne then carry it.
        At at(key, static_cast<int>(out.size()));
        out.push_back(readOne(e));
    }
}

CardData ReadCard(const Value& v) {
    CardData c;
    // Starts from the struct's default type, so that a missing "c" keeps it.
    int type = static_cast<int>(c.cardType);
    ReadInt(v, "id", c.id);
    ReadInt(v, "c", type);
    c.cardType = static_cast<CardType>(type);
    c.cardPos = ReadPos(v, "_cp", 10.0f);
    c.cardRot = ReadRot(v, "_cr");
    ReadBool(v, "p", c.positive);
    ReadInt(v, "n", c.num);
    ReadInt(v, "t", c.colorType);
    ReadInt(v, "rg", c.ranGroup);
    ReadInt(v, "bn", c.bonusNum);
    ReadInts(v, "f", c.father);
    ReadInts(v, "s", c.son);
    ReadInt(v, "d", c.dealOrder);
    return c;
}

// Here "p" and "s" are lists of ints, while in a card "p" is a bool.
SuperSkillCardData ReadSlot(const Value& v) {
    SuperSkillCardData s;
    ReadInt(v, "Id", s.Id);
    ReadInt(v, "l", s.Layer);
    s.Pos = ReadPos(v, "_p", 10.0f);
    s.Rot = ReadRot(v, "_r");
    ReadInts(v, "p", s.CardParents);
    ReadInts(v, "s", s.CardChilds);
    ReadInts(v, "sp", s.SkillParents);
    ReadInts(v, "sc", s.SkillChilds);
    return s;
}

TableLockData ReadLock(const Value& v) {
    TableLockData l;
    l.Pos = ReadPos(v, "_p", 10.0f);
    l.LockRange = ReadPos(v, "_lr", 10.0f);
    ReadInts(v, "_uc", l.UnlockCondition);
    return l;
}

std::shared_ptr<FlowerpotData> ReadFlowerpot(const Value& v) {
    auto f = std::make_shared<FlowerpotData>();
    ReadInt(v, "FlowerId", f->FlowerId);
    // ReadArray nests, so a bad number in a task is reported as, for example,
    // "FlowerpotList[0].TaskList[2].Num".
    ReadArray(v, "TaskList", f->TaskList, [](const Value& t) {
        auto task = std::make_shared<FlowerpotTaskData>();
        ReadInt(t, "TaskType", task->TaskType);
        ReadInt(t, "Num", task->Num);
        ReadInt(t, "RewardShowId", task->RewardShowId);
        ReadInt(t, "RewardItemId", task->RewardItemId);
        ReadInt(t, "RewardNum", task->RewardNum);
        return task;
    });
    return f;
}

GuideDataPtr ReadGuide(const Value& v) {
    auto g = std::make_shared<GuideData>();
    ReadBool(v, "CloseUndo", g->CloseUndo);
    ReadBool(v, "CloseBuyBottomCard", g->CloseBuyBottomCard);
    ReadBool(v, "CloseEndGame", g->CloseEndGame);
    ReadBool(v, "CloseBuyGoldCard", g->CloseBuyGoldCard);
    ReadBool(v, "CloseStreak", g->CloseStreak);
    ReadBool(v, "CloseShowMenu", g->CloseShowMenu);
    ReadBool(v, "TableRemain", g->TableRemain);
    ReadBool(v, "ForceUndo", g->ForceUndo);
    ReadV3(v, "StarScore", g->StarScore);
    ReadInts(v, "BottomList", g->BottomList);
    return g;
}

// Writing.
void Key(Writer& w, const char* key) {
    w.Key(key);
}
void Ints(Writer& w, const char* key, const std::vector<int>& list) {
    Key(w, key);
    w.StartArray();
    for (int v : list) w.Int(v);
    w.EndArray();
}
void V2(Writer& w, const char* key, int x, int y) {
    Key(w, key);
    w.StartObject();
    w.Key("x");
    w.Int(x);
    w.Key("y");
    w.Int(y);
    w.EndObject();
}
void V3(Writer& w, const char* key, Vector3Int v) {
    Key(w, key);
    w.StartObject();
    w.Key("x");
    w.Int(v.x);
    w.Key("y");
    w.Int(v.y);
    w.Key("z");
    w.Int(v.z);
    w.EndObject();
}
// The counterpart of ReadPos; the scale must match the one used there for the same key: 100 for
// "_sSScale", 10 for the others.
void Pos(Writer& w, const char* key, platform::Vector2 p, float scale) {
    V2(w, key, Scale(p.x, scale), Scale(p.y, scale));
}
void Int(Writer& w, const char* key, int v) {
    Key(w, key);
    w.Int(v);
}
void Bool(Writer& w, const char* key, bool v) {
    Key(w, key);
    w.Bool(v);
}

// Writes the value only, so the caller must have written the key.
void WriteGuide(Writer& w, const GuideData& g) {
    w.StartObject();
    Bool(w, "CloseUndo", g.CloseUndo);
    Bool(w, "CloseBuyBottomCard", g.CloseBuyBottomCard);
    Bool(w, "CloseEndGame", g.CloseEndGame);
    Bool(w, "CloseBuyGoldCard", g.CloseBuyGoldCard);
    Bool(w, "CloseStreak", g.CloseStreak);
    Bool(w, "CloseShowMenu", g.CloseShowMenu);
    Bool(w, "TableRemain", g.TableRemain);
    Bool(w, "ForceUndo", g.ForceUndo);
    V3(w, "StarScore", g.StarScore);
    Ints(w, "BottomList", g.BottomList);
    w.EndObject();
}

}  // namespace

std::pair<size_t, size_t> TextPosition(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// There are two ways to fail: bad syntax, too deep nesting or a wrong kind of value throws, while
// valid JSON that is not an object returns null, so callers must handle both.
std::unique_ptr<LevelData> LevelData::FromJson(std::string_view jsonStr) {
    rapidjson::Document doc;
    if (auto parsed = platform::JsonParseInto(doc, jsonStr); !parsed) {
        auto [line, column] = TextPosition(jsonStr, parsed.result.Offset());
        std::string why = parsed.tooDeep
                              ? platform::Format("nested deeper than {0} levels", platform::kJsonMaxDepth)
                              : std::string(rapidjson::GetParseError_En(parsed.result.Code()));
        throw std::runtime_error(platform::Format("level json: line {0} column {1}: {2}", line, column, why));
    }
    if (!doc.IsObject()) return nullptr;

    auto level = std::make_unique<LevelData>();
    LevelData& l = *level;
    ReadInt(doc, "bottomNum", l.bottomNum);
    ReadArray(doc, "cardArr", l.cardArr, ReadCard);
    ReadArray(doc, "SuperSkillCardArr", l.SuperSkillCardArr, ReadSlot);
    // Without this test, a missing key would let ReadPos put its own value over the default of
    // starScoreScale.
    if (Object(doc, "_sSScale")) l.starScoreScale = ReadPos(doc, "_sSScale", 100.0f);
    ReadV3(doc, "buyCardsCost", l.buyCardsCost);
    ReadV3(doc, "undoCost", l.undoCost);
    ReadV3(doc, "buyGoldenCost", l.buyGoldenCost);
    ReadV2(doc, "eliminateReward", l.eliminateReward);
    ReadV2(doc, "remainCardsReward", l.remainCardsReward);
    ReadInts(doc, "ss", l.Seeds);
    ReadInts(doc, "st", l.SeedStage);
    ReadInts(doc, "streakGroup", l.streakGroup);
    ReadArray(doc, "lockList", l.lockList, ReadLock);
    // Called for its check alone: a value of another kind throws, and the result is dropped.
    Object(doc, "RandomGroupPool");  // number groups are not carried by the text
    ReadArray(doc, "CardPoolList", l.CardPoolList, [](const Value& v) {
        CardPoolData p;
        ReadInts(v, "content", p.content);
        ReadInts(v, "CardList", p.CardList);
        return p;
    });
    ReadArray(doc, "ChangePoolList", l.ChangePoolList, [](const Value& v) {
        ChangePoolData p;
        ReadInt(v, "ChangeType", p.ChangeType);
        ReadInt(v, "Count", p.Count);
        ReadInts(v, "CardList", p.CardList);
        return p;
    });
    ReadArray(doc, "BombPoolList", l.BombPoolList, [](const Value& v) {
        BombPoolData p;
        ReadInt(v, "Turns", p.Turns);
        ReadInt(v, "Count", p.Count);
        ReadInts(v, "CardList", p.CardList);
        return p;
    });
    ReadArray(doc, "FlowerpotList", l.FlowerpotList, ReadFlowerpot);
    ReadBool(doc, "hg", l.hg);
    // hg must be read before this. When it is false the object is dropped and l.GuideData stays
    // unset, though a value that is not an object still throws.
    if (const Value* g = Object(doc, "GuideData"); g && l.hg) {
        // ReadGuide knows just its own keys, so this puts GuideData in front of them in errors.
        At at("GuideData");
        l.GuideData = ReadGuide(*g);
    }
    return level;
}

std::unique_ptr<LevelData> LevelData::FromJsonFile(const std::string& filePath) {
    // Binary mode keeps the bytes as stored, so a reported line and column match the file.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error("level json: cannot read " + filePath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromJson(text);
}

// Members are written even at their defaults. The run-time fields of a card (BonusCardList,
// ChangeCardType, BombTurns) are left out, so they do not survive a round trip.
std::string LevelData::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    Int(w, "bottomNum", bottomNum);
    Key(w, "cardArr");
    w.StartArray();
    for (const CardData& c : cardArr) {
        w.StartObject();
        Int(w, "id", c.id);
        Int(w, "c", static_cast<int>(c.cardType));
        Pos(w, "_cp", c.cardPos, 10.0f);
        Int(w, "_cr", Scale(c.cardRot, 10.0f));
        Bool(w, "p", c.positive);
        Int(w, "n", c.num);
        Int(w, "t", c.colorType);
        Int(w, "rg", c.ranGroup);
        Int(w, "bn", c.bonusNum);
        Ints(w, "f", c.father);
        Ints(w, "s", c.son);
        Int(w, "d", c.dealOrder);
        w.EndObject();
    }
    w.EndArray();
    Key(w, "SuperSkillCardArr");
    w.StartArray();
    for (const SuperSkillCardData& s : SuperSkillCardArr) {
        w.StartObject();
        Int(w, "Id", s.Id);
        Int(w, "l", s.Layer);
        Pos(w, "_p", s.Pos, 10.0f);
        Int(w, "_r", Scale(s.Rot, 10.0f));
        Ints(w, "p", s.CardParents);
        Ints(w, "s", s.CardChilds);
        Ints(w, "sp", s.SkillParents);
        Ints(w, "sc", s.SkillChilds);
        w.EndObject();
    }
    w.EndArray();
    Pos(w, "_sSScale", starScoreScale, 100.0f);
    V3(w, "buyCardsCost", buyCardsCost);
    V3(w, "undoCost", undoCost);
    V3(w, "buyGoldenCost", buyGoldenCost);
    V2(w, "eliminateReward", eliminateReward.x, eliminateReward.y);
    V2(w, "remainCardsReward", remainCardsReward.x, remainCardsReward.y);
    Ints(w, "ss", Seeds);
    Ints(w, "st", SeedStage);
    Ints(w, "streakGroup", streakGroup);
    Key(w, "lockList");
    w.StartArray();
    for (const TableLockData& l : lockList) {
        w.StartObject();
        Pos(w, "_p", l.Pos, 10.0f);
        Pos(w, "_lr", l.LockRange, 10.0f);
        Ints(w, "_uc", l.UnlockCondition);
        w.EndObject();
    }
    w.EndArray();
    // An empty object satisfies the reader, which checks just the kind of value here. Number
    // groups are therefore lost in a round trip.
    Key(w, "RandomGroupPool");
    w.StartObject();
    w.EndObject();
    Key(w, "CardPoolList");
    w.StartArray();
    for (const CardPoolData& p : CardPoolList) {
        w.StartObject();
        Ints(w, "content", p.content);
        Ints(w, "CardList", p.CardList);
        w.EndObject();
    }
    w.EndArray();
    Key(w, "ChangePoolList");
    w.StartArray();
    for (const ChangePoolData& p : ChangePoolList) {
        w.StartObject();
        Int(w, "ChangeType", p.ChangeType);
        Int(w, "Count", p.Count);
        Ints(w, "CardList", p.CardList);
        w.EndObject();
    }
    w.EndArray();
    Key(w, "BombPoolList");
    w.StartArray();
    for (const BombPoolData& p : BombPoolList) {
        w.StartObject();
        Int(w, "Turns", p.Turns);
        Int(w, "Count", p.Count);
        Ints(w, "CardList", p.CardList);
        w.EndObject();
    }
    w.EndArray();
    Key(w, "FlowerpotList");
    w.StartArray();
    // Goals and their tasks are held by pointer and must not be null here; the reader makes none
    // that are.
    for (const auto& f : FlowerpotList) {
        w.StartObject();
        Int(w, "FlowerId", f->FlowerId);
        Key(w, "TaskList");
        w.StartArray();
        for (const auto& t : f->TaskList) {
            w.StartObject();
            Int(w, "TaskType", t->TaskType);
            Int(w, "Num", t->Num);
            Int(w, "RewardShowId", t->RewardShowId);
            Int(w, "RewardItemId", t->RewardItemId);
            Int(w, "RewardNum", t->RewardNum);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    Bool(w, "hg", hg);
    Key(w, "GuideData");
    // A null GuideData is written as defaults. With hg false the reader drops it again; with hg
    // true it comes back as an object of defaults. The type is qualified because the member of the
    // same name hides it.
    WriteGuide(w, GuideData ? *GuideData : QoroGame::GuideData{});
    w.EndObject();
    // Copies the text out, since the buffer ends with this call.
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace QoroGame
