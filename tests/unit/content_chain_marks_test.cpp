// The follow-up marks in the generated frame tables: a CPU side presses a
// chain follow-up only on a frame of its own move whose event code is 1, so
// every move a chain table row starts from carries event 1 from the frame
// after its last active frame up to its link frame, and no other frame does.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/file_names.h"
#include "fight/fight.h"
#include "tests/unit/content_pack_files.h"

namespace {

using namespace content_test;

struct Table {
    std::string name;
    Data d;
    int frames = 0;
    int First(int move) const { return S16(d, 4 * static_cast<std::size_t>(move)); }
    int Last(int move) const { return S16(d, 4 * static_cast<std::size_t>(move) + 2); }
    int Link(int move) const { return S16(d, 4000 + 4 * static_cast<std::size_t>(move) + 2); }
    int Event(int frame) const {
        return S16(d, 8004 + 14 * static_cast<std::size_t>(frames) + 2 * static_cast<std::size_t>(frame));
    }
    bool Has(int move) const { return First(move) > 0 && Last(move) >= First(move); }
};

Table Load(const std::string& name) {
    Table t{name, Pack_File(name)};
    t.frames = S16(t.d, 8000) + 1;
    return t;
}

// The window of a move: after its last active frame, up to its link frame.
std::pair<int, int> Window(const Table& t, int move) {
    int last_active = -1;
    for (int f = t.First(move); f < t.Link(move); ++f) {
        if (t.Event(f) >= 2) last_active = f;
    }
    return {last_active + 1, t.Link(move)};
}

class Content_Chain_Marks : public ::testing::Test {
protected:
    void SetUp() override { Init_Move_Tables(); }
};

TEST_F(Content_Chain_Marks, EveryFromMoveIsMarkedFromItsLastActiveFrameToItsLink) {
    const Table shared = Load(preload_table_file_name);
    std::array<std::set<int>, 2> marked_moves;  // shared, own; for the stray-mark check
    for (int c = 0; c < 15; ++c) {
        const Table own = Load(character_motion_files[static_cast<std::size_t>(c)].table);
        std::set<int> own_from;
        for (const Chain_Entry& entry : chain_table[static_cast<std::size_t>(c)]) {
            if (entry.from_move == empty_chain_field) continue;
            const int move = entry.from_move;
            const Table& t = own.Has(move) ? own : shared;
            SCOPED_TRACE(t.name + " move " + std::to_string(move));
            ASSERT_TRUE(t.Has(move));
            ASSERT_GT(t.Link(move), t.First(move));
            const auto [from, to] = Window(t, move);
            ASSERT_GT(from, t.First(move)) << "an attack comes before the window";
            for (int f = from; f <= to; ++f) {
                const int e = t.Event(f);
                // A landing or fall mark keeps its own meaning.
                EXPECT_TRUE(e == 1 || e == 2 || e == 3) << "frame " << f - t.First(move) << " event " << e;
            }
            if (&t == &own) own_from.insert(move);
        }
        // Event 1 appears nowhere else in the character's own table.
        for (int f = 0; f < own.frames; ++f) {
            if (own.Event(f) != 1) continue;
            bool inside = false;
            for (int move : own_from) {
                const auto [from, to] = Window(own, move);
                inside = inside || (f >= from && f <= to);
            }
            EXPECT_TRUE(inside) << own.name << " frame " << f << " is marked outside every follow-up window";
        }
    }
}

// Marks are never attack frames, so they neither start nor continue attacks.
TEST_F(Content_Chain_Marks, MarkedFramesCarryNoAttackValue) {
    for (int c = -1; c < 15; ++c) {
        const Table t = Load(c < 0 ? preload_table_file_name : character_motion_files[static_cast<std::size_t>(c)].table);
        int marked = 0;
        for (int f = 1; f < t.frames; ++f) {
            if (t.Event(f) != 1) continue;
            ++marked;
            const int attack = S16(t.d, 8004 + 16 * static_cast<std::size_t>(t.frames) + 2 * static_cast<std::size_t>(f));
            EXPECT_LE(attack % 100, 0) << t.name << " frame " << f;
        }
        EXPECT_GT(marked, 0) << t.name;
    }
}

}  // namespace
