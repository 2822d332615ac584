// Every cell of every character's CPU tables, written out in a short
// notation so each sheet reads side by side with the design tables:
//   (s,c,b)  post stance s ("-" keeps it), command c, button b
//   (-,c,x|y) post in the current stance: button x in stance 0, y in stance 23
//   b, D+b   press b (with down); x/y: x within 8.5, y beyond
//   M<n> Set_Move n; LJ the low-or-jump kick; A approach; Dash; "-" nothing
//   T: toggle the stance first; S0:/S23: set it first
//   A599| approach instead when the opponent charges; Aweak| when weak
// A table is [modulus: entry for remainder 0, 1, ...].
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ai/cpu_internal.h"

namespace {

// Names the four CPU buttons as the sheets write them; any other value prints "?", so a wrong
// button shows up as a mismatched line instead of vanishing.
std::string Button(int b) {
    switch (b) {
    case cpu_punch1: return "p1";
    case cpu_kick1: return "k1";
    case cpu_punch2: return "p2";
    case cpu_kick2: return "k2";
    default: return "?";
    }
}

// Builds one cell of the notation: the stance change prefix comes first and the approach-instead
// prefix second, so a Kaiden spacing cell reads "T:A599|(-,6,p1)". The down marker prefixes only
// press and near_far cells.
std::string Describe(const Cpu_Action& a) {
    std::string prefix;
    switch (a.change) {
    case Cpu_Stance_Change::keep: break;
    // to_a and to_b fix the stance before acting, as in Bruce's middle far 0 cell "S23:M211":
    // stance 23 first, then the move change.
    case Cpu_Stance_Change::to_a: prefix += "S0:"; break;
    case Cpu_Stance_Change::to_b: prefix += "S23:"; break;
    case Cpu_Stance_Change::toggle: prefix += "T:"; break;
    }
    switch (a.instead) {
    case Cpu_Approach_Instead::never: break;
    // Rabalt's spacing remainder 0 shows the full order: "T:A599|(-,3,p1)" toggles, then checks
    // for a charging opponent, then posts.
    case Cpu_Approach_Instead::opponent_charging: prefix += "A599|"; break;
    case Cpu_Approach_Instead::self_weak: prefix += "Aweak|"; break;
    }
    const std::string down = a.down ? "D+" : "";
    // A negative stance means the post keeps the current stance and prints as "-", as in
    // "(-,1,p1)".
    const std::string stance = a.stance < 0 ? "-" : std::to_string(a.stance);
    switch (a.act) {
    // A cell that does nothing still prints "-" after any prefix, so Bruce's power far row reads
    // "[2: (0,0,k1), -]".
    case Cpu_Act::nothing: return prefix + "-";
    case Cpu_Act::post:
        return prefix + "(" + stance + "," + std::to_string(a.command) + "," + Button(a.button) + ")";
    // The command is shown once with both buttons: the first for stance 0, the second for stance
    // 23, as in Hana's "(-,1,p1|k1)".
    case Cpu_Act::post_by_stance:
        return prefix + "(-," + std::to_string(a.command) + "," + Button(a.button) + "|" + Button(a.other_button) + ")";
    // "D+" marks a press made with down held, as in Ban's guard cell "D+p1".
    case Cpu_Act::press: return prefix + down + Button(a.button);
    // Two buttons split by distance, the first within 8.5 and the second beyond, as in "p2/k2".
    case Cpu_Act::near_far: return prefix + down + Button(a.button) + "/" + Button(a.other_button);
    // A direct move change prints its number, as in "M250".
    case Cpu_Act::set_move: return prefix + "M" + std::to_string(a.move);
    case Cpu_Act::low_or_jump: return prefix + "LJ";
    case Cpu_Act::approach: return prefix + "A";
    case Cpu_Act::dash: return prefix + "Dash";
    }
    // Reached only when act holds a value none of the cases name.
    return "?";
}

// Writes a table as "[modulus: cell 0, cell 1, ...]", for example "[2: D+p1, D+p2]". The first
// loop also stops at cpu_table_capacity, so a modulus larger than the table never reads past its
// entries; a modulus of 0 prints "[0:]".
std::string Describe(const Cpu_Table& t) {
    std::string text = "[" + std::to_string(t.modulus) + ":";
    for (int r = 0; r < t.modulus && r < cpu_table_capacity; ++r)
        text += (r == 0 ? " " : ", ") + Describe(t.entries[static_cast<std::size_t>(r)]);
    // Entries past the modulus are never drawn and must stay empty.
    for (int r = t.modulus; r < cpu_table_capacity; ++r)
        if (t.entries[static_cast<std::size_t>(r)].act != Cpu_Act::nothing) text += " !extra";
    return text + "]";
}

std::string Yes(bool b) { return b ? "yes" : "no"; }

// Renders a profile as fourteen lines in a fixed order; the test compares them with the expected
// text index by index, so each line must keep its place and its wording down to the spaces between
// fields. Tables print in brackets and single actions bare, as in "punish: far (0,5,k1)".
std::vector<std::string> Sheet(const Cpu_Profile& p) {
    return {
        std::string("early answers: ") + (p.all_early_answers ? "all" : "table, hold"),
        std::string("power key: ") + (p.power_key == Cpu_Key::random ? "random" : "interval"),
        "power far: 0 " + Describe(p.power_far.in_stance_a) + " 23 " + Describe(p.power_far.in_stance_b),
        "power near: 0 " + Describe(p.power_near.in_stance_a) + " 23 " + Describe(p.power_near.in_stance_b),
        "power far jump-in: " + Describe(p.power_far_jump_in),
        "punish: far " + Describe(p.punish_far) + " near " + Describe(p.punish_near) + " last stage " +
            Describe(p.last_stage_punish),
        "guard: crouch near " + Describe(p.guard_crouch_near) + " crouch mid " + Describe(p.guard_crouch_mid) +
            " standing " + Describe(p.guard_standing) + " far " + Describe(p.guard_far),
        "low answer: " + Describe(p.low_answer_near) + " " + Describe(p.low_answer_mid) + " " +
            Describe(p.low_answer_far) + " on frame " + Yes(p.low_answer_far_on_frame) + " jump-in " +
            Yes(p.low_answer_jump_in),
        "spacing: " + Describe(p.spacing) + " dash at retreat " + Yes(p.dash_at_retreat),
        "middle near: " + Describe(p.middle_near),
        "middle far 0: " + Describe(p.middle_far.in_stance_a),
        "middle far 23: " + Describe(p.middle_far.in_stance_b),
        "close: standing " + Describe(p.close_standing) + " both crouching " + Describe(p.close_both_crouching) +
            " odd " + Describe(p.close_low_odd) + " even " + Describe(p.close_low_even),
        "anti-air always " + Yes(p.middle_anti_air_always) + " hold down in tail " + Yes(p.hold_down_in_tail),
    };
}

// Drops empty lines, so the newline that opens each raw string and the one before its closing
// delimiter add no rows; a blank line inside a sheet would go unnoticed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // std::getline strips the newline, so each row is compared without its terminator but with any
    // leading spaces.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Pairs a profile with the text its sheet must reproduce.
struct Expected_Sheet {
    const Cpu_Profile* profile;
    // Rows start at column 0, since Lines does not trim and leading spaces would be compared too.
    const char* sheet;
};

// Shared rows, as the design gives them once for several routines.
#define GUARD_WITH_DOWN "guard: crouch near [2: D+p1, D+p2] crouch mid [1: D+k2] standing [1: D+k2]"
// Like GUARD_WITH_DOWN, these rows stop mid-line: adjacent string literals join, so the raw string
// after each macro continues the same row, e.g. " far (0,6,p1)" closes Kaiden's guard row.
#define GUARD_PLAIN "guard: crouch near [2: p1, p2] crouch mid [1: -] standing [2: k1, k2]"
// Used by Ban, Hana, Kaiden and Crow; each sheet adds its own " both crouching ..." remainder
// after it.
#define CLOSE_AS_BAN "close: standing [3: D+p1, p2, D+k1]"

// One entry per routine: ban, hana, kaiden, eunyu, bruce, honoka, rabalt, reimei, robot, crow.
// After Lines drops blank lines, each text must give exactly the fourteen rows Sheet builds, with
// the macros spliced in where a row is shared. No expected line contains "!extra", so any cell
// filled past its table's modulus fails the match.
const Expected_Sheet expected_sheets[] = {
    {&ban_profile, R"(
early answers: all
power key: random
power far: 0 [1: (23,1,p1)] 23 [1: (23,1,p1)]
power near: 0 [1: (-,1,p1)] 23 [2: (-,1,p1), (-,0,p1)]
power far jump-in: -
punish: far (0,5,k1) near (23,4,k1) last stage (0,4,p1)
)" GUARD_WITH_DOWN R"( far (23,3,p1)
low answer: M250 M211 (23,6,p1) on frame yes jump-in no
spacing: [5: (23,3,p1), A, A, A, Dash] dash at retreat no
middle near: [5: p2/k2, p1/k2, D+p2/k2, M181, (0,1,k1)]
middle far 0: [5: LJ, D+k2, (-,6,k1), (-,3,p1), (-,3,p1)]
middle far 23: [6: LJ, D+k2, D+k2, (-,5,p1), (-,4,k1), (0,3,p1)]
)" CLOSE_AS_BAN R"( both crouching k2 odd [1: M250] even [1: D+p2]
anti-air always no hold down in tail no
)"},
    {&hana_profile, R"(
early answers: all
power key: random
power far: 0 [2: (0,0,p1), (23,1,k1)] 23 [2: (0,0,p1), (23,1,k1)]
power near: 0 [1: (-,1,p1)] 23 [1: (-,1,k1)]
power far jump-in: -
punish: far (0,4,p1) near (0,4,p1) last stage -
)" GUARD_WITH_DOWN R"( far (0,5,k1)
low answer: M188 M188 (0,5,k1) on frame no jump-in no
spacing: [5: A599|(0,3,p1), A599|(0,3,p1), (0,5,k1), A, Dash] dash at retreat no
middle near: [5: p2/k2, p1/k2, D+p2/k2, M188, (-,1,p1|k1)]
middle far 0: [5: LJ, D+k2, (-,6,p1), (-,0,p1), (-,0,p1)]
middle far 23: [6: LJ, D+k2, M217, (-,4,k1), (-,0,p1), (-,1,k1)]
)" CLOSE_AS_BAN R"( both crouching k2 odd [1: M188] even [1: D+k2]
anti-air always no hold down in tail no
)"},
    {&kaiden_profile, R"(
early answers: all
power key: random
power far: 0 [2: (0,1,p1), (23,0,k1)] 23 [2: (0,1,p1), (23,0,k1)]
power near: 0 [1: (-,0,p1)] 23 [1: (-,0,p1)]
power far jump-in: -
punish: far (0,4,p1) near (0,4,p1) last stage -
)" GUARD_PLAIN R"( far (0,6,p1)
low answer: M188 M188 (0,6,p1) on frame no jump-in no
spacing: [4: T:A599|(-,6,p1), T:A599|(-,6,p1), A, Dash] dash at retreat no
middle near: [5: p2/k2, p1/k2, D+p2/k2, (0,3,p1), (0,0,p1)]
middle far 0: [6: LJ, D+k2, (-,3,k1), (-,3,k1), (-,5,p1), (-,5,p1)]
middle far 23: [6: LJ, D+k2, M188, (-,3,p1), (-,5,p1), (0,3,p1)]
)" CLOSE_AS_BAN R"( both crouching k2 odd [1: M188] even [1: D+k2]
anti-air always no hold down in tail no
)"},
    {&eunyu_profile, R"(
early answers: all
power key: random
power far: 0 [1: (23,0,p1)] 23 [1: (23,0,p1)]
power near: 0 [2: (-,0,p1), (-,0,k1)] 23 [1: (-,0,k1)]
power far jump-in: -
punish: far (0,4,k1) near (0,4,k1) last stage -
)" GUARD_WITH_DOWN R"( far -
low answer: M211 M211 A on frame no jump-in no
spacing: [2: A, S23:Dash] dash at retreat yes
middle near: [5: p2/k2, p1/k2, D+p2/k2, (23,3,p1), (0,5,k1)]
middle far 0: [6: LJ, D+k2, (-,3,k1), (-,3,k1), (-,5,k1), (-,5,k1)]
middle far 23: [7: LJ, D+k2, T:M211, (-,3,p1), (-,3,p1), (-,3,k1), (-,3,k1)]
close: standing [2: D+p1, k2] both crouching p2 odd [3: M211, (23,3,p1), (0,3,p1)] even [1: D+p2]
anti-air always no hold down in tail no
)"},
    {&bruce_profile, R"(
early answers: all
power key: random
power far: 0 [2: (0,0,k1), -] 23 [2: (0,0,k1), -]
power near: 0 [1: (-,0,p1)] 23 [2: (-,0,p1), (-,0,k1)]
power far jump-in: (0,0,k1)
punish: far (23,4,k1) near (23,4,k1) last stage -
)" GUARD_PLAIN R"( far (23,3,p1)
low answer: (0,3,p1) M211 A on frame no jump-in no
spacing: [2: A, S23:Dash] dash at retreat yes
middle near: [4: p2/k2, p1/k2, D+p2/k2, M211]
middle far 0: [5: D+k2, S23:M211, (-,3,p1), (-,6,p1), (-,6,k1)]
middle far 23: [5: D+k2, S0:M211, (-,3,k1), (-,6,k1), (-,4,k1)]
close: standing [2: D+p1, k2] both crouching p2 odd [1: M211] even [1: D+p2]
anti-air always no hold down in tail no
)"},
    {&honoka_profile, R"(
early answers: table, hold
power key: random
power far: 0 [1: (-,1,p1)] 23 [2: (-,0,p1), (-,1,p1)]
power near: 0 [1: (0,0,p1)] 23 [1: (0,0,p1)]
power far jump-in: -
punish: far (23,4,p1) near (23,4,p1) last stage -
)" GUARD_PLAIN R"( far -
low answer: M211 M211 A on frame no jump-in no
spacing: [2: A, S23:Dash] dash at retreat no
middle near: [5: (0,5,p1), p2/k2, M216, (23,3,p1), (0,3,k1)]
middle far 0: [4: M181, D+k2, (-,6,k1), (-,5,k1)]
middle far 23: [7: LJ, D+k2, (0,6,k1), (-,7,k1), (-,7,k1), (-,6,p1), (-,6,p1)]
close: standing [1: p2] both crouching k2 odd [1: M211] even [1: D+p2]
anti-air always yes hold down in tail no
)"},
    {&rabalt_profile, R"(
early answers: all
power key: interval
power far: 0 [2: (-,1,p1), (-,0,p1)] 23 [2: (-,0,k1), (-,0,p1)]
power near: 0 [2: (-,1,p1), (-,0,p1)] 23 [2: (-,0,k1), (-,0,p1)]
power far jump-in: -
punish: far (0,4,k1) near (0,4,k1) last stage -
)" GUARD_PLAIN R"( far (0,6,p1)
low answer: M188 (0,3,p1) (0,3,p1) on frame no jump-in yes
spacing: [4: T:A599|(-,3,p1), T:A599|(-,3,p1), A, Dash] dash at retreat no
middle near: [4: D+p2/k2, M188, (-,3,k1), (23,5,k1)]
middle far 0: [7: LJ, D+k2, D+k2, (-,3,k1), (-,3,k1), (-,4,k1), (-,4,k1)]
middle far 23: [6: LJ, D+k2, D+k2, D+k2, (-,3,p1), (-,5,k1)]
close: standing [3: k2, p2, D+k1] both crouching k2 odd [1: M188] even [1: D+p2]
anti-air always no hold down in tail no
)"},
    {&reimei_profile, R"(
early answers: all
power key: random
power far: 0 [1: (-,0,k1)] 23 [1: (-,0,k1)]
power near: 0 [1: (-,0,p1)] 23 [1: (-,0,p1)]
power far jump-in: -
punish: far (23,4,p1) near (23,4,p1) last stage -
)" GUARD_PLAIN R"( far -
low answer: M211 M211 A on frame no jump-in no
spacing: [2: A, S23:Dash] dash at retreat no
middle near: [5: (0,5,p1), D+p2/k2, M188, (23,3,p1), (0,5,k1)]
middle far 0: [9: LJ, D+k2, (-,6,k1), (-,6,k1), (-,5,k1), (-,5,k1), (-,3,k1), (-,3,k1), (-,7,k1)]
middle far 23: [7: LJ, D+k2, (0,3,k1), (-,3,p1), (-,3,p1), (-,6,p1), (-,6,p1)]
close: standing [3: (0,3,p1), (23,3,p1), D+p2] both crouching k2 odd [3: M211, (0,6,p1), (23,6,p1)] even [1: D+p2]
anti-air always no hold down in tail no
)"},
    {&robot_profile, R"(
early answers: all
power key: random
power far: 0 [1: (23,0,k1)] 23 [1: (23,0,k1)]
power near: 0 [3: (0,0,p1), (0,0,k1), (23,0,p1)] 23 [3: (0,0,p1), (0,0,k1), (23,0,p1)]
power far jump-in: -
punish: far (0,4,k1) near (0,4,k1) last stage -
)" GUARD_PLAIN R"( far -
low answer: M211 M211 A on frame no jump-in no
spacing: [2: A, S23:Dash] dash at retreat yes
middle near: [5: p1/k2, D+p2/k2, M181, (23,3,p1), (0,3,p1)]
middle far 0: [6: D+k2, (-,6,p1), (-,6,p1), (-,5,k1), (-,5,k1), (-,5,k1)]
middle far 23: [10: (-,3,p1), (-,3,p1), D+k2, D+k2, (-,6,p1), (-,7,k1), (-,7,k1), (-,7,k1), (-,7,k1), (-,7,k1)]
close: standing [2: D+p1, k2] both crouching k2 odd [3: M211, (23,3,p1), (0,3,p1)] even [1: D+p2]
anti-air always no hold down in tail no
)"},
    {&crow_profile, R"(
early answers: all
power key: random
power far: 0 [1: (0,0,p1)] 23 [1: (0,0,p1)]
power near: 0 [1: (23,0,p1)] 23 [1: (23,0,p1)]
power far jump-in: -
punish: far (0,5,k1) near (23,4,p1) last stage -
)" GUARD_PLAIN R"( far (23,3,p1)
low answer: M188 M211 (23,3,k1) on frame no jump-in no
spacing: [3: Aweak|(23,3,k1), A, Dash] dash at retreat no
middle near: [6: (23,4,p1), (23,5,p1), D+p2/k2, (0,3,p1), (0,1,k1), M188]
middle far 0: [5: LJ, D+k2, M211, (-,3,p1), (-,3,p1)]
middle far 23: [8: LJ, D+k2, M211, (-,5,p1), (-,5,p1), (-,5,p1), (-,3,p1), (-,6,p1)]
)" CLOSE_AS_BAN R"( both crouching k2 odd [1: M188] even [1: D+p2]
anti-air always no hold down in tail yes
)"},
};

// ASSERT_EQ on the line count ends the whole test at the first profile whose sheet has the wrong
// number of rows; once the counts agree, EXPECT_EQ on each line reports every differing row,
// tagged with the profile's name.
TEST(Cpu_Profiles, EveryCellMatchesTheCharacterSheets) {
    for (const Expected_Sheet& expected : expected_sheets) {
        // Only the expected text needs Lines; Sheet builds its rows directly and none of them is
        // empty.
        const std::vector<std::string> want = Lines(expected.sheet);
        const std::vector<std::string> got = Sheet(*expected.profile);
        ASSERT_EQ(got.size(), want.size()) << expected.profile->name;
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << expected.profile->name;
    }
}

}  // namespace
