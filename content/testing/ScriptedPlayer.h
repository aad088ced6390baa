#pragma once

// The scripted player lives with the game's content, so the game's autoplay can run it too.
#include "content/autoplay/ScriptedPlayer.h"
