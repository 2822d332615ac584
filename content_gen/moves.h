// Moves: the clips of motion that the frame tables point at, with the event
// code and attack value of every frame.
//
// Conventions:
//   - Frames 0..3 of the shared timeline are neutral padding, so no move
//     starts before frame 4 and the event of "the frame before" always exists.
//   - Attacks: wind-up frames show the shouting face (attack value 700), the
//     active frames carry the attacking bone as event code (7 and 13 hands,
//     10 and 16 feet, 19 the weapon) and the attack value kind + 100 x level,
//     then recovery frames with event 0. No clip starts or ends on an attack
//     frame. Hit reactions show the hurt face (attack value 600).
//   - A falling body meets the floor on a frame with event 2 and attack value
//     5; throws deal their damage with a burning hit (kinds 28..32), which
//     needs no box test, while the thrower's move is a cinematic one.
//   - Plain strikes of kinds 4, 10, 11 and 12 (level 0) carry the attack
//     value -1 on the recovery frame three frames after their last live
//     frame: the mark of the attack's end.
//   - Landings: dashes and jumps mark the frame a foot meets the floor with
//     event 3 and attack value 5 (dust, no fall); a jump's is frame 32,
//     where the jump height returns to 0.
//   - Every character has a projectile on its first plain motion command
//     (attack kinds 24, 25, 42, 43; some command forms throw kind 24 too),
//     thrown from the hand on the first frame of its strike.
//   - Reach: an attack meant to land from beyond arm's length carries the
//     whole body forward on the timeline's root offsets (body-space z,
//     stored divided by ten) through its wind-up, so its limb reaches an
//     opponent standing up to its design distance apart (worst case over
//     every body and guard stance). The plain buttons and crouching attacks
//     step back to where they started by their last frame (the fight keeps
//     their start in place); the others end where they travelled to, and the
//     fight re-anchors the body there when they end.
//   - Negative event codes are sound cues: -201 a swing, -203 a shout.
//   - Event 1 (no attack, like 0) marks the follow-up frames of a move the
//     chain table lists as a from-move: from the frame after its last active
//     frame up to its link frame. A CPU side presses its chain follow-up on
//     such a frame, in time for the fight's follow-up window at the link.
//   - Win poses (move_win_pose_a and move_win_pose_b) are each
//     character's own: the win shot aims at a height of its own per
//     character and closes in to a few units, so a winner celebrates in a
//     stance low enough to hold its face 0.9 over that height, or sits on
//     the floor for a shot aimed lower than its deepest stance reaches.
//     Kicks, like arms, aim at points on the design
//     figure (see characters.h).
//   - Table B: the alternative start is 0 except for supers and the guard
//     cancel, whose freeze of the opponent ends after the wind-up; the link
//     frame lies a few frames after an attack's active frames (0 for moves
//     that are not attacks).
#pragma once

#include <map>
#include <set>
#include <vector>

#include "content_gen/motion.h"

struct Clip_Frame {
    Pose pose;
    int event = 0;
    int attack = 0;
    float advance = 0.0f;  // forward travel of the whole body (root offset z)
};

struct Clip {
    std::vector<Clip_Frame> frames;
    int alt = 0;   // frame index of the alternative start, 0 for none
    int link = 0;  // frame index of the link frame, 0 for none
};

// A clip and the move numbers that play it.
struct Move_Clip {
    std::vector<int> moves;
    Clip clip;
};
// The shared moves (every character), solved on the given skeleton.
std::vector<Move_Clip> Shared_Clips(const Body& body);
// A character's own moves: attacks, throws and the crouch family.
std::vector<Move_Clip> Own_Clips(int character, const Body& body);
// Marks event 1 on the follow-up frames of every clip that plays one of
// `from_moves` (frames that carry another event keep it).
void Mark_Follow_Up_Frames(std::vector<Move_Clip>& clips, const std::set<int>& from_moves);
// The from-moves of a character's chain table rows; -1 for every character's.
std::set<int> Chain_From_Moves(int character);
// The opening demo's recorded scene for one of its two fighters.
Clip Opening_Clip(int fighter, const Body& body);

// A timeline built from clips: keyframes (one per two frames of a clip, one
// per frame around attack frames),
// per-frame keyframe numbers, events and attack values, and each move's
// first and last frame, alternative start and link frame.
struct Timeline {
    std::vector<Pose> keyframes;
    std::vector<int> keyframe, event, attack;
    std::vector<float> advance;
    std::map<int, std::array<int, 4>> moves;  // move -> first, last, alt, link
    // Appends a clip for the listed moves; identical moves share one range.
    void Add(const std::vector<int>& move_numbers, const Clip& clip);
    void Pad(int frames, const Pose& pose);
    int Frame_Count() const { return static_cast<int>(keyframe.size()); }
};

Bytes Table_File(const Timeline& timeline);
