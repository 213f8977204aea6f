// The player record survives the process being killed in the middle of a save: a child saves in a loop
// and is killed at random instants; every time, the store reads back as a whole record, the last one
// saved or the one before it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "game/util/RecordData.h"
#include "platform/store.h"
#include "support/game_fixture.h"
#include "support/store_files.h"

namespace {

// Record number n: every field follows from n, so a record mixed from two saves shows.
PlayerData recordFor(int n) {
    PlayerData r = PlayerData::fresh();
    r.money = n;
    r.health = 100 + n % 50;
    r.maxArcherLevel = 1 + n % 3;
    r.maxWarriorLevel = 1 + (n / 3) % 3;
    r.isSwordBought = n % 2;
    r.isStatueBought = n % 5 == 0;
    for (int i = 0; i < PlayerData::LEVEL_COUNT; ++i) {
        r.levelArr[i] = (n >> (i % 12)) & 1;
        r.levelScoreArr[i] = n * (i + 1);
    }
    return r;
}

[[noreturn]] void saveForever(int first, int readyFd) {
    RecordData::saveGameData(recordFor(first));
    char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) _exit(2);
    // Bounded, so that a parent that never comes leaves no process behind for long.
    for (int n = first + 1; n < first + 2000000; ++n)
        RecordData::saveGameData(recordFor(n));
    _exit(0);
}

class RecordKillTest : public GameFixture {};

TEST_F(RecordKillTest, KilledMidSaveLeavesAWholeRecord) {
    const std::string file = storefiles::path("NewVorrelin");
    std::mt19937 pick(20270101);
    std::uniform_int_distribution<int> delayUs(0, 1500);
    int last = 0, killedMidWrite = 0;
    RecordData::saveGameData(recordFor(0));

    for (int kill = 0; kill < 200; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(last + 1, fds[1]);
        }
        ::close(fds[1]);
        char ready = 0;
        const bool started = ::read(fds[0], &ready, 1) == 1;
        ::close(fds[0]);
        // The instant is real time by nature: the child races on while we wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(pick));
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself at kill " << kill;

        for (const auto& entry : std::filesystem::directory_iterator(pf::Store::folder())) {
            const std::string name = entry.path().filename().string();
            ASSERT_EQ(name.find(".corrupt"), std::string::npos) << name;
            if (name.find(".tmp.") != std::string::npos) {
                ++killedMidWrite;
                std::filesystem::remove(entry.path());
            }
        }
        storefiles::reopen();
        auto loaded = RecordData::loadGameData();
        ASSERT_NE(loaded, nullptr) << "kill " << kill;
        ASSERT_GT(loaded->money, last) << "kill " << kill;
        ASSERT_EQ(*loaded, recordFor(loaded->money)) << "kill " << kill;
        last = loaded->money;
    }
    RecordProperty("killedMidWrite", killedMidWrite);
    std::printf("200 kills, %d of them while a save was being written, %d saves in all\n", killedMidWrite,
                last);
}

} // namespace
