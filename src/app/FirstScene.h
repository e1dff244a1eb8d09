#pragma once
#include <string>

class GameApp;
class Global;

// The objects of the first scene, as a device build places them by hand.
struct FirstScene {
    GameApp* app = nullptr;
    Global* global = nullptr;
};

struct FirstSceneSettings {
    std::string contentDir;
};

// Builds the first scene in the engine's active scene; components wake as they are added.
FirstScene BuildFirstScene(const FirstSceneSettings& settings);
