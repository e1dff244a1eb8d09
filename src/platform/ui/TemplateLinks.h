#pragma once
#include <functional>
#include <string>

namespace platform {

class Component;
class GameObject;

// References between the components of a template, named by paths from the
// component's object ("" for the object itself, "a/b" below it, as
// Transform::Find reads them). The objects named are built after the
// component, so the links are made when the component wakes.
class TemplateLinks {
public:
    // `apply` gets the object at the path; a path that names nothing is logged.
    static void Defer(Component* owner, std::string field, std::string path, std::function<void(GameObject&)> apply);
    static void Resolve(Component* owner);
    static void ResetForTests();
};

}  // namespace platform
