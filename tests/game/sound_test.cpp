// The sound rules as a player hears them: requests on the bus against a recording audio backend.
#include <sstream>

#include "game/Main.h"
#include "game/controller/SoundController.h"
#include "game/event/SoundEvent.h"
#include "game/tarnhookAPI.h"
#include "game/util/SoundManager.h"
#include "game/util/StageReference.h"
#include "platform/audio.h"
#include "platform/trace.h"
#include "support/game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Installs a recording audio backend under a running game, sends it sound requests, and compares
// the backend's log of starts and stops with the expected lines. The start is held back until the
// recorder is in place, so the title's own Menu loop is recorded as well. Requests travel as
// events to the sound controller, which remembers the current loop apart from what can be heard.
// That difference is the core of the mute and background tests. The last two tests also question
// the sound manager directly.
class SoundTest : public GameFixture {
  protected:
    SoundTest() { holdStart = true; }
    void SetUp() override {
        GameFixture::SetUp();
        recorder = std::make_shared<pf::RecordingAudio>();
        pf::setAudio(recorder);
        // Must come after setAudio: releasing the start builds the title, which asks for the Menu
        // loop at once, and that line would miss the recorder.
        if (!holdTheSplash) tarnhookAPI::instance->releaseStart();
    }

    // One request per step: "play X", "loop X", "stop X", "muteMusic", "unmuteMusic", "muteSound",
    // "unmuteSound", "advance MS", "deactivate", "activate".
    void run(const std::string& step) {
        // Steps without an argument leave arg empty.
        std::istringstream in(step);
        std::string verb, arg;
        in >> verb >> arg;
        if (verb == "play")
            sendEvent(SoundEvent(SoundEvent::PLAY_SOUND, arg));
        else if (verb == "loop")
            sendEvent(SoundEvent(SoundEvent::LOOP_SOUND, arg));
        else if (verb == "stop")
            sendEvent(SoundEvent(SoundEvent::STOP_SOUND, arg));
        else if (verb == "muteMusic")
            sendEvent(SoundEvent(SoundEvent::MUTE_MUSIC));
        else if (verb == "unmuteMusic")
            sendEvent(SoundEvent(SoundEvent::UNMUTE_MUSIC));
        else if (verb == "muteSound")
            sendEvent(SoundEvent(SoundEvent::MUTE_SOUND));
        else if (verb == "unmuteSound")
            sendEvent(SoundEvent(SoundEvent::UNMUTE_SOUND));
        else if (verb == "advance")
            advance(std::stod(arg));
        else if (verb == "deactivate" || verb == "activate") {
            // Activation is dispatched on the stage and not sent like the sound requests, since it
            // stands for the application's own change of state.
            pf::Event e(verb == "activate" ? pf::EventType::ACTIVATE : pf::EventType::DEACTIVATE);
            stage->dispatchEvent(e);
        } else {
            // A misspelt step in a table fails the test instead of passing as a step that did
            // nothing.
            ADD_FAILURE() << "unknown step " << step;
        }
    }

    std::shared_ptr<pf::RecordingAudio> recorder;
    // SetUp reads this after construction, so a derived fixture has to set it in its constructor.
    bool holdTheSplash = false;
};

class SoundDuringTheSplashTest : public SoundTest {
  protected:
    SoundDuringTheSplashTest() { holdTheSplash = true; }
};

TEST_F(SoundDuringTheSplashTest, ATitleBuiltInTheBackgroundStartsItsLoopOnReturn) {
    // Going to the background before the release means the title is built while nothing may sound.
    // Its loop is then remembered by name with an empty log, and activation turns that name into
    // one start.
    run("deactivate");
    tarnhookAPI::instance->releaseStart();
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_EQ(SoundController::getInstance().currentLoop(), "Menu");
    run("activate");
    EXPECT_EQ(recorder->log, Lines{"start Menu x999"});
}

TEST_F(SoundTest, TheTitleStartsTheMenuLoopOnce) {
    // The log is not cleared here, so it covers the whole start and a second request that
    // restarted Menu would show as extra lines.
    EXPECT_EQ(recorder->log, Lines{"start Menu x999"});
    EXPECT_EQ(SoundController::getInstance().currentLoop(), "Menu");
}

