#pragma once
#include <memory>
#include <string_view>

namespace platform {
class Object;
}

// A table of a script, as the UI hands objects to the scripts. The scripting
// layer implements it over its tables; the UI knows no script runtime.
class IScriptTable {
public:
    virtual ~IScriptTable() = default;
    // The table stored under a name or an integer key; null when the entry is
    // missing or not a table.
    virtual std::unique_ptr<IScriptTable> GetTable(std::string_view name) = 0;
    virtual std::unique_ptr<IScriptTable> GetTable(int index) = 0;
    // Stores an engine object (null clears the entry); `asComponent` says it
    // crosses as a component rather than as a plain object.
    virtual void Set(std::string_view name, platform::Object* value, bool asComponent) = 0;
    virtual void Set(int index, platform::Object* value, bool asComponent) = 0;
};
