/*
 * Drives the application through real X input on a private server. SetUp opens the system, shows
 * the main window at 1200 by 900, activates it, puts the pointer over it and starts a watch on
 * modal dialogs. The helpers open module windows, press keys from a chosen tab, type into boxes
 * and answer dialogs. Answering works by polling from inside the dialog's own event loop, because
 * the action that shows a dialog does not return until the dialog closes. Message boxes seen by
 * the watch or the answer helpers are each recorded once in m_shown. After a dialog is answered
 * the main window is activated again, since nothing else gives it the keys back.
 */
#include "support/ui/DesktopTest.h"

#include "app/ModuleRegistration.h"
#include "platform/Launcher.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleTab.h"
#include "shell/ModuleWindow.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// How long a message box may stay open unanswered, in ticks of the watch.
constexpr int WatchInterval = 100;
// QTimer intervals are in milliseconds, so a dialog may stay open for 50 ticks of 100 ms, which is
// 5 seconds, before the watch fails the test and closes it.
constexpr int UnansweredTicks = 50;

} // namespace

void DesktopTest::SetUp()
{
    WindowTest::SetUp();
    ASSERT_TRUE(input.ready()) << "The X server's test extension cannot be used.";
    openSystem();
    registerModuleWindows();
    createGeneral();
    showMainWindow();
    UserLevel = 0; // the main window starts with nobody logged in
    // The window takes its final size before it is activated, so the pointer below lands at the
    // centre of that size.
    main->resize(1200, 900);
    ASSERT_TRUE(XInput::activate(main)) << "The main window did not become the active window.";
    // The keys go to the window under the pointer while the server's focus is on none.
    input.moveTo(main, main->rect().center());
    m_watch.setInterval(WatchInterval);
    // The timer also fires inside a dialog's nested loop, so the watch still sees a box that a
    // test has not answered.
    QObject::connect(&m_watch, &QTimer::timeout, [this] { watchMessages(); });
    m_watch.start();
}

void EveryModuleDesktopTest::SetUp()
{
    DesktopTest::SetUp();
    seedEveryModule();
    addVendor(1, "Beta Printing");
    main->applySystemOptions();
}

QLineEdit* DesktopTest::balancedEntry(ModuleWindow* window, int tab)
{
    // F4 on the tab starts a new entry, and its date box depends on the tab: txtJournal(1) on tab
    // 0 and txtMonth(1) on any other.
    pressFromTab(window, tab, {Qt::Key_F4});
    QLineEdit* date = focusedBox();
    const QString dateBox = tab == 0 ? "txtJournal(1)" : "txtMonth(1)";
    if (focusName() != dateBox) {
        ADD_FAILURE() << "New left the keys in " << focusName().toStdString();
        return nullptr;
    }
    input.type("3/1/2025");
    for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_5, Qt::Key_Return})
        input.key(key);
    input.type("10\n");
    // Escape closes only a popup that the typing left open; when there is none it is not sent,
    // because it could reach the entry itself.
    if (QApplication::activePopupWidget())
        input.key(Qt::Key_Escape);
    input.key(Qt::Key_4);
    input.key(Qt::Key_Return);
    input.key(Qt::Key_Return);
    // The keying counts as a balanced entry only if it ends on the accept button.
    if (focusName() != "cmdAccept") {
        ADD_FAILURE() << "The balanced entry left the keys in " << focusName().toStdString();
        return nullptr;
    }
    // The date box is returned, not the button, so the caller can check or change the date that
    // was keyed.
    return date;
}

ModuleWindow* EveryModuleDesktopTest::invoiceKeyedToPrice(QString& number)
{
    ModuleWindow* window = openModule(6);
    if (!window)
        return nullptr;
    pressFromTab(window, 1, {Qt::Key_F4});
    if (window->RecordMode != ModuleMode::Add) {
        ADD_FAILURE() << "F4 started no invoice";
        return nullptr;
    }
    // The number is read before any typing so that the invoice's detail rows can be counted by it.
    number = window->findChild<QLabel*>("lblInvoice(3)")->text();
    input.type("Acme Church Supply");
    input.key(Qt::Key_Return);
    auto* item = window->findChild<QComboBox*>("dbcInvoice(2)");
    input.click(item, item->rect().center());
    input.type("Hall rental, evening");
    // Three Returns follow the item: the first field after it gets 2 and the next two are left as
    // they are.
    for (const char* typed : {"2", "", ""}) {
        input.key(Qt::Key_Return);
        input.type(typed);
    }
    const int lines = invoiceLines(number);
    // Up to the price no detail row may be stored yet; invoiceWithALine then expects exactly one
    // row after one more Return.
    if (lines != 0 || focusName() != "txtInvoice(11)") {
        ADD_FAILURE() << "The invoice has " << lines << " lines, the keys in " << focusName().toStdString();
        return nullptr;
    }
    return window;
}

