#pragma once
// The drawn UI types live with the UI model; asset code reaches them here.
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
