// The shell's command line, and what it passes on to the stage.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "platform/display.h"
#include "platform/sdl/shell.h"

using namespace pf;
using pf::sdl::Options;

namespace {

// One row of the table below: args go to parseOptions, and ok says whether Options or an error
// string must come back.
struct FlagCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    // Runs only on rows with ok set. Left null, the row checks no more than that parsing
    // succeeded.
    std::function<void(const Options&)> check = nullptr;
};

TEST(ShellOptions, ParsesGoodFlagsAndRejectsBadOnes) {
    // The rows sit on both sides of each limit: a width of 319 fails while a height of 320 passes,
    // and 7680 passes while 7681 fails. The 800x480 row folds both sides into one number, 800 *
    // 10000 + 480 = 8000480, so swapped sides would give 4800800 and fail. The largest seed is
    // 2^64 - 1, and one more no longer fits in 64 bits.
    const std::vector<FlagCase> cases = {
        {"defaults",
         {},
         true,
         [](const Options& o) {
             EXPECT_EQ(o.windowWidth, 1280);
             EXPECT_EQ(o.windowHeight, 768);
             EXPECT_FALSE(o.headless || o.fullscreen || o.trace || o.help);
             // Zero stands for no --frames flag, which is why an explicit "--frames 0" is among
             // the rejected rows. The screen number works the same way.
             EXPECT_EQ(o.frames, 0);
             EXPECT_FALSE(o.seed.has_value());
         }},
        {"window",
         {"--window", "800x480"},
         true,
         [](const Options& o) { EXPECT_EQ(o.windowWidth * 10000 + o.windowHeight, 8000480); }},
        {"window with =",
         {"--window=7680x320"},
         true,
         [](const Options& o) { EXPECT_EQ(o.windowWidth, 7680); }},
        {"window too small", {"--window", "319x480"}, false},
        {"window too large", {"--window", "800x7681"}, false},
        {"window one number", {"--window", "800"}, false},
        {"window signed", {"--window", "+800x480"}, false},
        {"window missing", {"--window"}, false},
        {"window followed by a flag", {"--window", "--headless"}, false},
        {"headless run",
         {"--headless", "--frames", "90", "--screenshot", "out/a.png", "--data-dir", "d", "--seed", "7"},
         true,
         [](const Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 90);
             EXPECT_EQ(o.screenshot, "out/a.png");
             EXPECT_EQ(o.dataDir, "d");
             EXPECT_EQ(o.seed, 7u);
         }},
        {"largest seed",
         {"--seed", "18446744073709551615"},
         true,
         [](const Options& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
        {"seed too large", {"--seed", "18446744073709551616"}, false},
        {"seed not a number", {"--seed", "abc"}, false},
        {"zero frames", {"--frames", "0"}, false},
        {"negative frames", {"--frames", "-1"}, false},
        {"fractional frames", {"--frames", "1.5"}, false},
        {"frames overflow", {"--frames", "99999999999"}, false},
        {"screenshot missing", {"--headless", "--screenshot"}, false},
        {"empty data dir", {"--data-dir="}, false},
        {"switches",
         {"--fullscreen", "--trace"},
         true,
         [](const Options& o) { EXPECT_TRUE(o.fullscreen && o.trace); }},
        {"switch with a value", {"--trace=1"}, false},
        {"unknown flag", {"--bogus"}, false},
        {"stray argument", {"play"}, false},
        {"help", {"--help"}, true, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {"version", {"--version"}, true, [](const Options& o) { EXPECT_TRUE(o.version && !o.help); }},
        {"version with a value", {"--version=2"}, false},
        {"no screen", {}, true, [](const Options& o) { EXPECT_EQ(o.screen, 0); }},
        {"screen by number", {"--screen", "10"}, true, [](const Options& o) { EXPECT_EQ(o.screen, 10); }},
        {"screen by name", {"--screen=battle"}, true, [](const Options& o) { EXPECT_EQ(o.screen, 3); }},
        {"screen 0", {"--screen", "0"}, false},
        {"screen 11", {"--screen", "11"}, false},
        {"screen by an unknown name", {"--screen", "Battle"}, false},
        {"screen missing", {"--screen"}, false},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = sdl::parseOptions(c.args);
        if (!c.ok) {
            // ASSERT leaves the whole test on failure, so the rows after a wrong result don't run.
            // It has to come before std::get, which throws when the variant holds the other type.
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_FALSE(std::get<std::string>(parsed).empty());
            EXPECT_EQ(std::get<std::string>(parsed).find('\n'), std::string::npos) << "one line";
            continue;
        }
        // The streamed error text is only evaluated when the assertion fails, so
        // std::get<std::string> isn't reached on a good parse.
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
        if (c.check) c.check(std::get<Options>(parsed));
    }
}

// Position in the array fixes the expected number: "battle" at index 2 must parse to screen 3.
// Reordering or inserting a screen means changing this list and the "screen by name" row above.
TEST(ShellOptions, ScreenNamesFollowTheScreenNumbers) {
    const char* names[] = {"title",       "map",    "battle",  "shop",   "highscore",
                           "achievement", "credit", "upgrade", "submit", "help"};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(names[n - 1]);
        auto parsed = sdl::parseOptions({"--screen", names[n - 1]});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed));
        EXPECT_EQ(std::get<Options>(parsed).screen, n);
    }
}

