#include "platform/MessageBox.h"

#include "platform/BoxBehaviour.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QStyle>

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

QDialogButtonBox::StandardButton boxButton(int result)
{
    return QDialogButtonBox::StandardButton(int(standardButton(result)));
}

// The button that Esc and the window's frame answer: Cancel or No where the box has one, OK on an
// OK-only box; none otherwise.
int escapeResult(const QVector<int>& set)
{
    if (set.contains(vbCancel))
        return vbCancel;
    if (set.contains(vbNo))
        return vbNo;
    return set.size() == 1 ? set.first() : 0;
}

// A message with a list beneath it: the icon and the prompt as a message box shows them, the list
// in a read-only box of fourteen lines that scrolls, and the buttons.
int listBox(const QString& prompt, int buttons, const QString& title, const QString& details)
{
    QDialog box(QApplication::activeWindow());
    box.setObjectName("MessageList");
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    auto* layout = new QGridLayout(&box);
    if (const QMessageBox::Icon shown = icon(buttons); shown != QMessageBox::NoIcon) {
        // The style lists the pictures of a message box's icons in the icons' order.
        const auto picture = QStyle::StandardPixmap(int(QStyle::SP_MessageBoxInformation) + int(shown)
                                                    - int(QMessageBox::Information));
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        auto* iconLabel = new QLabel(&box);
        iconLabel->setPixmap(box.style()->standardIcon(picture, nullptr, &box).pixmap(size, size));
        layout->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    }
    auto* text = new QLabel(prompt, &box);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text, 0, 1);
    // The prompt takes the width the list leaves beside the icon.
    layout->setColumnStretch(1, 1);
    auto* list = new QPlainTextEdit(details, &box);
    list->setObjectName("Details");
    list->setReadOnly(true);
    const QFontMetrics metrics = list->fontMetrics();
    list->setMinimumWidth(metrics.averageCharWidth() * 90);
    list->setFixedHeight(metrics.lineSpacing() * 14 + 2 * list->frameWidth() + 8);
    layout->addWidget(list, 1, 0, 1, 2);
    auto* answers = new QDialogButtonBox(&box);
    const QVector<int> set = buttonSet(buttons);
    for (int result : set) {
        QPushButton* button = answers->addButton(boxButton(result));
        QObject::connect(button, &QPushButton::clicked, &box, [&box, result] { box.done(result); });
        if (result == defaultButton(buttons)) {
            button->setDefault(true);
            button->setFocus();
        }
    }
    layout->addWidget(answers, 2, 0, 1, 2);
    const int escaped = escapeResult(set);
    const int done = box.exec();
    if (done == QDialog::Rejected)
        return escaped ? escaped : set.last();
    return done;
}

} // namespace

namespace {

// The window that was active before a message box took the activation gets it back as soon as
// the box closes, before the caller goes on: the caller's focus moves then run the rules of the
// controls they reach, and no key typed meanwhile finds the program without a focused control.
// After a notice (a box with OK alone) that refused what the box holds, shown as a key moved on
// from it or took its value, the box that has the focus again is entered anew, its text selected
// whole to be typed over. After any other message it is as it was left, its caret and selection
// included: No to a question changes nothing, what Yes changes is the caller's, and a command's
// error (a note file that cannot be opened) is no fault of what was typed.
class ActivationReturn {
public:
    // The box takes the focus from a control without leaving it, and gives it back without
    // entering it again (m_shown lasts until the end of the destructor).
    explicit ActivationReturn(bool notice)
        : m_shown(notice), m_window(QApplication::activeWindow()),
          m_refusal(notice && BoxBehaviour::lastInputTakesValue())
    {
    }
    ~ActivationReturn()
    {
        if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window)
            QApplication::setActiveWindow(m_window);
        if (m_refusal)
            BoxBehaviour::reenterFocusedBox();
    }

private:
    BoxBehaviour::MessageShown m_shown;
    QPointer<QWidget> m_window;
    bool m_refusal = false;
};

} // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title, const QString& details)
{
    Script& s = script();
    const ActivationReturn activation(buttonSet(buttons).size() == 1);
    if (s.installed) {
        // As a shown box does, the script takes the activation from the window while it answers.
        if (QApplication::activeWindow())
            QApplication::setActiveWindow(nullptr);
        s.calls.append({prompt, buttons, title, details});
        if (auto look = std::exchange(s.look, nullptr))
            look();
        return s.answers.isEmpty() ? defaultButton(buttons) : s.answers.dequeue();
    }
    if (!details.isEmpty())
        return listBox(prompt, buttons, title, details);
    QMessageBox box(icon(buttons), title.isEmpty() ? QApplication::applicationName() : title, prompt,
                    QMessageBox::NoButton, QApplication::activeWindow());
    const QVector<int> set = buttonSet(buttons);
    for (int result : set) {
        QAbstractButton* button = box.addButton(standardButton(result));
        if (result == defaultButton(buttons))
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    if (const int escaped = escapeResult(set))
        box.setEscapeButton(standardButton(escaped));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int result : set) {
        if (clicked == box.button(standardButton(result)))
            return result;
    }
    return set.contains(vbCancel) ? vbCancel : set.last();
}

Answer askYesNoCancel(const QString& prompt, const QString& title)
{
    switch (MsgBox(prompt, vbYesNoCancel + vbQuestion, title)) {
    case vbYes:
        return Answer::Yes;
    case vbNo:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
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
