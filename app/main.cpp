#include "app/StartupSequence.h"

#include "platform/WindowActivation.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    WindowActivation::install();
    // Without a regional setting of its own the program speaks United States English.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setApplicationName("Tolvane");
    QApplication::setApplicationVersion(PROJECT_VERSION);
    MDIForm1* main = Main();
    if (!main)
        return 1;
    main->setAttribute(Qt::WA_DeleteOnClose);
    return QApplication::exec();
}
