#include "platform/BoxCaption.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

// A caption as the user reads it: no accelerator mark, no closing colon.
QString readText(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString labelText(const QLayoutItem* item)
{
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? readText(label->text()) : QString();
}

// The nearest item of `grid` from (`row`, `column`) on by (`dRow`, `dColumn`); null when there is
// none.
QLayoutItem* nearest(QGridLayout* grid, int row, int column, int dRow, int dColumn)
{
    for (int r = row + dRow, c = column + dColumn; r >= 0 && c >= 0; r += dRow, c += dColumn) {
        if (QLayoutItem* item = grid->itemAtPosition(r, c))
            return item;
    }
    return nullptr;
}

// The label before the item at `index` of `layout`: the label before it in its row (in a grid,
// or above it in its column); for an item with nothing before it in its row, the label of the
// nearest row above that has one.
QString before(QLayout* layout, int index)
{
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getItemPosition(index, &row, &role);
        if (role == QFormLayout::LabelRole)
            return {};
        for (int r = row; r >= 0; --r) {
            if (const QString text = labelText(form->itemAt(r, QFormLayout::LabelRole)); !text.isEmpty())
                return text;
        }
        return {};
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem* left = nearest(grid, row, column, 0, -1);
        if (const QString text = labelText(left); !text.isEmpty())
            return text;
        if (const QString above = labelText(nearest(grid, row, column, -1, 0)); !above.isEmpty() || left)
            return above;
        for (int r = row - 1; r >= 0; --r) {
            if (QLayoutItem* before = nearest(grid, r, column, 0, -1))
                return labelText(before);
        }
        return {};
    }
    return index > 0 ? labelText(layout->itemAt(index - 1)) : QString();
}

// The index in `layout` of the item that is, or holds, `widget`; -1 when none does.
int indexHolding(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return i;
        if (QLayout* inner = item->layout(); inner && indexHolding(inner, widget) >= 0)
            return i;
    }
    return -1;
}

} // namespace

namespace BoxCaption {

QString of(const QWidget* box)
{
    const QWidget* parent = box ? box->parentWidget() : nullptr;
    if (!parent)
        return {};
    // A check box carries its own label.
    if (const auto* button = qobject_cast<const QAbstractButton*>(box); button && !button->text().isEmpty())
        return readText(button->text());
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() == box)
            return readText(label->text());
    }
    // The layouts that hold the box, from its parent's own inward; the label is looked for from
    // the innermost outward (a box in a row with its calculator button: the row's label).
    QVector<QLayout*> chain;
    for (QLayout* layout = parent->layout(); layout && indexHolding(layout, box) >= 0;) {
        chain << layout;
        layout = layout->itemAt(indexHolding(layout, box))->layout();
    }
    for (auto level = chain.crbegin(); level != chain.crend(); ++level) {
        if (const QString text = before(*level, indexHolding(*level, box)); !text.isEmpty())
            return text;
    }
    return {};
}

QString joined(const QString& group, const QString& item)
{
    return group + QStringLiteral(": ") + item;
}

EditedRow::Labels labels(const QVector<QPair<QString, const QWidget*>>& boxes)
{
    EditedRow::Labels named;
    for (const auto& [column, box] : boxes) {
        if (const QString caption = of(box); !caption.isEmpty())
            named.insert(column, caption);
    }
    return named;
}

} // namespace BoxCaption