TEST_F(SoundTest, RequestSequences) {
    struct Case {
        const char* what;
        Lines steps;
        Lines log;     // what the backend was asked to start and to stop, in order
        Lines playing; // what is heard at the end
        // The remembered name, which may be set while nothing is heard, as with Menu under a music
        // mute. It is empty once the current loop has been stopped.
        std::string currentLoop;
    };
    // Each row begins with Menu already playing. In the row muted in battle, "loop Battle" stops
    // Menu and starts Battle, and "muteMusic" stops Battle. The two stops then log nothing more,
    // "loop Menu" is only remembered, and "unmuteMusic" starts it, which makes four log lines.
    const Case cases[] = {
        {"two BattleSFX in one tick: the second cuts off the first",
         {"play BattleSFX", "play BattleSFX"},
         {"start BattleSFX", "stop BattleSFX", "start BattleSFX"},
         {"Menu", "BattleSFX"},
         "Menu"},
        {"an effect that has ended is not stopped again",
         {"play MatchSFX", "advance 1000", "play MatchSFX"},
         {"start MatchSFX", "start MatchSFX"},
         {"Menu", "MatchSFX"},
         "Menu"},
        {"muting music during an effect stops the effect too",
         {"play FireballSFX", "muteMusic"},
         {"start FireballSFX", "stop Menu", "stop FireballSFX"},
         {},
         "Menu"},
        {"muting effects lets a playing effect finish and silences the next",
         {"play ArrowSFX", "muteSound", "play ArrowSFX", "play Win", "play Lose"},
         {"start ArrowSFX"},
         {"Menu", "ArrowSFX"},
         "Menu"},
        {"muted on the title, map built, unmuted: Menu starts once from its beginning",
         {"muteMusic", "loop Menu", "unmuteMusic"},
         {"stop Menu", "start Menu x999"},
         {"Menu"},
         "Menu"},
        {"muted in battle, battle ends, map built, unmuted: Menu starts",
         {"loop Battle", "muteMusic", "stop Battle", "stop LastBattle", "loop Menu", "unmuteMusic"},
         {"stop Menu", "start Battle x999", "stop Battle", "start Menu x999"},
         {"Menu"},
         "Menu"},
        {"asking for the current loop changes nothing, also while music is muted",
         {"loop Menu", "muteMusic", "loop Menu"},
         {"stop Menu"},
         {},
         "Menu"},
        {"a battle loop replaces Menu; after the battle the map starts Menu afresh",
         {"loop LastBattle", "stop Battle", "stop LastBattle", "loop Menu"},
         {"stop Menu", "start LastBattle x999", "stop LastBattle", "start Menu x999"},
         {"Menu"},
         "Menu"},
        {"quitting a battle stops no loop: the next Menu request replaces it",
         {"loop Battle", "loop Menu"},
         {"stop Menu", "start Battle x999", "stop Battle", "start Menu x999"},
         {"Menu"},
         "Menu"},
        {"in the background a loop request is remembered, then starts on return",
         {"deactivate", "loop Battle", "play MatchSFX", "activate"},
         {"stop Menu", "start Battle x999"},
         {"Battle"},
         "Battle"},
        {"a player's music mute outlives the background",
         {"muteMusic", "deactivate", "activate", "play MatchSFX"},
         {"stop Menu", "start MatchSFX"},
         {"MatchSFX"},
         "Menu"},
        {"an unknown name plays nothing but still becomes the current loop",
         {"play Nope", "loop Nope", "stop Nope"},
         {"stop Menu"},
         {},
         ""},
        {"unmuting music while Menu plays restarts it on one channel",
         {"unmuteMusic"},
         {"stop Menu", "start Menu x999"},
         {"Menu"},
         "Menu"},
        {"after an unmute that restarted Menu, its stop and a mute leave nothing playing",
         {"unmuteMusic", "unmuteMusic", "stop Menu", "muteMusic"},
         {"stop Menu", "start Menu x999", "stop Menu", "start Menu x999", "stop Menu"},
         {},
         ""},
        {"unmuting with no current loop starts nothing",
         {"stop Menu", "muteMusic", "unmuteMusic", "unmuteSound"},
         {"stop Menu"},
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a fresh game, as mutes and the current loop would otherwise carry over.
        // Tearing down first keeps the calls paired with the SetUp before the test and the
        // TearDown after it.
        TearDown();
        SetUp();
        // Removes the title's "start Menu x999" from the log but leaves Menu playing, so a row can
        // expect Menu among the playing names without a start line.
        recorder->clear();
        for (const auto& step : c.steps)
            run(step);
        EXPECT_EQ(recorder->log, c.log);
        EXPECT_EQ(recorder->playingNames(), c.playing);
        EXPECT_EQ(SoundController::getInstance().currentLoop(), c.currentLoop);
    }
}

TEST_F(SoundTest, InTheBackgroundNothingStartsButTheTraceAndTheStateGoOn) {
    recorder->clear();
    pf::Trace::startCapture();
    // Switches the flag itself and sends no deactivation. Setting it back therefore does not start
    // the remembered loop, and Battle never reaches the log.
    Main::canPlaySounds = false;
    run("play MatchSFX");
    run("loop Battle");
    // The flag is static and would silence later tests if it stayed false.
    Main::canPlaySounds = true;
    run("stop Battle");
    // The trace follows the requests and the recorder follows real playback: "Playing MatchSFX"
    // and "Stopping Battle" are traced although neither sound was ever started.
    EXPECT_EQ(pf::Trace::stopCapture(), (Lines{"Playing MatchSFX", "Stopping Menu", "Stopping Battle"}));
    EXPECT_EQ(recorder->log, Lines{"stop Menu"});
    EXPECT_EQ(SoundController::getInstance().currentLoop(), "");
}

TEST_F(SoundTest, EntryFlagsFollowHowEachEntryWasLastStarted) {
    auto& manager = SoundManager::getInstance();
    ASSERT_EQ(manager.getAllSounds().size(), 13u);
    EXPECT_EQ(manager.getAllSounds().front().name, "Battle");
    EXPECT_EQ(manager.getAllSounds().back().name, "LightningSFX");
    for (const auto& vo : manager.getAllSounds())
        EXPECT_TRUE(vo.sound.valid()) << vo.name;

    // The entry is held across the requests below, so the manager has to change it in place for
    // these checks to see the new flags.
    SoundVO* menu = manager.getSoundVO("Menu");
    EXPECT_TRUE(menu->isLooped);
    // isPlaying marks a single play and not sound in general, so it is false for Menu although the
    // loop is running.
    EXPECT_FALSE(menu->isPlaying);
    run("play MatchSFX");
    SoundVO* match = manager.getSoundVO("MatchSFX");
    EXPECT_TRUE(match->isPlaying);
    run("advance 2000"); // ended by itself: the flag stays
    EXPECT_TRUE(match->isPlaying);
    // Whether something is really heard has to be asked of the channel, because the flag does not
    // notice a natural end.
    EXPECT_FALSE(match->channel.playing());
    run("stop MatchSFX");
    EXPECT_FALSE(match->isPlaying);
    manager.playSound("MatchSFX", 2); // a repeated play is not a single one
    EXPECT_FALSE(match->isPlaying);
    EXPECT_FALSE(match->isLooped);
    run("muteMusic");
    EXPECT_TRUE(menu->isLooped); // stopping every channel keeps what was looped
    EXPECT_EQ(manager.getSoundVO("Nope"), nullptr);
    EXPECT_EQ(manager.getSoundChannel("Nope"), nullptr);
}

TEST_F(SoundTest, TimedLoopPlaysOnEveryTickUntilEverythingStops) {
    auto& manager = SoundManager::getInstance();
    recorder->clear();
    manager.timedLoop("MatchSFX", 500);
    // Ticks fall at 500, 1000 and 1500, which gives three starts, and none at the moment of the
    // call.
    advance(1600);
    Main::canPlaySounds = false;
    // The tick at 2000 falls in this span and stays silent, but the timer itself keeps running.
    advance(500);
    Main::canPlaySounds = true;
    manager.stopAllSound();
    // Four more ticks would fall in this time, so the unchanged log shows that stopAllSound ended
    // the timer as well as Menu.
    advance(2000);
    EXPECT_EQ(recorder->log, (Lines{"start MatchSFX", "start MatchSFX", "start MatchSFX", "stop Menu"}));
}

} // namespace
