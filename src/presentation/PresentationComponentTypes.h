#pragma once

// Registers the game presentation's template kinds: "QoroUIText",
// "QoroUIClickHandler", "QoroUIDrag", "QoroUIDynamicRawImage",
// "QoroUIHeightAdapter", "QoroUIPositionAdapter", "QoroBhvLRAdapter",
// "QoroBhvPositionItem" and the engine's "Animation"; and the kinds the
// scripts may be handed by an injector: "QoroUIText", "QoroUIClickHandler",
// "QoroUIDynamicRawImage".
void RegisterPresentationComponentTypes();
