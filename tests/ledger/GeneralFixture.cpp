/*
 * Builds, for each general-ledger window test, a program folder with a fresh general database and
 * a shown MDIForm1, then offers helpers that drive the window as a user would. SetUp must run
 * before openGeneral, and openGeneral fills the window member that control, button, shownButtons
 * and tab search; until then control gives null. Key presses, dialogs and closed lists all pump
 * the event queue and give MDIForm1 its activation back, so each step sees the state the one
 * before left.
 */
#include "GeneralFixture.h"

#include "app/ModuleRegistration.h"

#include "shell/MDIForm1.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

void GeneralWindowTest::SetUp()
{
    ProgramFolderTest::SetUp();
    openSystem();
    registerModuleWindows();
    ASSERT_TRUE(CreateGeneralDb(general()).ok());
    main = new MDIForm1;
    main->show();
    QApplication::setActiveWindow(main);
    UserLevel = 0; // the main window starts with nobody logged in
}

QString GeneralWindowTest::general() const
{
    return GeneralDbPath();
}

void GeneralWindowTest::onGeneral(const QString& sql) const
{
    execOn(general(), sql);
}

void GeneralWindowTest::addAccounts(const QStringList& rows) const
{
    for (const QString& row : rows) {
        const QStringList f = row.split('|');
        // The type comes from the first digit of the number, and the third field goes only into
        // Code: "2000|Payables|R" gets type L and code R, "1000|Cash|L" gets type A, and a number
        // starting 5 to 9 gets E.
        const QString type = f[0].startsWith('2')                           ? "L"
                             : f[0].startsWith('3')                         ? "O"
                             : f[0].startsWith('4')                         ? "R"
                             : f[0].startsWith('0') || f[0].startsWith('1') ? "A"
                                                                            : "E";
        onGeneral(QString("INSERT INTO Chart ([Account Number], [Account Name], Code, Type, [Number/Name]) "
                          "VALUES ('%1', '%2', '%3', '%4', '%1 - %2')")
                      .arg(f[0], f[1], f[2], type));
    }
}

frmGeneral* GeneralWindowTest::openGeneral()
{
    main->RunModule(0);
    QApplication::processEvents();
    // qobject_cast gives null when module 0's window is not a frmGeneral, and openGeneral returns
    // that null as the sign that nothing opened.
    window = qobject_cast<frmGeneral*>(main->moduleWindow(0));
    return window;
}

QAction* GeneralWindowTest::button(const char* key) const
{
    return control<QToolBar>("Toolbar1")->findChild<QAction*>(key);
}

QString GeneralWindowTest::shownButtons() const
{
    QString keys;
    for (const char* key : {"A", "D", "E", "P", "S"}) {
        if (button(key)->isVisible())
            keys += key;
    }
    return keys;
}

void GeneralWindowTest::press(int qtKey, QWidget* target)
{
    QWidget* to = target ? target : QApplication::focusWidget();
    if (!to)
        to = window;
    QTest::keyClick(to, Qt::Key(qtKey));
    QApplication::processEvents();
}

QWidget* GeneralWindowTest::focused() const
{
    return QApplication::focusWidget();
}

int GeneralWindowTest::tab() const
{
    return control<QTabWidget>("SSTab1")->currentIndex();
}

void GeneralWindowTest::settle()
{
    QApplication::processEvents();
    // processEvents leaves deleteLater requests pending; sending the DeferredDelete events runs
    // them, and the second pass handles whatever those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void GeneralWindowTest::closeList(QComboBox* picker) const
{
    picker->hidePopup();
    QApplication::processEvents();
    QApplication::setActiveWindow(main);
}

GeneralWindowTest::Modal GeneralWindowTest::whileModal(const std::function<void()>& action,
                                                       const std::function<void(QWidget*)>& answer)
{
    Modal seen;
    QTimer poll;
    poll.setInterval(5);
    // A modal dialog runs its own event loop inside action(), so this 5 ms timer still fires
    // there; stopping it at the first dialog makes answer run only once, and if no dialog shows,
    // seen keeps an empty name.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        poll.stop();
        seen.name = dialog->objectName();
        seen.geometry = dialog->frameGeometry();
        if (answer)
            answer(dialog);
        else
            dialog->close();
    });
    poll.start();
    action();
    poll.stop();
    QApplication::processEvents();
    QApplication::setActiveWindow(main);
    return seen;
}
