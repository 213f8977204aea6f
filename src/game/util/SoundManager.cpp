/*
 * Sounds are looked up by name in a table that init fills once, and each entry holds its channel
 * and three flags. Single plays and loops store the channel they start, so later stops and mutes
 * can reach it. The isPlaying flag survives a mute, which is how an unmute knows what to start
 * again. A separate timer repeats one chosen sound at a fixed interval. init must run first, as an
 * empty table makes every name unknown.
 */
#include "game/util/SoundManager.h"

#include <iterator>
#include <utility>

#include "game/Main.h"
#include "platform/trace.h"

namespace {
std::unique_ptr<SoundManager>& slot() {
    static std::unique_ptr<SoundManager> inst;
    return inst;
}
} // namespace

SoundManager& SoundManager::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<SoundManager>(Token{});
    return *inst;
}

SoundManager::~SoundManager() {
    // The timer is shared and may outlive this object, so its listener, which points here, has to
    // go first.
    if (_loopTimer) {
        _loopTimer->stop();
        _loopTimer->removeEventListener(pf::EventType::TIMER, this, &SoundManager::onTimedLoop);
    }
}

void SoundManager::resetForTests() {
    slot().reset();
}

void SoundManager::init() {
    // A second call must not rebuild the table: pointers to its entries may already be held.
    if (!_sounds.empty()) return;
    const std::string names[] = {BATTLE,       LAST_BATTLE,     LOSE,         WIN,       MENU,
                                 BATTLE_SFX,   BUILDING_SFX,    MATCH_SFX,    ARROW_SFX, FIREBALL_SFX,
                                 POWER_UP_SFX, ACHIEVEMENT_SFX, LIGHTNING_SFX};
    // The entries are reached through pointers (the timed loop keeps one), so the list never grows again.
    _sounds.reserve(std::size(names));
    for (const auto& name : names) {
        SoundVO vo;
        vo.name = name;
        vo.sound = pf::SoundLibrary::instance().sound(name);
        _sounds.push_back(std::move(vo));
    }
}

SoundVO* SoundManager::getSoundVO(const std::string& name) {
    for (auto& vo : _sounds)
        if (vo.name == name) return &vo;
    // An unknown name gives null, and the callers below then do nothing for it.
    return nullptr;
}

pf::SoundChannel* SoundManager::getSoundChannel(const std::string& name) {
    SoundVO* vo = getSoundVO(name);
    return vo ? &vo->channel : nullptr;
}

void SoundManager::playSound(const std::string& name, int loops) {
    pf::trace("Playing " + name);
    if (!Main::canPlaySounds) return;
    SoundVO* vo = getSoundVO(name);
    // A muted entry is refused before anything changes, so its flags stay as they were.
    if (!vo || vo->isMuted) return;
    // Each name sounds at most once at a time: a repeat cuts off its own earlier playing.
    vo->channel.stop();
    vo->isLooped = false;
    vo->channel = vo->sound.play(loops);
    // Only a single play sets the flag; one started with a repeat count is not marked for unmute
    // to restart.
    if (loops == 0) vo->isPlaying = true;
}

void SoundManager::loopSound(const std::string& name, bool muted) {
    if (!Main::canPlaySounds) return;
    SoundVO* vo = getSoundVO(name);
    if (!vo) return;
    // A loop that the entry still plays is stopped before it starts again: its channel would otherwise
    // be overwritten and play on where no stop or mute can reach it.
    if (vo->isLooped) vo->channel.stop();
    vo->isLooped = true;
    vo->isMuted = muted || _isMute;
    // With muted passed as true the entry is only marked as looped and muted; no channel is
    // started.
    if (muted) return;
    pf::trace("Looping " + name);
    vo->channel = vo->sound.play(999);
}

void SoundManager::stopSound(const std::string& name) {
    pf::trace("Stopping " + name);
    if (SoundVO* vo = getSoundVO(name)) {
        vo->channel.stop();
        vo->isLooped = false;
        vo->isPlaying = false;
    }
    if (_loopTimer) _loopTimer->removeEventListener(pf::EventType::TIMER, this, &SoundManager::onTimedLoop);
}

void SoundManager::stopAllSound() {
    for (auto& vo : _sounds) {
        vo.channel.stop();
        vo.isPlaying = false;
    }
    if (_loopTimer) {
        _loopTimer->stop();
        _loopTimer->removeEventListener(pf::EventType::TIMER, this, &SoundManager::onTimedLoop);
        _loopTimer.reset();
    }
}

void SoundManager::mute() {
    _isMute = true;
    for (auto& vo : _sounds) {
        vo.isMuted = true;
        // The channel stops but isPlaying stays set, so that unmute can find the entry.
        if (vo.isPlaying) vo.channel.stop();
    }
}

void SoundManager::unmute() {
    _isMute = false;
    for (auto& vo : _sounds) {
        // The mute flag is cleared first because playSound turns a muted entry away. The sound
        // starts anew; it does not resume where it was cut.
        vo.isMuted = false;
        if (vo.isPlaying) playSound(vo.name);
    }
}

void SoundManager::muteSound(const std::string& name) {
    if (SoundVO* vo = getSoundVO(name)) {
        vo->isMuted = true;
        if (vo->isPlaying) vo->channel.stop();
    }
}

void SoundManager::unmuteSound(const std::string& name) {
    if (SoundVO* vo = getSoundVO(name)) {
        vo->isMuted = false;
        if (vo->isPlaying) playSound(vo->name);
    }
}

void SoundManager::timedLoop(const std::string& name, double interval) {
    stopSound(name);
    // An unknown name leaves this null, and the timer then ticks without playing anything.
    _timeLoopedSound = getSoundVO(name);
    // The old timer is silenced before it is replaced, so at most one timed loop runs.
    if (_loopTimer) {
        _loopTimer->stop();
        _loopTimer->removeEventListener(pf::EventType::TIMER, this, &SoundManager::onTimedLoop);
    }
    _loopTimer = pf::Timer::create(interval);
    _loopTimer->addEventListener(pf::EventType::TIMER, this, &SoundManager::onTimedLoop);
    _loopTimer->start();
}

void SoundManager::onTimedLoop(pf::TimerEvent&) {
    // This plays the library sound directly and leaves the entry's channel and flags untouched.
    if (Main::canPlaySounds && _timeLoopedSound) _timeLoopedSound->sound.play();
}

void SoundManager::onSoundComplete(const std::string& name) {
    SoundVO* vo = getSoundVO(name);
    // Passing the entry's own mute flag on keeps a muted loop silent.
    if (vo && vo->isLooped) loopSound(name, vo->isMuted);
}
