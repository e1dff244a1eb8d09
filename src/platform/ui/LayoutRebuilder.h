#pragma once

namespace platform {

class RectTransform;

// Runs the layout passes: input sizes bottom up, then rectangles top down,
// horizontal before vertical. Marked layouts are rebuilt in the late phase of
// the frame, by the layout components themselves, or at once on request.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Marks the outermost layout that contains the rectangle; nothing when no
    // layout controls it.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layouts marked so far; marks made meanwhile wait for the next call.
    static void RebuildPending();
    static bool isRebuilding();
    static bool hasPending();
    static void ResetForTests();
};

}  // namespace platform
