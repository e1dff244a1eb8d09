/*
 * Holds a goal's flower id and its list of tasks, each with a type, an amount and a reward.
 */
#pragma once
#include <memory>
#include <vector>

namespace QoroGame {

struct FlowerpotTaskData {
    int TaskType = 0;
    int Num = 0;
    int RewardShowId = 0;
    int RewardItemId = 0;
    int RewardNum = 0;
};

// A flowerpot goal, handed to the scripts unchanged.
struct FlowerpotData {
    int FlowerId = 0;
    std::vector<std::shared_ptr<FlowerpotTaskData>> TaskList;

    int TaskCount() const { return static_cast<int>(TaskList.size()); }
    // Shares the listed task itself, not a copy; an index out of range gives null.
    std::shared_ptr<FlowerpotTaskData> GetTask(int index) const {
        if (index < 0 || index >= TaskCount()) return nullptr;
        return TaskList[static_cast<size_t>(index)];
    }
};

}  // namespace QoroGame
