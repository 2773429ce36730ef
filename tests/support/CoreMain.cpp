#include <QCoreApplication>
#include <QLocale>
#include <cstdlib>
#include <gtest/gtest.h>

// The core tests run without a screen, in the United States locale and in UTC.
int main(int argc, char** argv)
{
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Tolvane");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
