/*
 * Creates the application, gets the main window from Main and runs the event loop; with no window
 * it exits with 1.
 */
#include "startup/Main.h"

#include "shell/MDIForm1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane");
    QApplication::setApplicationVersion(PROJECT_VERSION);
    MDIForm1* main = Main();
    if (!main)
        return 1;
    main->setAttribute(Qt::WA_DeleteOnClose);
    return QApplication::exec();
}
