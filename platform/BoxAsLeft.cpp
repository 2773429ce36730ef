/*
 * Records a line edit's text, selection, caret and replace-on-type flag, and restores them later.
 * of resolves an editable combo to its field. isOf matches the field or its combo. putBack acts
 * only when the keys are back and the text is unchanged, then hands the flag back to BoxBehaviour.
 */
#include "platform/BoxAsLeft.h"

#include "platform/BoxBehaviour.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

QLineEdit* boxOf(QObject* control)
{
    if (auto* picker = qobject_cast<QComboBox*>(control))
        return picker->isEditable() ? picker->lineEdit() : nullptr;
    return qobject_cast<QLineEdit*>(control);
}

// The control that has the keys for `box`: the box, or the editable picker whose field it is.
const QWidget* keysOf(const QLineEdit* box)
{
    auto* picker = qobject_cast<const QComboBox*>(box->parentWidget());
    return picker && picker->lineEdit() == box ? static_cast<const QWidget*>(picker) : box;
}

} // namespace

BoxAsLeft BoxAsLeft::of(QObject* control)
{
    QLineEdit* box = boxOf(control);
    if (!box)
        return {};
    return {box,
            box->text(),
            box->selectionStart(),
            int(box->selectedText().size()),
            box->cursorPosition(),
            BoxBehaviour::typingReplaces(box)};
}

bool BoxAsLeft::isOf(const QObject* control) const
{
    // The box is null when it was never set or has been destroyed.
    return box && control && (control == box.data() || control == keysOf(box));
}

void BoxAsLeft::putBack() const
{
    if (!box || QApplication::focusWidget() != keysOf(box) || box->text() != text)
        return;
    // A non-empty selection wins. Otherwise the caret goes back to its old position with nothing
    // selected.
    if (selectionStart >= 0 && selectionLength > 0) {
        box->setSelection(selectionStart, selectionLength);
    } else {
        box->deselect();
        box->setCursorPosition(cursor);
    }
    BoxBehaviour::giveBack(box, typingReplaces);
}
