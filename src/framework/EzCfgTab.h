#pragma once
#include "framework/EzByteBuffer.h"
#include "platform/engine/Debug.h"
#include "platform/text/Format.h"

// Which values an enumeration read from a table defines. Specialise it for
// every enumeration a row converts with IndexToEnum:
//   template <> struct EzCfgEnum<Kind> { static bool IsDefined(int v) { return v >= 0 && v <= 2; } };
template <class T>
struct EzCfgEnum;

// One row of a configuration table, read field by field in file order.
class EzCfgTab {
public:
    virtual ~EzCfgTab() = default;
    virtual void ReadByte(EzByteBuffer& byteBuf) = 0;

    // Converts even a value T does not define, after logging it.
    template <class T>
    static T IndexToEnum(int index) {
        if (!EzCfgEnum<T>::IsDefined(index))
            platform::Debug::LogError(platform::Format("Invalid enum value. {0}", index));
        return static_cast<T>(index);
    }

    int Id = 0;
};
