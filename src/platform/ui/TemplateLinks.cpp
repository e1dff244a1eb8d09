/*
 * Holds links between components in one process-wide list until the objects they name exist. Defer
 * adds a link, and ResolveTree later takes out those owned inside one tree, follows their paths
 * and hands each object found to the link's callback. Links of other trees stay pending.
 */
#include "platform/ui/TemplateLinks.h"

#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"

namespace platform {

namespace {

struct Link {
    Ref<Component> owner;
    std::string field, path;
    std::function<void(GameObject&)> apply;
};

std::vector<Link>& Pending() {
    static std::vector<Link> links;
    return links;
}

}  // namespace

void TemplateLinks::Defer(Component* owner, std::string field, std::string path,
                          std::function<void(GameObject&)> apply) {
    auto& links = Pending();
    // Drops links whose owner has died, so that templates never resolved do not pile up.
    std::erase_if(links, [](const Link& l) { return !l.owner; });
    links.push_back({owner, std::move(field), std::move(path), std::move(apply)});
}

namespace {

// The object's path from `root` ("" for the root itself), or empty optional
// when it is not below it.
bool PathFrom(const GameObject& root, const GameObject* go, std::string& path) {
    path.clear();
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        if (go == &root) return true;
        // Names are put in front while climbing: "item" becomes "list/item", and the root's own
        // name is left out.
        path = path.empty() ? go->name() : go->name() + "/" + path;
    }
    return false;
}

// The object at `path` from `from`: names go down, ".." goes up one level,
// never above `top` when one is given.
Transform* Follow(Transform* from, std::string_view path, const Transform* top) {
    Transform* at = from;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Going up from `top` gives null, which ends the loop and counts as not found.
        if (part == "..")
            at = at == top ? nullptr : at->parent();
        else
            at = at->Find(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

void TemplateLinks::ResolveTree(GameObject& root) {
    auto& links = Pending();
    // Links leave the shared list before a callback runs, so a callback may call Defer without
    // upsetting this loop. After a throw the links not yet made are gone, not pending.
    std::vector<Link> mine;
    std::vector<std::string> paths;
    std::string path;
    for (auto it = links.begin(); it != links.end();) {
        if (!it->owner) {
            it = links.erase(it);
        } else if (PathFrom(root, it->owner->gameObject(), path)) {
            mine.push_back(std::move(*it));
            paths.push_back(root.name() + (path.empty() ? "" : "/" + path));
            it = links.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < mine.size(); ++i) {
        Link& l = mine[i];
        Component* owner = l.owner.get();
        // An earlier callback may have destroyed this owner.
        if (!owner) continue;
        Transform* at = Follow(owner->transform(), l.path, root.transform());
        if (!at) throw std::runtime_error(paths[i] + ": field \"" + l.field + "\": no object \"" + l.path + "\"");
        try {
            l.apply(*at->gameObject());
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(paths[i] + ": field \"" + l.field + "\": " + e.what());
        }
    }
}

void TemplateLinks::ResetForTests() { Pending().clear(); }

}  // namespace platform
