// The move interpreter: input records and command ids into moves.
#include <cctype>
#include <cstdint>
#include <set>
#include <string>

#include "core/flow_state.h"
#include "fight/fight_names.h"
#include "tests/unit/fight_move_fixture.h"

namespace {

// Builds on Fight_Move_Fixture with cleared input sources, freshly initialised input and the game
// in MODE_FIGHT. TearDown puts back MODE_TITLE. Tests that loop over cases call TearDown and then
// SetUp for every case, so each row starts from the same state inside one TEST_F.
class Interpreter : public Fight_Move_Fixture {
protected:
    void SetUp() override {
        Fight_Move_Fixture::SetUp();
        input_source = {};
        Init_Input();
        // Both sources use the keyboard-only device; Play feeds player 0 only through keys held on
        // the fake platform.
        input_source[0].device = input_device_keyboard_only;
        input_source[1].device = input_device_keyboard_only;
        game_mode = MODE_FIGHT;
    }
    void TearDown() override {
        game_mode = MODE_TITLE;
        input_source = {};
        Fight_Move_Fixture::TearDown();
    }

    // One read and one interpreter call per letter, through player 0's keys:
    // n nothing, f right (forward), b left (back), d down, x down-forward,
    // u up; a capital letter also presses punch1 on that read.
    void Play(const std::string& script) {
        // The key_code slots used here are 0 left, 1 right, 2 up, 3 down and 4 punch1.
        const Player_Input& in = player_input[0];
        for (char step : script) {
            std::set<int>& keys = fake_platform().held_keys;
            // The held set is rebuilt for every letter, so "ff" keeps right held across two reads,
            // while "fnf" releases it and presses it again.
            keys.clear();
            const char s = static_cast<char>(std::tolower(static_cast<unsigned char>(step)));
            if (s == 'f' || s == 'x') keys.insert(in.key_code[1]);
            if (s == 'b') keys.insert(in.key_code[0]);
            if (s == 'u') keys.insert(in.key_code[2]);
            if (s == 'd' || s == 'x') keys.insert(in.key_code[3]);
            // tolower changed the letter only if it was a capital, and a capital adds punch1.
            if (step != s) keys.insert(in.key_code[4]);
            // Each letter is one frame: one read of the held keys, then one interpreter call.
            Read_Command_Input(0);
            Interpret_Fighter_Input(0);
        }
    }

    // True only when every entry of command_ring is -2; tests compare this against whether the
    // call wiped the ring.
    static bool Ring_Cleared(const Fighter& f) {
        for (int code : f.command_ring)
            if (code != -2) return false;
        return true;
    }
};

// A single press walks (1 forward, 2 back), and a second press after a release dashes (3, 4). With
// 8 empty letters between the presses, the second press is the ninth call after the first and
// still dashes; with 9 it only walks. Releasing forward ends in 22.
TEST_F(Interpreter, WalkAndTheDashWindow) {
    struct Case {
        std::string script;
        int move;
    };
    const std::string wait8(8, 'n');
    const std::string wait9(9, 'n');
    const Case cases[] = {
        {"f", 1},
        {"b", 2},
        {"ff", 1},
        {"fnf", 3},
        {"f" + wait8 + "f", 3},  // the ninth call after the first press still dashes
        {"f" + wait9 + "f", 1},
        {"bnb", 4},
        {"b" + wait8 + "b", 4},
        {"b" + wait9 + "b", 2},
        {"fnbnf", 1},  // the back press in between cancels the forward dash
        {"fnbnb", 4},
        {"fn", 22},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.script);
        TearDown();
        SetUp();
        Play(k.script);
        EXPECT_EQ(fighters[0].move, k.move);
        // Whatever move is chosen starts at its first frame.
        EXPECT_EQ(fighters[0].frame_cursor, Fixture_First(k.move));
    }

