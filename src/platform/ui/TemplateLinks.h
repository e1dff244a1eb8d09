#pragma once
#include <functional>
#include <string>

namespace platform {

class Component;
class GameObject;

// References between the components of a template, named by paths from the
// component's object ("" for the object itself, "a/b" below it, ".." one
// level up, never above the template's root). The objects named are built after the
// component, so the links are made once the whole template is built, before
// anything in it wakes, whether its objects are active or not.
class TemplateLinks {
public:
    // `apply` gets the object at the path and throws std::invalid_argument
    // when that object has nothing for the field.
    static void Defer(Component* owner, std::string field, std::string path, std::function<void(GameObject&)> apply);
    // Makes every pending link whose owner is in `root`'s tree; throws
    // std::runtime_error naming the owner's path and the field on the first
    // that cannot be made.
    static void ResolveTree(GameObject& root);
    static void ResetForTests();
};

}  // namespace platform
