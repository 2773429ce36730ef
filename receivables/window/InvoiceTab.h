#pragma once

#include "shell/ModuleTab.h"

#include "platform/Result.h"
#include "receivables/Customers.h"

#include <QPointer>
#include <QString>
#include <optional>

class DataGrid;
class GridColumns;
class PartyListView;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ReceivablesHost;
class RecordSource;

namespace Receivables {

// The Invoice tab of the receivables window: a sales invoice keyed as a header and lines. New
// reserves the number; each line is written as its price box is left; the totals are read back
// from the written lines; Accept saves and posts the invoice (SalesInvoice), Cancel gives it up.
class InvoiceTab : public ModuleTab {
    Q_OBJECT

public:
    InvoiceTab(ReceivablesHost& host, QWidget* parent = nullptr);

    QString toolbarButtons() const override { return QStringLiteral("A"); }
    bool prepare() override;
    void newRecord() override { NewRecord(); }
    void accept() override;
    void cancel() override;
    bool holdsStagedLines() const override;
    int acceptCaption() const override { return 146; }
    bool openToReadOnlyUser() const override { return false; }

    void NewRecord();
    // Recomputes the subtotal, the taxes and the total from the written lines.
    void UpdateInvLabels();
    // Prints the invoice being entered (1) through the invoice report.
    void PrintInvoice(int src);
    // Gives up the invoice being entered (Cancel, and closing the window during an entry).
    void abandon();
    // Reads the customer and item lists afresh.
    void refreshLists();
    // The customers or the items changed on another tab: the lists are read again when next used.
    void listsChanged() { m_listsStale = true; }

    qint32 invoiceNumber() const { return m_invoiceNumber; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void clearEntry(bool keepProposed);
    void setEditable(bool editable);
    void customerChosen();
    // The customer the box names: the row chosen in its list, or the first customer of the book
    // called as typed (in any letter case), which the pages read so far need not hold.
    std::optional<Customers::Listed> chosenCustomer();
    // The row of the customer the box names becomes its current row, the list read on to it, so
    // that the arrows go on from there and its dropped list opens on it.
    void placeChosenRow();
    // The ID of the customer on row `row` of the customer list.
    qint32 customerId(int row) const;
    // Keys in the customer box that would go beyond the rows read so far read on first.
    void readOnFor(QKeyEvent* key);
    // Completes the name typed in the customer box from the first customer whose name starts with
    // it, the rest of the name selected.
    void completeName();
    // The customer chosen was deleted by another copy: the box is emptied and its list read again.
    void customerGone();
    void itemChosen();
    // Writes the line in the line boxes; `goOn` then gives the keys to the comments, for the next
    // line or the invoice's end.
    bool writeLine(bool goOn = true);
    // Writes the line whose price box was left, when its writing still waits for the focus to
    // settle (a button that took the keys from the box runs before it). A line left by a click
    // leaves the keys where the click put them: a button held down keeps them until it is let go,
    // and is pressed. False when the line was refused.
    bool writeLineLeft();
    // What asks about a line left in the line boxes: Save, or Print.
    enum class LineAsker { Save, Print };
    // Save's and Print's check that the invoice is stored or printed as shown. A line keyed into
    // the line boxes and not written is named in a question before anything of it is written
    // (the price box left for Save writes nothing; left for Print it has written the line): Yes
    // writes it (and Save then only shows the new totals), No leaves it out of this Save or Print
    // (the boxes keep it, still to be written), Cancel goes back to it; false when nothing is to
    // be saved or printed now.
    bool lineBoxesSettled(LineAsker asker);
    // Print gives the keys back to the control it took them from, as it was left (its question
    // answered Cancel).
    void keysBackFromPrint();
    // The totals worked out again from the written lines and the rates in their boxes; false,
    // with a word, when they differ from those shown (a rate typed and not left).
    bool totalsShownAreCurrent();
    bool checkBox(int index);
    void showRefusal(const Error& error, QWidget* focus);
    // The captions of the two taxes by the settings' `Version`.
    void showTaxWording();
    // The cost-center box and its label, shown with the centers when the settings keep them.
    void showCostCenters();
    void openCalendar();

    ReceivablesHost& m_host;
    QComboBox* m_dbcInvoice[3] = {};
    QLineEdit* m_txtInvoice[13] = {};
    QLabel* m_lblInvoice[10] = {};
    QPushButton* m_cmdPrint = nullptr;
    QLabel* m_lblCostCenter = nullptr;
    // The customers in name order, read a page at a time as the box's keys and list reach them.
    RecordSource* m_customers = nullptr; // Data1
    PartyListView* m_customerList = nullptr;
    bool m_letterTyped = false; // the key being handled in the customer box types a letter
    bool m_listsStale = true;
    RecordSource* m_lines = nullptr; // Data7
    GridColumns* m_lineColumns = nullptr;
    DataGrid* m_dbgInvoice = nullptr;
    qint32 m_invoiceNumber = 0;
    // The customer whose name, address and terms fill the header: walking over the customer box
    // without choosing another keeps what the user typed there.
    std::optional<qint32> m_headerCustomer;
    qint32 NextLineNumber = 1;
    QString LineRevenueAccount;
    bool DetailRowPending = false;
    bool m_lineKeyed = false;          // the line boxes changed since the last line was written
    bool m_lineLeft = false;           // the price box was left and the line it writes is not written yet
    bool m_lineLeftByClick = false;    // ... and it was left by a click elsewhere
    QPointer<QWidget> m_printTookFrom; // the control the Print button took the keys from
};

} // namespace Receivables
