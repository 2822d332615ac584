// Motion and skeleton files, and the refit of the shared motion to a
// skeleton.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "assets/assets.h"
#include "fight/fight.h"
#include "tests/unit/assets_test_bytes.h"

namespace {

// Bones 17, 18 and 21 never have records, and 19 and 20 only in kinds that carry them; the parser
// must skip the same bones to stay in step.
bool Has_Record(int bone, Motion_Kind kind) {
    if (bone == 17 || bone == 18 || bone == 21) return false;
    return kind.has_bones_19_20 || (bone != 19 && bone != 20);
}

// Recognisable entries: rotation i of a bone is bone * 10 + i + keyframe,
// kept inside what a packed digit can carry; position i is its negative.
int Rotation(int keyframe, int bone, int i) { return (bone * 10 + i + keyframe) % 400; }
int Position(int keyframe, int bone, int i) { return -Rotation(keyframe, bone, i); }

// Header is the last keyframe and last bone as 16-bit values; keyframes run 0 to last inclusive
// and bones 2 to last, each record being nine rotation entries and then three positions.
Test_Bytes Motion_Bytes(int last_keyframe, int last_bone, Motion_Kind kind) {
    Test_Bytes b;
    b.U16(last_keyframe).U16(last_bone);
    for (int k = 0; k <= last_keyframe; ++k) {
        for (int bone = 2; bone <= last_bone; ++bone) {
            if (!Has_Record(bone, kind)) continue;
            if (kind.plain) {
                for (int i = 0; i < 9; ++i) b.S16(Rotation(k, bone, i));
            } else {
                for (int i = 0; i < 3; ++i) {
                    // Packs three entries into one int32 as three decimal digit groups, each
                    // biased by 500, the first in the lowest digits; entries 0, 0, 0 give
                    // 500500500.
                    b.S32((Rotation(k, bone, 3 * i) + 500) + (Rotation(k, bone, 3 * i + 1) + 500) * 1000 +
                          (Rotation(k, bone, 3 * i + 2) + 500) * 1000000);
                }
            }
            for (int i = 0; i < 3; ++i) b.S16(Position(k, bone, i));
        }
    }
    return b;
}

// A Bone_Motion holds the nine rotation entries first and then the three positions, with bone b in
// slot b - 2.
Bone_Motion Expected(int keyframe, int bone) {
    Bone_Motion m{};
    for (int i = 0; i < 9; ++i) m[i] = static_cast<std::int16_t>(Rotation(keyframe, bone, i));
    for (int i = 0; i < 3; ++i) m[9 + i] = static_cast<std::int16_t>(Position(keyframe, bone, i));
    return m;
}

// Rotations are shared by both players while positions are kept per player, so this joins one
// player's view of a slot.
Bone_Motion Preload(int player, int keyframe, int slot) {
    Bone_Motion m{};
    std::copy_n(preload_rotations[keyframe][slot].begin(), 9, m.begin());
    std::copy_n(preload_positions[player][keyframe][slot].begin(), 3, m.begin() + 9);
    return m;
}

// The fields are plain then has_bones_19_20: plain_a is plain without bones 19 and 20, plain_x
// plain with them, packed_a packed without.
constexpr Motion_Kind plain_a{true, false};
constexpr Motion_Kind plain_x{true, true};
constexpr Motion_Kind packed_a{false, false};

class Motion_Files : public ::testing::Test {
protected:
    // The parsers write into globals, so each test starts from zeroed banks, offsets and fighters.
    void SetUp() override {
        std::memset(&knights, 0, sizeof knights);
        std::memset(&preload_rotations, 0, sizeof preload_rotations);
        std::memset(&preload_positions, 0, sizeof preload_positions);
        bone_offset = {};
        fighters = {};
    }
    static std::string Printed(const std::function<void()>& run) {
        testing::internal::CaptureStdout();
        run();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(Motion_Files, KindComesFromTheExtension) {
    struct Case {
        const char* name;
        bool plain;
        bool bones_19_20;
    };
    // Case does not matter, as x.Fa3 shows; a name with no dot, a trailing dot or a second dot
    // gets the default of packed with bones 19 and 20.
    for (const Case& c : {Case{"PRELOAD.FA", false, false}, Case{"ban.fa3", true, false},
                          Case{"honoka.fx3", true, true}, Case{"hana.fa", false, false},
                          Case{"demo.fx", false, true}, Case{"x.Fa3", true, false}, Case{"a.b.fa3", false, true},
                          Case{"plain", false, true}, Case{"end.", false, true}}) {
        const Motion_Kind kind = Motion_Kind_Of(c.name);
        EXPECT_EQ(kind.plain, c.plain) << c.name;
        EXPECT_EQ(kind.has_bones_19_20, c.bones_19_20) << c.name;
    }
}

TEST_F(Motion_Files, OwnMotionOfTheXKindReadsBones19And20AndCopies17And18) {
    const Test_Bytes b = Motion_Bytes(2, 21, plain_x);
    ASSERT_EQ(Parse_Own_Motion(b.Data(), b.Size(), "m.fx3", plain_x, 1), 1);
    const auto& own = knights[1].own_motion;
    for (int k = 0; k <= 2; ++k) {
        // Records read from the file sit at slot bone - 2.
        for (int bone : {2, 3, 7, 13, 16, 19, 20}) EXPECT_EQ(own[k][bone - 2], Expected(k, bone)) << k << " " << bone;
        EXPECT_EQ(own[k][15], Expected(k, 7));   // bone 17
        EXPECT_EQ(own[k][16], Expected(k, 13));  // bone 18
        // Slot 19 is bone 21, which has no record and stays zero.
        EXPECT_EQ(own[k][19], Bone_Motion{});    // bone 21 has no motion
    }
    // Keyframe 3 lies past the file's last keyframe 2, and player 0 was not loaded, so both stay
    // zero.
    EXPECT_EQ(own[3][0], Bone_Motion{});
    EXPECT_EQ(knights[0].own_motion[0][0], Bone_Motion{});
}

TEST_F(Motion_Files, TheAKindGivesBones19And20NoTurnAndThePlaceOf7And13) {
    const Test_Bytes b = Motion_Bytes(1, 21, plain_a);
    ASSERT_EQ(Parse_Own_Motion(b.Data(), b.Size(), "m.fa3", plain_a, 0), 1);
    const auto& own = knights[0].own_motion;
    for (int k = 0; k <= 1; ++k) {
        Bone_Motion bone_19{};
        Bone_Motion bone_20{};
        // Without records for 19 and 20, those bones copy only the positions of 7 and 13 and keep
        // all nine rotation entries at zero.
        std::copy_n(Expected(k, 7).begin() + 9, 3, bone_19.begin() + 9);
        std::copy_n(Expected(k, 13).begin() + 9, 3, bone_20.begin() + 9);
        EXPECT_EQ(own[k][17], bone_19);
        EXPECT_EQ(own[k][18], bone_20);
        // Bone 16 is read after bones that have no record, so a wrong skip would shift this slot.
        EXPECT_EQ(own[k][14], Expected(k, 16));  // and the records stayed in step
    }
}

TEST_F(Motion_Files, PreloadIsPackedAndFillsBothPlayersPositions) {
    const Test_Bytes b = Motion_Bytes(3, 21, packed_a);
    ASSERT_EQ(Parse_Preload_Motion(b.Data(), b.Size(), "PRELOAD.FA", packed_a), 1);
    for (int k = 0; k <= 3; ++k) {
        for (int bone : {2, 7, 16}) {
            EXPECT_EQ(Preload(0, k, bone - 2), Expected(k, bone));
            EXPECT_EQ(Preload(1, k, bone - 2), Expected(k, bone));
        }
        // Slot 16 is bone 18, which copies bone 13 for each player.
        EXPECT_EQ(Preload(1, k, 16), Expected(k, 13));
    }
    for (const Fighter& f : fighters) {
        EXPECT_EQ(f.preload_last_keyframe, 3);
        EXPECT_EQ(f.first_bone, 2);
    }
}

TEST_F(Motion_Files, PackedDigitsDecodeWithTheirBias) {
    struct Case {
        std::int32_t packed;
        std::array<std::int16_t, 3> entries;
    };
    // 1002003 splits from the lowest digits as 003, 002 and 001, giving 3 - 500 = -497, -498 and
    // -499.
    for (const Case& c : {Case{500500500, {0, 0, 0}}, Case{999999999, {499, 499, 499}}, Case{0, {-500, -500, -500}},
                          Case{1002003, {-497, -498, -499}}}) {
        Test_Bytes b;
        b.U16(0).U16(2);
        // Last keyframe 0 and last bone 2: a single record, whose three positions must reach
        // player 1 as well.
        b.S32(c.packed).S32(500500500).S32(500500500).S16(1).S16(2).S16(3);
        ASSERT_EQ(Parse_Preload_Motion(b.Data(), b.Size(), "PRELOAD.FA", packed_a), 1);
        EXPECT_EQ(preload_rotations[0][0][0], c.entries[0]) << c.packed;
        EXPECT_EQ(preload_rotations[0][0][1], c.entries[1]) << c.packed;
        EXPECT_EQ(preload_rotations[0][0][2], c.entries[2]) << c.packed;
        EXPECT_EQ(preload_positions[1][0][0][2], 3);
    }
}

TEST_F(Motion_Files, LastBone16ReadsAndDerivesNothingFrom17On) {
    const Test_Bytes b = Motion_Bytes(1, 16, plain_a);
    ASSERT_EQ(Parse_Own_Motion(b.Data(), b.Size(), "m.fa3", plain_a, 0), 1);
    EXPECT_EQ(knights[0].own_motion[1][14], Expected(1, 16));
    // With the file ending at bone 16, nothing from bone 17 on is read or copied.
    for (int slot = 15; slot < motion_bone_slots; ++slot) EXPECT_EQ(knights[0].own_motion[1][slot], Bone_Motion{});
}

TEST_F(Motion_Files, BonesPast21AreReadPastAndNotStored) {
    const Test_Bytes b = Motion_Bytes(1, 23, plain_x);
    // Bones 22 and 23 are read past, which keeps keyframe 1's bone 2 in the right place.
    std::string printed = Printed([&] { ASSERT_EQ(Parse_Own_Motion(b.Data(), b.Size(), "m.fx3", plain_x, 0), 1); });
    EXPECT_EQ(printed, "Load_Motion ERROR(m.fx3): max_bone is too large!!!\r\n");
    EXPECT_EQ(knights[0].own_motion[1][0], Expected(1, 2));
    EXPECT_EQ(knights[0].own_motion[1][18], Expected(1, 20));
    EXPECT_EQ(knights[0].own_motion[1][19], Bone_Motion{});
    EXPECT_EQ(knights[1].own_motion[0][0], Bone_Motion{});
}

TEST_F(Motion_Files, KeyframesPastTheBanksAreWarnedAndSkipped) {
    {
        // A last keyframe of capacity + 1 means capacity + 2 keyframes; only the first capacity
        // are kept, and player 1's bank must stay zero.
        const Test_Bytes b = Motion_Bytes(own_motion_capacity + 1, 2, plain_a);
        const std::string printed =
            Printed([&] { ASSERT_EQ(Parse_Own_Motion(b.Data(), b.Size(), "big.fa3", plain_a, 0), 1); });
        EXPECT_EQ(printed, "Load_Motion ERROR(big.fa3): max_keyframe is too large!!!\r\n");
        EXPECT_EQ(knights[0].own_motion[own_motion_capacity - 1][0], Expected(own_motion_capacity - 1, 2));
        EXPECT_EQ(knights[1].own_motion[0][0], Bone_Motion{});  // the next block is untouched
    }
    {
        // The last keyframe index equals the capacity, so it is cut to capacity - 1 for both
        // fighters.
        const Test_Bytes b = Motion_Bytes(preload_keyframe_capacity, 2, packed_a);
        const std::string printed =
            Printed([&] { ASSERT_EQ(Parse_Preload_Motion(b.Data(), b.Size(), "PRELOAD.FA", packed_a), 1); });
        EXPECT_EQ(printed, "Load_Preload_Motion ERROR(PRELOAD.FA): max_keyframe is too large!!!\r\n");
        EXPECT_EQ(fighters[0].preload_last_keyframe, preload_keyframe_capacity - 1);
        EXPECT_EQ(fighters[1].preload_last_keyframe, preload_keyframe_capacity - 1);
    }
}

TEST_F(Motion_Files, FilesCutShortStoreNothing) {
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, Motion_Bytes(2, 21, packed_a).Size() - 1}) {
        Test_Bytes b = Motion_Bytes(2, 21, packed_a);
        b.data.resize(cut);
        // A marker that a refused preload must not overwrite.
        fighters[0].preload_last_keyframe = 9;
        EXPECT_EQ(Parse_Preload_Motion(b.Data(), b.Size(), "PRELOAD.FA", packed_a), 0);
        EXPECT_EQ(fighters[0].preload_last_keyframe, 9);
        EXPECT_EQ(preload_rotations[0][0][0], 0);
    }
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, Motion_Bytes(2, 21, plain_x).Size() - 1}) {
        Test_Bytes b = Motion_Bytes(2, 21, plain_x);
        b.data.resize(cut);
        EXPECT_EQ(Parse_Own_Motion(b.Data(), b.Size(), "m.fx3", plain_x, 0), 0);
        EXPECT_EQ(knights[0].own_motion[0][0], Bone_Motion{});
    }
}

