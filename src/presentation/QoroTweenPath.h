#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

// A polyline for a path tween and the object that moves along it; the points
// are in the local space of the mover's parent. The scripts fill it and start
// the tween.
class QoroTweenPath {
public:
    platform::Ref<platform::Transform> MoveTran;
    std::vector<platform::Vector3> Path;

    // Sets point `index` to (x, y, 0); an index outside the path is logged and ignored.
    void AddPoint(int index, float x, float y);
};
