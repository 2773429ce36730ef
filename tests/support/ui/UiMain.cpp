#include "platform/MessageBox.h"
#include "platform/ReportRender.h"

#include <QApplication>
#include <QLocale>
#include <QTimeZone>
#include <cstdlib>
#include <gtest/gtest.h>

// Every test program runs offscreen, in the United States locale and in UTC, with message
// boxes answered by the script and reports kept from the preview and the printer.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane");
    MessageBoxScript::install();
    ReportScript::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
