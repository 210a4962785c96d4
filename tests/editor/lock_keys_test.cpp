// Where the lock state comes from: the window system while it answers, else the program's own.
#include "editor/lock_keys.h"

#include <gtest/gtest.h>

namespace {
// The reading is public so that a test can change it between two calls; left at its default it
// reports no lock.
struct FakeSource : LockKeySource {
    LockReading reading;
    LockReading read() const override { return reading; }
};
} // namespace

TEST(LockKeys, OwnStateTogglesWithPressesAndTheSourceWinsWhereItCanTell)
{
    FakeSource source;
    LockKeys keys(&source);
    EXPECT_EQ(keys.state(), LockState{}) << "every lock off at first";
    keys.pressed(LockKeys::Key::Scroll);
    keys.pressed(LockKeys::Key::Caps);
    keys.pressed(LockKeys::Key::Caps);
    EXPECT_EQ(keys.state(), (LockState{false, false, true})) << "the source cannot read: own state";
    // The merge goes lock by lock, in the order Caps, Num, Scroll, and the state is read anew on
    // each call. Scroll stays on from its single press until the source reports false.
    source.reading = LockReading{true, true, std::nullopt};
    EXPECT_EQ(keys.state(), (LockState{true, true, true})) << "Scroll Lock unread: still the own state";
    source.reading.scroll = false;
    EXPECT_EQ(keys.state(), (LockState{true, true, false}));
    LockKeys own;
    own.pressed(LockKeys::Key::Num);
    EXPECT_EQ(own.state(), (LockState{false, true, false}));
}
