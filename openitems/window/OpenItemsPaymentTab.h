#pragma once

#include "openitems/OpenItemsSelection.h"
#include "platform/Currency.h"
#include "shell/ModuleTab.h"

#include <QStringList>
#include <QVector>

class PartyListView;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlDatabase;
class QSplitter;
class QTableWidget;
class QToolButton;

// The Payment tab that payables and receivables share: the parties with open items in a list,
// the chosen party's outstanding invoices, the buttons that move them to and from the list to
// pay (> >> < <<) while the amount box follows, and the boxes of the payment (date, amount,
// check number). The tab of each module gives its names, captions and sizes as a `Layout`, adds
// its party box, and posts; what differs in its keys it says through the small hooks below.
//
// The keys: Tab walks the date, the party box (where it takes the focus), the party list, the
// outstanding invoices, the four buttons, the invoices to pay, the amount and the check number.
// Enter or Right on the list goes to the outstanding invoices; there Enter moves the current
// invoice to the list to pay, Right goes to that list and Left back to the parties; Left on the
// list to pay goes back to the outstanding invoices. F2 and a double click open the calendar on
// the date and the calculator on the amount; Enter on the amount goes to the check number.
class OpenItemsPaymentTab : public ModuleTab {
    Q_OBJECT

public:
    // A label: its object name and the string number of its caption.
    struct Caption {
        const char* name = nullptr;
        int text = 0;
    };
    // The labels of the boxes; the party's stands before the party box, the check number's
    // before its box.
    struct Labels {
        Caption date, party, amount, checkNumber;
    };
    // The object names of the calendar's and the calculator's buttons.
    struct Buttons {
        const char* calendar = nullptr;
        const char* calculator = nullptr;
    };
    // The longest date and amount typed (0: no limit; a limited box is never stretched wider
    // than its longest text).
    struct Lengths {
        int date = 0;
        int amount = 0;
    };
    // The party list: its pane's object name and its label.
    struct PartyList {
        const char* pane = nullptr;
        Caption label;
    };
    // The split view in twips: the list's pane never narrower than `listMinimum`, the bar, the
    // widths first shown; the invoices' pane never narrower than `invoicesMinimum`, or dragged
    // down to nothing where it is 0.
    struct Split {
        int listMinimum = 0;
        int barWidth = 0;
        int listWidth = 0;
        int invoicesWidth = 0;
        int invoicesMinimum = 0;
    };
    struct Layout {
        int title = 0; // string number of the title of the tab's message boxes
        Labels labels;
        // Whether the party box takes the width the window has left beside the date; else the
        // space left over stays right of the boxes.
        bool partyStretches = false;
        Buttons buttons;
        Lengths lengths;
        PartyList list;
        Split split;
        // A text typed in the amount box that is no currency value: `figuresOnly` drops the keys
        // of anything but figures, signs and separators and has Enter refuse such a text with
        // "Enter a currency value."; `unreadableAmount` says what the moves make of it.
        bool figuresOnly = false;
        OpenItems::UnreadableAmount unreadableAmount = OpenItems::UnreadableAmount::CountsAsZero;
        // The payment gathered, as the question before it is dropped names it; %1 is the party.
        const char* gatheredWork = "The payment of %1 gathered on the Payment tab has not been posted.";
        // The question that follows it before another party is shown.
        const char* showAnother = "Show another vendor and discard it?";
    };

    // An invoice of the list to pay, as listed.
    struct ListedRow {
        qint64 rowId = 0;
        QString number;
        Currency balance;
    };

    // Whether the outstanding list and the list to pay hold no invoice (each then shows one blank
    // row).
    bool OutstandingEmpty = true;
    bool ToPayEmpty = true;

    // A payment being gathered (an invoice on the list to pay of the shown tab) is unsaved work;
    // once the tab is left it is given up, as showing the tab again lists the parties afresh.
    bool holdsUnsavedWork() const override { return isShownTab() && !ToPayEmpty; }
    QString unsavedWorkQuestion() const override;
    // Given up (the tab left or the window closed all the same): the invoices go back to the
    // outstanding list and the amount is emptied.
    void discardUnsavedWork() override { cancelAll(); }
    // The window is shown again: another window or copy may have paid, changed or recorded
    // invoices meanwhile. With nothing keyed (no payment gathered, no amount, no party being
    // typed) the lists show the books as they stand, the party shown kept while it has open items;
    // what is keyed stays as keyed, and the posting reads the books itself.
    void showStoredRow() override;

    QSplitter* splitter() const { return m_splitter; }
    // The check number box.
    QLineEdit* checkNumberBox() const { return m_txtPayment[CheckNumber]; }

protected:
    // `partyBox` is the module's box that shows the chosen party, laid out beside the date.
    OpenItemsPaymentTab(const Layout& layout, QWidget* partyBox, QWidget* parent);

