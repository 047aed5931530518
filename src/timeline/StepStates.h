// The device states a step sets at the start of each of its frames: from the
// first 3D step on, lighting off; fog on with its colour and linear range in
// the tornado step and off again in the step after it.
#pragma once

class IDirect3DDevice8;

void SetStepStates(IDirect3DDevice8& device, int step);
