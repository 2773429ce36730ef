#include "platform/CellEditor.h"

#include "platform/ApplicationFilter.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

// Sees the focus leaving every cell editor of the application as its window loses the keys,
// before the editor's grid does.
class KeepTypedCell : public QObject {
public:
    static void install() { ApplicationFilter::installOnce<KeepTypedCell>(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || m_leaving)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::MenuBarFocusReason)
            return false;
        auto* editor = qobject_cast<QLineEdit*>(watched);
        QAbstractItemDelegate* delegate = CellEditor::delegateOf(editor);
        if (!delegate)
            return false;
        keepOpen(editor, delegate, reason);
        return true;
    }

private:
    // Whether the keys go to another window than the program's windows and their menus: not to a
    // message or a dialog of the program, which holds every other window until it is answered,
    // nor to the menu bar, whose command is chosen before anything else is done.
    static bool toAnotherWindow(const QWidget* editor, Qt::FocusReason reason)
    {
        if (reason == Qt::MenuBarFocusReason)
            return false;
        const QWidget* dialog = QApplication::activeModalWidget();
        return !dialog || dialog == editor->window();
    }

    // Lost to another window, the figure is stored as typed; the grid then shows the stored
    // figure in its own form in the editor, which is given back the text, caret and selection as
    // typed. Lost to a message, a dialog or the menu bar, it is not stored: the keys come back to
    // the cell once they are done with, and the figure is stored as the cell is left, or taken
    // back by Esc.
    void keepOpen(QLineEdit* editor, QAbstractItemDelegate* delegate, Qt::FocusReason reason)
    {
        const QString typed = editor->text();
        const int start = editor->selectionStart();
        const int length = int(editor->selectedText().size());
        const int cursor = editor->cursorPosition();
        if (toAnotherWindow(editor, reason))
            emit delegate->commitData(editor);
        if (editor->text() != typed) {
            editor->setText(typed);
            if (start >= 0 && length > 0)
                editor->setSelection(start, length);
            else
                editor->setCursorPosition(cursor);
        }
        // The editor hears that it lost the keys; the delegate, which would close it, does not.
        editor->removeEventFilter(delegate);
        const QScopedValueRollback<bool> leaving(m_leaving, true);
        QFocusEvent left(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(editor, &left);
        editor->installEventFilter(delegate);
    }

    bool m_leaving = false;
};

} // namespace

namespace CellEditor {

void install()
{
    KeepTypedCell::install();
}

QAbstractItemDelegate* delegateOf(QWidget* editor)
{
    QWidget* viewport = qobject_cast<QLineEdit*>(editor) ? editor->parentWidget() : nullptr;
    auto* grid = qobject_cast<QAbstractItemView*>(viewport ? viewport->parentWidget() : nullptr);
    if (!grid || grid->viewport() != viewport || grid->indexWidget(grid->currentIndex()) != editor)
        return nullptr;
    return grid->itemDelegateForIndex(grid->currentIndex());
}

bool isOpenIn(const QAbstractItemView* grid)
{
    return grid && qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
}

void storeAndClose(QWidget* editor)
{
    if (QAbstractItemDelegate* delegate = delegateOf(editor)) {
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace CellEditor
