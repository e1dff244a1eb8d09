/*
 * Builds a one-line text of a lock, with its unlock codes joined by bare commas: {3, 14} reads
 * 3,14.
 */
#include "game/level/TableLockData.h"

#include <cstdio>

#include "platform/text/Format.h"

namespace QoroGame {

namespace {
std::string VectorText(platform::Vector2 v) {
    char buf[64];
    // Text too long for buf is cut to fit and still terminated.
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", v.x, v.y);
    return buf;
}
}  // namespace

std::string TableLockData::ToString() const {
    std::string conditions;
    for (size_t i = 0; i < UnlockCondition.size(); ++i) {
        if (i) conditions += ',';
        conditions += std::to_string(UnlockCondition[i]);
    }
    return platform::Format("lock pos {0}, lock range {1}, {2}", VectorText(Pos), VectorText(LockRange),
                            conditions);
}

}  // namespace QoroGame
