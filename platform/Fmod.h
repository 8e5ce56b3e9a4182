#pragma once
// The sound layer as the engine uses it: the system, its sounds and its channel handles.
#include "platform/FmodChannel.h"
#include "platform/FmodSound.h"
#include "platform/FmodSystem.h"
#include "platform/FmodTypes.h"
