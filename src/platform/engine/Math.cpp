/*
 * Converts between Euler angles in degrees and quaternions through glm, which works in radians.
 */
#include "platform/engine/Math.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    glm::quat q(glm::radians(glm::vec3(xDeg, yDeg, zDeg)));
    return {q.x, q.y, q.z, q.w};
}

Vector3 Quaternion::eulerAngles() const {
    glm::vec3 e = glm::degrees(glm::eulerAngles(glm::quat(w, x, y, z)));
    // Negative angles move up one turn: -90 becomes 270.
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace platform
