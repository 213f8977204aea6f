// The keyed payload of bus requests: every read of a missing or mistyped key gives the zero value.
#include <gtest/gtest.h>

#include "game/event/Params.h"
#include "game/view/Screen.h"

namespace {

struct Probe : Screen {
    Probe() : Screen("probe") {}
};

TEST(Params, ReadsGiveZeroValuesForMissingOrMistypedKeys) {
    // The list mixes int, long, double, bool and text under one payload, so the same object serves
    // both the matching and the mistyped reads below.
    Params p{{"n", 7}, {"real", -2.9}, {"big", 1e12}, {"flag", true}, {"text", "hi"}, {"count", 3L}};
    EXPECT_EQ(p.getInt("n"), 7);
    EXPECT_EQ(p.getInt("real"), -2); // cut toward zero
    EXPECT_EQ(p.getInt("count"), 3);
    // 1e12 lies far above the int range, so the read stops at the largest int instead of wrapping
    // or giving zero.
    EXPECT_EQ(p.getInt("big"), 2147483647);
    EXPECT_DOUBLE_EQ(p.getNumber("real"), -2.9);
    EXPECT_DOUBLE_EQ(p.getNumber("n"), 7);
    EXPECT_TRUE(p.getBool("flag"));
    EXPECT_EQ(p.getString("text"), "hi");

    // Two of these keys are present but hold text and a bool, so a number read neither parses "hi"
    // nor turns true into 1.
    for (const char* key : {"missing", "text", "flag"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(p.getInt(key), 0);
        EXPECT_EQ(p.getNumber(key), 0);
    }
    EXPECT_FALSE(p.getBool("n"));
    EXPECT_EQ(p.getString("n"), "");
    EXPECT_FALSE(p.get("missing").has_value());
    EXPECT_FALSE(Params::none().has("n"));
}

TEST(Params, ObjectsComeBackAsTheirClassOrAnyBase) {
    auto probe = std::make_shared<Probe>();
    auto list = std::make_shared<std::vector<int>>(3, 1);
    Params p{{"screen", probe}, {"list", list}, {"n", 1}};
    // Equality of shared pointers compares addresses, so this shows that the same object comes
    // back and not a copy.
    EXPECT_EQ(p.getObject<Probe>("screen"), probe);
    EXPECT_EQ(p.getObject<Screen>("screen"), probe);
    EXPECT_EQ(p.getObject<pf::Bitmap>("screen"), nullptr);
    EXPECT_EQ(p.getObject<std::vector<int>>("list"), list);
    EXPECT_EQ(p.getObject<Screen>("n"), nullptr);
    EXPECT_EQ(p.getObject<Screen>("missing"), nullptr);
}

} // namespace