TEST_F(Motion_Files, SkeletonOffsetsFillBones2On) {
    Test_Bytes b;
    // The first value is the last bone, followed by x, y, z floats for bones 2 through that bone.
    b.S16(4);
    for (float bone : {2.0f, 3.0f, 4.0f}) b.F32(bone).F32(bone * 2.0f).F32(bone * 3.0f);
    // Bone 5 lies past the file's last bone 4 and must keep this value; bone 1 is never written.
    bone_offset[5] = {7, 7, 7};
    ASSERT_EQ(Parse_Skeleton(b.Data(), b.Size(), "s.bsc"), 1);
    EXPECT_EQ(bone_offset[2].x, 2.0f);
    EXPECT_EQ(bone_offset[4].z, 12.0f);
    EXPECT_EQ(bone_offset[5].x, 7.0f);  // beyond the file's last bone: as it was
    EXPECT_EQ(bone_offset[1].x, 0.0f);
}

TEST_F(Motion_Files, SkeletonPastThirtyBonesIsCutAndBrokenOnesRefused) {
    Test_Bytes big;
    // Declares bones up to 31, past the room the skeleton has; the warning prints and bones up to
    // 29 are still stored.
    big.S16(31);
    for (int bone = 2; bone <= 31; ++bone) big.F32(static_cast<float>(bone)).F32(0).F32(0);
    const std::string printed = Printed([&] { ASSERT_EQ(Parse_Skeleton(big.Data(), big.Size(), "s.bsc"), 1); });
    EXPECT_EQ(printed, "Load_Skeleton ERROR(s.bsc): max_bone is too large!!!\r\n");
    EXPECT_EQ(bone_offset[29].x, 29.0f);

    Test_Bytes negative;
    negative.S16(-3);
    Test_Bytes cut;
    cut.S16(3).F32(1).F32(1).F32(1).F32(1);
    // A negative count, a file one float short of bone 3, and an empty file are all refused with
    // offsets unchanged.
    for (const Test_Bytes& b : {negative, cut, Test_Bytes{}}) {
        bone_offset[2].x = 5.0f;
        EXPECT_EQ(Parse_Skeleton(b.Data(), b.Size(), "s.bsc"), 0);
        EXPECT_EQ(bone_offset[2].x, 5.0f);
    }
}

