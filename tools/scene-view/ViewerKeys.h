// What the viewer's keys do to its clock: space pauses and resumes, left
// and right move a second back or forward, Home goes back to the start.
// Escape (quit) is the window's business.
#pragma once

#include "platform/win/Win.h"
#include "scene-view/SceneClock.h"

constexpr int kSeekStep = SceneClock::kUnitsPerSecond;

// Applies a WM_KEYDOWN key; other keys change nothing.
void ApplyKey(WPARAM key, SceneClock& clock);
