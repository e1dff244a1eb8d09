/*
 * The cast is checked at run time; a null transform gives null.
 */
#include "framework/QoroExtendFun.h"

#include "platform/ui/RectTransform.h"

platform::RectTransform* QoroExtendFun::AsRectTransform(platform::Transform* transform) {
    return dynamic_cast<platform::RectTransform*>(transform);
}
