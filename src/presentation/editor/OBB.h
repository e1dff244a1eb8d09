#pragma once
#include <array>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// The oriented box of one rectangle of the table, in world space: tells
// whether two placed cards overlap, whatever their rotation and scale, by
// testing the edge directions of both boxes as separating axes.
class OBB : public platform::Behaviour {
  public:
    bool enableDebug = false;  // logs the projection test of one axis
    int debug_axisIndex = 0;   // which of the four axes is logged
    int mDebugInternalAxisIndex = 0;
    platform::Color gizmosColor{1, 1, 1, 1};

    // Width and height of the rectangle.
    platform::Vector2 size() const;
    // Corners in world space: P0 -> P1 is the local x edge, P0 -> P3 the local y edge.
    platform::Vector2 P0() const { return Corners()[0]; }
    platform::Vector2 P1() const { return Corners()[1]; }
    platform::Vector2 P2() const { return Corners()[2]; }
    platform::Vector2 P3() const { return Corners()[3]; }

    // Touching boxes overlap.
    bool Overlaps(const OBB& other);
    // True when the projections of the two boxes on the axis are disjoint.
    bool ProjectionIsNotIntersect(const OBB& x, const OBB& y, platform::Vector2 axis);

    std::unique_ptr<platform::Component> Clone() const override;

  private:
    // The local points are centred on the object's origin, so the pivot
    // must be the rectangle's centre for them to match what is drawn.
    std::array<platform::Vector2, 4> Corners() const;
};
