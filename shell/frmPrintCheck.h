#pragma once

#include "platform/Currency.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"

#include <QDate>
#include <QDialog>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The check dialog: the caller creates it, fills it with OpenCheck, shows it modally, then reads
// Tag() ("True" once the check went to the report, "False" otherwise) and the check number in
// Text1(0), and deletes it. Each check uses a new dialog. The dialog numbers the check from the
// check counter the caller gives it: it proposes the counter's number, refuses one the books
// already carry on the counter's bank, and moves the counter past the check once it is printed,
// so no caller stores the next check number of a printed check itself. The check is dated as the
// work it pays is posted: the caller's date, which the date box shows; another date typed there is
// refused at Print.
class frmPrintCheck : public QDialog {
    Q_OBJECT

public:
    explicit frmPrintCheck(QWidget* parent = nullptr);

    // Fills the dialog for one check. `aVar`: 0 the type (1 journal, 2 payables, 3 payroll),
    // 1 the date, 2 the amount, 3 the check number, 4 the payee, 5 to 7 the address lines
    // (payables and payroll). `ItemVar`: the invoices (row, column) of a payables check or the
    // pay items (column, item) of a pay check, each with a spare last entry. `numbering`: the
    // numbering on the counter the check is numbered from (the journal's PrintedChecks::Numbering):
    // propose(number) gives the number shown for the caller's, never one the counter has passed,
    // with the counter as it read it (`number`, `stored`); take(number, payee, stored) takes the
    // number for a check to that payee, proposed when the counter read `stored`: `refused` (with
    // its `message`, the number `proposed` instead, and whether it is the payee that is refused),
    // or the counter moved past it; giveBack(taken) puts back a number taken for a check that did
    // not come out; printed(number, amount, payee, date, paper payee, items) keeps what a printed
    // check was printed for: the amount and the payee of `aVar`, and the date, the payee and the
    // stub on the paper.
    // `printable`: the trial posting of the work the check pays, the one the caller ran before it
    // opened the dialog; every Print runs it again before anything prints, since the books may
    // have moved meanwhile (another copy closed the year). It says itself why it refuses; a
    // refusal prints nothing and leaves the dialog open.
    // `givenUp`: the check this one is printed in place of, for work changed since; the payee on
    // its paper (numbering.paperPayee) is proposed again when it was typed for the payee of `aVar`,
    // so that what was typed there is kept.
    // Reads the `Print Check Number` setting of the data folder's General.mdb; errors go back to
    // the caller.
    template <class CheckNumbering>
    Result<void> OpenCheck(const QVariantList& aVar, const QVector<QVariantList>& ItemVar,
                           const CheckNumbering& numbering, std::function<bool()> printable,
                           const QString& givenUp = {})
    {
        Numbering hooks;
        // The counter as the proposal read it, which the number is taken against at Print.
        auto stored = std::make_shared<QString>();
        hooks.propose = [numbering, stored](const QString& number) -> Result<QString> {
            auto proposal = numbering.propose(number);
            if (!proposal)
                return proposal.error();
            *stored = proposal.value().stored;
            return proposal.value().number;
        };
        hooks.take = [numbering, stored](const QString& number, const QString& payee) -> Result<Taking> {
            auto taken = numbering.take(number, payee, *stored);
            if (!taken)
                return taken.error();
            Taking taking;
            if (const auto& refused = taken.value().refused)
                taking.refused = Refusal{refused->message, refused->proposed, refused->payee};
            else
                taking.giveBack = [numbering, taken = taken.value()] { return numbering.giveBack(taken); };
            return taking;
        };
        hooks.printed = [numbering](const Printed& check) {
            return numbering.printed(check.number, check.amount, check.payee, check.date, check.paperPayee,
                                     check.items);
        };
        hooks.printable = std::move(printable);
        auto opened = openCheck(aVar, ItemVar, std::move(hooks));
        if (opened && !givenUp.isEmpty())
            proposePayee(numbering.paperPayee(givenUp, m_payee));
        return opened;
    }
    // Writes the amount in words for the text of the amount label.
    void FormatAmount();

    QString Tag() const { return property("Tag").toString(); }
    QLineEdit* Text1(int index) const { return m_text1.value(index); }
    // The report the check prints through; tests choose its destination.
    ReportJob& Report1() { return m_report; }

    // Opens the calendar on the date box: the dialog, the box and the offsets Y = 680 and X = 50
    // twips. Tests may set a function that stands in for the calendar dialog.
    using CalendarOpener = std::function<void(QWidget* parentForm, QLineEdit* txt, int y, int x)>;
    static void setCalendarOpener(CalendarOpener opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the dialog asks of the counter it numbers the check from.
    struct Refusal {
        QString message;
        QString proposed;
        bool payee = false;
    };
    struct Printed {
        QString number;
        std::optional<Currency> amount;
        QString payee;
        std::optional<QDate> date;
        QString paperPayee;
        QVector<QVariantList> items;
    };
    // A number taken at Print: refused, or taken with the way to give it back.
    struct Taking {
        std::optional<Refusal> refused;
        std::function<Result<void>()> giveBack;
    };
    struct Numbering {
        std::function<Result<QString>(const QString& proposed)> propose;
        std::function<Result<Taking>(const QString& number, const QString& payee)> take;
        std::function<Result<QString>(const Printed& check)> printed;
        std::function<bool()> printable;
    };
    Result<void> openCheck(const QVariantList& aVar, const QVector<QVariantList>& ItemVar,
                           Numbering numbering);
    // The payee box shows `payee`, when it is one.
    void proposePayee(const QString& payee);
    void createControls();
    void connectSignals();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void openCalendar();
    bool Text1_KeyPress(int index, QKeyEvent* key);
    // The date box holds the check's date, typed in any form, or a refusal is shown and the box
    // shows the check's date again, with the keys.
    bool checkDateKept();
    void focusBox(int index);

    QFrame* m_panel = nullptr;
    QLabel* m_label[10] = {};
    QLabel* m_lblAmount = nullptr;
    QLabel* m_lblCheckAmount = nullptr;
    QVector<QLineEdit*> m_text1;
    QPushButton* m_btn = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    ReportJob m_report;
    int m_checkType = 0;
    bool m_printNumber = false;
    QVector<QVariantList> m_items;
    // The amount (none when it is no number), the payee and the date the caller gave, and that
    // date as the check shows it.
    std::optional<Currency> m_amount;
    QString m_payee;
    std::optional<QDate> m_date;
    QString m_dateText;
    Numbering m_numbering;
};