ModuleWindow* EveryModuleDesktopTest::invoiceWithALine(QString& number)
{
    ModuleWindow* window = invoiceKeyedToPrice(number);
    if (!window)
        return nullptr;
    input.key(Qt::Key_Return);
    const int lines = invoiceLines(number);
    if (lines != 1 || focusName() != "txtInvoice(12)") {
        ADD_FAILURE() << "The invoice has " << lines << " lines, the keys in " << focusName().toStdString();
        return nullptr;
    }
    return window;
}

int EveryModuleDesktopTest::invoiceLines(const QString& number)
{
    // The number is bound to the placeholder, and the first column of the result row holds the
    // count.
    return boundRows(othersDb(), "SELECT count(*) FROM [Invoice Details] WHERE [Invoice Number] = ?",
                     {number})
        .value(0)
        .toInt();
}

void DesktopTest::TearDown()
{
    // The watch stops first so it cannot close a dialog while the fixture is being torn down;
    // queued input settles before the base teardown.
    m_watch.stop();
    input.settle();
    WindowTest::TearDown();
}

void DesktopTest::watchMessages()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) {
        // The count is reset whenever no modal dialog shows, so it counts consecutive ticks with
        // some dialog open, not necessarily the same one.
        m_openTicks = 0;
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        noteShown(box);
    if (++m_openTicks >= UnansweredTicks) {
        ADD_FAILURE() << "A dialog stayed open unanswered: " << dialog->objectName().toStdString() << " "
                      << (qobject_cast<QMessageBox*>(dialog) ? qobject_cast<QMessageBox*>(dialog)->text()
                                                             : QString())
                             .toStdString();
        dialog->close();
        // The count restarts so that the next dialog gets its own 5 seconds.
        m_openTicks = 0;
    }
}

void DesktopTest::noteShown(QMessageBox* box)
{
    // m_noted is a QPointer and becomes null when its box is destroyed, so a later box created at
    // the same address is still recorded.
    if (box == m_noted.data())
        return;
    m_noted = box;
    m_shown << box->text();
}

ModuleWindow* DesktopTest::openModule(int index)
{
    main->RunModule(index);
    auto* window = qobject_cast<ModuleWindow*>(main->moduleWindow(index));
    if (!window)
        return nullptr;
    // A module window counts as open only once its sub-window is the active one and it is visible;
    // otherwise null is returned, after settling either way.
    const bool shown = RealDisplay::waitUntil(
        [&] { return main->mdiArea()->activeSubWindow() == subWindowOf(window) && window->isVisible(); });
    input.settle();
    return shown ? window : nullptr;
}

QMdiSubWindow* DesktopTest::subWindowOf(QWidget* window)
{
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

void DesktopTest::clickTitleBar(QWidget* window)
{
    QMdiSubWindow* sub = subWindowOf(window);
    ASSERT_NE(sub, nullptr);
    // The middle of the title bar, above the window's own widget.
    input.click(sub, QPoint(sub->width() / 2, sub->widget()->y() / 2));
}

void DesktopTest::closeEveryWindow()
{
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        // Closing can destroy the sub-window, so it is held through a QPointer; Y answers a
        // confirmation if one appears.
        const QPointer<QMdiSubWindow> closing = sub;
        answerMessage([&] { closing->close(); }, Qt::Key_Y);
    }
    settle();
}

QString DesktopTest::answerDialog(const std::function<void()>& action,
                                  const std::function<void(QWidget*)>& answer)
{
    QString name;
    QPointer<QWidget> answered;
    QTimer poll;
    poll.setInterval(10);
    // Polled from the dialog's own loop: the action does not return while the dialog is open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The dialog must also be the active window, or the answer keys would go elsewhere.
        if (!dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog)
            return;
        // The poll stops before answering so the answer runs only once.
        poll.stop();
        name = dialog->objectName();
        answered = dialog;
        answer(dialog);
    });
    poll.start();
    action();
    input.settle();
    // The wait ends when the answered dialog is hidden or destroyed; if no dialog ever opened,
    // answered stays null and the wait ends at once.
    RealDisplay::waitUntil([&] { return answered.isNull() || !answered->isVisible(); });
    poll.stop();
    // The server has no window manager: the main window takes the keys back as a desktop's
    // manager gives them back when a dialog closes.
    if (!name.isEmpty() && main) {
        EXPECT_TRUE(XInput::activate(main)) << "The main window did not take the keys back.";
    }
    input.settle();
    return name;
}

