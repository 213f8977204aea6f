#pragma once
// The game's embedded assets, made by code: init() finds the fonts and registers every picture and
// symbol with pf::Library::instance(), where the game reaches them by class name.
namespace art {

void init(); // safe to call more than once

} // namespace art
