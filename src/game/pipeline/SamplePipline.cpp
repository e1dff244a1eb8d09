/*
 * Joins two optional checks into one answer; a failed left check still lets the chain run.
 */
#include "game/pipeline/SamplePipline.h"

namespace QoroGame {

bool SamplePipline::Process(Request& request) {
    bool answer = _leftP ? _leftP(Room(), request) : true;
    BasePipline::Process(request);
    // The call stands left of && so that a false answer cannot skip it.
    if (_rightP) answer = _rightP(Room(), request) && answer;
    return answer;
}

}  // namespace QoroGame
