/*
 * Jumps a linear congruential generator ahead by repeatedly doubling its step, one round per bit
 * of delta.
 */
#include "game/pcg/Helpers.h"

namespace Pcg {

uint64_t Helpers::Advance(uint64_t state, uint64_t delta, uint64_t multiplier, uint64_t increment) {
    uint64_t accMult = 1, accPlus = 0, curMult = multiplier, curPlus = increment;
    while (delta > 0) {
        if (delta & 1) {
            accMult *= curMult;
            accPlus = accPlus * curMult + curPlus;
        }
        // Must precede the squaring, since it needs the old curMult.
        curPlus = (curMult + 1) * curPlus;
        curMult *= curMult;
        delta >>= 1;
    }
    return accMult * state + accPlus;
}

}  // namespace Pcg
