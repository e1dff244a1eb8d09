#pragma once

// Registers the game presentation's template kinds: "QoroUIText",
// "QoroUIClickHandler", "QoroUIDrag", "QoroUIDynamicRawImage",
// "QoroUIHeightAdapter", "QoroUIPositionAdapter", the engine's "Animation",
// and the scene behaviours "QoroBhvLRAdapter", "QoroBhvPositionItem",
// "QoroBhvLevelItemHideAnimCtrl" and "QoroBhvSceneCoinManager".
void RegisterPresentationComponentTypes();
