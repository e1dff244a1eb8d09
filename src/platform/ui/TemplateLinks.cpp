#include "platform/ui/TemplateLinks.h"

#include <vector>

#include "platform/engine/Debug.h"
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
    std::erase_if(links, [](const Link& l) { return !l.owner; });
    links.push_back({owner, std::move(field), std::move(path), std::move(apply)});
}

void TemplateLinks::Resolve(Component* owner) {
    auto& links = Pending();
    std::vector<Link> mine;
    for (auto it = links.begin(); it != links.end();) {
        if (it->owner.get() == owner) {
            mine.push_back(std::move(*it));
            it = links.erase(it);
        } else {
            ++it;
        }
    }
    for (Link& l : mine) {
        Transform* at = l.path.empty() ? owner->transform() : owner->transform()->Find(l.path);
        if (!at) {
            Debug::LogError(owner->gameObject()->name() + ": no object \"" + l.path + "\" for \"" + l.field + "\"");
            continue;
        }
        l.apply(*at->gameObject());
    }
}

void TemplateLinks::ResetForTests() { Pending().clear(); }

}  // namespace platform