    // Walking moves the root; a dash leaves that to its move.
    TearDown();
    SetUp();
    Play("f");
    // Starting from x -5, one forward letter adds 1.2 * step_sin[90] and sets step_timer to 9. The
    // back letter then adds step_sin[270] with no 1.2 factor and sets step_timer to -9.
    EXPECT_FLOAT_EQ(fighters[0].pos.x, -5.0f + 1.2f * step_sin[90]);
    EXPECT_EQ(fighters[0].step_timer, 9);
    Play("b");
    EXPECT_FLOAT_EQ(fighters[0].pos.x, -5.0f + 1.2f * step_sin[90] + step_sin[270]);
    EXPECT_EQ(fighters[0].step_timer, -9);
}

// Each row holds one button (held indexes the held order above) and presses another. Holding one
// punch while pressing the other toggles stance 0 and 23, moving between 22 and 24. A walk keeps
// its move, and a lock still allows the toggle. Holding kick1 gives the plain 240 instead.
TEST_F(Interpreter, StanceToggle) {
    // Held words: punch1, punch2, kick1, kick2; pressed words: punch1, kick1, punch2, kick2.
    struct Case {
        int stance, move, held, pressed, lock;
        int stance_after, move_after;
    };
    const Case cases[] = {
        {0, 22, 0, punch2_button, 0, 23, 24},
        {0, 0, 1, punch1_button, 0, 23, 24},
        {23, 24, 1, punch1_button, 0, 0, 22},
        {23, 23, 0, punch2_button, 0, 0, 22},
        {0, 1, 0, punch2_button, 0, 23, 1},  // a walk keeps its move
        {0, 22, 0, punch2_button, 1, 23, 24},  // also while locked
        {0, 22, 0, punch1_button, 0, 0, 180},  // the first press of punch1 is an attack
        {0, 22, 2, punch2_button, 0, 0, 240},  // kick1 held is no toggle
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "stance " << k.stance << " move " << k.move << " held " << k.held);
        TearDown();
        SetUp();
        Fighter& f = fighters[0];
        f.stance = k.stance;
        Place(0, k.move, Fixture_First(k.move));
        f.action_lock = k.lock;
        // The ring is filled with 3 so a wipe can be seen. Only the locked row expects the call to
        // clear it.
        f.command_ring.fill(3);
        Input(0).button_held[static_cast<std::size_t>(k.held)] = 1;
        Press(0, k.pressed);
        Interpret_Fighter_Input(0);
        EXPECT_EQ(f.stance, k.stance_after);
        EXPECT_EQ(f.move, k.move_after);
        EXPECT_EQ(Ring_Cleared(f), k.lock == 1);
    }
}

// Both kicks with a down tap give 597, whether from idle 22 or crouch 32. A forward tap gives 598,
// which means right for player 0 and left for player 1. Player 1's right tap is back and gives
// 216. From guard 8 or 35, both kicks cancel into 331 when power minus power_to_spend is at least
// 100. At 150 - 60 = 90 the press falls to plain kick1 (210).
TEST_F(Interpreter, BothKicksAndTheGuardCancel) {
    struct Case {
        int player, move, power, power_to_spend;
        bool down_tap, left_tap, right_tap;
        int move_after;
    };
    const Case cases[] = {
        {0, 22, 100, 0, true, false, false, 597},
        {0, 32, 100, 0, true, false, false, 597},
        {0, 22, 100, 0, false, false, true, 598},
        {1, 22, 100, 0, false, true, false, 598},
        {1, 22, 100, 0, false, false, true, 216},  // back for player 1: kick1's back move
        {0, 180, 100, 0, true, false, false, 180},  // busy: nothing starts
        {0, 8, 100, 0, false, false, false, 331},
        {0, 35, 120, 20, false, false, false, 331},
        {0, 8, 150, 60, false, false, false, 210},  // too little spare power: a plain kick1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "player " << k.player << " move " << k.move);
        TearDown();
        SetUp();
        Fighter& f = Fighter_Of(k.player);
        Fighter& o = Opponent_Of(k.player);
        Place(k.player, k.move, Fixture_First(k.move));
        f.power = k.power;
        f.power_to_spend = k.power_to_spend;
        Player_Input& in = Input(k.player);
        // Tap counts are set to 3 for the tapped direction and 0 otherwise.
        in.down_tap_count = k.down_tap ? 3 : 0;
        in.left_tap_count = k.left_tap ? 3 : 0;
        in.right_tap_count = k.right_tap ? 3 : 0;
        Press(k.player, kick1_button);
        Press(k.player, kick2_button);
        // The opponent holds the freeze only in the guard-cancel rows, so the test can see it move
        // from the opponent to the canceller.
        o.freezes_opponent = k.move_after == 331 ? 1 : 0;  // the guard cancel takes it away
        Interpret_Fighter_Input(k.player);
        EXPECT_EQ(f.move, k.move_after);
        if (k.move_after == 331) {
            EXPECT_EQ(f.super_active, 1);
            EXPECT_EQ(f.in_command_move, 1);
            EXPECT_EQ(f.freezes_opponent, 1);
            EXPECT_EQ(o.freezes_opponent, 0);
            // This ends at 100 in both cancel rows, including the one that started at 20, so the
            // cancel sets the amount instead of adding to it.
            EXPECT_EQ(f.power_to_spend, 100);
            EXPECT_EQ(darken_state, 1);
        }
    }
}

