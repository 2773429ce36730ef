#include "support/ui/WindowTest.h"

#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "startup/BackgroundCheck.h"
#include "startup/CommonRoutines.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

void WindowTest::SetUp()
{
    TestBook::SetUp();
    MessageBoxScript::clear();
    Launcher::setHooks({});
    setFolderPickerScript({});
}

void WindowTest::TearDown()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    main = nullptr;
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

WindowTest::Modal WindowTest::whileModal(const std::function<void()>& action,
                                         const std::function<void(QWidget*)>& answer)
{
    Modal seen;
    QTimer poll;
    poll.setInterval(5);
    // An answer that leaves its dialog open would otherwise keep the test waiting for ever.
    QPointer<QWidget> answered;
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
        if (!dialog)
            return;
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