    enum Box { PaymentDate = 0, Amount = 2, CheckNumber = 3 };
    QLineEdit* paymentBox(Box box) const { return m_txtPayment[box]; }
    QWidget* partyBox() const { return m_partyBox; }
    PartyListView* partyList() const { return m_leftCtrl; }
    QTableWidget* outstandingGrid() const { return m_grid1; }
    QTableWidget* toPayGrid() const { return m_grid2; }
    QLabel* checkNumberLabel() const { return m_checkLabel; }
    QString title() const;

    // The parties of `list` listed afresh from `db`, its first page read, without choosing: the
    // one of id `chosen` current (none for 0), the list read on until it is found. Where the list
    // holds none and `whenNone` says so, what was listed stays. True when the list was replaced.
    enum class WhenNone { Empty, KeepListed };
    Result<bool> listParties(const QSqlDatabase& db, const ListQuery& list, qint32 chosen = 0,
                             WhenNone whenNone = WhenNone::Empty);
    // The parties of `list` read again from `db` as a box that searches them reads them again: the
    // party shown stays current and a payment gathered stays with its party; no party is chosen.
    void listPartiesAgain(const QSqlDatabase& db, const ListQuery& list);
    // The parties read so far, in the list's order: how many, and the row current in the list
    // (-1 for none), made current (and highlighted) by `setPartyRow`.
    int partyCount() const;
    int partyRow() const;
    void setPartyRow(int row);
    // The id and the name of the party at `row`, and of the one current in the list; 0 and an
    // empty name for none.
    qint32 partyIdAt(int row) const;
    qint32 partyId() const { return partyIdAt(partyRow()); }
    QString partyName() const;
    // Both invoice lists emptied; each alone.
    void clearLists();
    void clearOutstanding();
    void clearToPay();
    // One invoice added at the end of the outstanding list: its three cells (number, date,
    // balance), its row and its balance.
    void appendOutstanding(const QStringList& cells, qint64 rowId, Currency balance);
    // The invoices of the list to pay; none while it is empty.
    QVector<ListedRow> toPay() const;
    // The three cells of a list's row.
    static QStringList rowCells(const QTableWidget* grid, int row);

    // The moves: the current invoice to the list to pay (> and Enter) or back (<); false when
    // nothing moved (an empty list, a refused amount).
    bool move(bool toPay);
    void payAll();
    void cancelAll();

    // Whether the party at `row` may be shown: a payment gathered for another party goes only when
    // the user says so (Yes gives it up). No keeps the party and its payment, the list on it
    // (`payingPartyKept`).
    bool mayShowParty(int row);

    // The parties and the chosen party's invoices read again from the books, the party chosen kept
    // while it is still listed.
    virtual void listAsTheBooksStand() = 0;
    // Whether the party box holds text typed over the party chosen.
    virtual bool partyBeingTyped() const { return false; }

    // The hooks, each called at its moment; they do nothing unless a module's tab says so.
    // A party current in the list (not while the list is filled).
    virtual void partyChosen() = 0;
    // The list reads `parties` now: a control that lists the same parties takes them too.
    virtual void partiesListed(QAbstractItemModel* /*parties*/) {}
    // The list was set back on the party at `row`, whose payment is gathered: a control that shows
    // the same party shows it again.
    virtual void payingPartyKept(int /*row*/) {}
    // Before an invoice moves to the list to pay, and after it moved.
    virtual void movingToPay() {}
    virtual void movedToPay() {}
    // Enter on the date box; the focus entering the check number box; Enter on the list to pay.
    virtual void dateEntered() {}
    virtual void checkNumberEntered() {}
    virtual void toPayEntered() {}
    // The focus leaving the amount box.
    virtual void amountLeft();
    // An event on any control of the tab, before the shared keys; true when the module's tab
    // handled it.
    virtual bool moduleEvent(QObject* /*watched*/, QEvent* /*event*/) { return false; }

    // While set, a change of the party list or box chooses no party (the tab is filling them).
    bool m_choosing = false;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool boxEvent(int box, QEvent* event);
    void createControls(QWidget* partyBox);
    void connectSignals();
    void paymentDateLeft();
    void fitPartyList();
    void keepPayingParty();
    void setBlank(QTableWidget* grid);
    void appendRow(QTableWidget* grid, bool& empty, const QStringList& cells, qint64 rowId, qint64 balance);
    void takeRow(QTableWidget* grid, bool& empty, int row);

    const Layout m_layout;
    // The row of the party whose invoices are on the list to pay.
    int m_payingRow = -1;
    QLineEdit* m_txtPayment[4] = {};
    QWidget* m_partyBox = nullptr;
    QLabel* m_checkLabel = nullptr;
    QToolButton* m_calendar = nullptr;
    QToolButton* m_calculator = nullptr;
    PartyListView* m_leftCtrl = nullptr;
    RecordSource* m_parties = nullptr;
    QSplitter* m_splitter = nullptr;
    QTableWidget* m_grid1 = nullptr;
    QTableWidget* m_grid2 = nullptr;
    QPushButton* m_cmdRight = nullptr;
    QPushButton* m_cmdPayAll = nullptr;
    QPushButton* m_cmdLeft = nullptr;
    QPushButton* m_cmdCancelAll = nullptr;
};