// A punch2 or kick2 press in reach throws (80 or 81), and the opponent's move depends on the
// character. A human opponent breaks by pressing the same button, which gives 117 and 116. For a
// CPU opponent, each comment number is the value its row compares against the bound. That value
// moves with the opponent's life and with frame_counter.
TEST_F(Interpreter, ThrowsAndTheirBreaks) {
    struct Case {
        int character, stance, button;
        int opponent_human, opponent_button, stage, frame, opponent_life;
        int move_after, opponent_after;
    };
    // Marks a row in which the opponent presses nothing.
    constexpr int no_button = -1;
    const Case cases[] = {
        {0, 0, punch2_button, 1, no_button, 0, 0, 100, 80, 82},
        {2, 23, kick2_button, 1, no_button, 0, 0, 100, 81, 87},
        {10, 23, punch2_button, 1, no_button, 0, 0, 100, 81, 97},
        {0, 0, punch2_button, 1, punch2_button, 0, 0, 100, 117, 116},
        {0, 0, kick2_button, 1, kick2_button, 0, 0, 100, 117, 116},
        {0, 0, punch2_button, 1, punch1_button, 0, 0, 100, 80, 82},  // punch1 does not break
        // A CPU opponent breaks by the ladder stage: below min(20, 2 stage + 5).
        {0, 0, punch2_button, 0, no_button, 10, 0, 100, 117, 116},  // 10 < 20
        {0, 0, punch2_button, 0, no_button, 10, 0, 109, 117, 116},  // 19 < 20
        {0, 0, punch2_button, 0, no_button, 10, 0, 110, 80, 82},    // 20
        {0, 0, punch2_button, 0, no_button, 10, 19, 100, 80, 82},   // 29
        {0, 0, punch2_button, 0, no_button, 0, 0, 94, 117, 116},    // 4 < 5
        {0, 0, punch2_button, 0, no_button, 0, 0, 100, 80, 82},     // 10
        {0, 0, punch1_button, 1, no_button, 0, 0, 100, 180, 22},    // no throw button
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "character " << k.character << " stage " << k.stage << " life "
                                          << k.opponent_life << " button " << k.button);
        TearDown();
        SetUp();
        Fighter& f = fighters[0];
        Fighter& o = fighters[1];
        // This distance is in reach; the blocker rows use 5.6, which is out of reach.
        fighter_distance = 5.0f;
        character_id[0] = k.character;
        f.stance = k.stance;
        is_human[1] = k.opponent_human;
        ladder_stage = k.stage;
        frame_counter = k.frame;
        o.life = k.opponent_life;
        Press(0, k.button);
        if (k.opponent_button != no_button) Press(1, k.opponent_button);
        Interpret_Fighter_Input(0);
        EXPECT_EQ(f.move, k.move_after);
        EXPECT_EQ(o.move, k.opponent_after);
        EXPECT_EQ(o.frame_cursor, Fixture_First(k.opponent_after));
        // Only 80 and 81 are throws here. A thrown opponent gets both action_lock and airborne set
        // to 1, while a break or no throw leaves both at 0.
        const bool thrown = k.move_after == 80 || k.move_after == 81;
        EXPECT_EQ(o.action_lock, thrown ? 1 : 0);
        EXPECT_EQ(o.airborne, thrown ? 1 : 0);
    }

    // Out of reach, turned away, or against a busy opponent there is no throw.
    for (int blocker = 0; blocker < 3; ++blocker) {
        SCOPED_TRACE(blocker);
        TearDown();
        SetUp();
        fighter_distance = blocker == 0 ? 5.6f : 5.0f;
        if (blocker == 1) fighters[1].facing = 90;
        if (blocker == 2) Place(1, 180, Fixture_First(180));
        Press(0, punch2_button);
        Interpret_Fighter_Input(0);
        EXPECT_EQ(fighters[0].move, 240);
        EXPECT_EQ(fighters[1].action_lock, 0);
    }
}

