#pragma once

#include "journal/JournalMessages.h"
#include "platform/Prompt.h"
#include "platform/StringError.h"
#include "resources/MessageNumber.h"

// The string-table texts the general ledger's core shows, named after what they say.
namespace LedgerText {

// The refusals of the shared journal core are the ledger's too.
using namespace JournalText;

// Refusals of what was typed.
inline constexpr MessageNumber CannotSortOnField{475};   // "You can not sort on field "
inline constexpr MessageNumber EnterNumberToDelete{298}; // "Enter Number to Delete"
inline constexpr MessageNumber EnterValidDate{387};      // "Enter a valid date."
inline constexpr MessageNumber DateOutOfRange{296};      // "Date out of range!"
inline constexpr MessageNumber SelectReport{286};        // "Select a report to print."
inline constexpr MessageNumber SpecifyEndingDate{287};   // "Specify an ending date."
inline constexpr MessageNumber NoAccountSelected{284};   // "There is no account selected."

// The entry and the chart.
inline constexpr MessageNumber CodeMustHaveValue{350};   // "The CODE field must have a value."
inline constexpr MessageNumber ErrorIn{351};             // "Error in "
inline constexpr MessageNumber FirstAccountHeading{352}; // "The first account must be a heading - H code…"
inline constexpr MessageNumber HasCurrentBalance{373};   // " has a current balance. You can not remove it."
inline constexpr MessageNumber EnterOnlyCodes{390};      // "Enter only H, L, R, S, T G or X"
inline constexpr MessageNumber AccountNumber{309};       // "Account Number"
inline constexpr MessageNumber IsAlreadyInUse{283};      // " is already in use."
inline constexpr MessageNumber Delete{293};              // "Delete"
inline constexpr MessageNumber CannotChangeAccountNumber{388}; // "You can not change the Account Number."
inline constexpr MessageNumber DeleteAccountFirst{389}; // "Delete the account first and add a new one."

// The window's caption, its tabs' that no other name covers, and its Post button.
inline constexpr MessageNumber GeneralModule{405}; // "General Module"
inline constexpr MessageNumber BudgetTab{236};     // "Budget"
inline constexpr MessageNumber ConfigureTab{303};  // "Configure"
inline constexpr MessageNumber PostButton{300};    // "&Post"
// The prompt of the recurring entry to delete: its title, and its OK and Cancel buttons.
inline constexpr MessageNumber MonthlyEntries{299}; // "Monthly Entries"
inline constexpr MessageNumber OkButton{108};       // "&OK"
inline constexpr MessageNumber CancelButton{109};   // "&Cancel"
// The journal sort dialog's frames.
inline constexpr MessageNumber SortBy{408}; // "Sort By"
inline constexpr MessageNumber Order{409};  // "Order"

// The Journal and Monthly tabs: titles of their messages and captions of their controls.
inline constexpr MessageNumber GeneralTitle{301};          // "General"
inline constexpr MessageNumber JournalTitle{257};          // "Journal"
inline constexpr MessageNumber MonthlyTitle{302};          // "Monthly"
inline constexpr MessageNumber SortTitle{380};             // "Sort"
inline constexpr MessageNumber MonthlyNotBalanced{372};    // "WARNING: The monthly entries do not balance!"
inline constexpr MessageNumber JournalNumberCaption{267};  // "Journal No."
inline constexpr MessageNumber NumberCaption{322};         // "Number"
inline constexpr MessageNumber DateCaption{207};           // "Date"
inline constexpr MessageNumber RemarksCaption{268};        // "Remarks"
inline constexpr MessageNumber CostCenterCaption{242};     // "Cost Center"
inline constexpr MessageNumber AccountCaption{251};        // "Account"
inline constexpr MessageNumber DebitCaption{304};          // "Debit"
inline constexpr MessageNumber CreditCaption{305};         // "Credit"
inline constexpr MessageNumber CheckNumberCaption{306};    // "Check No."
inline constexpr MessageNumber TotalCaption{208};          // "Total"
inline constexpr MessageNumber JournalEntriesCaption{307}; // "Journal Entries"
inline constexpr MessageNumber EntryNumberCaption{308};    // "No."

// The codes that may follow each code in the chart: "You can only use … after a … account"
// and "Please change the code to …".
inline constexpr MessageNumber AfterHeading{353};
inline constexpr MessageNumber ChangeAfterHeading{354};
inline constexpr MessageNumber AfterRightColumn{355};
inline constexpr MessageNumber ChangeAfterRightColumn{356};
inline constexpr MessageNumber AfterLeftColumn{357};
inline constexpr MessageNumber ChangeAfterLeftColumn{358};
inline constexpr MessageNumber AfterSubtotal{359};
inline constexpr MessageNumber ChangeAfterSubtotal{360};
inline constexpr MessageNumber AfterTotal{361};
inline constexpr MessageNumber ChangeAfterTotal{362};
inline constexpr MessageNumber AfterGrandTotal{363};
inline constexpr MessageNumber ChangeAfterGrandTotal{364};

// The warning before a bank account is overdrawn.
inline constexpr MessageNumber YouHaveOnly{796};            // "You have only "
inline constexpr MessageNumber InTheBank{797};              // " in the bank."
inline constexpr MessageNumber ProceedWithTransaction{798}; // "Proceed with the transaction?"
inline constexpr MessageNumber Warning{799};                // "WARNING"

// Settings the statements need.

// Titles of the window's messages.
inline constexpr MessageNumber PastYearLocation{777}; // "Click on the Past Year files location."

// The Budget tab's pages and the captions of their grids' columns.
inline constexpr MessageNumber CodeCaption{252};         // "Code"
inline constexpr MessageNumber Yearly{269};              // "Yearly"
inline constexpr MessageNumber Quarterly{270};           // "Quarterly"
inline constexpr MessageNumber JanuaryToApril{275};      // "Jan - Apr"
inline constexpr MessageNumber MayToAugust{276};         // "May - Aug"
inline constexpr MessageNumber SeptemberToDecember{277}; // "Sep - Dec"
// "1st Qtr" to "4th Qtr": FirstQuarter + 0 to 3.
inline constexpr MessageNumber FirstQuarter{271};
// "January" to "December": January + 0 to 11.
inline constexpr MessageNumber January{111};

// Captions of the Ledger tab: its boxes, and the legends of the number series and the codes.
inline constexpr MessageNumber AccountNameCaption{323}; // "Account Name"
inline constexpr MessageNumber OpeningCaption{182};     // "Opening"
// " - Assets", " - Liabilities", " - Equity", " - Revenues", "- -Expenses": FirstSeries + 0 to 4.
inline constexpr MessageNumber FirstSeries{310};
inline constexpr MessageNumber HeadingCode{315};     // " - Heading"
inline constexpr MessageNumber RightColumnCode{316}; // " - Right Column"
inline constexpr MessageNumber LeftColumnCode{317};  // " - Left Colunn"
inline constexpr MessageNumber SubtotalCode{318};    // " - Subtotal"
inline constexpr MessageNumber GrandTotalCode{319};  // " - Grand Total"
inline constexpr MessageNumber SeeHelpCode{320};     // " - (See Help)"
inline constexpr MessageNumber TotalCode{321};       // " - Total"

// Captions of the Reports tab.
inline constexpr MessageNumber ReceiptsAndExpenditures{325}; // "Receipts and Expenditures"
inline constexpr MessageNumber Include{261};                 // "Include"
inline constexpr MessageNumber Letterhead{215};              // "Letterhead"
inline constexpr MessageNumber DateOfPrinting{216};          // "Date of Printing"
inline constexpr MessageNumber HCodedAccounts{258};          // "H Coded Accounts"
inline constexpr MessageNumber RSCodedAccounts{324};         // "R, S Coded Accounts"
inline constexpr MessageNumber LCodedAccounts{259};          // "L Coded Accounts"
inline constexpr MessageNumber CentsInDollar{260};           // "Cents in dollar"
inline constexpr MessageNumber Show{329};                    // "Show"
inline constexpr MessageNumber CurrentYearFiguresOnly{330};  // "Current Year Figures Only"
inline constexpr MessageNumber BudgetVsCurrentYear{214};     // "Budget vs. Current Year"
inline constexpr MessageNumber PastYearVsCurrentYear{213};   // "Past Year vs. Current Year"
inline constexpr MessageNumber BudgetFigures{331};           // "Budget Figures"
inline constexpr MessageNumber PastYear{327};                // "Past Year"
inline constexpr MessageNumber Location{328};                // "Location"

// Captions of the Configure tab.
inline constexpr MessageNumber GeneralIntegrationAccounts{332}; // "General Integration Accounts"
inline constexpr MessageNumber AccountsReceivable{333};         // "Accounts Receivable"
inline constexpr MessageNumber BankAccount{334};                // "Bank Account"
inline constexpr MessageNumber AccountsPayable{335};            // "Accounts Payable"
inline constexpr MessageNumber RetainedEarnings{336};           // "Retained Earnings"
inline constexpr MessageNumber CurrentEarnings{337};            // "Current Earnings"
inline constexpr MessageNumber PrintChecks{338};                // "Print Checks"
inline constexpr MessageNumber PrintCheckNumber{339};           // "Print Check Number"
inline constexpr MessageNumber StartingNumber{340};             // "Starting Number"
inline constexpr MessageNumber StateSalesTaxPayable{341};       // "State Sales Tax Payable"
inline constexpr MessageNumber FederalSalesTaxPayable{342};     // "Federal Sales Tax Payable"
inline constexpr MessageNumber InvoiceStartingNumber{343};      // "Invoice Starting Number"
inline constexpr MessageNumber UsePreprintedInvoiceForm{344};   // "Use Preprinted Invoice Form"
inline constexpr MessageNumber RatePercent{345};                // "Rate - %"

// Titles and captions of reports.
inline constexpr MessageNumber Reports{177};        // "Reports"
inline constexpr MessageNumber Ledger{256};         // "Ledger"
inline constexpr MessageNumber AsOf{377};           // "As of "
inline constexpr MessageNumber From{263};           // "From "
inline constexpr MessageNumber To{262};             // "To"
inline constexpr MessageNumber LedgerAccount{378};  // "Ledger Account "
inline constexpr MessageNumber OpeningBalance{217}; // "Opening Balance"

// The reports' titles.
inline constexpr MessageNumber BalanceSheetTitle{253};            // "Balance Sheet"
inline constexpr MessageNumber IncomeStatementTitle{254};         // "Income Statement"
inline constexpr MessageNumber ReceiptsAndExpendituresTitle{374}; // "Statement of Receipts and Expenditures"
inline constexpr MessageNumber ChartOfAccountsTitle{255};         // "Chart of Accounts"
inline constexpr MessageNumber LedgerReportTitle{375};            // "Ledger Report"
inline constexpr MessageNumber JournalReportTitle{376};           // "Journal Report"
inline constexpr MessageNumber ChanceryReportTitle{326};          // "Chancery Report"

// The sections of the statement of receipts and expenditures.
inline constexpr MessageNumber Revenues{394};                // "Revenues"
inline constexpr MessageNumber DecreaseInAssets{395};        // "Decrease in Assets"
inline constexpr MessageNumber IncreaseInLiabilities{396};   // "Increase in Liabilities"
inline constexpr MessageNumber ExpenseAccountsCredited{397}; // "Expense Accounts Credited"
inline constexpr MessageNumber Expenses{398};                // "Expenses"
inline constexpr MessageNumber IncreaseInAssets{399};        // "Increase in Assets"
inline constexpr MessageNumber DecreaseInLiabilities{400};   // "Decrease in Liabilities"
inline constexpr MessageNumber RevenueAccountsDebited{401};  // "Revenue Accounts Debited"

// The chancery report's groups.
inline constexpr MessageNumber PlusDeposits{218};             // "Plus Deposits"
inline constexpr MessageNumber LessWithdrawals{219};          // "Less Withdrawals"
inline constexpr MessageNumber PlusAdditionalLoan{402};       // "Plus Additional Loan"
inline constexpr MessageNumber LessLoanPayment{403};          // "Less Loan Payment"
inline constexpr MessageNumber PlusAdditionalInvestment{404}; // "Plus Additional Investment"

} // namespace LedgerText
