#include "support/ui/WindowTest.h"

#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/ReportRender.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleWindow.h"
#include "startup/BackgroundCheck.h"
#include "startup/CommonRoutines.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Lets go of every mouse button and modifier key a test left held (a double-click sends no
// closing release, a key pressed is not always let go), as a user's hand leaves them: Qt keeps
// what the events it was sent held for the rest of the process, and the next test would start
// with a button down.
void releaseInput()
{
    QWidget hand;
    const Qt::MouseButtons buttons = QApplication::mouseButtons();
    for (Qt::MouseButton button :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        if (buttons & button)
            QTest::mouseRelease(&hand, button, QApplication::keyboardModifiers());
    }
    const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                             {Qt::ControlModifier, Qt::Key_Control},
                                                             {Qt::AltModifier, Qt::Key_Alt},
                                                             {Qt::MetaModifier, Qt::Key_Meta}};
    for (const auto& [modifier, key] : keys) {
        if (QApplication::keyboardModifiers() & modifier)
            QTest::keyRelease(&hand, key, QApplication::keyboardModifiers() & ~modifier);
    }
    // What no key stands for (the keypad's flag) goes with a release that holds no modifier.
    if (QApplication::keyboardModifiers() != Qt::NoModifier)
        QTest::keyRelease(&hand, Qt::Key_unknown, Qt::NoModifier);
}

} // namespace

void WindowTest::SetUp()
{
    TestBook::SetUp();
    MessageBoxScript::clear();
    Launcher::setHooks({});
    setFolderPickerScript({});
}

void WindowTest::TearDown()
{
    // Only the windows without a parent: each takes its own windows with it (its dialogs, the
    // list of every combo box) in the order it chooses. A list deleted before its combo box
    // would be read again as the box goes.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            windows << w;
    }
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    main = nullptr;
    settle();
    releaseInput();
    WaitForDataFileCheck();
    TestBook::TearDown();
}

MDIForm1* WindowTest::showMainWindow()
{
    main = new MDIForm1;
    main->show();
    QApplication::setActiveWindow(main);
    return main;
}

ModuleWindow* WindowTest::openOn(int module, int tab)
{
    main->RunModule(module);
    settle();
    auto* opened = qobject_cast<ModuleWindow*>(main->moduleWindow(module));
    if (!opened)
        return nullptr;
    opened->tabControl()->setCurrentIndex(tab);
    settle();
    return opened;
}

WindowTest::Modal WindowTest::whileModal(const std::function<void()>& action,
                                         const std::function<void(QWidget*)>& answer)
{
    return runModal({}, action, answer);
}

QStringList WindowTest::printCheckAcrossYearEnd(const QString& copy, const std::function<void()>& action,
                                                const std::function<void(QWidget*)>& before)
{
    QStringList said;
    const Modal dialog = whileModal(action, [&](QWidget* d) {
        MessageBoxScript::clear();
        if (before)
            before(d);
        EXPECT_EQ(runSecondCopy(copy, "yearend"), "closed");
        auto* print = d->findChild<QPushButton*>("cmdPrint");
        print->click();
        print->click();
        said = messages();
        EXPECT_TRUE(d->isVisible());
        d->findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    return said;
}

void WindowTest::printCheckBesideOtherCopy(const QString& copy, const std::function<void()>& action,
                                           const QString& shown, const QString& offered,
                                           const QStringList& print, const QVector<int>& answers)
{
    ReportScript::clear();
    const Modal dialog = whileModal(action, [&](QWidget* d) {
        auto* number = d->findChild<QLineEdit*>("Text1(0)");
        EXPECT_EQ(number->text(), shown);
        EXPECT_EQ(runSecondCopy(copy, "print", print), "printed " + shown);
        MessageBoxScript::clear();
        QTest::mouseClick(d->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{"Check number " + shown
                                          + " has been taken by another copy of the program since it was "
                                            "proposed.\nThe check is not printed. Check number "
                                          + offered + " is proposed instead. | Print Check"});
        EXPECT_EQ(number->text(), offered);
        MessageBoxScript::clear();
        for (const int answer : answers)
            MessageBoxScript::answer(answer);
        if (d->isVisible())
            QTest::mouseClick(d->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.name, "frmPrintCheck");
    ASSERT_EQ(ReportScript::runs().size(), 1);
    EXPECT_EQ(ReportScript::runs()[0].job.formula(0).text(), "CheckNum= '" + offered + "'");
}

WindowTest::Modal WindowTest::answerDialog(const QString& name, const std::function<void()>& action,
                                           const std::function<void(QWidget*)>& answer)
{
    const Modal seen = runModal(name, action, answer);
    if (seen.name.isEmpty())
        ADD_FAILURE() << "The dialog " << name.toStdString() << " did not open.";
    return seen;
}

WindowTest::Modal WindowTest::runModal(const QString& name, const std::function<void()>& action,
                                       const std::function<void(QWidget*)>& answer)
{
    Modal seen;
    // A dialog already up when the action starts (the one the action is run in) is not the
    // one the action opens.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(5);
    // An answer that leaves its dialog open would otherwise keep the test waiting for ever.
    QPointer<QWidget> answered;
    QList<QPointer<QWidget>> refused;
    QTimer stillOpen;
    stillOpen.setSingleShot(true);
    stillOpen.setInterval(20000);
    QObject::connect(&stillOpen, &QTimer::timeout, [&] {
        if (!answered || !answered->isVisible())
            return;
        ADD_FAILURE() << "The dialog " << answered->objectName().toStdString()
                      << " stayed open after its answer.";
        answered->close();
    });
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == before.data() || refused.contains(dialog))
            return;
        if (!name.isEmpty() && dialog->objectName() != name) {
            // Closed unanswered, so that the test goes on to tell what it saw.
            refused << dialog;
            ADD_FAILURE() << "Waiting for the dialog " << name.toStdString() << ", the dialog "
                          << dialog->objectName().toStdString() << " opened instead.";
            dialog->close();
            return;
        }
        poll.stop();
        seen.name = dialog->objectName();
        seen.geometry = dialog->frameGeometry();
        answered = dialog;
        stillOpen.start();
        if (answer)
            answer(dialog);
        else
            dialog->close();
    });
    poll.start();
    action();
    poll.stop();
    QApplication::processEvents();
    if (main)
        QApplication::setActiveWindow(main);
    return seen;
}

void WindowTest::settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void WindowTest::press(int qtKey, QWidget* target)
{
    QWidget* to = target ? target : QApplication::focusWidget();
    if (!to)
        return;
    QTest::keyClick(to, Qt::Key(qtKey));
    QApplication::processEvents();
}

void WindowTest::keyHere(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* target = popup && popup->focusWidget() ? popup->focusWidget() : focused();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key(qtKey), modifiers);
    settle();
}

QWidget* WindowTest::focused()
{
    return QApplication::focusWidget();
}

void WindowTest::closeList(QComboBox* picker) const
{
    picker->hidePopup();
    QApplication::processEvents();
    if (main)
        QApplication::setActiveWindow(main);
}

QStringList WindowTest::messages()
{
    QStringList texts;
    for (const MessageBoxCall& call : MessageBoxScript::calls())
        texts << call.text + " | " + call.title;
    return texts;
}
