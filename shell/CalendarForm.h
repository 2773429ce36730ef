#pragma once

#include "shell/CalendarMonth.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QVector>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;

// The date picker that every window with a date box shares. It starts on the date its target
// box holds (today when the box holds none), shows one month as a grid of day boxes, moves by
// day, week, month and year, and writes the chosen day into the target box in the short date
// form. Esc closes it without writing anything.
//
// Use: `CalendarForm::OpenCalendar(...)` makes a fresh dialog placed below the target box;
// `exec()` shows it modally. It releases itself when it closes, and the target box then holds
// the chosen date, if any, and has the focus.
class CalendarForm : public QDialog
{
    Q_OBJECT

public:
    static CalendarForm* OpenCalendar(QWidget* ParentForm, QLineEdit* txt, int Y, int X,
                                      QWidget* TabForm = nullptr, QWidget* FrameForm = nullptr);

    QDate CurrentDate() const { return m_currentDate; }
    QDate MonthStart() const { return m_grid.monthStart; }
    int CurrentBox() const { return m_currentBox; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CalendarForm(QWidget* parent, QLineEdit* target, const QDate& start);
    void createControls();
    void connectSignals();

    void DrawMonth();
    void dayGotFocus(int box);
    void dayLostFocus(int box);
    void setBoxColours(int box, bool highlighted);
    bool dayKey(int box, QKeyEvent* event);
    void stepDays(int box, int days);
    void chooseDay(int box);
    void yearStep(bool forward);
    bool yearBoxKey(QKeyEvent* event);
    void monthChosen(int index);
    void focusCurrentBox();
    int boxIndex(QObject* object) const;

    QPointer<QLineEdit> m_targetBox;
    QDate m_currentDate;
    Calendar::MonthGrid m_grid;
    int m_currentBox = 0;
    bool m_firstFocus = true;
    bool m_monthFromList = false;

    QComboBox* m_combo1 = nullptr;
    QLineEdit* m_textYear = nullptr;
    QWidget* m_upDown = nullptr;
    QToolButton* m_upButton = nullptr;
    QToolButton* m_downButton = nullptr;
    QFrame* m_daysPanel = nullptr;
    QLabel* m_label3 = nullptr;
    QVector<QLineEdit*> m_pDate;
};
