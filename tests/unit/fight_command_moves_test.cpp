// Command moves, chain links and pending follow-ups.
#include <cstdint>
#include <vector>

#include "fight/fight_names.h"
#include "tests/unit/fight_move_fixture.h"

namespace {

using Command_Moves = Fight_Move_Fixture;

// A cleared ring has every code at -2 and its position back at 0. A started chain move leaves the
// ring in this state, and the other outcomes do not.
bool Ring_Cleared(const Fighter& f) {
    for (int code : f.command_ring)
        if (code != -2) return false;
    return f.command_ring_pos == 0;
}

// The first entry of a row that fits (from, command) is the one a lookup takes.
bool Is_First_Fit(const std::array<Chain_Entry, chain_entry_count>& row, std::size_t index) {
    // Any earlier entry with the same from_move and command shadows this one, so a lookup never
    // reaches it.
    for (std::size_t i = 0; i < index; ++i)
        if (row[i].from_move == row[index].from_move && row[i].command == row[index].command) return false;
    return true;
}

// Each reachable chain entry is tried at its link frame and one frame late. Late, nothing changes
// and the ring stays filled. A queued entry keeps the current move and sets the pending move
// instead. Any other entry starts to_move at its first frame and clears the ring, and command
// slots 9 and below mark a super.
TEST_F(Command_Moves, EveryChainLinkIsTakenUpToItsLinkFrameOnly) {
    int links = 0;
    for (int c = 0; c < character_id_count; ++c) {
        const auto& row = chain_table[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Chain_Entry e = row[i];
            // Plain button entries (188, 189) are never asked for inside a chain.
            if (e.from_move == empty_chain_field || e.command >= command_slot_count || !Is_First_Fit(row, i)) continue;
            SCOPED_TRACE(::testing::Message() << "character " << c << " entry " << i);
            for (int late = 0; late <= 1; ++late) {
                // The fighter globals are rebuilt before each attempt so the first attempt's move,
                // ring and pending state do not leak into the late one.
                TearDown();
                SetUp();
                character_id[0] = c;
                Fighter& f = fighters[0];
                Place(0, e.from_move, Fixture_Link(e.from_move) + late);
                f.in_command_move = 1;
                // The ring is filled with 3 and its position set to 7, so a cleared ring (all -2,
                // position 0) is plainly different.
                f.command_ring.fill(3);
                f.command_ring_pos = 7;
                const int started = Start_Command_Move(0, e.command);
                if (late == 1) {
                    EXPECT_EQ(started, 0);
                    EXPECT_EQ(f.move, e.from_move);
                    EXPECT_EQ(move_pending[0], 0);
                    EXPECT_FALSE(Ring_Cleared(f));
                } else if (e.queued != 0) {
                    EXPECT_EQ(started, 0);
                    EXPECT_EQ(f.move, e.from_move);
                    EXPECT_EQ(f.chain_queued, 1);
                    EXPECT_EQ(move_pending[0], 1);
                    EXPECT_EQ(pending_move[0], e.to_move);
                } else {
                    EXPECT_EQ(started, 1);
                    EXPECT_EQ(f.move, e.to_move);
                    EXPECT_EQ(f.frame_cursor, Fixture_First(e.to_move));
                    EXPECT_EQ(f.in_command_move, 1);
                    EXPECT_EQ(f.rush_repeats, 7);
                    EXPECT_TRUE(Ring_Cleared(f));
                    EXPECT_EQ(f.super_active, e.command <= 9 ? 1 : 0);
                }
            }
            ++links;
        }
    }
    // This keeps the test from passing with no entries checked.
    EXPECT_GT(links, 0);
}

TEST_F(Command_Moves, SubstituteSlotsFallBackToCommandIdsThreeAndFive) {
    // Character row 15 is empty: give it one link per substitute slot only.
    const std::vector<std::pair<int, int>> substitutes{{16, 12}, {17, 13}, {18, 14}, {19, 15},
                                                       {28, 20}, {29, 21}, {30, 22}, {31, 23}};
    auto& row = chain_table[15];
    for (std::size_t i = 0; i < substitutes.size(); ++i)
        row[i] = {500, static_cast<std::uint16_t>(substitutes[i].second), static_cast<std::uint16_t>(600 + i), 0, 1};
    for (std::size_t i = 0; i < substitutes.size(); ++i) {
        SCOPED_TRACE(substitutes[i].first);
        character_id[0] = 15;
        Place(0, 500, Fixture_First(500));
        fighters[0].in_command_move = 1;
        EXPECT_EQ(Start_Command_Move(0, substitutes[i].first), 1);
        EXPECT_EQ(fighters[0].move, static_cast<int>(600 + i));
    }
    // Slots without a substitute find nothing.
    for (int slot : {24, 25, 26, 27}) {
        Place(0, 500, Fixture_First(500));
        EXPECT_EQ(Start_Command_Move(0, slot), 0);
        EXPECT_EQ(fighters[0].move, 500);
    }
    // In the real tables: ban's 181 links slot 12 to 305 and has no slot 16.
    character_id[0] = 0;
    Place(0, 181, Fixture_First(181));
    fighters[0].in_command_move = 1;
    EXPECT_EQ(Start_Command_Move(0, 16), 1);
    EXPECT_EQ(fighters[0].move, 305);
}

TEST_F(Command_Moves, ChainTargetWithoutFramesClearsTheRingAndStartsNothing) {
    Fighter& f = fighters[0];
    Place(0, 305, Fixture_First(305));
    // A first frame of 1 for move 266 is enough to block the start. The ring is still cleared even
    // though the move stays at 305.
    f.move_first_frame[266] = 1;
    f.in_command_move = 1;
    f.command_ring.fill(5);
    f.command_ring_pos = 3;
    EXPECT_EQ(Start_Command_Move(0, 4), 0);  // 305, 4 -> 266
    EXPECT_EQ(f.move, 305);
    EXPECT_TRUE(Ring_Cleared(f));
}

TEST_F(Command_Moves, ChainStartsAtTheAltFrameExceptForASuper) {
    Fighter& f = fighters[0];
    Fighter& o = fighters[1];
    // Both moves get an alternate first frame 3 past the normal one, so each case shows which
    // frame the chain enters on.
    f.move_alt_first_frame[510] = Fixture_First(510) + 3;
    f.move_alt_first_frame[500] = Fixture_First(500) + 3;

    // ban: 341 + super slot 0 -> 510; the freeze flags are set before the start.
    Place(0, 341, Fixture_First(341));
    f.in_command_move = 1;
    // The opponent's freeze flag is set first, so the super can be seen moving the freeze from the
    // opponent to the fighter.
    o.freezes_opponent = 1;
    EXPECT_EQ(Start_Command_Move(0, 0), 1);
    EXPECT_EQ(f.move, 510);
    EXPECT_EQ(f.frame_cursor, Fixture_First(510));
    EXPECT_EQ(f.super_active, 1);
    EXPECT_EQ(f.freezes_opponent, 1);
    EXPECT_EQ(o.freezes_opponent, 0);

    // Past the super slots the chain enters the move part-way.
    f.super_active = 0;
    character_id[0] = 1;  // hana: 305 + slot 18 -> 268
    f.move_alt_first_frame[268] = Fixture_First(268) + 3;
    Place(0, 305, Fixture_First(305));
    EXPECT_EQ(Start_Command_Move(0, 18), 1);
    EXPECT_EQ(f.move, 268);
    EXPECT_EQ(f.frame_cursor, Fixture_First(268) + 3);
    EXPECT_EQ(f.super_active, 0);
}

TEST_F(Command_Moves, LiftingLinksRaiseAFighterWhosePelvisIsOffTheFloor) {
    struct Case {
        float pelvis_low;
        float height;
    };
    // The lift is min_y[4] + 1 when that is above 0, and 0 otherwise. For example, -0.5 gives 0.5
    // and 0.25 gives 1.25, while -1 and -3 give no lift.
    for (const Case& k : {Case{-0.5f, 0.5f}, Case{0.25f, 1.25f}, Case{-1.0f, 0.0f}, Case{-3.0f, 0.0f}}) {
        SCOPED_TRACE(k.pelvis_low);
        character_id[0] = 1;  // hana: 270 + slot 14 -> 271
        Fighter& f = fighters[0];
        Place(0, 270, Fixture_First(270));
        f.in_command_move = 1;
        f.height_offset = 0.0f;
        f.bone_box.min_y[4] = k.pelvis_low;
        ASSERT_EQ(Start_Command_Move(0, 14), 1);
        EXPECT_EQ(f.move, 271);
        EXPECT_FLOAT_EQ(f.height_offset, k.height);
    }
}

TEST_F(Command_Moves, NoChainOutsideACommandMoveAndNoneFromTheCrouchingButtons) {
    Fighter& f = fighters[0];
    // Without a chain a move number of 36 or more starts as itself.
    EXPECT_EQ(Start_Command_Move(0, 181), 1);
    EXPECT_EQ(f.move, 181);
    EXPECT_EQ(f.in_command_move, 1);
    // The crouching buttons never start a command move.
    for (int m : {37, 38, 39, 40}) {
        // Moves 37–40 refuse to start a command move; both the move and rush_repeats stay as they
        // were.
        Place(0, m, Fixture_First(m));
        f.in_command_move = 0;
        EXPECT_EQ(Start_Command_Move(0, 181), 0);
        EXPECT_EQ(f.move, m);
        EXPECT_EQ(f.rush_repeats, 7);
    }
    // An empty slot names move 999, which is absent.
    Idle(0);
    EXPECT_EQ(Start_Command_Move(0, 2), 0);
    EXPECT_EQ(f.move, move_idle_a_settle);
}

TEST_F(Command_Moves, FollowUpQueueRules) {
    constexpr int none = -1;
    struct Case {
        int move, grab_repeats, hold_repeats, down, in_command, wanted, expected;
    };
    // Each row either queues the expected move or leaves move_pending clear and the earlier 123 in
    // place. For example, move 37 held down with hold_repeats 2 asks for 240 and gets 39 instead,
    // while grab_repeats 3 blocks 180 unless a command move is running.
    const Case cases[] = {
        {180, 0, 0, 0, 0, 180, 180},  {180, 2, 0, 0, 0, 240, 240},  {180, 0, 0, 0, 0, 290, 290},
        {180, 0, 0, 0, 1, 210, none}, {180, 3, 0, 0, 0, 180, none}, {180, 3, 0, 0, 1, 180, 180},
        {180, 0, 0, 1, 0, 240, none}, {210, 0, 0, 0, 0, 240, 240},  {210, 0, 0, 0, 0, 290, 290},
        {210, 0, 0, 0, 0, 180, none}, {210, 0, 0, 1, 0, 240, none}, {37, 0, 0, 1, 0, 180, 37},
        {37, 0, 2, 1, 0, 240, 39},    {37, 0, 0, 1, 0, 290, 40},    {37, 0, 3, 1, 0, 180, none},
        {37, 0, 0, 0, 0, 180, none},  {38, 0, 0, 1, 0, 210, 38},    {38, 0, 0, 1, 0, 290, 40},
        {38, 0, 0, 0, 0, 210, none},  {22, 0, 0, 0, 1, 500, 500},   {22, 0, 0, 0, 0, 180, none},
        {240, 0, 0, 0, 1, 290, none}, {290, 0, 0, 0, 1, 180, none}, {39, 0, 0, 1, 1, 40, none},
        {40, 0, 0, 1, 1, 39, none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << k.move << " wanted " << k.wanted);
        Fighter& f = fighters[0];
        Place(0, k.move, Fixture_First(k.move));
        f.grab_repeats = k.grab_repeats;
        f.hold_repeats = k.hold_repeats;
        f.in_command_move = k.in_command;
        Input(0).down_held = static_cast<std::int16_t>(k.down);
        // An earlier pending move stays when nothing queues.
        pending_move[0] = 123;
        move_pending[0] = 0;
        Queue_Follow_Up(0, k.wanted);
        EXPECT_EQ(move_pending[0], k.expected == none ? 0 : 1);
        EXPECT_EQ(pending_move[0], k.expected == none ? 123 : k.expected);
    }
}

// reimei: 361 + slot 21 queues 362, which the sequencer starts in the five
// frames from the link frame F and drops at F + 5.
TEST_F(Command_Moves, QueuedLinkFiresOnlyInsideTheLinkWindow) {
    // From the link frame F, offsets 0 to 4 start 362 and move the opponent to 432. At offset 5
    // the pending move is dropped and nothing starts, and at -1 it is still waiting.
    for (int offset = -1; offset <= 5; ++offset) {
        SCOPED_TRACE(offset);
        TearDown();
        SetUp();
        character_id[0] = 7;
        Fighter& f = fighters[0];
        // Move 361 is lengthened past the window, so the move's own end never comes into play at
        // any offset.
        f.move_last_frame[361] = Fixture_First(361) + 20;  // room past the window
        Place(0, 361, Fixture_Link(361));
        f.in_command_move = 1;
        ASSERT_EQ(Start_Command_Move(0, 21), 0);
        ASSERT_EQ(move_pending[0], 1);

        f.frame_cursor = Fixture_Link(361) + offset;
        Advance_Move(0);
        const bool fires = offset >= 0 && offset <= 4;
        EXPECT_EQ(f.move, fires ? 362 : 361);
        EXPECT_EQ(fighters[1].move, fires ? 432 : 22);
        EXPECT_EQ(move_pending[0], offset < 0 ? 1 : 0);
    }
}

TEST_F(Command_Moves, PendingMoveStartsOnceAndTakesTheOpponentAlong) {
    Fighter& f = fighters[0];
    Fighter& o = fighters[1];
    // With nothing pending the call returns 0 and the fighter stays idle.
    EXPECT_EQ(Start_Pending_Move(0), 0);
    EXPECT_EQ(f.move, move_idle_a_settle);

    struct Case {
        int pending, opponent_move;
    };
    // Each pending move starts two frames in at its alternate first frame and clears move_pending.
    // It also sets the opponent's move, though 240 leaves the opponent on 22. A second call
    // returns 0, so a pending move starts only once.
    for (const Case& k : {Case{362, 432}, Case{363, 433}, Case{240, 22}}) {
        SCOPED_TRACE(k.pending);
        Idle(0);
        Idle(1);
        f.move_alt_first_frame[k.pending] = Fixture_First(k.pending) + 2;
        pending_move[0] = k.pending;
        move_pending[0] = 1;
        EXPECT_EQ(Start_Pending_Move(0), 1);
        EXPECT_EQ(move_pending[0], 0);
        EXPECT_EQ(f.move, k.pending);
        EXPECT_EQ(f.frame_cursor, Fixture_First(k.pending) + 2);  // started part-way
        EXPECT_EQ(o.move, k.opponent_move);
        EXPECT_EQ(o.frame_cursor, Fixture_First(k.opponent_move));
        EXPECT_EQ(Start_Pending_Move(0), 0);
    }
}

}  // namespace
