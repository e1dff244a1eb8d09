#pragma once
#include <vector>

#include "platform/addressables/AsyncOperationHandle.h"

// The mean progress of a set of package loads.
class BundleLoadProgress {
  public:
    std::vector<platform::AsyncOperationHandle<>> allNeedBundles;

    // 1 with no loads.
    float GetLoadingProgress() const {
        if (allNeedBundles.empty()) return 1;
        float sum = 0;
        for (const auto& h : allNeedBundles) sum += h.PercentComplete();
        return sum / static_cast<float>(allNeedBundles.size());
    }
};
