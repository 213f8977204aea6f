#pragma once
// Puts the whole game back to its state before start-up, so every test begins with a fresh game:
// the clock, tweens and timers, the library's made pictures, the display-root reference, the scale
// factors, the transition, every singleton and the class-level switches. Stores are left to the caller.
void resetGameForTests();
