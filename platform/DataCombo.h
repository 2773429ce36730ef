#pragma once

#include "platform/PickerCombo.h"

#include <QVariant>

class RecordSource;

// A picker bound to a data source: it lists one field of the source's rows and hands back
// another field of the chosen row (its bound value). A value set from a record that the list
// does not hold is kept as the bound value while nothing is shown. A locked picker shows its
// value but takes no choice.
//
// Keys: what is typed picks the first row whose shown text begins with it, and Backspace takes the
// last key back; a key that begins no row's text, the source read again, is refused
// (PickerCombo::setChoosesTypedRow). With no key being searched, Backspace and Delete empty the
// picker. The open list follows the rule of every list (OpenList): it highlights the chosen row, or
// none when none is chosen (a cost center left empty stays the main ledger), unless the picker
// takes its first row (setEnterTakesFirstRow); Tab and Shift+Tab take the highlighted row and move
// on. Enter in the open list takes the highlighted row, closes the list and is then the picker's
// own Enter; the picker's own Enter moves the focus to the next control unless the window takes it
// first. With no row chosen it keeps the focus in the picker, as there is nothing to move on with,
// unless an empty choice is a value of its own (setEmptyIsChoice).
class DataCombo : public PickerCombo {
    Q_OBJECT

public:
    explicit DataCombo(QWidget* parent = nullptr);

    void setListSource(RecordSource* source, const QString& listField, const QString& boundColumn);
    RecordSource* listSource() const { return m_source; }

    // The shown text of the chosen row; empty when none is chosen.
    QString shownText() const;
    QVariant boundText() const { return m_bound; }
    void setBoundText(const QVariant& value);
    // No row chosen and no bound value.
    void clearChoice();

    // A picker that must hold a row (a bank's ledger account): with none chosen its list opens
    // on the first row, highlighted, so that Enter takes it.
    void setEnterTakesFirstRow(bool takes);
    // A picker whose empty choice is a value (a cost center left empty: the main ledger): Enter
    // moves on from it as from a chosen row.
    void setEmptyIsChoice(bool empty);

    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    void showPopup() override;

    // As wide as the widest of the first rows (a bounded sample), measured until the picker is
    // first shown: a list of a thousand accounts is not measured row by row.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A picker whose list is read after it is first shown (each time its tab is shown or its
    // record starts), standing where its tab has room beside it: it is laid out at least `least`
    // wide and, each time its list is read, as wide as the longest row (every row measured, up to
    // its maximum width). Other pickers keep the measure of their first show, so that a list read
    // again never narrows the boxes beside them.
    void keepWideAsList(int least);

signals:
    // A mouse press on the picker, locked or not.
    void clicked();
    // The user chose a row (or emptied the picker).
    void chosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys taken back or refused leave the picker with the value it held, one the list does not
    // hold included.
    void searchStarted() override { m_heldBound = m_bound; }
    void holdAgain(int heldRow) override;
    // The source read again, the value chosen and the value held kept.
    bool readListAgain() override;

private:
    void showBoundRow();
    void takeRow(int row);
    bool listKeyPress(QKeyEvent* event);
    void forgetSize();
    // The size that shows the first `rows` rows whole.
    QSize sizeForRows(int rows) const;
    void fitList();

    RecordSource* m_source = nullptr;
    QString m_listField;
    QString m_boundColumn;
    QVariant m_bound;
    QVariant m_heldBound;
    bool m_locked = false;
    bool m_emptyIsChoice = false;
    mutable QSize m_sizeHint;
    bool m_shown = false;
    bool m_keepsWideAsList = false;
    int m_leastWidth = 0;
};