// One shared keyframe: bone 3 turned a quarter about z and lifted, every
// other bone unturned at the origin, and only bone 5 with an offset.
class Refit : public Motion_Files {
protected:
    void SetUp() override {
        Motion_Files::SetUp();
        // A rotation entry of 500 stands for 1, so every bone starts unturned; slot 1 is bone 3.
        for (auto& bone : preload_rotations[0]) bone = {500, 0, 0, 0, 500, 0, 0, 0, 500};
        preload_rotations[0][1] = {0, 500, 0, -500, 0, 0, 0, 0, 500};
        for (auto& player : preload_positions) {
            player[0][1] = {250, 125, 0};
            // Slot 3 is bone 5, whose stored position must be replaced by the refit.
            player[0][3] = {250, 0, 500};
        }
        bone_offset[5] = {1, 0, 0};
        fighters[0].preload_last_keyframe = 0;
    }
};

TEST_F(Refit, ChildMovesToItsOffsetThroughTheParent) {
    Refit_Preload_Positions(0);
    // Bone 5 gets (-250, 625, 0) from bone 3's (250, 125, 0), its quarter turn and the offset (1,
    // 0, 0); its own stored z of 500 does not survive.
    EXPECT_EQ(preload_positions[0][0][3], (Position_Key{-250, 625, 0}));  // bone 5
    EXPECT_EQ(preload_positions[0][0][1], (Position_Key{250, 125, 0}));   // the root stays
    EXPECT_EQ(preload_positions[0][0][9], (Position_Key{250, 125, 0}));   // bone 11: no offset
    EXPECT_EQ(preload_positions[0][0][4], (Position_Key{-250, 625, 0}));  // bone 6 follows the refitted 5
    // Refitting player 0 leaves player 1's positions as they were.
    EXPECT_EQ(preload_positions[1][0][3], (Position_Key{250, 0, 500}));   // the other player's copy
}

