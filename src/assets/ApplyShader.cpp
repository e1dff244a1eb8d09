/*
 * Looks shaders up again by name among those Addressables has loaded and sets them on materials,
 * either for a whole object tree or for a single material.
 */
#include "assets/ApplyShader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/addressables/Addressables.h"
#include "platform/addressables/Graphic.h"
#include "platform/addressables/Renderer.h"

using namespace platform;

void ApplyShader::ResetShader(GameObject* go) {
    if (!go) return;
    // Every name is read before the first shader is set, and a material is listed once however
    // many renderers or graphics share it, so it gets one lookup.
    std::vector<std::pair<Material*, std::string>> gathered;
    auto gather = [&](Material* m) {
        if (!m) return;
        if (std::any_of(gathered.begin(), gathered.end(), [m](auto& g) { return g.first == m; })) return;
        gathered.emplace_back(m, m->shaderName());
    };
    for (Renderer* r : go->GetComponentsInChildren<Renderer>(true))
        for (Material* m : r->sharedMaterials()) gather(m);
    for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) gather(g->material());
    for (auto& [m, name] : gathered) m->set_shader(Addressables::FindLoaded<Shader>(name));
}

ApplyShader* ApplyShader::CheckShader(Object* o) {
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go) return nullptr;
    // Reusing the component found keeps repeated calls from stacking several on one object.
    if (auto* a = go->GetComponent<ApplyShader>()) return a;
    return go->AddComponent<ApplyShader>();
}

void ApplyShader::CheckShader(Material* m) {
    if (!m || !m->shader()) return;
    m->set_shader(Addressables::FindLoaded<Shader>(m->shaderName()));
}
