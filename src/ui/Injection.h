#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "ui/IScriptTable.h"

// One named object of a template, for its script.
//
// Keys: "title" sets t.title; "panel.title" sets t.panel.title; "icons#2" sets
// t.icons[2]; "rows.icon#3" sets t.rows[3].icon. The tables a key passes
// through must exist already; a missing one, or a text after "#" that is not a
// 32-bit integer, throws std::invalid_argument.
struct Injection {
    std::string key;
    platform::Ref<platform::Object> value;
    std::string typeName;  // written by the editor, read by nothing
    bool asComponent = false;

    void Inject(IScriptTable& t) const;
};
