#pragma once
// The battle effects' pictures.
namespace art {

// Digit sets "black0".."black9", "blue0".., "numRed0".., "numGreen0".., "yellow0".. and the caption
// word glyphs ("matchFont", "resetFont", ... "multiplied3").
void registerGlyphArt();
// "Smoke", "Blood" and "BuildingBlock": the burst particles.
void registerParticleArt();
// "Light", "Light2", "Light3" (sparks), "Lightning" (the bolt) and the "CLASH" clip.
void registerSparkArt();

} // namespace art
