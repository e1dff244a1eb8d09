#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "assets/GoCallback.h"
#include "framework/SingleBehavior.h"
#include "platform/addressables/AssetReference.h"
#include "platform/engine/Routine.h"

class AssetModel;

// The instance pool: released instances wait here, inactive, in one group per
// template key, and are handed out again before new ones are made. Groups
// left untouched for CLEAN_TIME seconds of real time are released by the
// periodic clean. A scene singleton of the first scene.
class GameObjPool : public SingleBehavior<GameObjPool> {
public:
    static constexpr float CLEAN_TIME = 30;

    // The parked instances of one template key, oldest first.
    class UnusedGo {
    public:
        explicit UnusedGo(std::shared_ptr<platform::AssetReference> aref) : _assetRef(std::move(aref)) {}

        // A parked instance (detached from the pool), or a new instantiation when none is parked.
        platform::AsyncOperationHandle<platform::GameObject> Peek();
        void Push(const platform::AsyncOperationHandle<platform::GameObject>& handle, platform::Transform* parent);
        // Releases every parked instance and hands the reference to the delayed-release queue.
        void Clear();
        // True when the group is to be dropped: empty, or idle for CLEAN_TIME (then cleared).
        bool PeriodClean(float curTime);

        const std::shared_ptr<platform::AssetReference>& AssetRef() const { return _assetRef; }
        size_t Count() const { return _gos.size(); }

    private:
        std::shared_ptr<platform::AssetReference> _assetRef;
        std::deque<platform::AsyncOperationHandle<platform::GameObject>> _gos;
        float _updateTime = 0;
    };

    void GetGameObj(const std::string& assetPath, AssetModel* assetModel);
    void UnuseGameObj(const std::shared_ptr<platform::AssetReference>& aref,
                      const platform::AsyncOperationHandle<platform::GameObject>& handle);
    // The fate of an instance whose handle was released before it arrived,
    // decided now and carried out on arrival.
    void CancelUngotGameObj(std::shared_ptr<platform::AssetReference> aref,
                            platform::AsyncOperationHandle<platform::GameObject> handle, bool reserve);
    void Clear();
    // One frame later, drops the groups that are empty or idle.
    platform::Routine PeriodClean();
    platform::Transform* CachedTrans();
    // The group of a key, or null.
    const UnusedGo* Group(const std::string& key) const;

    // The callback-by-id path: GenTask registers a request; Instant copies the
    // asset one frame later and hands the copy to FinishInstant, which calls
    // the request back and forgets it.
    GoCallback* GenTask(const std::string& resPath, GoCallback::OnGameObjGot cb);
    platform::Routine Instant(uint64_t id, platform::Object* asset);
    void FinishInstant(uint64_t id, platform::GameObject* go);
    bool IsIdle() const { return _goTasks.empty(); }

private:
    platform::Ref<platform::Transform> _cachedTrans;
    std::map<std::string, std::unique_ptr<UnusedGo>> _unUsed;
    std::map<uint64_t, GoCallback*> _goTasks;
    std::map<uint64_t, uint64_t> _instanters;  // running Instant steps: request id to routine id
};
