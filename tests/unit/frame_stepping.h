// A fixture base for the tests that play the game through the real
// per-frame routine: it holds keys on the fake platform and steps one
// Idle_Frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "game/game.h"
#include "platform/platform.h"
#include "tests/support/default_keys.h"
#include "tests/support/fake_platform.h"

class Frame_Stepping : public ::testing::Test {
protected:
    Fake_Platform_Scope platform;

    static void Hold(std::initializer_list<int> held) { fake_platform().held_keys = std::set<int>(held); }
    static void Release_All() { fake_platform().held_keys.clear(); }
    // Steps n frames with the keys held now.
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(Step_Frame(), -1) << fake_platform().debug_output;
    }
    // Holds the keys for n frames, then releases them for one.
    static void Tap(std::initializer_list<int> held, int n = 1) {
        Hold(held);
        Step(n);
        Release_All();
        Step();
    }
    // Steps until the condition holds, at most `limit` frames; false when it never did.
    template <typename Condition>
    static bool Step_Until(Condition condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            if (Step_Frame() != -1) return false;
        }
        return condition();
    }
};
