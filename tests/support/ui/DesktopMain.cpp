#include "platform/ReportRender.h"
#include "support/ui/RealDisplay.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// A test program whose windows stand on a private X server: started before the application is
// made and ended with the program. Listing the tests needs no server. The locale and time zone
// are pinned as in every test program; message boxes are real ones (DesktopTest answers them)
// and reports are kept from the preview and the printer.
int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    if (listing) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    } else if (const QString why = RealDisplay::start(); !why.isEmpty()) {
        std::fprintf(stderr, "No X server for the tests: %s\n", qPrintable(why));
        return 1;
    }
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName("Tolvane");
        ReportScript::install();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    RealDisplay::stop();
    return result;
}
