#include "platform/DataCombo.h"

#include "platform/OpenList.h"
#include "platform/RecordSource.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>

namespace {

// The most rows measured for the picker's width.
constexpr int SampledRows = 64;

} // namespace

DataCombo::DataCombo(QWidget* parent) : PickerCombo(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    // An entry is an account or a name of the books: a layout never stretches the list beyond
    // what the longest of them needs across a large window.
    setMaximumWidth(fontMetrics().averageCharWidth() * 60 + 40);
    connect(this, &QComboBox::activated, this, [this](int row) {
        takeRow(row);
        emit chosen();
    });
    // What is typed is the row chosen or none; the keys of the open list are seen here first.
    setChoosesTypedRow(true);
}

void DataCombo::setEnterTakesFirstRow(bool takes)
{
    OpenList::setTakesFirstRow(this, takes);
}

void DataCombo::setEmptyIsChoice(bool empty)
{
    m_emptyIsChoice = empty;
}

void DataCombo::setListSource(RecordSource* source, const QString& listField, const QString& boundColumn)
{
    m_source = source;
    m_listField = listField;
    m_boundColumn = boundColumn;
    setModel(source);
    forgetSize();
    connect(source, &QAbstractItemModel::modelReset, this, &DataCombo::showBoundRow);
    connect(source, &QAbstractItemModel::modelReset, this, &DataCombo::forgetSize);
    connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int) {
        if (first < SampledRows)
            forgetSize();
    });
    connect(source, &QAbstractItemModel::modelReset, this, &DataCombo::fitList);
    connect(source, &QAbstractItemModel::rowsInserted, this, &DataCombo::fitList);
    showBoundRow();
    fitList();
}

QSize DataCombo::sizeHint() const
{
    if (!m_sizeHint.isValid())
        m_sizeHint = sizeForRows(SampledRows);
    return m_sizeHint;
}

void DataCombo::keepWideAsList(int least)
{
    m_keepsWideAsList = true;
    m_leastWidth = least;
    fitList();
}

void DataCombo::fitList()
{
    if (m_keepsWideAsList)
        setMinimumWidth(qMin(qMax(m_leastWidth, sizeForRows(count()).width()), maximumWidth()));
}

QSize DataCombo::sizeForRows(int rows) const
{
    // As the picker measures its rows itself, with its row texts in place of all of them.
    const QFontMetrics fm = fontMetrics();
    int width = count() == 0 ? 7 * fm.horizontalAdvance(QLatin1Char('x')) : 0;
    for (int row = 0; row < qMin(count(), rows); ++row)
        width = qMax(width, fm.boundingRect(itemText(row)).width());
    if (currentIndex() >= rows)
        width = qMax(width, fm.boundingRect(currentText()).width());
    // Never narrower than the longest text it is made for, counted as a combo box counts it.
    width = qMax(width, minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X')));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, qMax(fm.height(), 14) + 2),
                                     this);
}

QSize DataCombo::minimumSizeHint() const
{
    return sizeHint();
}

void DataCombo::forgetSize()
{
    if (m_shown)
        return;
    m_sizeHint = QSize();
    updateGeometry();
}

void DataCombo::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    m_shown = true;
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
    PickerCombo::showPopup();
}

bool DataCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress)
        return listKeyPress(static_cast<QKeyEvent*>(event));
    // The list would take its highlighted row as the key is announced; Enter is this picker's.
    if (watched == view() && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return PickerCombo::eventFilter(watched, event);
}

// A key in the open list. True when the key was used here.
bool DataCombo::listKeyPress(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        hidePopup();
        OpenList::takeHighlighted(this);
        QKeyEvent enter(QEvent::KeyPress, key, event->modifiers());
        QCoreApplication::sendEvent(this, &enter);
        return true;
    }
    return typedInList(event);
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

void DataCombo::holdAgain(int heldRow)
{
    if (heldRow == currentIndex() && m_bound == m_heldBound)
        return;
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(heldRow);
    }
    m_bound = m_heldBound;
    emit chosen();
}

bool DataCombo::readListAgain()
{
    if (!m_source || !m_source->refresh())
        return false;
    // The rows stand where the source has them now, the chosen one beyond its first page too.
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(m_bound.isNull() ? -1 : m_source->findRowReadingOn(m_boundColumn, m_bound));
    }
    setHeldRow(m_heldBound.isNull() ? -1 : m_source->findRowReadingOn(m_boundColumn, m_heldBound));
    return true;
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
    // Backspace takes back the last key of a search.
    if (key == Qt::Key_Backspace && searching()) {
        PickerCombo::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        forgetTyped();
        clearChoice();
        emit chosen();
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        // With nothing chosen there is nothing to take: the focus stays for a row to be chosen,
        // unless an empty picker holds a value of its own.
        if (currentIndex() >= 0 || m_emptyIsChoice)
            focusNextChild();
        return;
    }
    PickerCombo::keyPressEvent(event);
}

void DataCombo::wheelEvent(QWheelEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
