/*
 * Checks the actions that lock, inspect and switch the player, by running them against the player
 * that the fixture places in a walkable area. Results are read back from the player's own lock
 * flags and path, or from KickStarter for the question of who is in control. Actions whose
 * AssignValues is called get it again after a field changes and before the next check.
 */
#include "world/world_fixture.h"

#include "actions/library/player/player_actions.h"
#include "core/kick_starter.h"
#include "save/player_template_entry.h"
#include "world/characters/player.h"
#include "world/navigation/paths.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Tovel::Testing::Box;

namespace {

class PlayerActionsTest : public Tovel::Testing::WorldTest {
protected:
    void SetUp() override { StartWalkable({Box(-10, -5, 10, 5)}, {-5, 0, 0}); }
};

TEST_F(PlayerActionsTest, ConstrainingUpInPointAndClickLocksEveryDirectionAndEnabledFreesThem) {
    ActionPlayerLock lock;
    lock.doUpLock = LockType::Disabled;
    lock.Run();
    EXPECT_TRUE(player->AllDirectionsLocked());

    ActionPlayerLock free;
    free.doUpLock = LockType::Enabled;
    free.doDownLock = LockType::Disabled;
    // Down was asked to be locked, yet it ends free: with this movement method up's setting
    // decides for all directions, and the others are not read on their own.
    free.Run();
    EXPECT_FALSE(player->upMovementLocked);
    EXPECT_FALSE(player->downMovementLocked) << "the other directions follow up's lock";
}

TEST_F(PlayerActionsTest, ARunLockKeepsAWalkGoingAtItsPaceAndAnyOtherChangeEndsIt) {
    // The last argument starts a run, so the later checks for walking show that the lock changed
    // the pace of a path already under way.
    player->MoveToPoint({5, 0, 0}, true);
    ASSERT_NE(player->GetPath(), nullptr);
    ActionPlayerLock walk;
    walk.doRunLock = PlayerMoveLock::AlwaysWalk;
    walk.Run();
    ASSERT_NE(player->GetPath(), nullptr);
    EXPECT_EQ(player->GetPath()->pathSpeed, PathSpeed::Walk);
    EXPECT_FALSE(player->isRunning);
    EXPECT_EQ(player->runningLocked, PlayerMoveLock::AlwaysWalk);

    ActionPlayerLock stop;
    stop.doUpLock = LockType::Disabled;
    // The run lock is changed as well, but it is the up lock that ends the path, as the run lock
    // alone left it in place above.
    stop.doRunLock = PlayerMoveLock::AlwaysRun;
    stop.Run();
    EXPECT_EQ(player->GetPath(), nullptr) << "a movement lock changes: the walk ends";
}

TEST_F(PlayerActionsTest, LockingToAPathNeedsDirectMovement) {
    ActionPlayerLockPath lock;
    lock.AssignValues(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "The Player can only be locked to a Path when using Direct");
    lock.Run();
    EXPECT_FALSE(player->lockedPath);
}

TEST_F(PlayerActionsTest, CheckAnswersForThePlayerInControlOnly) {
    ActionPlayerCheck check;
    check.playerID = player->ID;
    check.AssignValues(nullptr);
    EXPECT_TRUE(check.CheckCondition());
    check.playerID = player->ID + 1;
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition());
    KickStarter::SetPlayer(nullptr);
    // With nobody in control even the ID 0 gets a plain false, so the check has to cope with a
    // null player.
    check.playerID = 0;
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition());
}

TEST_F(PlayerActionsTest, SwitchingIsSilentWhenNotAllowedAndRefusesThePlayerInControl) {
    ActionPlayerSwitch toSelf;
    toSelf.playerID = player->ID;
    toSelf.AssignValues(nullptr);
    EXPECT_EQ(toSelf.Run(), 0.0f);

    // From here on switching is allowed, so the same action gets as far as looking up the player's
    // entry. It finds the player already in control and leaves things as they are.
    settings->playerSwitching = PlayerSwitching::Allow;
    PlayerTemplateEntry entry;
    entry.ID = player->ID;
    entry.playerOb = player;
    settings->players.push_back(entry);
    toSelf.Run();
    EXPECT_EQ(KickStarter::player(), player);

    ActionPlayerSwitch toNobody;
    // The settings list has one entry, for the current player, so ID 7 leads to no entry and
    // control stays where it was.
    toNobody.playerID = 7;
    toNobody.AssignValues(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot switch Player - no Player prefab is defined.");
    toNobody.Run();
    EXPECT_EQ(KickStarter::player(), player);
}

} // namespace
