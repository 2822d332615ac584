// Frame tables: the move tables, the timeline, the checks on what the
// timeline may hold, and the guarded timeline read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "fight/fight.h"
#include "tests/unit/assets_test_bytes.h"

namespace {

// One frame as the test writes it. Roots are in table units, which the parser stores times ten, so
// 0.5 reads back as 5.0.
struct Test_Frame {
    int keyframe;
    float root_x, root_y, root_z;
    int event;
    int attack;
};

// Builds a table in its file layout. First come the a and b move pairs, 1000 each of two 16-bit
// values, 8000 bytes in all. Then come the last frame index and a two-byte filler, then each frame
// field as a column across all frames. The a pairs feed move_first_frame and move_last_frame; the
// b pairs feed move_alt_first_frame and move_followup_frame.
struct Test_Table {
    std::array<std::array<int, 2>, 1000> a{};
    std::array<std::array<int, 2>, 1000> b{};
    std::vector<Test_Frame> frames;
    // -2 is the sentinel because -1 is itself a value the tests write on purpose.
    int last_frame_written = -2;  // -2: frames.size() - 1

    Test_Bytes Bytes() const {
        Test_Bytes out;
        for (const auto& pair : a) out.S16(pair[0]).S16(pair[1]);
        for (const auto& pair : b) out.S16(pair[0]).S16(pair[1]);
        // The header holds the last index, not the count: three frames write 2.
        out.S16(last_frame_written == -2 ? static_cast<int>(frames.size()) - 1 : last_frame_written).U16(0x5A5A);
        for (const Test_Frame& f : frames) out.S16(f.keyframe);
        for (const Test_Frame& f : frames) out.F32(f.root_x).F32(f.root_y).F32(f.root_z);
        for (const Test_Frame& f : frames) out.S16(f.event);
        for (const Test_Frame& f : frames) out.S16(f.attack);
        return out;
    }
};

class Frame_Tables : public ::testing::Test {
protected:
    // Clears the timeline and the fighter records. The tests that loop over cases call it again by
    // hand, since the fixture runs it only once per test.
    void SetUp() override {
        std::memset(&motion_timeline, 0, sizeof motion_timeline);
        fighters = {};
    }
    // The file name passed in appears in the parser's warning text, which
    // FramesPastTheTimelineAreWarnedAndSkipped matches.
    static int Preload(const Test_Table& t, int player = 0) {
        const Test_Bytes b = t.Bytes();
        return Parse_Preload_Table(b.Data(), b.Size(), "PRELOAD.TBL", player);
    }
    static int Character(const Test_Table& t, int player = 0) {
        const Test_Bytes b = t.Bytes();
        return Parse_Character_Table(b.Data(), b.Size(), "ban.tbl", player);
    }
    // Captures what the parser prints to stdout so a test can compare the warning exactly.
    static std::string Printed(const std::function<void()>& run) {
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }
    // A shared table of `frames` frames and a shared motion whose last
    // keyframe is `last_keyframe`.
    static void Load_Shared(int player, int frames, int last_keyframe) {
        // Set before parsing: the parser checks keyframes against it and numbers a character's own
        // keyframes after it.
        fighters[player].preload_last_keyframe = last_keyframe;
        Test_Table shared;
        shared.a[5] = {10, 20};
        shared.b[5] = {12, 15};
        shared.frames.assign(static_cast<std::size_t>(frames), Test_Frame{1, 0, 0, 0, 0, 0});
        ASSERT_EQ(Preload(shared, player), 1);
    }
};

TEST_F(Frame_Tables, SharedTableFillsMovesAndTimelineAsGiven) {
    Test_Table t;
    t.a[5] = {10, 20};
    t.a[6] = {0, 30000};  // a missing move passes as it is
    t.b[5] = {12, 15};
    t.frames = {{0, 0.5f, -1.0f, 2.0f, 4, 112}, {7, 0, 0, 0, -30, 0}, {3, 0, 0.25f, 0, 0, 5}};
    fighters[1].preload_last_keyframe = 10;
    ASSERT_EQ(Preload(t, 1), 1);

    const Fighter& f = fighters[1];
    EXPECT_EQ(f.move_first_frame[5], 10);
    EXPECT_EQ(f.move_last_frame[5], 20);
    EXPECT_EQ(f.move_first_frame[6], 0);
    EXPECT_EQ(f.move_last_frame[6], 30000);
    EXPECT_EQ(f.move_alt_first_frame[5], 12);
    EXPECT_EQ(f.move_followup_frame[5], 15);
    EXPECT_EQ(f.move, 999);  // the setters leave the last move loaded
    // preload_last_frame is the index of the last shared frame, 2 for three frames.
    EXPECT_EQ(f.preload_last_frame, 2);

    const auto& timeline = motion_timeline[1];
    EXPECT_EQ(timeline[0].timeline_root.x, 5.0f);
    EXPECT_EQ(timeline[0].timeline_root.y, -10.0f);
    EXPECT_EQ(timeline[0].timeline_root.z, 20.0f);
    EXPECT_EQ(timeline[0].timeline_event, 4);
    EXPECT_EQ(timeline[0].timeline_attack, 112);
    EXPECT_EQ(timeline[1].timeline_keyframe, 7);
    EXPECT_EQ(timeline[1].timeline_event, -30);
    EXPECT_EQ(timeline[2].timeline_root.y, 2.5f);
    EXPECT_EQ(timeline[2].timeline_attack, 5);
    // Player 0's row is untouched by a parse for player 1.
    EXPECT_EQ(motion_timeline[0][0].timeline_root.x, 0.0f);
}

TEST_F(Frame_Tables, CharacterTableFollowsTheSharedFramesAndKeyframes) {
    Load_Shared(0, 101, 40);  // shared frames 0..100, keyframes 0..40
    Test_Table t;
    t.a[7] = {1, 3};
    t.b[7] = {2, 2};
    t.frames = {{0, 1, 0, 0, 2, 0}, {5, 0, 0, 0, 0, 0}};
    ASSERT_EQ(Character(t), 1);

    const Fighter& f = fighters[0];
    // The character's frames follow the 101 shared ones, so its move value 1 lands at timeline
    // frame 102. Its keyframe 5 lands at 41 + 5 = 46.
    EXPECT_EQ(f.move_first_frame[7], 102);
    EXPECT_EQ(f.move_last_frame[7], 104);
    EXPECT_EQ(f.move_alt_first_frame[7], 103);
    EXPECT_EQ(f.move_followup_frame[7], 103);
    EXPECT_EQ(f.move_first_frame[5], 10);  // not in the character's table
    EXPECT_EQ(f.preload_last_frame, 100);
    EXPECT_EQ(motion_timeline[0][101].timeline_keyframe, 41);  // its own keyframe 0
    EXPECT_EQ(motion_timeline[0][101].timeline_root.x, 10.0f);
    EXPECT_EQ(motion_timeline[0][101].timeline_event, 2);
    EXPECT_EQ(motion_timeline[0][102].timeline_keyframe, 46);
    // Frame 100, the last shared one, keeps its shared keyframe 1.
    EXPECT_EQ(motion_timeline[0][100].timeline_keyframe, 1);
}

TEST_F(Frame_Tables, CharacterRangesThatAreNoRangeKeepTheSharedOne) {
    struct Case {
        const char* what;
        std::array<int, 2> pair;
    };
    const Case cases[] = {
        {"first frame 0", {0, 5}},        {"last before first", {6, 4}},   {"last frame 0", {3, 0}},
        {"first at the end", {13500, 13500}}, {"last at the end", {1, 13500}}, {"negative", {-5, 4}},
        {"lands past the timeline", {13390, 13400}},
    };
    // Each refused pair leaves move 5 as Load_Shared set it: 10..20 for the a pair, and 12 and 15
    // for the b pair.
    for (const Case& c : cases) {
        SetUp();
        Load_Shared(0, 101, 40);
        Test_Table t;
        t.a[5] = c.pair;
        t.b[5] = c.pair;
        t.frames = {{0, 0, 0, 0, 0, 0}};
        ASSERT_EQ(Character(t), 1) << c.what;
        EXPECT_EQ(fighters[0].move_first_frame[5], 10) << c.what;
        EXPECT_EQ(fighters[0].move_last_frame[5], 20) << c.what;
        EXPECT_EQ(fighters[0].move_alt_first_frame[5], 12) << c.what;
        EXPECT_EQ(fighters[0].move_followup_frame[5], 15) << c.what;
    }
}

TEST_F(Frame_Tables, RereadingTheSharedTableUndoesTheLastCharacter) {
    Load_Shared(0, 101, 40);
    Test_Table t;
    t.a[5] = {1, 2};
    t.frames = {{0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(Character(t), 1);
    EXPECT_EQ(fighters[0].move_first_frame[5], 102);
    // A fresh shared parse rewrites the move ranges, so the character's override of move 5 does
    // not survive it.
    Load_Shared(0, 101, 40);
    EXPECT_EQ(fighters[0].move_first_frame[5], 10);
}

TEST_F(Frame_Tables, FramesPastTheTimelineAreWarnedAndSkipped) {
    Test_Table shared;
    // Two frames too many: the parser warns once, keeps the first timeline_frame_count frames and
    // writes nothing into player 1's row.
    shared.frames.assign(timeline_frame_count + 2, Test_Frame{0, 0, 0, 0, 3, 0});
    std::string printed = Printed([&] { ASSERT_EQ(Preload(shared, 0), 1); });
    EXPECT_EQ(printed, "Load_Preload_Table ERROR(PRELOAD.TBL): max_frame is too large!!!\r\n");
    EXPECT_EQ(fighters[0].preload_last_frame, timeline_frame_count - 1);
    EXPECT_EQ(motion_timeline[0][timeline_frame_count - 1].timeline_event, 3);
    EXPECT_EQ(motion_timeline[1][0].timeline_event, 0);

    // Player 1's shared frames end ten short of the timeline's end, so only the first ten of the
    // twenty own frames fit. Frame count - 11, just before them, stays the shared one with event
    // 0.
    Load_Shared(1, timeline_frame_count - 10, 0);
    Test_Table own;
    own.frames.assign(20, Test_Frame{0, 0, 0, 0, 9, 0});
    printed = Printed([&] { ASSERT_EQ(Character(own, 1), 1); });
    EXPECT_EQ(printed, "Load_Character_Table ERROR(ban.tbl): max_frame is too large!!!\r\n");
    EXPECT_EQ(motion_timeline[1][timeline_frame_count - 1].timeline_event, 9);
    EXPECT_EQ(motion_timeline[1][timeline_frame_count - 10].timeline_event, 9);
    EXPECT_EQ(motion_timeline[1][timeline_frame_count - 11].timeline_event, 0);
}

TEST_F(Frame_Tables, ValuesWithNoMeaningAreStoredAsZero) {
    struct Case {
        const char* what;
        Test_Frame frame;
        Test_Frame stored;
    };
    // Shared keyframes 0..40, so the banks hold 0..40 and 41..2540.
    const Case cases[] = {
        {"keyframes at the bank edges", {40, 0, 0, 0, 0, 0}, {40, 0, 0, 0, 0, 0}},
        {"last own keyframe", {40 + own_motion_capacity, 0, 0, 0, 0, 0}, {40 + own_motion_capacity, 0, 0, 0, 0, 0}},
        {"keyframe past the own motion", {41 + own_motion_capacity, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"negative keyframe", {-1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {"sound cue and bone 21", {0, 0, 0, 0, -204, 0}, {0, 0, 0, 0, -204, 0}},
        {"cue past the last", {0, 0, 0, 0, -205, 0}, {0, 0, 0, 0, 0, 0}},
        {"bone past 21", {0, 0, 0, 0, 22, 0}, {0, 0, 0, 0, 0, 0}},
        {"bone 21", {0, 0, 0, 0, 21, 0}, {0, 0, 0, 0, 21, 0}},
        {"face level and last kind", {0, 0, 0, 0, 0, 743}, {0, 0, 0, 0, 0, 743}},
        {"kind past 43", {0, 0, 0, 0, 0, 144}, {0, 0, 0, 0, 0, 0}},
        {"level past 7", {0, 0, 0, 0, 0, 801}, {0, 0, 0, 0, 0, 0}},
        {"negative attack", {0, 0, 0, 0, 0, -2}, {0, 0, 0, 0, 0, 0}},
        {"attack over on a still frame", {0, 0, 0, 0, 0, -1}, {0, 0, 0, 0, 0, -1}},
        {"attack over on a cue frame", {0, 0, 0, 0, -30, -1}, {0, 0, 0, 0, -30, -1}},
        {"attack over on an attack frame", {0, 0, 0, 0, 7, -1}, {0, 0, 0, 0, 7, 0}},
        {"attack over where the event was dropped", {0, 0, 0, 0, 22, -1}, {0, 0, 0, 0, 0, -1}},
    };
    // Events keep sound cues down to -204 and bones 0..21. Attacks read as level times 100 plus
    // kind: 743 is level 7, kind 43, and is kept, while 144 and 801 go past a limit and are
    // zeroed. An attack of -1 survives on a still or cue frame but is zeroed on a frame whose
    // event is a bone, such as 7. Where event 22 was dropped to 0, the -1 is kept.
    for (const Case& c : cases) {
        SetUp();
        fighters[0].preload_last_keyframe = 40;
        Test_Table t;
        t.frames = {c.frame};
        ASSERT_EQ(Preload(t), 1) << c.what;
        const Timeline_Frame& stored = motion_timeline[0][0];
        EXPECT_EQ(stored.timeline_keyframe, c.stored.keyframe) << c.what;
        EXPECT_EQ(stored.timeline_event, c.stored.event) << c.what;
        EXPECT_EQ(stored.timeline_attack, c.stored.attack) << c.what;
    }
}

TEST_F(Frame_Tables, BrokenTablesStoreNothing) {
    Test_Table good;
    good.a[3] = {4, 5};
    good.frames = {{1, 0, 0, 0, 3, 0}, {1, 0, 0, 0, 3, 0}};
    Test_Bytes cut_header = good.Bytes();
    // 8003 bytes is one short of the 8004-byte header: 8000 bytes of move pairs plus the
    // last-index and filler fields.
    cut_header.data.resize(8003);
    Test_Bytes cut_frames = good.Bytes();
    cut_frames.data.pop_back();
    Test_Table lying = good;
    // Claims four frames (last index 3) where the bytes hold two.
    lying.last_frame_written = 3;
    Test_Table negative = good;
    // A last index of -1 says there are no frames, which the parser also refuses.
    negative.last_frame_written = -1;

    for (const Test_Bytes& b : {cut_header, cut_frames, lying.Bytes()}) {
        EXPECT_EQ(Parse_Preload_Table(b.Data(), b.Size(), "PRELOAD.TBL", 0), 0);
        EXPECT_EQ(Parse_Character_Table(b.Data(), b.Size(), "ban.tbl", 0), 0);
    }
    // The checks after this cover the loop's parses too: none of the refused tables wrote move 3,
    // the last frame or frame 0's event for player 0.
    EXPECT_EQ(Preload(negative), 0);
    EXPECT_EQ(fighters[0].move_first_frame[3], 0);
    EXPECT_EQ(fighters[0].preload_last_frame, 0);
    EXPECT_EQ(motion_timeline[0][0].timeline_event, 0);
    // Missing files load nothing and report 0, like a broken table.
    EXPECT_EQ(Load_Preload_Table("no such file", 0), 0);
    EXPECT_EQ(Load_Character_Table("no such file", 0), 0);
}

TEST_F(Frame_Tables, TimelineReadsOffEitherEndStayOnTheTimeline) {
    motion_timeline[1][0].timeline_event = 5;
    motion_timeline[1][timeline_frame_count - 1].timeline_event = 7;
    struct Case {
        int frame;
        int event;
    };
    for (const Case& c : {Case{-1, 5}, Case{-3, 5}, Case{0, 5}, Case{timeline_frame_count - 1, 7},
                          Case{timeline_frame_count, 7}, Case{timeline_frame_count + 9000, 7}}) {
        // Timeline_At clamps the frame into 0..timeline_frame_count - 1. So -3 reads frame 0
        // (event 5), and timeline_frame_count + 9000 reads the last frame (event 7).
        EXPECT_EQ(Timeline_At(1, c.frame).timeline_event, c.event) << c.frame;
    }
}

}  // namespace