// Every populated command slot of every character starts its move as a
// command move from a free stance; an empty slot falls through to the
// button's neutral move.
TEST_F(Interpreter, EveryCommandSlotOfEveryCharacter) {
    // Variant order: punch2, punch1, kick2, kick1.
    constexpr std::array<int, 4> variant_button{punch2_button, punch1_button, kick2_button, kick1_button};
    // Each value is the move the variant's button starts when its slot is empty. Per the check
    // below, punch1 and kick1 leave stance 0, while punch2 and kick2 end in stance 23.
    constexpr std::array<int, 4> neutral_move{241, 180, 242, 210};  // in the variant's stance
    int started = 0;
    for (int c = 0; c < character_id_count; ++c) {
        for (int slot = 0; slot < 32; ++slot) {
            SCOPED_TRACE(::testing::Message() << "character " << c << " slot " << slot);
            TearDown();
            SetUp();
            Fighter& f = fighters[0];
            character_id[0] = c;
            // A slot is command_id * 4 + variant, so the 32 slots are 8 command ids times 4
            // variants; for example, slot 13 is id 3 with punch1.
            f.command_id = slot / 4;
            const int variant = slot % 4;
            Press(0, variant_button[static_cast<std::size_t>(variant)]);
            Interpret_Fighter_Input(0);

            const int wanted = command_table[static_cast<std::size_t>(c)][static_cast<std::size_t>(slot)];
            EXPECT_EQ(f.stance, variant % 2 == 1 ? 0 : 23);
            if (wanted == no_command_move) {
                EXPECT_EQ(f.move, neutral_move[static_cast<std::size_t>(variant)]);
                EXPECT_EQ(f.in_command_move, 0);
                EXPECT_EQ(f.power_to_spend, 0);
                continue;
            }
            ++started;
            EXPECT_EQ(f.move, wanted);
            EXPECT_EQ(f.frame_cursor, Fixture_First(wanted));
            EXPECT_EQ(f.in_command_move, 1);
            // Slots 0 to 11 (ids 0 to 2) queue 100 power to spend and set super_active; higher
            // slots do neither.
            EXPECT_EQ(f.power_to_spend, slot < 12 ? 100 : 0);
            EXPECT_EQ(f.super_active, slot < 12 ? 1 : 0);
            const bool rush_punch = slot / 4 == 6 && variant < 2;
            // Id 6 with a punch gets 4 repeats for punch2 and 2 for punch1; every other started
            // move gets 7.
            EXPECT_EQ(f.rush_repeats, rush_punch ? (variant == 1 ? 2 : 4) : 7);
        }
    }
    // The test fails unless more than 150 of all the character-and-slot pairs start a command
    // move.
    EXPECT_GT(started, 150);
}

