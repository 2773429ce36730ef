#include "ledger/BudgetsAndSettings.h"
#include "ledger/ChartRules.h"
#include "shell/BoxDialogs.h"
#include "ledger/GridEdits.h"
#include "ledger/frmGeneral.h"
#include "platform/ControlBuilders.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QTabWidget>

using namespace ControlBuilders;

namespace {

// A legend panel: the fixed left column and the string-table texts beside it.
QGroupBox* legend(QWidget* page, const char* name, int caption, const QStringList& left,
                  const QVector<int>& texts, double keyWidth)
{
    auto* panel = new QGroupBox(page);
    panel->setObjectName(name);
    panel->setProperty("Tag", QString::number(caption));
    panel->setAutoFillBackground(true);
    for (int i = 0; i < texts.size(); ++i) {
        auto* key = new QLabel(left[i], panel);
        key->setObjectName(QString("%1.Key(%2)").arg(name).arg(i));
        placeTwips(key, 120, 300 + i * 210, keyWidth, 210);
        QLabel* text = label(panel, QString("%1.Text(%2)").arg(name).arg(i), texts[i]);
        placeTwips(text, 120 + keyWidth, 300 + i * 210, 1400, 210);
    }
    return panel;
}

} // namespace

void frmGeneral::createLedgerTab()
{
    QWidget* p = page(GeneralTab::Ledger);
    const int captions[4] = {322, 323, 252, 182};
    const double lefts[4] = {450, 1260, 4530, 5040};
    const double widths[4] = {765, 3225, 465, 1125};
    const int lengths[4] = {5, 30, 1, 0};
    for (int i = 0; i < 4; ++i) {
        placeOnTab(label(p, indexed("lblLedger", i), captions[i]), lefts[i], 540, widths[i], 285);
        m_txtLedger[i] = box(p, indexed("txtLedger", i), lengths[i]);
        placeOnTab(m_txtLedger[i], lefts[i], 810, widths[i], 285);
    }
    m_txtLedger[2]->setAlignment(Qt::AlignCenter);
    m_txtLedger[3]->setAlignment(Qt::AlignRight);
    m_amt[0] = pictureButton(p, "Amt(0)", "=");
    placeOnTab(m_amt[0], 6180, 840, 245, 245);

    m_pnlType =
        legend(p, "pnlType", 309, {"1  series", "2  series", "3  series", "4  series", "5 to 9  series"},
               {310, 311, 312, 313, 314}, 1200);
    placeOnTab(m_pnlType, 240, 1080, 2865, 1515);
    m_pnlCode = legend(p, "pnlCode", 252, {"H", "R", "L", "S", "T", "G", "X"},
                       {315, 316, 317, 318, 321, 319, 320}, 600);
    placeOnTab(m_pnlCode, 3840, 1080, 2355, 1785);

    m_dbGrid3 = new DataGrid(p);
    m_dbGrid3->setObjectName("DBGrid3");
    m_dbGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pnlType->lower();
    m_pnlCode->lower();
}

void frmGeneral::createBudgetTab()
{
    QWidget* p = page(GeneralTab::Budget);
    m_ssTab2 = new QTabWidget(p);
    m_ssTab2->setObjectName("SSTab2");
    for (int i = 0; i < 5; ++i) {
        auto* inner = new QWidget;
        inner->setObjectName(QString("SSTab2.Tab(%1)").arg(i));
        m_ssTab2->addTab(inner, QString());
        m_dbgBudget[i] = new DataGrid(inner);
        m_dbgBudget[i]->setObjectName(indexed("dbgBudget", i));
        m_dbgBudget[i]->setCharFilter(
            [](int column, QChar c) { return column >= 2 && budgetAmountAccepts(c); });
    }
}

void frmGeneral::lockBudgetAmounts(bool locked)
{
    for (GridColumns* columns : m_budgetColumns) {
        for (int c = 0; c < columns->columnCountOfGrid(); ++c)
            columns->setLocked(c, c < 2 || locked);
    }
}

// A figure typed into a budget grid, stored into the account's row of the chart.
Result<QVariant> frmGeneral::storeBudgetFigure(const QVariant& rowKey, const QString& field,
                                               const QString& typed)
{
    RecordSource* chart = m_accountList;
    int row = -1;
    for (int r = 0; r < chart->rowCount() && row < 0; ++r) {
        if (chart->rowKey(r) == rowKey)
            row = r;
    }
    const QString account = chart->value(row, "Account Number").toString();
    if (auto stored = Budgets::storeFigure(QSqlDatabase::database(m_generalDb, false), account, field, typed);
        !stored)
        return stored.error();
    if (typed.trimmed().isEmpty())
        return QVariant();
    return Currency::parse(typed)->toVariant();
}