TEST(ShellOptions, BadCommandLineExitsWithStatus2AndHelpWith0) {
    bool configured = false;
    // The first hook records that it was called. None of the three runs below may reach it, since
    // each must end at the command line.
    sdl::AppHooks hooks{[&](const Options&) { configured = true; }, nullptr};
    // Writable arrays, because argv holds char* and a string literal doesn't convert to that. The
    // closing nullptr in each argv isn't counted in the argc passed to run.
    char prog[] = "vorrelin", bad[] = "--frames", zero[] = "0", help[] = "--help";
    char* badArgv[] = {prog, bad, zero, nullptr};
    char* helpArgv[] = {prog, help, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(sdl::run(3, badArgv, hooks), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--frames"), std::string::npos) << err;
    testing::internal::CaptureStdout();
    EXPECT_EQ(sdl::run(2, helpArgv, hooks), 0);
    const std::string helpText = testing::internal::GetCapturedStdout();
    EXPECT_NE(helpText.find("--screenshot"), std::string::npos);
    EXPECT_NE(helpText.find("--version"), std::string::npos);
    char version[] = "--version";
    char* versionArgv[] = {prog, version, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(sdl::run(2, versionArgv, hooks), 0);
    // The build's project version, so that the program and its package never disagree.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("vorrelin ") + VORRELIN_TEST_VERSION + "\n");
    EXPECT_FALSE(configured);
}

// What the audio library prints on stderr while SDL opens its ALSA output, with or without the quieting.
// Runs in a child process: the quieting is for the whole process, and stderr is swapped for a pipe there.
std::string alsaChatter(bool quiet) {
    // The child writes into out[1] and the parent reads from out[0] until the end of the stream.
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        // Comes before SDL_AudioInit, so that messages printed while the driver starts are covered
        // as well as those from opening the device.
        if (quiet) sdl::quietAudioLibrary();
        if (SDL_AudioInit("alsa") == 0) {
            SDL_AudioSpec want{};
            want.freq = 44100, want.format = AUDIO_S16SYS, want.channels = 2, want.samples = 1024;
            // A null name asks for the default device and the first 0 for playback. Failure
            // returns 0 and is fine here: only what gets printed matters.
            if (SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0))
                SDL_CloseAudioDevice(device);
            SDL_AudioQuit();
        }
        // _exit ends the child without running exit handlers or flushing stdio buffers copied from
        // the parent, and keeps it from returning into the test runner.
        _exit(0);
    }
    // The parent must drop its own write end, or read would never report the end of the stream and
    // the loop below would hang.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // Drained before waitpid: a child that filled the pipe would block on its write and never
    // exit.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
}

// The loud run is the control. Unless ALSA prints something there, silence in the quiet run would
// prove nothing, so the test is skipped.
TEST(ShellAudio, TheAudioLibrarysOwnErrorLinesAreQuieted) {
    const std::string loud = alsaChatter(false);
    if (loud.find("ALSA lib") == std::string::npos)
        GTEST_SKIP() << "ALSA printed nothing of its own here (a sound card, or no ALSA)";
    const std::string quiet = alsaChatter(true);
    EXPECT_EQ(quiet.find("ALSA lib"), std::string::npos) << quiet;
}

// Sends shell events through deliver to one stage and one Activation, so state carries over from
// send to send within a test. GoogleTest builds a new fixture for each test.
class ShellDelivery : public ::testing::Test {
  protected:
    using K = sdl::ShellEvent::Kind;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    sdl::Activation activation;
    std::vector<std::string> heard;

    void SetUp() override {
        // The type's hash goes into the key beside the fixture's address, to tell the two
        // listeners apart.
        for (const std::string& type : {EventType::ACTIVATE, EventType::DEACTIVATE})
            stage->addEventListener(type, ListenerKey{this, std::hash<std::string>{}(type)},
                                    [this](Event& e) { heard.push_back(e.type); });
    }
    bool send(K kind, double x = 0, double y = 0, std::string text = {}) {
        return sdl::deliver(sdl::ShellEvent{kind, x, y, std::move(text)}, *stage, activation);
    }
};

TEST_F(ShellDelivery, LifecycleAlternatesAndNeverRepeats) {
    send(K::Activate);   // already active at start
    send(K::Deactivate); // focus lost...
    send(K::Deactivate); // ...then minimised
    send(K::Activate);   // restored...
    send(K::Activate);   // ...and focused
    send(K::Deactivate);
    // Six sends give three events: the second, fourth and sixth change the state, and the others
    // repeat it.
    EXPECT_EQ(heard,
              (std::vector<std::string>{EventType::DEACTIVATE, EventType::ACTIVATE, EventType::DEACTIVATE}));
    EXPECT_FALSE(activation.active());
    // Quit is told apart by the return value: false here, while an event of kind None gives true.
    EXPECT_FALSE(send(K::Quit));
    EXPECT_TRUE(send(K::None));
}

TEST_F(ShellDelivery, PointerClicksAndTextReachTheStage) {
    auto button = std::make_shared<Shape>(Rect{0, 0, 50, 50}, 0xFFFFFF);
    // The 50 by 50 shape now covers 100 to 150 on both axes, so 120,120 and 125,125 hit it, while
    // 300,250 misses it but is still on the 400 by 300 stage.
    button->x = 100, button->y = 100;
    stage->addChild(button);
    int clicks = 0;
    button->addEventListener(EventType::CLICK, ListenerKey{&clicks, 1}, [&](Event&) { ++clicks; });
    send(K::PointerDown, 120, 120);
    send(K::PointerMove, 125, 125);
    send(K::PointerUp, 125, 125);
    send(K::PointerDown, 120, 120);
    send(K::PointerUp, 300, 250); // released elsewhere: no click
    EXPECT_EQ(clicks, 1);

    auto field = std::make_shared<TextField>();
    field->input = true;
    field->boxWidth = 100;
    field->y = 200;
    stage->addChild(field);
    // Nothing has been clicked in the field yet, so this text must not end up in it. The press and
    // release at 10,205 come first for the text that should.
    send(K::Text, 0, 0, "ignored");
    send(K::PointerDown, 10, 205);
    send(K::PointerUp, 10, 205);
    // In UTF-8 Æ takes two bytes and b one. Backspace must remove the b and leave both bytes of Æ.
    send(K::Text, 0, 0, "Æb");
    send(K::Backspace);
    EXPECT_EQ(field->text(), "Æ");
}

} // namespace
