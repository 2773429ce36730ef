#include "platform/OpenList.h"

#include "platform/ApplicationFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace {

const char* const TakesFirstRowProperty = "openListTakesFirstRow";

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Tab or Shift+Tab, as the focus moves by them.
bool isTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The list opens on the row the picker holds, or on none; a picker that must hold a row opens
// on its first one.
void highlightChoice(QComboBox* picker)
{
    int row = picker->currentIndex();
    if (row < 0 && picker->property(TakesFirstRowProperty).toBool() && picker->count() > 0)
        row = 0;
    QAbstractItemView* view = picker->view();
    // Set through the view, so that the list getting the focus next does not highlight a row
    // of its own.
    view->setCurrentIndex(row < 0
                              ? QModelIndex()
                              : picker->model()->index(row, picker->modelColumn(), picker->rootModelIndex()));
}

// Tab or Shift+Tab in the open list: the highlighted row is taken, the list closes and the
// focus moves from the picker as the key would move it from there.
void leaveByTab(QComboBox* picker, const QKeyEvent* key)
{
    const QPointer<QComboBox> guard(picker);
    picker->hidePopup();
    OpenList::takeHighlighted(picker);
    // A choice may move the focus on itself (a file chosen moves on to its tables), or close
    // the window.
    if (!guard || QApplication::focusWidget() != guard)
        return;
    QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(guard, &tab);
}

// Enter in the open list with no row highlighted: the picker keeps its value, the list closes
// and the key is the picker's own.
void enterOnNothing(QComboBox* picker, const QKeyEvent* key)
{
    picker->hidePopup();
    OpenList::takeHighlighted(picker);
    QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(picker, &enter);
}

// The subwindow of a window area that holds `w`, or null.
QMdiSubWindow* subWindowOf(const QWidget* w)
{
    for (QWidget* up = w ? w->parentWidget() : nullptr; up && !up->isWindow(); up = up->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(up))
            return sub;
    }
    return nullptr;
}

// Whether `event` activates `watched`: a window of its own, or a subwindow of a window area.
bool activated(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
               && !static_cast<QWidget*>(watched)->windowFlags().testFlag(Qt::Popup);
    if (event->type() != QEvent::WindowStateChange || !qobject_cast<QMdiSubWindow*>(watched))
        return false;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    return (static_cast<QWidget*>(watched)->windowState() & Qt::WindowActive)
           && !(change->oldState() & Qt::WindowActive);
}

// A window activated closes the list dropped from a picker of another window: the list does not
// stand over that window and hold its keys.
void closeListOutside(QWidget* window)
{
    QComboBox* picker = OpenList::owner(QApplication::activePopupWidget());
    if (!picker || window->isAncestorOf(picker))
        return;
    // A list dropped in a window of its own closes when another window of the program is
    // activated; one in a subwindow when another subwindow of its area is.
    QMdiSubWindow* sub = subWindowOf(picker);
    if (qobject_cast<QMdiSubWindow*>(window)
            ? sub && sub->mdiArea() == static_cast<QMdiSubWindow*>(window)->mdiArea()
            : window != picker->window())
        picker->hidePopup();
}

// Sees the dropped lists of every picker of the application.
class ListRule : public QObject {
public:
    static void install() { ApplicationFilter::installOnce<ListRule>(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (activated(watched, event)) {
            closeListOutside(static_cast<QWidget*>(watched));
            return false;
        }
        if (type != QEvent::Show && type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        QComboBox* picker = OpenList::owner(watched);
        if (!picker)
            return false;
        if (type == QEvent::Show) {
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                highlightChoice(picker);
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const bool nothingHighlighted = !picker->view()->currentIndex().isValid();
        // Enter on nothing and Tab come as key presses: the list's own handling as the key is
        // announced would swallow them.
        const bool ours =
            isTab(key) || (isEnter(key) && nothingHighlighted && !picker->inherits("DataCombo"));
        if (!ours)
            return false;
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (isTab(key))
            leaveByTab(picker, key);
        else
            enterOnNothing(picker, key);
        return true;
    }
};

// Opens a picker's list once the mouse button held as it was entered is released.
class DropOnRelease : public QObject {
public:
    static constexpr const char* Name = "dropOnRelease";

    explicit DropOnRelease(QComboBox* picker) : QObject(picker), m_picker(picker)
    {
        setObjectName(Name);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || QApplication::mouseButtons() != Qt::NoButton)
            return false;
        qApp->removeEventFilter(this);
        setObjectName(QString()); // done: a later click may wait for its own release
        // After the release has done its work: a click on the picker has opened the list itself.
        QTimer::singleShot(0, m_picker, [picker = m_picker] {
            if (picker && picker->hasFocus())
                OpenList::dropDown(picker);
        });
        deleteLater();
        return false;
    }

private:
    QPointer<QComboBox> m_picker;
};

} // namespace

namespace OpenList {

void install()
{
    ListRule::install();
}

QComboBox* owner(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    for (int up = 0; widget && up < 3; ++up, widget = widget->parentWidget()) {
        if (widget->isWindow())
            return widget->windowFlags().testFlag(Qt::Popup)
                       ? qobject_cast<QComboBox*>(widget->parentWidget())
                       : nullptr;
    }
    return nullptr;
}

void setTakesFirstRow(QComboBox* picker, bool takes)
{
    picker->setProperty(TakesFirstRowProperty, takes);
}

bool takeHighlighted(QComboBox* picker)
{
    const QModelIndex highlighted = picker->view()->currentIndex();
    if (!highlighted.isValid() || !(highlighted.flags() & Qt::ItemIsEnabled))
        return false;
    const int row = highlighted.row();
    if (row == picker->currentIndex())
        return true;
    picker->setCurrentIndex(row);
    emit picker->activated(row);
    emit picker->textActivated(picker->itemText(row));
    return true;
}

bool inActiveWindow(const QWidget* picker)
{
    QWidget* active = QApplication::activeWindow();
    // A list dropped from a picker has the activation for the picker's window.
    if (QComboBox* owner = OpenList::owner(active))
        active = owner->window();
    // With no window of the program active another program has the keyboard.
    if (!active || active != picker->window())
        return false;
    const QMdiSubWindow* sub = subWindowOf(picker);
    const QMdiSubWindow* activeSub = sub && sub->mdiArea() ? sub->mdiArea()->activeSubWindow() : nullptr;
    return !activeSub || activeSub == sub;
}

void dropDown(QComboBox* picker)
{
    if (!picker->isVisible() || picker->view()->isVisible() || !inActiveWindow(picker))
        return;
    if (QApplication::mouseButtons() != Qt::NoButton) {
        if (!picker->findChild<QObject*>(DropOnRelease::Name, Qt::FindDirectChildrenOnly))
            new DropOnRelease(picker);
        return;
    }
    picker->showPopup();
}

} // namespace OpenList
