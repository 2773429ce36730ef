/*
 * Builds and drives the controls that a Reports tab shares. The add calls put the Include frame,
 * the party chooser and the label list into the caller's `options` layout, in call order.
 * `addGrids`, called last, sets that layout beside the column of grids as the tab's own layout.
 * `resetChoice` and `showLabelSizes` switch what shows when another report is chosen.
 * `printPrepared` runs a module's preparation on `m_report` and renders it. The event filter opens
 * the chooser's list on entry and prints on Enter in the label list, passing everything else on to
 * `ModuleTab`.
 */
#include "openitems/window/OpenItemsReportsTab.h"

#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/RecordSource.h"
#include "platform/ReportRender.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace ControlBuilders;

OpenItemsReportsTab::OpenItemsReportsTab(QWidget* parent) : ModuleTab(parent) {}

void OpenItemsReportsTab::addIncludeFrame(QBoxLayout* options)
{
    m_fraInclude = new QGroupBox(this);
    m_fraInclude->setObjectName("fraInclude");
    m_fraInclude->setProperty("Tag", "261");
    m_chkLetHead = checkBox(this, "chkLetHead", 215);
    m_chkPrintDate = checkBox(this, "chkPrintDate", 216);
    // Both boxes are checked only here: `resetChoice` restores their captions but not their
    // checks, so a box the user cleared stays cleared when another report is chosen.
    m_chkLetHead->setChecked(true);
    m_chkPrintDate->setChecked(true);
    auto* include = new QVBoxLayout(m_fraInclude);
    include->addWidget(m_chkLetHead);
    include->addWidget(m_chkPrintDate);
    options->addWidget(m_fraInclude);
}

void OpenItemsReportsTab::addPartyChooser(QBoxLayout* options, const QString& labelName,
                                          const QString& labelText, const QString& comboName)
{
    m_partyLabel = new QLabel(labelText, this);
    m_partyLabel->setObjectName(labelName);
    m_dbcParties = new DataCombo(this);
    m_dbcParties->setObjectName(comboName);
    // The filter lets `eventFilter` see the focus entering the combo, which drops its list down.
    m_dbcParties->installEventFilter(this);
    options->addWidget(m_partyLabel);
    options->addWidget(m_dbcParties);
}

void OpenItemsReportsTab::addLabelList(QBoxLayout* options)
{
    m_lstLabel = new QListWidget(this);
    m_lstLabel->setObjectName("lstLabel");
    // The filter lets Enter in the list print, as a double click does through the connection
    // below.
    m_lstLabel->installEventFilter(this);
    connect(m_lstLabel, &QListWidget::itemDoubleClicked, this, [this] { printChosen(); });
    options->addWidget(m_lstLabel);
}

void OpenItemsReportsTab::addGrids(QBoxLayout* options, const QString& connection,
                                   const QVector<std::pair<QString, QVector<GridColumn>>>& grids)
{
    m_gridCaption = new QLabel(this);
    m_gridCaption->setObjectName("lblGridCaption");
    m_gridCaption->setAlignment(Qt::AlignCenter);
    auto* right = new QVBoxLayout;
    right->addWidget(m_gridCaption);
    for (const auto& [name, columns] : grids) {
        // The columns are copied, so the caller's vector stays as given while every copy is
        // locked.
        QVector<GridColumn> locked = columns;
        for (GridColumn& c : locked)
            c.locked = true;
        // Each grid gets a source and a column set of its own, so `m_sources`, `m_columns` and
        // `m_grids` share one index per entry, in the order of `grids`.
        auto* source = new RecordSource(connection, this);
        auto* shown = new GridColumns(source, locked, this);
        auto* grid = new DataGrid(this);
        grid->setObjectName(name);
        grid->setColumns(shown);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setWidensToColumns(true);
        // A grid stays hidden until a module's report shows it, and `resetChoice` hides it again.
        grid->hide();
        right->addWidget(grid, 1);
        m_sources << source;
        m_columns << shown;
        m_grids << grid;
    }
    // The tab's layout is made here, so this call must come after the other add calls have filled
    // `options`. The stretches 1 and 3 give the options a quarter of the width and the grids three
    // quarters.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(options, 1);
    layout->addLayout(right, 3);
}

void OpenItemsReportsTab::scrollColumns(int grid)
{
    // `grid` is an index in the order given to `addGrids`, so that call must come first. The grid
    // stops widening to its columns and shows a horizontal scroll bar when they overflow.
    m_grids[grid]->setWidensToColumns(false);
    m_grids[grid]->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void OpenItemsReportsTab::resetChoice()
{
    // Every control built by the add calls is used here, so they must all have run.
    m_partyLabel->hide();
    m_dbcParties->hide();
    for (DataGrid* grid : m_grids)
        grid->hide();
    m_gridCaption->clear();
    m_lstLabel->hide();
    m_fraInclude->show();
    // The captions are restored because `showLabelSizes` may have replaced them with a mailing
    // label's texts.
    m_chkLetHead->setText(LoadResString(215));
    m_chkPrintDate->setText(LoadResString(216));
    m_sortField.reset();
}

void OpenItemsReportsTab::showLabelSizes(const QStringList& sizes,
                                         const std::optional<std::pair<QString, QString>>& boxTexts,
                                         bool focused)
{
    m_lstLabel->clear();
    m_lstLabel->addItems(sizes);
    m_lstLabel->show();
    // Without box texts the frame hides, and only `resetChoice` shows it again.
    if (!boxTexts) {
        m_fraInclude->hide();
    } else {
        m_chkLetHead->setText(boxTexts->first);
        m_chkPrintDate->setText(boxTexts->second);
    }
    m_lstLabel->setCurrentRow(0);
    if (focused)
        m_lstLabel->setFocus();
}

void OpenItemsReportsTab::printPrepared(const std::function<Result<void>(ReportJob&)>& prepare)
{
    // The wait cursor is restored before any message box, so the error shows under the normal
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto prepared = prepare(m_report);
    // Rendering runs only when `prepare` succeeded, and a failure of either step reaches the same
    // critical box titled by string 379.
    if (prepared)
        prepared = runReportScreenSized(m_report);
    QApplication::restoreOverrideCursor();
    if (!prepared)
        MsgBox(prepared.error().message(), vbCritical, LoadResString(379));
}

bool OpenItemsReportsTab::eventFilter(QObject* watched, QEvent* event)
{
    // The party chooser opens its list whenever it is entered, by a key or a click.
    if (watched == m_dbcParties && event->type() == QEvent::FocusIn && ControlBuilders::focusMoved(event)) {
        OpenList::dropDown(m_dbcParties);
        // Returning false lets the combo still receive its focus event after the list drops down.
        return false;
    }
    if (watched == m_lstLabel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            printChosen();
            // Enter is consumed, so it goes no further than the print.
            return true;
        }
    }
    // Every other event goes to the filter of `ModuleTab`.
    return ModuleTab::eventFilter(watched, event);
}
