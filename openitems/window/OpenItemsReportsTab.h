#pragma once

#include "platform/GridColumns.h"
#include "platform/ReportJob.h"
#include "platform/Result.h"
#include "shell/ModuleTab.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

class DataCombo;
class DataGrid;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QVBoxLayout;
class RecordSource;

// What the Reports tabs of the payables and the receivables windows share: the choices down the
// left (the Include frame, the party chooser, the label sizes), the lists a report is printed
// from on the right (one grid shown at a time under its caption), and Print. A module's tab adds
// its own choices and says which report is chosen, what each shows and how it is prepared.
class OpenItemsReportsTab : public ModuleTab {
    Q_OBJECT

public:
    QString toolbarButtons() const override { return QStringLiteral("P"); }
    void printRecords() override { printChosen(); }
    bool isReportsTab() const override { return true; }

    // The report job the Print command runs; tests choose where it prints.
    ReportJob& Report1() { return m_report; }

protected:
    explicit OpenItemsReportsTab(QWidget* parent = nullptr);

    // Prints the chosen report (Print, Enter or a double click on a label size).
    virtual void printChosen() = 0;

    // The controls, each added to `options` in the order of the calls, which is the tab order.
    // The Include frame: "chkLetHead" and "chkPrintDate", both checked.
    void addIncludeFrame(QBoxLayout* options);
    // The party chooser: its label (`labelText` until a report sets another) and its combo,
    // whose list opens whenever it is entered.
    void addPartyChooser(QBoxLayout* options, const QString& labelName, const QString& labelText,
                         const QString& comboName);
    // The list of label sizes "lstLabel".
    void addLabelList(QBoxLayout* options);
    // Last, the tab's layout: `options` on the left and, three times as wide on the right, the
    // grid caption and one hidden, read-only grid per entry (its object name and columns, every
    // column locked), each over a source of its own on `connection`.
    void addGrids(QBoxLayout* options, const QString& connection,
                  const QVector<std::pair<QString, QVector<GridColumn>>>& grids);
    // The list of every vendor or customer with all its fields holds more columns than the
    // window shows: that grid keeps its width and scrolls its columns, where the others widen
    // to theirs.
    void scrollColumns(int grid);

    // Another report is chosen: the chooser, the grids with their caption and the label sizes
    // hide, the Include frame shows with its own captions, and the sort of a heading click is
    // forgotten.
    void resetChoice();
    // A labels report: the label sizes, the first chosen, and focused unless `focused` is false
    // (the report was chosen by the arrows in a list, which go on walking it). The Include frame
    // holds `boxTexts` (mailing labels), or hides when there are none.
    void showLabelSizes(const QStringList& sizes, const std::optional<std::pair<QString, QString>>& boxTexts,
                        bool focused = true);
    // Prepares the report with `prepare` and shows it screen-sized, under the wait cursor; a
    // failure is shown under "Print" and nothing prints.
    void printPrepared(const std::function<Result<void>(ReportJob&)>& prepare);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // What the printed report includes: the letterhead and the date of printing, or what a
    // mailing label shows.
    QGroupBox* m_fraInclude = nullptr;
    QCheckBox* m_chkLetHead = nullptr;
    QCheckBox* m_chkPrintDate = nullptr;
    // The report job Print runs, and the order a heading click gave the grid shown, which the
    // printed report keeps.
    ReportJob m_report;
    std::optional<SortField> m_sortField;
    // The grids in the order given to addGrids, each over its own source, one shown at a time
    // under the caption.
    QVector<DataGrid*> m_grids;
    QVector<GridColumns*> m_columns;
    QVector<RecordSource*> m_sources;
    QLabel* m_gridCaption = nullptr;
    // The vendor or customer a report is printed for, and the label sizes.
    QLabel* m_partyLabel = nullptr;
    DataCombo* m_dbcParties = nullptr;
    QListWidget* m_lstLabel = nullptr;
};
