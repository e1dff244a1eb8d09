/*
 * Holds the parts of the dispatcher that need no template arguments: type names for log lines,
 * removal of a key without listeners, and the report of a listener whose signature differs from
 * the key's.
 */
#include "framework/EventDispatcher.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/Debug.h"
#include "platform/text/Format.h"

namespace event_detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the name with malloc, hence the free below; when it fails, the raw
    // name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace event_detail

void EventDispatcher::TryRemoveTypeWithZeroListener(EventKey key) {
    auto it = _eventDic.find(key);
    // CheckAddEvent called by itself can leave a key with a null list, which counts as empty.
    if (it != _eventDic.end() && (!it->second || it->second->empty())) _eventDic.erase(it);
}

void EventDispatcher::LogDiffSignature(EventKey key, const event_detail::ListenerListBase& stored,
                                       const std::string& added) {
    // The engine's error log, so that the line reaches the log file.
    platform::Debug::LogError(platform::Format("Add event with type {0} error diff action type, already {1} newAdd {2}",
                                               key.value(), stored.Signature(), added));
}
