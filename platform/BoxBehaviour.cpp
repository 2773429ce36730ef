#include "platform/BoxBehaviour.h"

#include "platform/ApplicationFilter.h"
#include "platform/BoxAsLeft.h"
#include "platform/ButtonKey.h"
#include "platform/CellEditor.h"
#include "platform/ControlBuilders.h"
#include "platform/GridTab.h"
#include "platform/OpenList.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <utility>

namespace {

const char* const AppliedProperty = "boxBehaviour";
// Message boxes being shown, or giving the focus back; and all shown so far.
int messagesShown = 0;
BoxBehaviour::MessagesShown messagesEverShown;
const char* const KeepCaretProperty = "boxKeepsCaret";
const char* const KeepLettersProperty = "boxKeepsLetters";

bool inAppliedWindow(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property(AppliedProperty).toBool())
            return true;
    }
    return false;
}

// The boxes that take part: editable line edits inside a window that asked for the behaviour.
QLineEdit* takingPart(QObject* watched)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box->isReadOnly() || box->property(KeepCaretProperty).toBool() || !inAppliedWindow(box))
        return nullptr;
    return box;
}

// A control with the focus shows it, however the focus reached it (Tab, Enter moving on, a
// window's rule or a click): a picker shows its text in the selection's colours, so that the
// user sees where typing goes; a check box or option button shows its focus frame, which the
// desktop's style draws only after the Tab key has been pressed in its window.
class FocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if ((element == CE_CheckBox || element == CE_RadioButton) && (option->state & State_HasFocus)) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton marked = *button;
                marked.state |= State_KeyboardFocusChange;
                QProxyStyle::drawControl(element, &marked, painter, widget);
                return;
            }
        }
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || !combo || combo->editable || !(combo->state & State_HasFocus)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        painter->save();
        painter->fillRect(field, combo->palette.brush(QPalette::Highlight));
        painter->setPen(combo->palette.color(QPalette::HighlightedText));
        QStyleOptionComboBox marked = *combo;
        marked.palette.setColor(QPalette::ButtonText, combo->palette.color(QPalette::HighlightedText));
        marked.palette.setColor(QPalette::Text, combo->palette.color(QPalette::HighlightedText));
        QProxyStyle::drawControl(element, &marked, painter, widget);
        painter->restore();
    }
};

QStyle* focusMarkStyle()
{
    static auto* style = [] {
        auto* s = new FocusMarkStyle(QStyleFactory::create(QApplication::style()->name()));
        s->setParent(qApp);
        return s;
    }();
    return style;
}

