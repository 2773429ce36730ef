#pragma once

#include "openitems/Parties.h"
#include "platform/BoxCaption.h"
#include "platform/GridColumns.h"
#include "platform/NameLookup.h"
#include "platform/Prompt.h"
#include "shell/RecordTab.h"

#include <optional>

class DataGrid;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// What the Vendors tab of payables and the Customers tab of receivables share: one party's
// record in line boxes and a remarks memo (bound to the current row of the parties by name, a
// row known by its `ID`), the party's invoices beside it (all of them or the open ones, chosen
// by two buttons over the grid), and Find's lookup list shown in the invoices' place while a
// party is looked up. What differs between the two, the record's layout, its checks, the
// commands and their messages, stays in each tab; the look of the panels is passed as data.
class PartyTab : public RecordTab {
    Q_OBJECT

public:
    // The ID of the party shown; none when there is no party.
    std::optional<qint32> currentId() const;

    // While the lookup is open its keys are the list's, also when the focus went back to the
    // window (a dialog closed meanwhile): Return and Escape close it, Up and Down move in it.
    bool keyPress(int keyCode, int shift) override;
    // The party's invoices are read again, in the order shown: their balances as the books hold
    // them now (a payment, a write-off or an invoice posted elsewhere).
    void showCurrentNumbers() override;

protected:
    // How the invoice and lookup panels look on a tab.
    struct PanelLook {
        // The grid's columns of the invoices.
        QVector<GridColumn> columns;
        // Whether the open invoices are shown first (else all of them).
        bool outstandingFirst = false;
        // The panels sit flush against the record, without margins of their own.
        bool flush = false;
        // The name of the lookup's field in bold.
        bool boldFieldName = false;
        // The grid takes the focus on a click (else only the boxes do).
        bool gridTakesFocus = true;
        // The grid's panel takes the width its columns need.
        bool gridWidensToColumns = false;
    };

    explicit PartyTab(QWidget* parent = nullptr);

    // Makes `lines` line boxes named `boxName`(0) onwards, each `widths`[i] characters wide (0:
    // the box's default), and the memo `boxName`(lines) after them; each box is watched by the
    // tab. The first box holds the company name and is as wide as a name of its length in
    // capitals. The tab lays them out.
    void createBoxes(const char* boxName, int lines, const int* widths);
    // Makes the invoice panel over `invoices` and the lookup panel (hidden), and connects the
    // two buttons to `showPurchases` and the lookup's list and buttons to `lookupDone`.
    void createPanels(RecordSource* invoices, const PanelLook& look);

    // The party's invoices: the open ones or all of them, as the two buttons choose.
    virtual void showPurchases(bool outstanding) = 0;

    // The question asked before a party is added under `name`, which another party already has;
    // none when the name is free (or cannot be looked up).
    virtual std::optional<Question> sharedNameQuestion(const QString& name) const = 0;
    // A party being added under a name another party has is stored only when the user says so,
    // asked before anything is stored: as the name box is left (Enter, Tab, a click on OK) and,
    // with `onAccept`, as the party is accepted with the keys still in that box (PageDown), where
    // it was not left. No abandons the new party: back to the party shown before, the keys in the
    // window's hidden box. False after No.
    bool nameMayBeShared(bool onAccept = false);
    // Find's lookup closed: `move` shows the party chosen in it (OK, Return or a double-click).
    virtual void lookupDone(bool move) = 0;

    // The box of `index`, the memo last; the index of a box, -1 for another object.
    QWidget* boxWidget(int index) const;
    int boxIndex(const QObject* watched) const;
    QString boxText(int index) const;
    int lineCount() const { return int(m_boxes.size()); }
    QLineEdit* lineBox(int index) const { return m_boxes.at(index); }
    QPlainTextEdit* remarks() const { return m_remarks; }

    // The boxes show the text members `fields` of `party`, in box order, the memo's last; and a
    // record read back from the boxes.
    template <class Party, int N> void fillBoxes(const Party& party, QString Party::*const (&fields)[N])
    {
        for (int i = 0; i < N; ++i)
            setBoxText(i, party.*fields[i]);
    }
    template <class Party, int N> Party readBoxes(QString Party::*const (&fields)[N]) const
    {
        Party party;
        for (int i = 0; i < N; ++i)
            party.*fields[i] = boxText(i);
        return party;
    }
    void setBoxText(int index, const QString& text);
    // The labels of the boxes that show the columns of `table`, the boxes showing the text members
    // `fields` in box order.
    template <class Party, int N>
    EditedRow::Labels boxLabels(const Parties::Table<Party>& table, QString Party::*const (&fields)[N]) const
    {
        QVector<QPair<QString, const QWidget*>> boxes;
        for (int column = 0; column < table.members.size(); ++column) {
            for (int i = 0; i < N; ++i) {
                if (fields[i] == table.members[column])
                    boxes.append({table.kind.columns.value(column), boxWidget(i)});
            }
        }
        return BoxCaption::labels(boxes);
    }

    // The party shown, read through `find` (its ID → the record); none when there is no party
    // or it cannot be read.
    template <class Party, class Find> std::optional<Party> findCurrent(Find find) const
    {
        const auto id = currentId();
        if (!id)
            return std::nullopt;
        auto found = find(*id);
        if (!found)
            return std::nullopt;
        return found.value();
    }

    // Makes current the party of `id`, reading further pages of the list as needed.
    bool showParty(qint32 id) { return showRowWith(id, QStringLiteral("ID")); }

    // Fills the lookup list with `entries`, each keeping its party's ID, under the caption
    // `fieldName`.
    void fillLookup(const QString& fieldName, const QVector<NameLookup::Entry>& entries);
    // The party of `id` leaves the lookup list: it was deleted while the lookup was open.
    void dropFromLookup(qint32 id);
    // The ID of the entry chosen in the lookup; none when none is chosen.
    std::optional<qint32> chosenId() const;
    // The lookup in the invoices' place, or the invoices back.
    void showLookupPanel(bool shown);
    bool lookupShown() const;
    // A key on the lookup list: Return and Enter close it on the entry chosen, Escape without
    // moving; true when the key was taken.
    bool lookupKeyPress(const QObject* watched, const QEvent* event);

    // Shows the caption of the invoices panel for the open invoices or for all.
    void showPurchasesCaption(bool outstanding);

    // The record: its line boxes, then the remarks.
    QVector<QLineEdit*> m_boxes;
    QPlainTextEdit* m_remarks = nullptr;
    // The invoice panel: all invoices or the open ones of the party shown.
    QWidget* m_pnlPurchases = nullptr;
    QPushButton* m_pnlActivities = nullptr;
    QPushButton* m_pnlOutstanding = nullptr;
    QLabel* m_purchasesCaption = nullptr;
    DataGrid* m_dbgActivities = nullptr;
    GridColumns* m_activityColumns = nullptr;
    // Find's lookup panel.
    QWidget* m_pnlLookup = nullptr;
    QLabel* m_fieldName = nullptr;
    QListWidget* m_dbcLookup = nullptr;
};
