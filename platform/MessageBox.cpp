#include "platform/MessageBox.h"

#include "platform/BoxBehaviour.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQueue>

#include <utility>

namespace {

struct Script {
    bool installed = false;
    QVector<MessageBoxCall> calls;
    QQueue<int> answers;
    std::function<void()> look;
};

Script& script()
{
    static Script s;
    return s;
}

QVector<int> buttonSet(int buttons)
{
    switch (buttons & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int defaultButton(int buttons)
{
    const QVector<int> set = buttonSet(buttons);
    const int index = (buttons >> 8) & 3;
    return set.value(index, set.first());
}

QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

QMessageBox::Icon icon(int buttons)
{
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

namespace {

// The window that was active before a message box took the activation gets it back as soon as
// the box closes, before the caller goes on: the caller's focus moves then run the rules of the
// controls they reach, and no key typed meanwhile finds the program without a focused control.
// After a notice (a box with OK alone: a refused value) the box that has the focus again is
// entered anew, its text selected whole to be typed over. After a question it is as it was left,
// its caret and selection included: No changes nothing, and what Yes changes is the caller's.
class ActivationReturn {
public:
    // The box takes the focus from a control without leaving it, and gives it back without
    // entering it again (m_shown lasts until the end of the destructor).
    explicit ActivationReturn(bool notice) : m_window(QApplication::activeWindow()), m_notice(notice) {}
    ~ActivationReturn()
    {
        if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window)
            QApplication::setActiveWindow(m_window);
        if (m_notice)
            BoxBehaviour::reenterFocusedBox();
    }

private:
    BoxBehaviour::MessageShown m_shown;
    QPointer<QWidget> m_window;
    bool m_notice = true;
};

} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    Script& s = script();
    const ActivationReturn activation(buttonSet(buttons).size() == 1);
    if (s.installed) {
        // As a shown box does, the script takes the activation from the window while it answers.
        if (QApplication::activeWindow())
            QApplication::setActiveWindow(nullptr);
        s.calls.append({prompt, buttons, title});
        if (auto look = std::exchange(s.look, nullptr))
            look();
        return s.answers.isEmpty() ? defaultButton(buttons) : s.answers.dequeue();
    }
    QMessageBox box(icon(buttons), title.isEmpty() ? QApplication::applicationName() : title, prompt,
                    QMessageBox::NoButton, QApplication::activeWindow());
    const QVector<int> set = buttonSet(buttons);
    for (int result : set) {
        QAbstractButton* button = box.addButton(standardButton(result));
        if (result == defaultButton(buttons))
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    // Esc answers Cancel or No where the box has one, OK on an OK-only box.
    if (set.contains(vbCancel))
        box.setEscapeButton(standardButton(vbCancel));
    else if (set.contains(vbNo))
        box.setEscapeButton(standardButton(vbNo));
    else if (set.size() == 1)
        box.setEscapeButton(standardButton(set.first()));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int result : set) {
        if (clicked == box.button(standardButton(result)))
            return result;
    }
    return set.contains(vbCancel) ? vbCancel : set.last();
}

namespace MessageBoxScript {

void install()
{
    script().installed = true;
    clear();
}

void uninstall()
{
    script().installed = false;
    clear();
}

bool installed()
{
    return script().installed;
}

void answer(int result)
{
    script().answers.enqueue(result);
}

void clear()
{
    script().calls.clear();
    script().answers.clear();
    script().look = nullptr;
}

const QVector<MessageBoxCall>& calls()
{
    return script().calls;
}

void onNextBox(std::function<void()> look)
{
    script().look = std::move(look);
}

} // namespace MessageBoxScript