TEST_F(Refit, RefittingAgainDoesNotAccumulate) {
    Refit_Preload_Positions(0);
    const auto once = preload_positions[0][0];
    Refit_Preload_Positions(0);
    // A second refit gives the same result, so it must not build on positions an earlier refit
    // wrote.
    EXPECT_EQ(preload_positions[0][0], once);
}

TEST_F(Refit, HostileOffsetsSaturateInsteadOfOverflowing) {
    bone_offset[5] = {1e30f, 0.0f, -1e30f};
    Refit_Preload_Positions(0);
    // Offsets of 1e30 must clamp to the int16 limits instead of wrapping.
    EXPECT_EQ(preload_positions[0][0][3][0], -32768);
    EXPECT_EQ(preload_positions[0][0][3][1], 32767);

    bone_offset[5] = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    Refit_Preload_Positions(0);
    // A NaN offset gives all three entries of bone 5 as zero.
    EXPECT_EQ(preload_positions[0][0][3], (Position_Key{0, 0, 0}));
}

TEST_F(Motion_Files, LoadMotionRefitsThenReportsAMissingMotionFile) {
    const auto directory = std::filesystem::temp_directory_path() / ("motion_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    const auto old_directory = std::filesystem::current_path();
    // Works in a per-process temporary directory and returns to the old one at the end.
    std::filesystem::current_path(directory);
    Test_Bytes skeleton;
    // A skeleton whose last bone is 2, giving bone 2 an x offset of 4.
    skeleton.S16(2).F32(4.0f).F32(0).F32(0);
    skeleton.Write("s.bsc");
    Motion_Bytes(0, 21, plain_x).Write("m.fx3");

    // Loads the skeleton and the motion, refits, and returns 1.
    EXPECT_EQ(Load_Motion("m.fx3", "s.bsc", 1), 1);
    EXPECT_EQ(bone_offset[2].x, 4.0f);
    EXPECT_EQ(knights[1].own_motion[0][18], Expected(0, 20));

    // A missing motion file prints the open error and returns 0, and a missing skeleton does not
    // clear offsets already loaded.
    std::string printed = Printed([] { EXPECT_EQ(Load_Motion("none.fa", "none.bsc", 0), 0); });
    EXPECT_EQ(printed, "file open error none.fa\n");
    EXPECT_EQ(bone_offset[2].x, 4.0f);  // a missing skeleton keeps the last one
    // A missing preload file also returns 0.
    EXPECT_EQ(Load_Preload_Motion("none.fa"), 0);
    std::filesystem::current_path(old_directory);
    std::filesystem::remove_all(directory);
}

}  // namespace
