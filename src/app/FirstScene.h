#pragma once
#include <string>

class GameApp;
class Global;
class Patch;
namespace platform {
class RectTransform;
}

// The objects of the first scene, as a device build places them by hand.
struct FirstScene {
    GameApp* app = nullptr;
    Global* global = nullptr;
    // The start-up content update and the parent of its screen; none when the
    // content names no content server.
    Patch* patch = nullptr;
    platform::RectTransform* updateViewParent = nullptr;
};

struct FirstSceneSettings {
    std::string contentDir;
};

// Builds the first scene in the engine's active scene; components wake as they are added.
FirstScene BuildFirstScene(const FirstSceneSettings& settings);

// Ends a start that failed: when it ran on a downloaded catalog still on
// trial, later starts fall back to the catalog in use before it (logged with
// `failure`). True when the start is to be made again on that catalog.
bool FallBackFromFailedStart(const std::string& failure);
