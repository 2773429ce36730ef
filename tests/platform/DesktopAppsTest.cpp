#include "platform/DesktopApps.h"

#include <gtest/gtest.h>

// A desktop entry's command line becomes an argument list: no shell ever reads it, so blanks,
// quotes and field codes are taken apart here.
TEST(DesktopApps, CommandLinesBecomeArgumentListsWithTheFileInItsPlace)
{
    const QString file = "/opt/My Books/Notepad.doc";
    struct Case {
        const char* line;
        QStringList arguments;
    };
    const Case cases[] = {
        {"edit %f", {"edit", file}},
        {"edit --new %U --wait", {"edit", "--new", file, "--wait"}},
        {"edit", {"edit", file}},
        {"edit %F %f", {"edit", file}},
        {"\"/opt/Text Editor/edit\" --name=%c %i %k %f", {"/opt/Text Editor/edit", "--name=", file}},
        {"edit --file=%f", {"edit", "--file=" + file}},
        {"edit 100%% \"a \\\"b\\\"\" %f", {"edit", "100%", "a \"b\"", file}},
        {"edit ; rm -rf / %f", {"edit", ";", "rm", "-rf", "/", file}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopApps::expandCommand(c.line, file), c.arguments) << c.line;
}
