#include "platform/DataCombo.h"

#include "platform/RecordSource.h"

#include <QKeyEvent>
#include <QMouseEvent>

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    connect(this, &QComboBox::activated, this, [this](int row) {
        takeRow(row);
        emit chosen();
    });
}

void DataCombo::setListSource(RecordSource* source, const QString& listField, const QString& boundColumn)
{
    m_source = source;
    m_listField = listField;
    m_boundColumn = boundColumn;
    setModel(source);
    connect(source, &QAbstractItemModel::modelReset, this, &DataCombo::showBoundRow);
    showBoundRow();
}

QString DataCombo::shownText() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void DataCombo::setBoundText(const QVariant& value)
{
    m_bound = value;
    showBoundRow();
}

void DataCombo::clearChoice()
{
    m_bound = QVariant();
    setCurrentIndex(-1);
}

void DataCombo::setLocked(bool locked)
{
    m_locked = locked;
    if (locked)
        hidePopup();
}

void DataCombo::showPopup()
{
    if (m_locked)
        return;
    QComboBox::showPopup();
}

void DataCombo::showBoundRow()
{
    if (!m_source)
        return;
    const int column = m_source->fieldIndex(m_listField);
    if (column >= 0 && column != modelColumn())
        setModelColumn(column);
    const QSignalBlocker block(this);
    setCurrentIndex(m_bound.isNull() ? -1 : m_source->findRow(m_boundColumn, m_bound));
}

void DataCombo::takeRow(int row)
{
    m_bound = row < 0 || !m_source ? QVariant() : m_source->value(row, m_boundColumn);
}

void DataCombo::mousePressEvent(QMouseEvent* event)
{
    // Whatever the click starts, a picker locked when it was clicked takes no choice from it.
    const bool locked = m_locked;
    emit clicked();
    if (locked) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void DataCombo::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool choosing = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
                          || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End
                          || key == Qt::Key_F4 || key == Qt::Key_Space || key == Qt::Key_Delete
                          || key == Qt::Key_Backspace
                          || (!event->text().isEmpty() && event->text()[0].isPrint());
    if (m_locked) {
        if (choosing)
            event->accept();
        else
            event->ignore();
        return;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        clearChoice();
        emit chosen();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DataCombo::wheelEvent(QWheelEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