// A super starts only when power minus power_to_spend reaches 100 and round_state is 0. Otherwise
// punch1 plays plain 180. A fighter busy in 522 keeps its move.
TEST_F(Interpreter, SupersNeedAFullStockAndAQuietRound) {
    struct Case {
        int power, power_to_spend, state, move;
        int move_after;
    };
    const Case cases[] = {
        {100, 0, 0, 22, 221},
        {99, 0, 0, 22, 180},
        {200, 101, 0, 22, 180},
        {100, 0, 1, 22, 180},
        {100, 0, 0, 522, 522},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "power " << k.power << " state " << k.state << " move " << k.move);
        TearDown();
        SetUp();
        Fighter& f = fighters[0];
        f.power = k.power;
        f.power_to_spend = k.power_to_spend;
        round_state = k.state;
        Place(0, k.move, Fixture_First(k.move));
        f.command_id = 0;
        // Command id 0 with punch1 (variant 1) selects slot 1.
        Press(0, punch1_button);  // ban: slot 1 is 221
        Interpret_Fighter_Input(0);
        EXPECT_EQ(f.move, k.move_after);
    }
}

// Extra key 0 plays as punch1. Key 1 plays as kick1 in stance 0 and kick2 in stance 23. When the
// slot is empty, the plain move of that button runs. With power 99, the key does nothing and the
// fighter stays in 22.
TEST_F(Interpreter, ExtraKeysTurnACommandIntoTheStanceSuper) {
    struct Row {
        int command_id, stance, key, power;
        int move_after, stance_after;
    };
    const Row rows[] = {
        {4, 0, 0, 100, 221, 0},   // id 0 with punch1: ban's slot 1
        {5, 0, 0, 100, 191, 0},   // id 1 with punch1: slot 5
        {7, 0, 1, 100, 999, 0},   // id 2 with kick1: slot 11 is empty, so kick1 runs plainly
        {4, 23, 1, 100, 999, 23}, // id 0 with kick2: slot 2 is empty, so kick2 runs plainly
        {3, 0, 0, 99, 22, 0},     // short of a stock: the key does nothing
    };
    for (const Row& k : rows) {
        SCOPED_TRACE(::testing::Message() << "id " << k.command_id << " key " << k.key);
        TearDown();
        SetUp();
        Fighter& f = fighters[0];
        f.command_id = k.command_id;
        f.stance = k.stance;
        f.power = k.power;
        // Stance 23 rows start in 24, the move the stance toggle leads to.
        if (k.stance == 23) Place(0, 24, Fixture_First(24));
        Input(0).extra_pressed[static_cast<std::size_t>(k.key)] = 1;
        Interpret_Fighter_Input(0);
        // This is the move the key's button starts with no command: 180 for key 0, and 210 or 242
        // for key 1 depending on stance. Rows marked 999 expect it.
        const int plain = k.key == 0 ? 180 : (k.stance == 0 ? 210 : 242);
        EXPECT_EQ(f.move, k.move_after == 999 ? plain : k.move_after);
        EXPECT_EQ(f.stance, k.stance_after);
        EXPECT_EQ(f.super_active, k.move_after == 221 || k.move_after == 191 ? 1 : 0);
    }
}

// "d" holds down for one read, and "X" holds down and right with punch1. The next call starts 220
// as a command move and wipes the ring.
TEST_F(Interpreter, MotionAndButtonThroughTheInputRecord) {
    // Down, down-forward and punch1: ban's slot 13.
    Play("dX");
    EXPECT_EQ(fighters[0].move, 220);
    EXPECT_EQ(fighters[0].in_command_move, 1);
    EXPECT_TRUE(Ring_Cleared(fighters[0]));
}

// With command id 3, the pressed button selects slots 12 to 15. Character 7 grabs at 8.5 but not
// at 8.6, and no one grabs an opponent busy in 180. A grab changes the opponent's move and locks
// them.
TEST_F(Interpreter, CharacterGrabs) {
    struct Case {
        int character, stance_button;
        float distance;
        int opponent_move;
        int move_after, opponent_after;
    };
    const Case cases[] = {
        {7, punch1_button, 8.5f, 22, 361, 431},
        {7, punch2_button, 8.0f, 22, 365, 435},
        {4, punch2_button, 8.0f, 22, 371, 441},
        {4, kick2_button, 8.0f, 22, 371, 441},
        {4, kick1_button, 8.0f, 22, 210, 22},  // no grab for kick1 (bruce's slot 15 is empty)
        {7, punch1_button, 8.6f, 22, 180, 22},  // out of reach (reimei's slot 13 is empty)
        {7, punch2_button, 8.0f, 180, 267, 180},  // a busy opponent is not grabbed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "character " << k.character << " button " << k.stance_button);
        TearDown();
        SetUp();
        character_id[0] = k.character;
        fighter_distance = k.distance;
        Place(1, k.opponent_move, Fixture_First(k.opponent_move));
        fighters[0].command_id = 3;
        Press(0, k.stance_button);
        Interpret_Fighter_Input(0);
        EXPECT_EQ(fighters[0].move, k.move_after);
        EXPECT_EQ(fighters[1].move, k.opponent_after);
        const bool grabbed = k.opponent_after != k.opponent_move;
        EXPECT_EQ(fighters[1].action_lock, grabbed ? 1 : 0);
        if (grabbed) {
            EXPECT_EQ(fighters[0].in_command_move, 1);
        }
    }
}

