#pragma once
#include <functional>
#include <memory>
#include <string>

#include "assets/SceneAsset.h"
#include "framework/SingleBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

// Switches the engine to another scene by name, by default through the scene
// "empty", where the instance pool is emptied and the delayed-release queue
// forced before the target loads. A scene kept in a package is loaded
// through a SceneAsset first. One switch at a time; a scene singleton.
class SceneLoader : public SingleBehavior<SceneLoader> {
  public:
    using OnLevelLoad = std::function<void(float progress, bool done)>;

    bool switchByEmptyScene = true;

    // Ignored while a switch runs (its callback is never called). isAdded:
    // the scene is part of the application and needs no package.
    void AsnycLoadLevel(const std::string& levelName, OnLevelLoad onLoad, bool isAdded);
    platform::Routine LoadScene();
    void OnSceneLoaded();

    bool IsLoading() const { return isLoading; }
    const SceneAsset* CurrentSceneAsset() const { return sceneAsset.get(); }

    // The switch outlives the scenes it unloads.
    void OnInit() override { platform::DontDestroyOnLoad(gameObject()); }

  private:
    std::string levelName;
    bool isLoading = false;
    std::shared_ptr<SceneAsset> sceneAsset;
    OnLevelLoad onLoad;
};
