/*
 * Integer pairs and triples that start at zero and compare component by component.
 */
#pragma once

namespace QoroGame {

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace QoroGame
