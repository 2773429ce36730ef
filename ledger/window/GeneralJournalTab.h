#pragma once

#include "ledger/JournalPosting.h"
#include "ledger/window/GeneralEntryTab.h"

#include <functional>
#include <optional>

// The general ledger's Journal tab: journal entries keyed line by line into the staging table and
// posted, a credit to the bank account with its check number, keyed or printed; beside them the
// posted journal.
class GeneralJournalTab : public GeneralEntryTab {
    Q_OBJECT

public:
    explicit GeneralJournalTab(frmGeneral& window);

    void setCaptions() override;
    // The staged amounts and the list's amounts shown as money; the account column of the staged
    // lines is not typed into.
    void formatAmounts();

    void accept() override;
    void sortRecords() override;
    // The checks printed for the entry being keyed.
    QStringList unpostedChecks() const override;
    // A debit or credit typed into the lines grid (the grid's writer): stored, once a change that
    // takes more from the bank than its balance is agreed to (bankAllows). Gives the value stored;
    // No leaves the line, and the value given back, as they were.
    Result<QVariant> storeLineAmount(const QVariant& rowId, const QString& field, const QString& typed);

protected:
    bool isJournal() const override { return true; }
    Result<qint32> startEntry() override;
    Result<Currency> stageLine(const StagedLines::Line& line, StagedLines::Side side,
                               const QString& amount) override;
    void amountEntered(int index) override;
    void proposeCheckNumber() override;
    bool offerEntryDate() override;
    void showEntryNumber() override;
    ListQuery listQuery(const QString& field, const QString& order) const override;
    bool linesKey(int code) override;
    RecordSource* lines() const override;
    RecordSource* list() const override;

private:
    void debitOrCreditEntered(int index);
    JournalWriter::Line bankCredit(const QString& account, const QString& amount) const;
    bool printable(const std::optional<JournalWriter::Line>& credit);
    bool printCheck(const QString& account);
    // The check dialog for a check dated `date` for `amount` to `payee`, printed in place of check
    // `givenUp` when one is named; `printable` the trial the dialog runs before each print: the
    // number the check came out under, empty when none was printed; none when the dialog could not
    // be prepared.
    std::optional<QString> printCheckFor(const QString& date, const QString& amount, const QString& payee,
                                         const std::function<bool()>& printable, const QString& givenUp = {});
    // Other checks for the staged lines on `bank` that carry the printed checks `changed`, each for
    // its line as it stands now; the lines carry the new numbers. True when all came out.
    bool printChangedChecks(const QString& bank, const QStringList& changed);
    void dropCheckNumber();
    std::optional<QString> readNextCheckNumber();
    void checkNumberEntered();
    void deleteStagedRow();
    // Rule 4 of the posting gate on a step on a staged line: true when it takes no more from the
    // bank than its balance, or the user goes on all the same (Yes).
    bool bankAllows(const JournalPosting::StagedChange& change);
    bool renumberUsedCheck(const QString& bank, const QStringList& used);

    // The bank account the check number box's number was shown or printed for; empty when the
    // box holds no check of the line being keyed.
    QString m_checkAccount;
    // The checks printed for the entry since it began, less those whose lines were deleted after
    // the user was told: the entry's post puts them in the books.
    QStringList m_printedChecks;
};
