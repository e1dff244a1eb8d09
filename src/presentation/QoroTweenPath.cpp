/*
 * Overwrites points of a path whose size was set beforehand; with three points, indices 0 to 2 are
 * accepted.
 */
#include "presentation/QoroTweenPath.h"

#include "framework/EzDebug.h"

void QoroTweenPath::AddPoint(int index, float x, float y) {
    if (index < 0 || index >= static_cast<int>(Path.size())) {
        EzDebug::LogError("QoroTweenPath add point error index {0} > length {1}", index, Path.size());
        return;
    }
    Path[index] = {x, y, 0};
}