QString DesktopTest::answerMessage(const std::function<void()>& action, int answerKey,
                                   const std::function<void()>& whileShown)
{
    QString text;
    answerDialog(action, [&](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            noteShown(box);
            text = box->text();
        }
        if (whileShown)
            whileShown();
        input.send(answerKey);
    });
    return text;
}

QStringList DesktopTest::answerMessages(const std::function<void()>& action, const QList<int>& answerKeys)
{
    QStringList texts;
    QPointer<QMessageBox> last;
    QTimer poll;
    poll.setInterval(10);
    // Polled from each box's own loop: the next box is asked while the action still runs.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box already answered is skipped while it closes. Boxes beyond the given keys are left
        // for the watch.
        if (!box || box == last.data() || !box->isVisible() || QApplication::activeWindow() != box
            || texts.size() >= answerKeys.size())
            return;
        last = box;
        noteShown(box);
        texts << box->text();
        // The n-th box gets the n-th key: the first box gets answerKeys[0].
        input.send(answerKeys[texts.size() - 1]);
    });
    poll.start();
    action();
    input.settle();
    RealDisplay::waitUntil(
        [&] { return texts.size() >= answerKeys.size() && (last.isNull() || !last->isVisible()); });
    poll.stop();
    if (!texts.isEmpty() && main) {
        EXPECT_TRUE(XInput::activate(main)) << "The main window did not take the keys back.";
    }
    input.settle();
    return texts;
}

void DesktopTest::pressFromTab(ModuleWindow* window, int tab, const QVector<int>& keys)
{
    window->tabControl()->setCurrentIndex(tab);
    input.settle();
    // A tab keyed without a mode gives the focus to its first box itself.
    if (!window->shownTab()->keyedWithoutMode())
        window->focusHideCursor();
    for (int key : keys)
        input.key(key);
}

QLineEdit* DesktopTest::typeInto(ModuleWindow* window, int tab, const QVector<int>& keys, const QString& box,
                                 const QString& typed)
{
    pressFromTab(window, tab, keys);
    QLineEdit* reached = focusedBox();
    // Both the name and the type must match: a focused control that is not a line edit fails even
    // if its name is right.
    if (focusName() != box || !reached) {
        ADD_FAILURE() << "The keys went to " << focusName().toStdString() << ", not to " << box.toStdString();
        return nullptr;
    }
    input.type(typed);
    // The comparison is exact, so a box that reformats or truncates the typed text fails here.
    if (reached->text() != typed) {
        ADD_FAILURE() << box.toStdString() << " reads " << reached->text().toStdString();
        return nullptr;
    }
    return reached;
}

ModuleWindow* DesktopTest::openBankTab(int tabKey)
{
    ModuleWindow* bank = openModule(4);
    if (!bank)
        return nullptr;
    bank->focusHideCursor();
    input.key(tabKey);
    return bank;
}

void DesktopTest::throughHelp()
{
    input.key(Qt::Key_F1);
    EXPECT_TRUE(RealDisplay::waitUntil([] {
        const QWidget* active = QApplication::activeWindow();
        return active && active->objectName() == "HelpWindow";
    })) << "The Help window did not take the keys.";
    input.key(Qt::Key_Escape);
    EXPECT_TRUE(RealDisplay::waitUntil([this] { return QApplication::activeWindow() == main; }))
        << "The Help window did not give the keys back.";
    input.settle();
}

QString DesktopTest::throughNoteFileError()
{
    // Neither the desktop's editor nor its opener starts.
    Launcher::setHooks(
        {[](const QString&, const QStringList&) { return false; }, [](const QString&) { return false; }});
    TextEditor.clear();
    return answerMessage([this] { input.key(Qt::Key_V, Qt::ControlModifier); }, Qt::Key_Return);
}

QLineEdit* DesktopTest::focusedBox()
{
    QWidget* focus = QApplication::focusWidget();
    // For an editable drop-down its edit field is returned, so typed text can be read back.
    if (auto* picker = qobject_cast<QComboBox*>(focus); picker && picker->isEditable())
        return picker->lineEdit();
    return qobject_cast<QLineEdit*>(focus);
}

QString DesktopTest::focusName()
{
    QWidget* focus = QApplication::focusWidget();
    // When nothing has the focus this gives "none", so failure messages still name something.
    return focus ? focus->objectName() : QStringLiteral("none");
}
