#pragma once
// The slider lives with the UI model; asset code reaches it here.
#include "platform/ui/Slider.h"
