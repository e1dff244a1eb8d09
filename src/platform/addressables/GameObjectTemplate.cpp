/*
 * Turns a JSON object tree into a reusable template and builds live object trees from it. Parse
 * reads the text and runs Check over every node, so the building code can read names, types and
 * arrays without testing them again. Build then walks the same document with a Builder, which
 * creates each object, adds its components and goes on to its children. The root stays inactive
 * until the tree is complete and its links are resolved, and a failure on the way destroys what
 * was built. The document is not changed by building, so one template can be built many times.
 */
#include "platform/addressables/GameObjectTemplate.h"

#include <stdexcept>

#include <rapidjson/error/en.h>

#include "platform/addressables/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TemplateLinks.h"

namespace platform {

namespace {

// Content is untrusted: a bound on nesting keeps a hostile file from
// exhausting the stack.
constexpr int kMaxDepth = 64;

// Reads the name without testing it, so the node must have passed the name test in Check. A child
// "Title" of "Menu" gives "Menu/Title", and the root gives just "Menu".
std::string Join(const std::string& path, const rapidjson::Value& node) {
    std::string name = node["name"].GetString();
    return path.empty() ? name : path + "/" + name;
}

const rapidjson::Value* Member(const rapidjson::Value& v, const char* name) {
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

// Validates a node before its children, passing its path down for their error messages. The root
// is at depth 0, so a node at depth 64 is accepted and one at 65 is refused. Whether a component
// type is registered is not tested here; that is left to Builder::Lookup.
void Check(const rapidjson::Value& node, const std::string& parentPath, int depth) {
    if (depth > kMaxDepth) throw std::runtime_error("objects nest deeper than " + std::to_string(kMaxDepth));
    if (!node.IsObject()) throw std::runtime_error("an object under \"" + parentPath + "\" is not a JSON object");
    const auto* name = Member(node, "name");
    if (!name || !name->IsString() || name->GetStringLength() == 0)
        throw std::runtime_error("an object under \"" + parentPath + "\" has no name");
    std::string path = Join(parentPath, node);
    if (const auto* a = Member(node, "active"); a && !a->IsBool())
        throw std::runtime_error(path + ": \"active\" must be true or false");
    if (const auto* cs = Member(node, "components")) {
        if (!cs->IsArray()) throw std::runtime_error(path + ": \"components\" must be an array");
        for (const auto& c : cs->GetArray()) {
            const auto* type = c.IsObject() ? Member(c, "type") : nullptr;
            if (!type || !type->IsString() || type->GetStringLength() == 0)
                throw std::runtime_error(path + ": a component has no type");
            if (const auto* f = Member(c, "fields"); f && !f->IsObject())
                throw std::runtime_error(path + ": the fields of " + type->GetString() + " must be an object");
        }
    }
    if (const auto* ch = Member(node, "children")) {
        if (!ch->IsArray()) throw std::runtime_error(path + ": \"children\" must be an array");
        for (const auto& child : ch->GetArray()) Check(child, path, depth + 1);
    }
}

// Stands in for a component's missing "fields", so that the registry's add function is given a
// JSON object either way.
const rapidjson::Value& EmptyFields() {
    static const rapidjson::Value empty(rapidjson::kObjectType);
    return empty;
}

// Holds the state of one Build call. The root is recorded as soon as it exists, which lets Build
// find and destroy a half-built tree.
struct Builder {
    GameObject* Node(const rapidjson::Value& node, Transform* parent, const std::string& parentPath) {
        std::string path = Join(parentPath, node);
        std::string name = node["name"].GetString();
        const rapidjson::Value* comps = Member(node, "components");

        // The object is created with its kind of transform, if one is named.
        ComponentRegistry::MakeFn make;
        if (comps)
            for (const auto& c : comps->GetArray()) {
                // This first pass looks up every type before the object is created, so an unknown
                // type on the root throws while there is still nothing to destroy.
                const auto* e = Lookup(c, path);
                if (!e->make) continue;
                if (make) throw std::runtime_error(path + ": names two kinds of transform");
                make = e->make;
            }
        GameObject* go = make ? make(name, parent) : GameObject::Create(name, parent);
        if (!root) {
            root = go;
            go->SetActive(false);  // nothing wakes until the whole copy is built
        }
        // The root's own flag is skipped here, since applying it now would activate the tree too
        // early; Build applies it last.
        if (const auto* a = Member(node, "active"); a && go != root) go->SetActive(a->GetBool());

        if (comps)
            for (const auto& c : comps->GetArray()) {
                const auto* f = Member(c, "fields");
                const auto* entry = Lookup(c, path);
                try {
                    // Components go on in file order. The entry that supplied the transform is
                    // added here as well, which is how its fields get applied.
                    entry->add(*go, f ? *f : EmptyFields());
                } catch (const std::exception& e) {
                    // Puts the object's path and the component type before the reason. Children
                    // are built outside this try, so their errors are not prefixed a second time
                    // by each parent.
                    throw std::runtime_error(path + ": " + c["type"].GetString() + ": " + e.what());
                }
            }
        if (const auto* ch = Member(node, "children"))
            for (const auto& child : ch->GetArray()) Node(child, go->transform(), path);
        return go;
    }

    static const ComponentRegistry::Entry* Lookup(const rapidjson::Value& c, const std::string& path) {
        const auto* e = ComponentRegistry::Find(c["type"].GetString());
        if (!e) throw std::runtime_error(path + ": unknown component type \"" + c["type"].GetString() + "\"");
        return e;
    }

    GameObject* root = nullptr;
};

}  // namespace

std::unique_ptr<GameObjectTemplate> GameObjectTemplate::Parse(const std::string& json) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GameObjectTemplate> t(new GameObjectTemplate());
    // The iterative parser keeps its own stack on the heap. This matters because the depth limit
    // in Check is applied after the whole text has been parsed.
    t->doc_.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (t->doc_.HasParseError())
        throw std::runtime_error(std::string("not valid JSON: ") + rapidjson::GetParseError_En(t->doc_.GetParseError()) +
                                 " at offset " + std::to_string(t->doc_.GetErrorOffset()));
    Check(t->doc_, "", 0);
    t->rootName_ = t->doc_["name"].GetString();
    t->set_name(t->rootName_);
    return t;
}

GameObject* GameObjectTemplate::Build(Transform* parent) const {
    Builder b;
    try {
        b.Node(doc_, parent, "");
        TemplateLinks::ResolveTree(*b.root);
        const auto* a = Member(doc_, "active");
        // A missing flag counts as active. This stays inside the try so that an exception thrown
        // while waking also removes the copy.
        b.root->SetActive(!a || a->GetBool());  // wakes the tree; a hook may throw
    } catch (...) {
        // The root is still null if the failure came before the first object was created.
        if (b.root) Engine::Current()->Destroy(b.root);
        throw;
    }
    return b.root;
}

}  // namespace platform
