#pragma once

// Registers the template kinds of the game screens' effects:
// "QoroBhvCoinsFlyAnimCtrl", "QoroUICircularMask", "QoroUICloudMask",
// "QoroUIHollowOutMask" and "QoroUIBrokenCardImage".
void RegisterEffectComponentTypes();