// Placing 211 one frame before its link frame lets kick1 with id 5 (slot 23) chain into 190. At
// the link frame itself, 211 carries on.
TEST_F(Interpreter, ChainsAndButtonsWhileBusy) {
    Fighter& f = fighters[0];
    // ban: 211 + down-back kick1 (slot 23) links to 190 before the link frame.
    for (int offset : {-1, 0}) {
        SCOPED_TRACE(offset);
        Place(0, 211, Fixture_Link(211) + offset);
        f.in_command_move = 1;
        f.command_id = 5;
        // Input is cleared on each pass so the previous pass's press does not carry over.
        player_input[0] = {};
        Press(0, kick1_button);
        Interpret_Fighter_Input(0);
        EXPECT_EQ(f.move, offset < 0 ? 190 : 211);
    }

    // Forward and punch1 during a plain punch: 181 as a command move.
    Place(0, 180, Fixture_First(180) + 3);
    f.in_command_move = 0;
    f.command_id = -1;
    player_input[0] = {};
    // The command id is -1 here, so no command slot applies; forward taps with punch1 during plain
    // 180 still give 181 as a command move.
    Input(0).right_tap_count = 2;
    Press(0, punch1_button);
    Interpret_Fighter_Input(0);
    EXPECT_EQ(f.move, 181);
    EXPECT_EQ(f.in_command_move, 1);

    // The neutral button while busy is queued instead of dropped.
    struct Case {
        int move, button, down;
        int queued;
    };
    // While busy, the pressed button's neutral move goes into pending_move and move_pending, and
    // the current move is kept. Examples: punch1 in 180 queues 180, kick2 queues 290, and punch2
    // while crouched in 37 queues 39.
    for (const Case& k : {Case{180, punch1_button, 0, 180}, Case{180, kick2_button, 0, 290},
                          Case{38, kick1_button, 1, 38}, Case{37, punch2_button, 1, 39}}) {
        SCOPED_TRACE(k.move);
        Place(0, k.move, Fixture_First(k.move) + 3);
        f.in_command_move = 0;
        f.crouching = k.down;
        move_pending[0] = 0;
        player_input[0] = {};
        Input(0).down_held = static_cast<std::int16_t>(k.down);
        Press(0, k.button);
        Interpret_Fighter_Input(0);
        EXPECT_EQ(f.move, k.move);
        EXPECT_EQ(move_pending[0], 1);
        EXPECT_EQ(pending_move[0], k.queued);
    }
}

