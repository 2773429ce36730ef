#pragma once

#include "platform/EditedRow.h"

#include <QPair>
#include <QString>
#include <QVector>

class QWidget;

// The label a record form shows beside a box, as the user reads it: the label whose buddy the box
// is, or the label before it in its row of the form's layout (a form layout, a grid or a row of
// controls), or, for a box that continues the row above without a label of its own (the second
// and third address lines), the label of the nearest row above that has one. Its accelerator
// mark and a closing colon are left out. Empty when no label stands beside the box.
namespace BoxCaption {

QString of(const QWidget* box);
// The label of a box among others of one kind: the label of their group and the box's own
// ("Receipts Budget: Mar").
QString joined(const QString& group, const QString& item);

// The labels of the boxes that show a form's columns, column by column (EditedRow::Opened): a
// box without a label leaves its column called by its name.
EditedRow::Labels labels(const QVector<QPair<QString, const QWidget*>>& boxes);

} // namespace BoxCaption