bool typesCharacter(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Watches every focus, mouse and key event of the application and keeps the one box that was
// just entered: until the user types, moves the caret or drags a selection in it, its whole text
// is what typing replaces.
class EntryRule : public QObject {
public:
    static EntryRule& instance() { return ApplicationFilter::installOnce<EntryRule>(); }

    void enter(QLineEdit* box)
    {
        m_entered = box;
        m_byClick = false;
        box->selectAll();
    }

    bool typingReplaces(const QLineEdit* box) const
    {
        return box && static_cast<const QObject*>(box) == m_entered.data() && !m_byClick;
    }

    bool lastInputTakesValue() const { return m_lastInputTakesValue; }

    void giveBack(QLineEdit* box, bool replaces)
    {
        m_entered = replaces ? box : nullptr;
        m_byClick = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        noteInput(event);
        if (event->type() == QEvent::KeyPress && optionArrow(watched, static_cast<QKeyEvent*>(event)))
            return true;
        if (passesOverRules(watched, event) || editsBoxOnly(watched, event)) {
            // The control gets its own handling (its caret, its look, its editing) and nothing else.
            static_cast<QObject*>(watched)->event(event);
            return true;
        }
        if (givesBackAsLeft(watched, event))
            return true;
        switch (event->type()) {
        case QEvent::FocusIn: {
            enterChosenOption(watched, static_cast<QFocusEvent*>(event)->reason());
            QLineEdit* box = takingPart(watched);
            if (!box)
                return false;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A box given back as it was left (givesBackAsLeft), or by a list that closes, is not
            // entered.
            if (reason == Qt::PopupFocusReason || m_givingBack)
                return false;
            m_entered = box;
            m_byClick = reason == Qt::MouseFocusReason;
            // The box's own rules run after this and may put a proposed value in it: the whole
            // text is selected once they have, before anything else is typed.
            QMetaObject::invokeMethod(
                this,
                [this, box = QPointer<QLineEdit>(box)] {
                    if (box && box.data() == m_entered.data() && box->hasFocus() && !m_byClick)
                        box->selectAll();
                },
                Qt::QueuedConnection);
            return false;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // (The menu or list itself loses the focus with the same reason as it closes: it is
            // no box, and the box it took the keys from stays noted.)
            if (takenForAMoment(reason)) {
                if (BoxAsLeft left = BoxAsLeft::of(watched); left.box)
                    noteTaken(left);
            }
            if (watched == m_entered && reason != Qt::PopupFocusReason)
                m_entered = nullptr;
            return false;
        }
        case QEvent::MouseButtonRelease:
            // The click that entered the box placed the caret; without a dragged selection the
            // whole text is taken, as on entering by the keyboard.
            if (QLineEdit* box = entered(watched); box && m_byClick) {
                m_byClick = false;
                if (!box->hasSelectedText())
                    box->selectAll();
            }
            return false;
        case QEvent::KeyPress: {
            QLineEdit* box = entered(watched);
            if (!box)
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (typesCharacter(key)) {
                if (!box->hasSelectedText())
                    box->selectAll();
                m_entered = nullptr;
            } else if (key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control
                       && key->key() != Qt::Key_Alt) {
                // A key that moves the caret or commands leaves the box as the user puts it.
                if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home
                    || key->key() == Qt::Key_End)
                    m_entered = nullptr;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    // The user's last key or click: whether it moves on from a box or takes what it holds. (A key
    // that a shortcut takes is announced to the focused control and never pressed in it.)
    void noteInput(const QEvent* event)
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            m_lastInputTakesValue = takesValue(static_cast<const QKeyEvent*>(event));
        else if (event->type() == QEvent::MouseButtonPress)
            m_lastInputTakesValue = false;
    }

    // Enter, Tab, Shift+Tab, Up, Down, PageUp and PageDown move on from a box or take its value;
    // every other key types, edits or commands.
    static bool takesValue(const QKeyEvent* key)
    {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
        }
    }

    // The entered box when `watched` is it; `watched` is looked at as a QLineEdit only then.
    QLineEdit* entered(QObject* watched) const
    {
        return watched == m_entered.data() ? qobject_cast<QLineEdit*>(watched) : nullptr;
    }

    // A window losing the activation to a message box and getting it back as the message closes
    // takes the focus from its control and gives it back to the same control: the control is
    // neither left nor entered, so no rule of a window, tab or box on leaving or entering it runs
    // for that. A rule that refused a value and showed its message would otherwise run again as
    // the message takes the focus, or as it gives the focus back. A control that gets the focus
    // as its window is activated without having had it before is entered as usual. A grid's cell
    // editor is left to its grid, which keeps what was typed in it then.
    bool passesOverRules(QObject* watched, QEvent* event)
    {
        if ((event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        QWidget* window = control->window();
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            if (event->type() == QEvent::FocusIn)
                m_heldBack.remove(window);
            return false;
        }
        // A list dropped open is no other window: its coming and going is the picker's own.
        if (messagesShown == 0 || QApplication::activePopupWidget())
            return false;
        const QWidget* parent = control->parentWidget();
        const auto* view = parent ? qobject_cast<const QAbstractItemView*>(parent->parentWidget()) : nullptr;
        if (view && view->viewport() == parent)
            return false;
        if (event->type() == QEvent::FocusOut) {
            m_heldBack.insert(window, control);
            return true;
        }
        return m_heldBack.take(window) == control;
    }

    // Whether the focus goes with `reason` as something takes the keys from a control for a
    // moment and gives them back to it as it ends: a menu or a list dropped over it, the menu bar,
    // or another window (its window deactivated and activated again).
    static bool takenForAMoment(Qt::FocusReason reason)
    {
        return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason
               || reason == Qt::MenuBarFocusReason;
    }

    // What took the keys from a box for a moment gives them back: a menu (the main window's,
    // opened by a click or by its key, or a box's own) or a list as it closes, the menu bar, or
    // the box's window as it is activated again (after the Help, the calculator, the calendar,
    // another program or another module window). The box is neither left nor entered by that,
    // but the rules of its window on getting the focus run for it and may select its whole text,
    // which the next key would replace. So the box gets the focus back through here, and then
    // its text, caret and selection as they were left (BoxAsLeft), in every window alike.
    bool givesBackAsLeft(QObject* watched, QEvent* event)
    {
        if (event->type() != QEvent::FocusIn || m_givingBack || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (!takenForAMoment(static_cast<QFocusEvent*>(event)->reason())) {
            // The user moved the focus into the box: it is entered as usual.
            forgetTaken(control);
            return false;
        }
        const auto taken = m_tookFrom.constFind(control->window());
        if (taken == m_tookFrom.cend() || !taken->isOf(control))
            return false;
        const BoxAsLeft asLeft = *taken;
        m_tookFrom.erase(taken);
        {
            const QScopedValueRollback<bool> returning(m_givingBack, true);
            QCoreApplication::sendEvent(watched, event);
        }
        asLeft.putBack();
        return true;
    }

    // Notes `left` as the box its window gives the keys back to. A window notes one box: its
    // dialogs and other windows note theirs apart (a calendar's day box loses the keys as the
    // calendar closes, after the box it was opened on did).
    void noteTaken(const BoxAsLeft& left)
    {
        m_tookFrom.removeIf([](const auto& noted) { return !noted.value().box; });
        m_tookFrom.insert(left.box->window(), left);
    }

    // The box `control` is entered by the user: what it was left as is gone. (Its being left
    // forgets nothing: a list dropped from it takes the focus from it twice, for the list and for
    // the list's view.)
    void forgetTaken(const QWidget* control)
    {
        const auto taken = m_tookFrom.constFind(control->window());
        if (taken != m_tookFrom.cend() && taken->isOf(control))
            m_tookFrom.erase(taken);
    }

    // Select all, copy, cut, paste and undo pressed in a box are the box's own: no rule of a
    // window, tab or box on the keys typed there takes them for a character typed or a command.
    static bool editsBoxOnly(QObject* watched, QEvent* event)
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        return control == QApplication::focusWidget() && BoxBehaviour::takesEditingKeys(control)
               && BoxBehaviour::isEditingKey(static_cast<QKeyEvent*>(event));
    }

    // Tab into a set of option buttons lands on the one chosen, as the arrow keys then choose
    // the option they move to; landing on another would leave the arrows moving without
    // choosing.
    // An arrow key on a chosen option chooses the next one (its click) and then moves the focus
    // onto it. A click that gives the focus on, to a list or picker it opens, keeps it there:
    // the arrow key does not take it back to the option.
    bool optionArrow(QObject* watched, const QKeyEvent* key)
    {
        auto* option = qobject_cast<QRadioButton*>(watched);
        if (m_inOptionArrow || !option || !option->hasFocus() || !option->isChecked()
            || !option->autoExclusive()
            || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down && key->key() != Qt::Key_Left
                && key->key() != Qt::Key_Right))
            return false;
        // The option may be gone when the key has done its work (a key that closes its window):
        // nothing below touches it but through a guarded pointer.
        const QPointer<QWidget> window = option->window();
        QPointer<QWidget> given;
        // A list dropped from a picker as it got the focus stands for the picker.
        const auto watch = connect(qApp, &QApplication::focusChanged, this, [&](QWidget*, QWidget* now) {
            if (QComboBox* picker = OpenList::owner(now))
                now = picker;
            if (now && window && now->window() == window && !qobject_cast<QRadioButton*>(now))
                given = now;
        });
        // The key goes its usual way, through the window's own preview, to the option and on to
        // its parents when the option does not use it.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       key->count());
        m_inOptionArrow = true;
        QCoreApplication::sendEvent(watched, &copy);
        m_inOptionArrow = false;
        disconnect(watch);
        QWidget* focus = QApplication::focusWidget();
        if (given && given->isVisible() && given->isEnabled() && focus != given
            && OpenList::owner(focus) != given)
            given->setFocus(Qt::OtherFocusReason);
        return true;
    }

    static void enterChosenOption(QObject* watched, Qt::FocusReason reason)
    {
        auto* option = qobject_cast<QRadioButton*>(watched);
        if (!option || option->isChecked() || !option->autoExclusive() || !inAppliedWindow(option)
            || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return;
        for (QRadioButton* other :
             option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (other->isChecked() && other->autoExclusive() && other->isVisible() && other->isEnabled()) {
                QMetaObject::invokeMethod(
                    other,
                    [other = QPointer<QRadioButton>(other), reason] {
                        if (other)
                            other->setFocus(reason);
                    },
                    Qt::QueuedConnection);
                return;
            }
        }
    }

    // The box just entered, held and compared as a QObject: the filter also sees the events of
    // a box being destroyed, whose QLineEdit part may be gone already.
    QPointer<QObject> m_entered;
    bool m_inOptionArrow = false;
    bool m_byClick = false;
    bool m_lastInputTakesValue = false;
    // By window, the control that had the focus when the window lost the activation.
    QHash<QWidget*, QPointer<QWidget>> m_heldBack;
    // By window, the box a menu, a list, the menu bar or another window took the keys from, as
    // it was then (the key is only compared, never followed).
    QHash<const QWidget*, BoxAsLeft> m_tookFrom;
    bool m_givingBack = false;
};

} // namespace

namespace BoxBehaviour {

void install()
{
    EntryRule::instance();
    ButtonKey::install();
    OpenList::install();
    GridTab::install();
    CellEditor::install();
}

MessageShown::MessageShown(bool notice)
{
    install();
    ++messagesShown;
    ++messagesEverShown.messages;
    if (notice)
        ++messagesEverShown.notices;
}

MessageShown::~MessageShown()
{
    --messagesShown;
}

MessagesShown messagesShownSoFar()
{
    return messagesEverShown;
}

void applyTo(QWidget* window)
{
    window->setProperty(AppliedProperty, true);
    install();
    for (QComboBox* picker : window->findChildren<QComboBox*>()) {
        if (!picker->isEditable())
            picker->setStyle(focusMarkStyle());
    }
    for (QAbstractButton* option : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(option) || qobject_cast<QRadioButton*>(option))
            option->setStyle(focusMarkStyle());
    }
    // Enter on a focused button presses it, as Space does.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(true);
}

void keepBoxesWhole(QWidget* window)
{
    // A policy without its shrink flag makes the size hint the least a layout gives.
    const auto whole = [](QSizePolicy::Policy p) {
        return p == QSizePolicy::Ignored ? p : QSizePolicy::Policy(p & ~QSizePolicy::ShrinkFlag);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                         || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
                         || qobject_cast<QTextEdit*>(w);
        // The field of a picker or a spin box follows its owner.
        const QWidget* owner = w->parentWidget();
        if (!box || qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner))
            continue;
        QSizePolicy policy = w->sizePolicy();
        policy.setHorizontalPolicy(whole(policy.horizontalPolicy()));
        policy.setVerticalPolicy(whole(policy.verticalPolicy()));
        w->setSizePolicy(policy);
        // A text box keeps the width of its longest text (up to a name's), whatever smaller least
        // width it was given; one whose texts have no length keeps the least width it was given,
        // or else its size hint. A window too small for them scrolls.
        auto* line = qobject_cast<QLineEdit*>(w);
        if (!line || line->property(KeepCaretProperty).toBool())
            continue;
        const int own = line->maxLength() < 32767 ? ControlBuilders::widthForCharacters(
                            line->fontMetrics(), std::min(line->maxLength(), ControlBuilders::ShownWhole))
                        : line->minimumWidth() > 0 ? line->minimumWidth()
                                                   : line->sizeHint().width();
        line->setMinimumWidth(std::max(line->minimumWidth(), std::min(own, line->maximumWidth())));
    }
}

void keepCaret(QLineEdit* box)
{
    box->setProperty(KeepCaretProperty, true);
}

void keepLettersAsTyped(QLineEdit* box)
{
    box->setProperty(KeepLettersProperty, true);
}

QChar typedCase(const QLineEdit* box, QChar c, bool capitalise)
{
    return capitalise && !(box && box->property(KeepLettersProperty).toBool()) ? c.toUpper() : c;
}

bool editsText(const QWidget* control)
{
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return !box->isReadOnly() && !box->property(KeepCaretProperty).toBool();
    if (auto* text = qobject_cast<const QTextEdit*>(control))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return !text->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return false;
}

bool takesEditingKeys(const QWidget* control)
{
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return !box->property(KeepCaretProperty).toBool();
    return qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)
           || editsText(control);
}

