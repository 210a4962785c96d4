// Where the lock state comes from: the window system while it answers, else the program's own.
#include "editor/lock_keys.h"

#include <gtest/gtest.h>

namespace {
struct FakeSource : LockKeySource {
    std::optional<LockState> state;
    std::optional<LockState> read() const override { return state; }
};
} // namespace

TEST(LockKeys, OwnStateTogglesWithPressesAndTheSourceWinsWhileItAnswers)
{
    FakeSource source;
    LockKeys keys(&source);
    EXPECT_EQ(keys.state(), LockState{}) << "every lock off at first";
    keys.pressed(LockKeys::Key::Scroll);
    keys.pressed(LockKeys::Key::Caps);
    keys.pressed(LockKeys::Key::Caps);
    EXPECT_EQ(keys.state(), (LockState{false, false, true})) << "the source cannot read: own state";
    source.state = LockState{true, true, false};
    EXPECT_EQ(keys.state(), (LockState{true, true, false}));
    LockKeys own;
    own.pressed(LockKeys::Key::Num);
    EXPECT_EQ(own.state(), (LockState{false, true, false}));
}
