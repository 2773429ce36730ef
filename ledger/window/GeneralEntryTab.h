#pragma once

#include "journal/StagedLines.h"
#include "ledger/window/GeneralTabPage.h"
#include "platform/Result.h"

#include <QString>
#include <array>

class DataCombo;
class DataGrid;
class GridColumns;
struct ListQuery;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class RecordSource;

// What the Journal and Monthly tabs share: an entry keyed line by line into the staging table.
// Its boxes (0 entry number, 1 date, 2 remarks, 3 debit, 4 credit, and on the Journal tab 5 the
// check number), the cost-center and account pickers, the increase and decrease markers beside
// the amounts, the grid of the staged lines with the entry's totals below it, and the list of
// entries beside. A line is staged by Enter in an amount box; the description, cost center and
// account carry over to the next line until they are changed. The entry's working state
// (`EntryNumber`, `EntryTotals` …) is the window's.
class GeneralEntryTab : public GeneralTabPage {
    Q_OBJECT

public:
    // The object names of one tab's controls.
    struct Names {
        const char* box;    // "txtJournal" or "txtMonth"
        int numberCaption;  // string number of the entry number's caption
        int dateButton;     // Btn index of the calendar button, also the index of the row captions
        int centerLabel;    // Label1 index of the cost-center caption
        int account;        // DBCombo1 index of the account picker
        int center;         // and of the cost-center picker
        const char* panel;  // SSPanel1 or SSPanel2
        int debitButton;    // Amt index of the debit box's calculator, the credit box's is the next
        int firstMark;      // lblINC and lblDEC indexes of the debit row, the credit row's is the next
        const char* lines;  // DBGrid1 or DBGrid4
        const char* list;   // DBGrid2 or DBGrid5
        const char* totals; // lblTotal or lblTotalMonth
        bool checkNumber;   // the Journal tab's check number box
    };

    GeneralEntryTab(frmGeneral& window, int tab, const Names& names);

    // Made by the window in the order of its tabs, after the frame.
    void createControls();
    // Binds the grids and pickers to the window's data sources and connects their signals.
    virtual void createModels();

    // The captions the window's load sets, and whether the cost-center picker is shown.
    virtual void setCaptions();
    void showCostCenters(bool shown);
    // The window's cost centers were read again: the picker shown or hidden, and its choice kept
    // while that center exists. A chosen center that is gone leaves the entry on the main ledger
    // and its accounts.
    void costCentersChanged(bool shown);

    // Stages the line whose amount box `nIndex` (3 debit, 4 credit, 5 the Journal's check number
    // box) is given as `Source`, or only re-reads the staged lines when `Source` is their grid;
    // then shows the entry's totals and offers Post when they agree.
    void checkTotal(int nIndex, QWidget* Source);

    void newRecord() override;
    void cancel() override;
    bool holdsStagedLines() const override;
    // The entry number shown is the one the entry will be posted under now, and the list of
    // entries shows what other windows and copies of the program posted or saved meanwhile.
    void showCurrentNumbers() override;
    // An entry being keyed on this tab is dropped by emptying the tab's own staged lines.
    void discardUnsavedWork() override;
    // An entry posted or cancelled leaves no increase or decrease marker behind.
    void acceptCancelMode() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What differs between the two tabs.
    virtual bool isJournal() const = 0;
    // The string number of the tab's title in its messages.
    int title() const;
    // The module letter of the lines this tab stages: the only lines it lists, totals, changes,
    // empties and posts.
    QChar stagingModule() const;
    virtual Result<qint32> startEntry() = 0;
    virtual Result<Currency> stageLine(const StagedLines::Line& line, StagedLines::Side side,
                                       const QString& amount) = 0;
    // Enter in an amount box (3 debit, 4 credit, 5 check number).
    virtual void amountEntered(int index) = 0;
    // The check number box entered empty: the next check number in it.
    virtual void proposeCheckNumber() {}
    // The date box was left holding a date (`EntryDate`, already set): lines keyed on another day
    // may move to it. False when they stay on their day (or could not be read).
    virtual bool offerEntryDate() { return true; }
    // A box of the entry got the focus in add mode: another window may have posted meanwhile.
    virtual void showEntryNumber() {}
    virtual ListQuery listQuery(const QString& field, const QString& order) const = 0;
    // Keys and focus changes of the lines and list grids.
    virtual bool gridEvent(QObject* watched, QEvent* event);
    // A key on the lines grid while an entry is keyed; true when the tab took it.
    virtual bool linesKey(int /*code*/) { return false; }
    // A key on the list of entries: the window's key dispatcher.
    virtual void listKey(int code);

