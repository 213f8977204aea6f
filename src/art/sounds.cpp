#include "art/sounds.h"

#include <cmath>
#include <functional>
#include <map>

#include "art/synth.h"

namespace art {

using namespace synth;

namespace {

constexpr double MUSIC_PEAK = 0.5, JINGLE_PEAK = 0.6, EFFECT_PEAK = 0.7;

double beat(double bpm) {
    return 60.0 / bpm;
}

// Calm: a slow A minor walk (Am F C G) with a soft pad, a plucked arpeggio through an echo and a
// breathy lead; no drums but a quiet shaker.
pf::SoundBuffer menu() {
    const double bpm = 80, e = beat(bpm) / 2; // eighth notes
    Buffer b(32 * e, true);
    Voice pad{Wave::Triangle, 0.16, {0.5, 1.0, 0.75, 0.9}};
    pad.detune = 7;
    const char* chords[] = {"A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "B3 D4 G4"};
    for (int bar = 0; bar < 4; ++bar) {
        std::string notes = chords[bar];
        for (size_t at = 0; at < notes.size();) {
            size_t end = notes.find(' ', at);
            std::string n = notes.substr(at, end - at);
            b.note(bar * 8 * e, 8 * e * 0.95, noteFrequency(n), pad);
            at = end == std::string::npos ? notes.size() : end + 1;
        }
    }
    b.sequence(0, e, "A2 - - - - - - - | F2 - - - - - - - | C3 - - - - - - - | G2 - - - - - - -",
               Voice{Wave::Sine, 0.26, {0.02, 0.6, 0.6, 0.4}});

    Buffer arp(32 * e, true);
    arp.sequence(0, e,
                 "A4 C5 E5 A5 E5 C5 B4 C5 | F4 A4 C5 F5 C5 A4 G4 A4 | "
                 "E4 G4 C5 E5 C5 G4 E4 G4 | D4 G4 B4 D5 B4 G4 D4 B3",
                 Voice{Wave::Sine, 0.14, {0.003, 0.35, 0.0, 0.25}});
    arp.echo(3 * e, 0.35, 0.35);
    b.mix(arp);

    Voice flute{Wave::Triangle, 0.16, {0.12, 0.4, 0.7, 0.5}};
    flute.vibratoHz = 5, flute.vibratoDepth = 0.004;
    b.sequence(0, e, "E5 - - - D5 - C5 - | C5 - - - A4 - - - | G4 - - - C5 - E5 - | D5 - - - - - . .", flute);
    b.drums(0, e / 2,
            "..x...x...x...x. ..x...x...x...x. ..x...x...x...x. ..x...x...x...x."
            "..x...x...x...x. ..x...x...x...x. ..x...x...x...x. ..x...x...x...x.",
            Buffer::Drum::Hat, 0.03);
    b.lowpass(6000);
    return b.finish(MUSIC_PEAK);
}

// Driving: D minor at 132 with four on the floor, a pumping saw bass, chord stabs, and a square lead
// over the second half.
pf::SoundBuffer battle() {
    const double bpm = 132, s = beat(bpm) / 4; // sixteenths
    const int bars = 8;
    Buffer b(bars * 16 * s, true), low(bars * 16 * s, true);
    const int roots[] = {0, -4, -2, -5}; // Dm Bb C A
    Voice bass{Wave::Saw, 0.3, {0.003, 0.12, 0.5, 0.04}};
    Voice stab{Wave::Square, 0.06, {0.002, 0.08, 0.2, 0.05}};
    stab.duty = 0.3;
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 16 * s;
        const int r = roots[bar % 4];
        low.sequence(at, s, "D2 . D2 . D3 . D2 . D2 . D2 . D3 . C3 D3", bass, r);
        b.sequence(at, s, ". . . . . . F4 . . . . . . . F4 .", stab, r);
        b.sequence(at, s, ". . . . . . A4 . . . . . . . A4 .", stab, r);
        b.drums(at, s, "X...x...X...x...", Buffer::Drum::Kick, 0.55);
        b.drums(at, s, "....X.......X...", Buffer::Drum::Snare, 0.32);
        b.drums(at, s, bar % 4 == 3 ? "x.x.x.x.x.x.xxxx" : "x.X.x.X.x.X.x.X.", Buffer::Drum::Hat, 0.12);
    }
    Voice lead{Wave::Square, 0.12, {0.005, 0.2, 0.55, 0.08}};
    lead.vibratoHz = 6, lead.vibratoDepth = 0.003;
    b.sequence(4 * 16 * s, s,
               "D5 - - - F5 - - - A5 - - - G5 - F5 - | F5 - - - D5 - - - Bb4 - - - - - . . | "
               "C5 - - - E5 - - - G5 - - - F5 - E5 - | E5 - - - C#5 - - - A4 - - - - - . .",
               lead);
    // Two passes make the bass's filter steeper: a round, pumping low end instead of a buzz.
    low.lowpass(1100);
    low.lowpass(1100);
    b.mix(low, 1.6);
    b.highpass(30);
    // Two passes: the top octave stays clear of the hats' and the stabs' fizz.
    b.lowpass(7000);
    b.lowpass(7000);
    return b.finish(MUSIC_PEAK);
}

// Darker and faster: C minor at 152, relentless sixteenth bass, toms, a low detuned saw lead that leans
// on the flat second.
pf::SoundBuffer lastBattle() {
    const double bpm = 152, s = beat(bpm) / 4;
    const int bars = 8;
    Buffer b(bars * 16 * s, true), low(bars * 16 * s, true);
    const int roots[] = {0, 1, 0, -1}; // Cm Db Cm B
    Voice bass{Wave::Saw, 0.28, {0.002, 0.08, 0.45, 0.03}};
    Voice drone{Wave::Saw, 0.09, {0.3, 1.0, 0.8, 0.6}};
    for (int bar = 0; bar < bars; ++bar) {
        const double at = bar * 16 * s;
        const int r = roots[bar % 4];
        low.sequence(at, s, "C2 C2 C3 C2 C2 C2 Eb2 C2 C2 C2 C3 C2 G1 G1 Bb1 B1", bass, r);
        low.note(at, 16 * s * 0.95, noteFrequency("C3") * std::pow(2.0, r / 12.0), drone);
        low.note(at, 16 * s * 0.95, noteFrequency("G3") * std::pow(2.0, r / 12.0), drone);
        b.drums(at, s, "X..x..X.X..x..X.", Buffer::Drum::Kick, 0.6);
        b.drums(at, s, "....X.......X..x", Buffer::Drum::Snare, 0.34);
        b.drums(at, s, "xxxxxxxxxxxxxxxx", Buffer::Drum::Hat, 0.08);
        if (bar % 2 == 1) b.drums(at + 12 * s, s, "xxxx", Buffer::Drum::Tom, 0.3);
    }
    Voice lead{Wave::Saw, 0.12, {0.01, 0.3, 0.6, 0.15}};
    lead.detune = 9, lead.vibratoHz = 5.5, lead.vibratoDepth = 0.005;
    b.sequence(0, s * 2,
               "C4 - - - Eb4 - D4 - | Db4 - - - - - C4 - | C4 - - - G4 - F4 - | Eb4 - D4 - B3 - - - | "
               "C5 - - - Bb4 - Ab4 - | Db5 - - - C5 - Ab4 - | G4 - Ab4 - G4 - F4 - | Eb4 - D4 - B3 - - -",
               lead);
    low.lowpass(700);
    low.lowpass(700);
    b.mix(low, 1.8);
    b.highpass(35);
    b.lowpass(4500);
    return b.finish(MUSIC_PEAK);
}

pf::SoundBuffer win() {
    const double s = 0.11;
    Buffer b(2.2, false);
    Voice lead{Wave::Square, 0.3, {0.004, 0.15, 0.6, 0.2}};
    lead.duty = 0.25;
    b.sequence(0, s, "C5 E5 G5 C6 . G5 C6 - - - - - -", lead);
    Voice pad{Wave::Triangle, 0.25, {0.01, 0.8, 0.4, 0.6}};
    for (const char* n : {"C4", "E4", "G4", "C5"})
        b.note(6 * s, 0.9, noteFrequency(n), pad);
    b.hit(6 * s, Buffer::Drum::Kick, 0.5);
    b.hit(6 * s, Buffer::Drum::Clap, 0.3);
    return b.finish(JINGLE_PEAK);
}

pf::SoundBuffer lose() {
    const double s = 0.28;
    Buffer b(2.6, false);
    Voice horn{Wave::Saw, 0.3, {0.03, 0.4, 0.7, 0.4}};
    horn.vibratoHz = 4.5, horn.vibratoDepth = 0.008;
    b.sequence(0, s, "G4 - F#4 - F4 - E4 - - -", horn);
    Voice low{Wave::Triangle, 0.3, {0.05, 1.0, 0.5, 0.5}};
    for (const char* n : {"A2", "C3", "E3"})
        b.note(6 * s, 0.7, noteFrequency(n), low);
    b.lowpass(2500);
    return b.finish(JINGLE_PEAK);
}

// A soft pluck: two quick-dying sine partials a fifth apart.
pf::SoundBuffer match() {
    Buffer b(0.3, false);
    b.note(0, 0.0, noteFrequency("E5"), Voice{Wave::Sine, 0.5, {0.002, 0.2, 0.0, 0.22}});
    b.note(0, 0.0, noteFrequency("B5"), Voice{Wave::Sine, 0.2, {0.002, 0.1, 0.0, 0.12}});
    b.note(0, 0.0, noteFrequency("E6"), Voice{Wave::Triangle, 0.08, {0.001, 0.05, 0.0, 0.06}});
    return b.finish(EFFECT_PEAK);
}

// A bowstring twang (a low wobbling string) and the arrow's hiss as it leaves.
pf::SoundBuffer arrow() {
    Buffer b(0.4, false);
    Voice string{Wave::Triangle, 0.5, {0.001, 0.25, 0.0, 0.12}, 0.85, 0.2};
    string.vibratoHz = 28, string.vibratoDepth = 0.02;
    b.note(0, 0.18, 196, string);
    b.noise(0.0, 0.01, {0.0005, 0.01, 0.0, 0.01}, 0.5, 4000, 2000);
    b.noise(0.03, 0.2, {0.05, 0.2, 0.0, 0.1}, 0.25, 3000, 9000, 2500);
    return b.finish(EFFECT_PEAK);
}

// A whoosh: noise whose filter opens and closes, over a low rumble that rises.
pf::SoundBuffer fireball() {
    Buffer b(0.7, false);
    b.noise(0, 0.35, {0.15, 0.3, 0.5, 0.3}, 0.7, 300, 3500, 120);
    b.noise(0.2, 0.2, {0.05, 0.2, 0.3, 0.25}, 0.5, 3500, 400);
    b.note(0, 0.45, 70, Voice{Wave::Saw, 0.2, {0.1, 0.3, 0.6, 0.2}, 1.6});
    b.lowpass(5000);
    return b.finish(EFFECT_PEAK);
}

// A metallic clash: inharmonic partials with their own decays over a sharp noise transient.
pf::SoundBuffer clash() {
    Buffer b(0.5, false);
    const double base = 540;
    const double ratios[] = {1.0, 2.76, 5.40, 8.93, 1.51};
    const double decays[] = {0.45, 0.32, 0.22, 0.15, 0.4};
    const double gains[] = {0.3, 0.22, 0.16, 0.1, 0.18};
    for (int i = 0; i < 5; ++i)
        b.note(0, 0.0, base * ratios[i], Voice{Wave::Sine, gains[i], {0.0008, 0.0, 0.0, decays[i]}});
    b.noise(0, 0.02, {0.0005, 0.02, 0.0, 0.03}, 0.6, 9000, 5000, 1500);
    return b.finish(EFFECT_PEAK);
}

// A crumbling thud: a deep falling thump, a rumble of low noise and a scatter of falling stones.
pf::SoundBuffer building() {
    Buffer b(0.9, false);
    b.note(0, 0.25, 90, Voice{Wave::Sine, 0.7, {0.002, 0.4, 0.0, 0.3}, 0.45, 0.25});
    b.noise(0, 0.5, {0.005, 0.55, 0.0, 0.3}, 0.6, 900, 250);
    const double stones[] = {0.09, 0.16, 0.21, 0.3, 0.36, 0.45, 0.52, 0.63};
    for (int i = 0; i < 8; ++i)
        b.noise(stones[i], 0.015, {0.001, 0.02, 0.0, 0.03}, 0.35 * (1.0 - i * 0.09), 2500, 1200, 300);
    return b.finish(EFFECT_PEAK);
}

// A rising chime: a quick upward arpeggio of bell tones.
pf::SoundBuffer powerUp() {
    Buffer b(0.6, false);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        double f = noteFrequency(notes[i]);
        b.note(i * 0.06, 0.0, f, Voice{Wave::Sine, 0.3, {0.002, 0.0, 0.0, 0.35}});
        b.note(i * 0.06, 0.0, f * 2.01, Voice{Wave::Sine, 0.1, {0.002, 0.0, 0.0, 0.2}});
    }
    b.note(0, 0.25, noteFrequency("C5"), Voice{Wave::Square, 0.05, {0.01, 0.2, 0.3, 0.1}, 2.0});
    return b.finish(EFFECT_PEAK);
}

// A brighter, longer chime for an achievement: a rising fifth-and-octave call and a sparkle on top.
pf::SoundBuffer achievement() {
    Buffer b(0.95, false);
    const char* notes[] = {"G5", "D6", "G6"};
    const double at[] = {0, 0.1, 0.2};
    for (int i = 0; i < 3; ++i) {
        double f = noteFrequency(notes[i]);
        b.note(at[i], 0.15, f, Voice{Wave::Triangle, 0.3, {0.003, 0.3, 0.3, 0.45}});
        b.note(at[i], 0.0, f * 3.0, Voice{Wave::Sine, 0.08, {0.002, 0.0, 0.0, 0.3}});
    }
    for (int i = 0; i < 6; ++i)
        b.note(0.3 + i * 0.07, 0.0, noteFrequency("G7") * (1.0 + 0.06 * (i % 3)),
               Voice{Wave::Sine, 0.06, {0.001, 0.0, 0.0, 0.12}});
    return b.finish(EFFECT_PEAK);
}

// A crack: a bright, very short burst of noise, then a low rolling tail.
pf::SoundBuffer lightning() {
    Buffer b(0.8, false);
    b.noise(0, 0.005, {0.0003, 0.004, 0.0, 0.04}, 1.0, 10000, 5000, 1800);
    b.noise(0.01, 0.02, {0.0005, 0.02, 0.0, 0.05}, 0.6, 8000, 3000, 800);
    b.noise(0.03, 0.4, {0.05, 0.5, 0.0, 0.3}, 0.9, 500, 120);
    return b.finish(EFFECT_PEAK);
}

const std::map<std::string, std::function<pf::SoundBuffer()>>& makers() {
    static const std::map<std::string, std::function<pf::SoundBuffer()>> m = {
        {"Battle", battle},
        {"LastBattle", lastBattle},
        {"Lose", lose},
        {"Win", win},
        {"Menu", menu},
        {"BattleSFX", clash},
        {"BuildingSFX", building},
        {"MatchSFX", match},
        {"ArrowSFX", arrow},
        {"FireballSFX", fireball},
        {"PowerUpSFX", powerUp},
        {"AchievementSFX", achievement},
        {"LightningSFX", lightning},
    };
    return m;
}

} // namespace

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = {
        "Battle",   "LastBattle", "Lose",        "Win",        "Menu",           "BattleSFX",   "BuildingSFX",
        "MatchSFX", "ArrowSFX",   "FireballSFX", "PowerUpSFX", "AchievementSFX", "LightningSFX"};
    return names;
}

pf::SoundBuffer makeSound(const std::string& name) {
    auto it = makers().find(name);
    return it == makers().end() ? pf::SoundBuffer{} : it->second();
}

void registerSounds() {
    auto& lib = pf::SoundLibrary::instance();
    for (const auto& name : soundNames())
        lib.registerSound(name, [name] { return makeSound(name); });
}

} // namespace art
