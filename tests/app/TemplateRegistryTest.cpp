// Every kind a template may name, with every field it declares: set on an
// active and an inactive object one level deep, built, then cloned the way
// lists and pools clone rows. A kind or field is covered the day it is
// registered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/ComponentTypes.h"
#include "platform/addressables/ComponentRegistry.h"
#include "platform/addressables/GameObjectTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/TemplateLinks.h"

using namespace platform;
using CR = ComponentRegistry;

namespace {

// JSON values alike, numbers to a small tolerance (rotations come back
// through quaternions).
bool Alike(const rapidjson::Value& a, const rapidjson::Value& b) {
    if (a.IsNumber() && b.IsNumber()) {
        double x = a.GetDouble(), y = b.GetDouble();
        return std::fabs(x - y) <= 1e-3 * std::fmax(1.0, std::fabs(x));
    }
    if (a.IsArray() && b.IsArray()) {
        if (a.Size() != b.Size()) return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!Alike(a[i], b[i])) return false;
        return true;
    }
    if (a.IsObject() && b.IsObject()) {
        if (a.MemberCount() != b.MemberCount()) return false;
        for (const auto& m : a.GetObject()) {
            auto it = b.FindMember(m.name);
            if (it == b.MemberEnd() || !Alike(m.value, it->value)) return false;
        }
        return true;
    }
    return a == b;
}

bool Alike(const std::string& a, const std::string& b) {
    rapidjson::Document x, y;
    x.Parse(a.c_str());
    y.Parse(b.c_str());
    if (x.HasParseError() || y.HasParseError()) return a == b;
    return Alike(static_cast<const rapidjson::Value&>(x), static_cast<const rapidjson::Value&>(y));
}

std::string Components(const std::string& kind, const std::string& fields) {
    const CR::Entry* e = CR::Find(kind);
    std::string out;
    if (!e || !e->info.transform) out = R"({ "type": "RectTransform" }, )";
    if (e)
        for (const auto& need : e->info.needs) out += R"({ "type": ")" + need + R"(" }, )";
    return out + R"({ "type": ")" + kind + R"(", "fields": )" + fields + " }";
}

struct Plan {
    std::string fields = "{}";
    std::string targets;  // a child holding what a link names
    std::string set;      // the value set, as it reads back
};

// The template: a canvas root, and one level below it the object with the
// kind, active or not, with the objects its links name below that.
GameObject* Build(const std::string& kind, const Plan& plan, bool active) {
    std::string json = R"({ "name": "root", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
                            "children": [ { "name": "holder", "active": )" +
                       std::string(active ? "true" : "false") + R"(, "components": [ )" +
                       Components(kind, plan.fields) + R"( ], "children": [ )" + plan.targets + " ] } ] }";
    return GameObjectTemplate::Parse(json)->Build(nullptr);
}

struct TemplateRegistryTest : ::testing::Test {
    Engine engine;
    void SetUp() override { RegisterComponentTypes(); }
    void TearDown() override {
        CR::ResetForTests();
        TemplateLinks::ResetForTests();
    }
};

void Expect(const std::string& kind, const CR::Entry& e, const FieldInfo& f, GameObject* holder,
            const std::string& set, const char* where) {
    Component* c = e.find(*holder);
    ASSERT_NE(c, nullptr) << kind << " on " << where;
    std::string got = f.read(*c);
    EXPECT_TRUE(Alike(got, set)) << kind << "." << f.name << " on " << where << ": " << got << ", set " << set;
}

TEST_F(TemplateRegistryTest, EveryFieldOfEveryKindArrivesOnInstancesAndClones) {
    std::vector<std::string> kinds = CR::Kinds();
    ASSERT_GT(kinds.size(), 50u);
    for (const std::string& kind : kinds) {
        const CR::Entry* e = CR::Find(kind);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->info.described) << kind << " is registered without describing its fields";
        EXPECT_FALSE(e->info.doc.empty()) << kind << " has no description";

        // A fresh component's values, so that every sample set is a change.
        GameObject* fresh = nullptr;
        try {
            fresh = Build(kind, Plan{}, false);
        } catch (const std::exception& ex) {
            ADD_FAILURE() << kind << " with no fields: " << ex.what();
            continue;
        }
        GameObject* freshHolder = fresh->transform()->Find("holder")->gameObject();
        Component* c = e->find(*freshHolder);
        ASSERT_NE(c, nullptr) << kind;
        EXPECT_NE(e->find(*Instantiate(freshHolder, fresh->transform())), nullptr) << kind << " is not carried into clones";
        std::vector<Plan> plans;
        for (const FieldInfo& f : e->info.fields) {
            EXPECT_FALSE(f.doc.empty()) << kind << "." << f.name << " has no description";
            EXPECT_FALSE(f.type.empty()) << kind << "." << f.name << " has no type";
            Plan plan;
            if (!f.apply || !f.read) {
                ADD_FAILURE() << kind << "." << f.name << " cannot be set and read back";
            } else if (f.link) {
                std::string child = "t_" + f.name;
                plan.set = "\"" + child + "\"";
                plan.targets = R"({ "name": ")" + child + R"(", "components": [ )" +
                               (f.linkKind.empty() ? std::string(R"({ "type": "RectTransform" })")
                                                   : Components(f.linkKind, "{}")) +
                               " ] }";
            } else if (f.samples.size() != 2) {
                ADD_FAILURE() << kind << "." << f.name << " needs two samples";
            } else {
                std::string now = f.read(*c);
                plan.set = Alike(now, f.samples[0]) ? f.samples[1] : f.samples[0];
                EXPECT_FALSE(Alike(now, plan.set)) << kind << "." << f.name << ": both samples equal " << now;
            }
            plan.fields = "{ " + (f.testWith.empty() ? "" : f.testWith + ", ") + "\"" + f.name + "\": " + plan.set + " }";
            plans.push_back(std::move(plan));
        }
        Engine::Current()->DestroyImmediate(fresh);

        // One field at a time, so fields that move each other (offsets and
        // size, a limit and a text) are each seen as set.
        for (size_t i = 0; i < plans.size(); ++i) {
            const FieldInfo& f = e->info.fields[i];
            if (plans[i].set.empty()) continue;
            for (bool active : {true, false}) {
                GameObject* root = nullptr;
                try {
                    root = Build(kind, plans[i], active);
                } catch (const std::exception& ex) {
                    ADD_FAILURE() << kind << "." << f.name << (active ? " active: " : " inactive: ") << ex.what();
                    continue;
                }
                GameObject* holder = root->transform()->Find("holder")->gameObject();
                Expect(kind, *e, f, holder, plans[i].set, active ? "an active instance" : "an inactive instance");
                GameObject* clone = Instantiate(holder, root->transform());
                Expect(kind, *e, f, clone, plans[i].set,
                       active ? "a clone of an active object" : "a clone of an inactive object");
                Engine::Current()->DestroyImmediate(root);
            }
        }
    }
}

}  // namespace