    QLineEdit* box(int index) const { return m_boxes[index]; }
    DataCombo* accountPicker() const { return m_account; }
    DataGrid* linesGrid() const { return m_lines; }
    DataGrid* listGrid() const { return m_list; }
    QLabel* listCaption() const { return m_listCaption; }
    QLabel* checkLabel() const { return m_lblCheck; }
    GridColumns* linesColumns() const { return m_linesColumns; }
    GridColumns* listColumns() const { return m_listColumns; }
    virtual RecordSource* lines() const = 0;
    virtual RecordSource* list() const = 0;

    // The common start of an entry once its number is taken, and the common end of a posted or
    // saved entry: boxes, totals and pickers cleared, back to browse mode.
    void beginEntry(const Result<qint32>& number);
    void closeEntry();
    // The date box's date becomes the entry's: lines keyed on another day are offered the date
    // (offerEntryDate), and where they stay on their day the box shows that day again, so that
    // the box shows the date the entry's lines carry (or nothing). A text that is no date is
    // refused (387): the box shows today's date, with the keys, and the result is false.
    bool takeEntryDate();
    // A date box left holding a text that is no date: 387, and the box shows today's date, with
    // the keys. False for a date or an empty box.
    bool refuseInvalidDate();
    // Cancel: the tab's staged lines emptied and the entry's boxes cleared; false (and shown) when
    // they cannot be.
    bool clearEntry();
    // A post or save of an entry refused: an unbalanced entry under the ledger's title, a
    // read-only refusal with nothing, any other error as its text alone.
    static void showEntryRefusal(const Error& error);

private:
    void startEntryFromControl();
    void clearBoxes();

    // GeneralEntryBoxes.cpp: the line boxes.
    bool boxEvent(int index, QEvent* event);
    // `byTab`: the box was reached by Tab or Shift+Tab.
    void boxGotFocus(int index, bool byTab);
    bool boxKey(int index, QKeyEvent* key);
    void boxLostFocus(int index);
    void boxDblClick(int index);
    void moveFromBox(int index, int key);
    void setAmountMarkers(const QString& accountText);
    void openCalendar();
    void openCalculator(int index);

    // GeneralEntryPickers.cpp: the pickers and the list's order.
    bool pickerEvent(int index, QEvent* event);
    void costCenterChosen();
    // `back`: left by Shift+Tab.
    void pickerLeft(int index, bool back = false);
    void sortListByColumn(int column);

    const Names m_names;
    std::array<QLineEdit*, 6> m_boxes{};
    DataCombo* m_account = nullptr;
    DataCombo* m_center = nullptr;
    QLabel* m_centerLabel = nullptr;
    QLabel* m_lblCheck = nullptr;
    QFrame* m_panel = nullptr;
    QToolButton* m_dateButton = nullptr;
    std::array<QToolButton*, 2> m_amountButtons{};
    // The increase and decrease markers of the debit and the credit row.
    std::array<QLabel*, 2> m_inc{};
    std::array<QLabel*, 2> m_dec{};
    DataGrid* m_lines = nullptr;
    DataGrid* m_list = nullptr;
    QLabel* m_listCaption = nullptr;
    std::array<QLabel*, 3> m_totals{};
    GridColumns* m_linesColumns = nullptr;
    GridColumns* m_listColumns = nullptr;
};