// The Ledger boxes show the current chart account of Data1; the opening balance reads
// "#,###,##0.00" in browse mode.
void frmGeneral::showLedgerRow(int row)
{
    if (RecordMode != GeneralMode::Browse)
        return;
    RecordSource* chart = m_chart;
    const char* fields[3] = {"Account Number", "Account Name", "Code"};
    for (int i = 0; i < 3; ++i)
        m_txtLedger[i]->setText(chart->value(row, fields[i]).toString());
    const QVariant opening = chart->value(row, "Opening");
    m_txtLedger[3]->setText(opening.isNull() ? QString()
                                             : Currency::fromVariant(opening).format());
}

bool frmGeneral::ledgerEvent(QObject* watched, QEvent* event)
{
    int index = -1;
    for (int i = 0; i < 4; ++i) {
        if (watched == m_txtLedger[i])
            index = i;
    }
    if (index < 0)
        return false;
    if (event->type() == QEvent::KeyPress)
        return ledgerKeyPress(index, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::MouseButtonDblClick) {
        ledgerBoxDblClick(index);
        return true;
    }
    // A box whose focus was sent elsewhere while it was being entered does not take it.
    auto sentAway = [&] { return QApplication::focusWidget() != watched; };
    // Focus lost to a message box or another window and given back: only the highlight follows.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && !focusMoved(event)) {
        if (event->type() == QEvent::FocusOut)
            FocusHighlighter.onLostFocus(m_txtLedger[index]);
        else if (RecordMode != GeneralMode::Browse)
            FocusHighlighter.onGotFocus();
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        if (!isVisible())
            return false;
        if (RecordMode == GeneralMode::Browse) {
            focusHideCursor();
            switch (BoxDialogs::askNewEditDelete(this)) {
            case 1:
                NewGeneralRecord();
                break;
            case 2:
                EditGeneralRecord();
                break;
            case 3:
                DeleteGeneralRecord();
                break;
            default:
                break;
            }
            return sentAway();
        }
        if (RecordMode == GeneralMode::Edit && index == 0) {
            MsgBox(LoadResString(388) + QChar(10) + LoadResString(389), vbInformation, LoadResString(256));
            m_txtLedger[1]->setFocus(Qt::OtherFocusReason);
            return sentAway();
        }
        const QString code = m_txtLedger[2]->text();
        if (index == 3 && code != "L" && code != "R") {
            cmdAccept_Click();
            return sentAway();
        }
        if (index == 0) {
            m_pnlType->raise();
            m_pnlCode->lower();
        } else if (index == 2) {
            m_pnlCode->raise();
            m_pnlType->lower();
        } else {
            m_pnlType->lower();
            m_pnlCode->lower();
        }
        FocusHighlighter.onGotFocus();
    } else if (event->type() == QEvent::FocusOut && focusMoved(event)) {
        FocusHighlighter.onLostFocus(m_txtLedger[index]);
        if (index == 0)
            m_pnlType->lower();
        else if (index == 2)
            m_pnlCode->lower();
    }
    return false;
}

// The keys of the Ledger boxes: Up and Down move between them (Down from the opening balance
// accepts the account), Enter moves on, the first character typed replaces the content as a
// capital, and each box takes only its characters.
bool frmGeneral::ledgerKeyPress(int index, QKeyEvent* key)
{
    QLineEdit* box = m_txtLedger[index];
    auto down = [&] {
        if (index < 3)
            m_txtLedger[index + 1]->setFocus(Qt::OtherFocusReason);
        else
            cmdAccept_Click();
    };
    switch (key->key()) {
    case Qt::Key_Down:
        down();
        return true;
    case Qt::Key_Up:
        if (index > 0)
            m_txtLedger[index - 1]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_F2:
        ledgerBoxDblClick(index);
        return true;
    case Qt::Key_Escape:
        cmdCancel_Click();
        return true;
    default:
        break;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    QChar c = key->key() == Qt::Key_Backspace ? QChar(8) : QChar();
    if (c.isNull() && !key->text().isEmpty() && key->text()[0].isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        c = key->text()[0];
    if (RecordMode == GeneralMode::Browse)
        return enter || !c.isNull() || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste)
               || key->matches(QKeySequence::Cut);
    if (enter) {
        if (index == 3 && !Currency::parse(box->text())) {
            MsgBox(LoadResString(237), vbInformation, LoadResString(256));
            return true;
        }
        down();
        return true;
    }
    if (c.isNull())
        return false;
    const bool atStart = (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) == 0;
    if (atStart) {
        box->clear();
        c = c.toUpper();
    }
    if (index == 2 && !ChartRules::codeBoxAccepts(c)) {
        MsgBox(LoadResString(390), vbInformation, LoadResString(256));
        return true;
    }
    if ((index == 0 || index == 3) && !ChartRules::numberBoxAccepts(c))
        return true;
    if (!atStart)
        return false;
    if (c.unicode() != 8)
        box->insert(QString(c));
    return true;
}

void frmGeneral::ledgerBoxDblClick(int index)
{
    if (RecordMode == GeneralMode::Browse) {
        focusHideCursor();
        return;
    }
    if (index == 3)
        Amt_Click(0);
    else if (index == 1)
        SpecialChar::OpenSpecialChar(m_txtLedger[1])->exec();
}
