#pragma once
// The game's 13 sounds, made by the synthesiser on first use and registered by name with
// pf::SoundLibrary.
#include <string>
#include <vector>

#include "platform/audio.h"

namespace art {

const std::vector<std::string>& soundNames();
// Makes the samples of one sound; an empty buffer for a name that is not one of ours.
pf::SoundBuffer makeSound(const std::string& name);
void registerSounds();

} // namespace art
