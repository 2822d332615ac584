// The real debugger stream: on this platform it is stderr, where each
// message must stand on its own line.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace {

TEST(Debug_Stream, EachMessageEndsWithExactlyOneLineEnd) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{"002", "002\n"}, {"Data1 : 0, dwdata: 4\n", "Data1 : 0, dwdata: 4\n"}, {"", ""}};
    const Platform_Seams real = Real_Platform_Seams();
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        real.debug_output(c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown) << c.text;
    }
    // Two messages in a row (a diagnostic, then a fatal code) stay apart.
    testing::internal::CaptureStderr();
    real.debug_output("dwdata: 7, fp: 0x1");
    real.debug_output("005");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "dwdata: 7, fp: 0x1\n005\n");
}

}  // namespace