bool isEditingKey(const QKeyEvent* key)
{
    return key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)
           || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)
           || key->matches(QKeySequence::Undo);
}

bool lastInputTakesValue()
{
    return EntryRule::instance().lastInputTakesValue();
}

void reenterFocusedBox()
{
    if (QLineEdit* box = takingPart(QApplication::focusWidget()))
        EntryRule::instance().enter(box);
}

bool typingReplaces(const QLineEdit* box)
{
    return EntryRule::instance().typingReplaces(box);
}

void giveBack(QLineEdit* box, bool replaces)
{
    EntryRule::instance().giveBack(box, replaces);
}

namespace {
// The memo setChosenText is writing into, for the length of the write only.
const QWidget* g_memoChosenInto = nullptr;
} // namespace

void setChosenText(QPlainTextEdit* memo, const QString& text)
{
    if (!memo || memo->toPlainText() == text)
        return;
    const QScopedValueRollback<const QWidget*> writing(g_memoChosenInto, memo);
    memo->setPlainText(text);
}

bool receivesChosenText(const QWidget* memo)
{
    return memo && memo == g_memoChosenInto;
}

void setChosenText(QLineEdit* box, const QString& text)
{
    if (!box || box->text() == text)
        return;
    box->setText(text);
    emit box->textEdited(box->text());
}

} // namespace BoxBehaviour