// Up alone jumps with 9, and up with a side jumps with 21; a busy fighter cannot jump. Down from
// idle gives 30, then 32, which loops, and releasing down gives 31. Back with an attacking
// opponent guards in 8, or in 35 while crouched. Forward under threat only walks.
TEST_F(Interpreter, JumpsCrouchesAndGuards) {
    struct Case {
        int move, frame_offset, crouching;
        bool up, down, left, right, threat;
        int move_after, frame_offset_after;
    };
    const Case cases[] = {
        {22, 0, 0, true, false, false, false, false, 9, 0},
        {22, 0, 0, true, false, false, true, false, 21, 0},
        {22, 0, 0, true, false, true, false, false, 21, 0},
        {180, 2, 0, true, false, false, false, false, 180, 2},  // busy: no jump
        {22, 0, 0, false, true, false, false, false, 30, 0},
        {30, 10, 0, false, true, false, false, false, 32, 0},
        {32, 10, 1, false, true, false, false, false, 32, 0},  // the crouch loops
        {32, 3, 1, false, false, false, false, false, 31, 0},
        {22, 0, 0, false, false, true, false, true, 8, 0},
        {8, 7, 0, false, false, true, false, true, 8, 4},  // the guard frame holds
        {32, 3, 1, false, true, true, false, true, 35, 0},
        {22, 0, 0, false, false, false, true, true, 1, 0},  // forward is no guard
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << k.move << " up " << k.up << " down " << k.down << " left "
                                          << k.left << " right " << k.right);
        TearDown();
        SetUp();
        Fighter& f = fighters[0];
        Place(0, k.move, Fixture_First(k.move) + k.frame_offset);
        f.crouching = k.crouching;
        fighters[1].attack_started = k.threat ? 1 : 0;
        Player_Input& in = Input(0);
        in.up_held = k.up;
        in.down_held = k.down;
        in.left_held = k.left;
        in.right_held = k.right;
        Interpret_Fighter_Input(0);
        EXPECT_EQ(f.move, k.move_after);
        // Every new move starts at its first frame. A held guard in 8 is sent from offset 7 back
        // to offset 4.
        EXPECT_EQ(f.frame_cursor, Fixture_First(k.move_after) + k.frame_offset_after);
        if (k.move_after == 9 || k.move_after == 21) {
            EXPECT_EQ(f.airborne, 1);
            EXPECT_EQ(f.jump_direction, k.right ? 1 : (k.left ? -1 : 0));
            // Jump direction is +1 for right, -1 for left and 0 for straight up, and the
            // horizontal step is 1.9 times step_sin[90] or step_sin[270].
            const float step_x = k.right ? 1.9f * step_sin[90] : (k.left ? 1.9f * step_sin[270] : 0.0f);
            EXPECT_FLOAT_EQ(f.jump_step.x, step_x);
        }
        if (k.move_after == 35) {
            EXPECT_EQ(f.crouching, 1);
        }
    }
}

// Holding punch1 and kick1 starts move_power_charge, whose frames begin at Fixture_First(599).
// While both stay held, offset 42 loops back to 26 and offset 41 is left as it is.
TEST_F(Interpreter, PowerChargeLoopsWhileBothButtonsAreHeld) {
    Fighter& f = fighters[0];
    Player_Input& in = Input(0);
    in.button_held[0] = 1;  // punch1
    in.button_held[2] = 1;  // kick1
    Interpret_Fighter_Input(0);
    EXPECT_EQ(f.move, move_power_charge);
    const int first = Fixture_First(599);
    f.frame_cursor = first + 42;
    Interpret_Fighter_Input(0);
    EXPECT_EQ(f.frame_cursor, first + 26);
    f.frame_cursor = first + 41;
    Interpret_Fighter_Input(0);
    EXPECT_EQ(f.frame_cursor, first + 41);

    // A direction ends the charge back to the stance's idle, from which the
    // same call walks: stance 23 walks back in 26.
    f.stance = 23;
    f.part_trail_active[5] = 1;
    in.left_held = 1;
    Interpret_Fighter_Input(0);
    EXPECT_EQ(f.move, 26);
    EXPECT_EQ(f.part_trail_active[5], 0);
}

// While round_finished is set or the opponent freezes, the call changes nothing. The press made
// before those calls still starts 180 afterwards, so the ignored calls do not consume it.
TEST_F(Interpreter, NothingWhenTheRoundIsWonOrTheOpponentFreezes) {
    Press(0, punch1_button);
    round_finished = 1;
    Interpret_Fighter_Input(0);
    EXPECT_EQ(fighters[0].move, move_idle_a_settle);
    round_finished = 0;
    fighters[1].freezes_opponent = 1;
    Interpret_Fighter_Input(0);
    EXPECT_EQ(fighters[0].move, move_idle_a_settle);
    fighters[1].freezes_opponent = 0;
    Interpret_Fighter_Input(0);
    EXPECT_EQ(fighters[0].move, 180);
}

}  // namespace
