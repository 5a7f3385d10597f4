// Message boxes become one line on stderr.
#include <gtest/gtest.h>

#include "ErrorMessage.h"

// Checks that showErrorMessage writes the caption, a colon, a space, the text and a newline to
// stderr and nothing to stdout, and that an empty or null caption and a null text print as empty.
TEST(ErrorMessage, OneLineOnStderrWithCaptionAndExactText)
{
    struct Case {
        const char* caption;
        const char* text;
        const char* line;
    } cases[] = {
        {"Error", "Failed to open DIB file textures/x.bmp.", "Error: Failed to open DIB file textures/x.bmp.\n"},
        {"", "text", ": text\n"},
        {nullptr, nullptr, ": \n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        showErrorMessage(c.caption, c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}
