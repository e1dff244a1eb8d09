#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "presentation/QoroTweenPath.h"

enum class TweenPointType { Point = 0, Rect = 1 };

enum class TweenPointRandomType { StandAlone = 0, CommonDir = 1, CommonVector = 2, NoRandom = 3 };

// Builds tween paths through scene objects: points and rectangles in the space
// of one origin rectangle, each with its own rule for random offsets, so that
// repeated flights along "the same" path differ.
class QoroTweenPathPrefab {
public:
    struct PathPoint {
        TweenPointType PointType = TweenPointType::Point;
        platform::Vector3 Point;
        TweenPointRandomType RandomType = TweenPointRandomType::NoRandom;
        float RandomRange = 0;
        platform::Vector2 RandomRectRange;

        // Point moved by this point's random rule; the two vectors are shared
        // by all points of one path.
        platform::Vector3 GetRandomPoint(platform::Vector2 commonRandomCircle, platform::Vector2 commonRandomDir) const;
        platform::Vector3 GetPointRandomPoint(platform::Vector2 commonRandomCircle,
                                              platform::Vector2 commonRandomDir) const;
        platform::Vector3 GetRectRandomPoint(platform::Vector2 commonRandomCircle,
                                             platform::Vector2 commonRandomDir) const;
    };

    // Over `origin`, with the main camera.
    explicit QoroTweenPathPrefab(platform::RectTransform* origin);
    QoroTweenPathPrefab(platform::Camera* camera, platform::RectTransform* origin);

    platform::Ref<platform::Camera> MainCamera;
    platform::Ref<platform::RectTransform> OriginTran;
    std::vector<PathPoint> Points;
    int PointLength() const { return static_cast<int>(Points.size()); }

    // Appends the component's position as a point; false when it has no rectangle transform.
    bool AddPoint(platform::Component* component, float randomRange, TweenPointRandomType randomType);
    // Appends the component's rectangle as an area; false when it has no rectangle transform.
    bool AddRect(platform::Component* component, TweenPointRandomType randomType);

    // Puts the mover under the origin on the first point and answers its
    // path; null without points or a mover with a rectangle transform.
    std::unique_ptr<QoroTweenPath> GetPath(platform::Component* mover, bool isRandom);
    std::vector<platform::Vector3> GetPath() const;
    std::vector<platform::Vector3> GetRandomPath() const;

    // The point of `parent`'s local space that lies, as the camera sees it,
    // where `worldTran` is; (0, 0) and logged when any of the three is missing.
    static platform::Vector2 GetAnchorPos(const platform::Camera* camera, const platform::RectTransform* parent,
                                          const platform::RectTransform* worldTran);

private:
    // The component's rectangle transform: the component itself, or its object's.
    static platform::RectTransform* RectOf(platform::Component* component);
    platform::Vector3 PositionOf(const platform::RectTransform* rect) const;
};
