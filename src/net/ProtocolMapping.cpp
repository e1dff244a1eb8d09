#include "net/ProtocolMapping.h"

#include "framework/EzDebug.h"

ProtocolMapping& ProtocolMapping::Instance() {
    static ProtocolMapping instance;
    return instance;
}

std::unique_ptr<Protocol> ProtocolMapping::CreatePrtcl(int type) const {
    auto it = id2Clazz.find(type);
    if (it == id2Clazz.end()) {
        EzDebug::LogError("prtcl type = {0} unknow", type);
        return nullptr;
    }
    std::unique_ptr<Message> m = it->second();
    auto* p = dynamic_cast<Protocol*>(m.get());
    if (!p) return nullptr;
    m.release();
    return std::unique_ptr<Protocol>(p);
}
