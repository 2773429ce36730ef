#include "payroll/window/ConfigureTab.h"

#include "payroll/PayrollMessages.h"
#include "payroll/PayrollSources.h"
#include "payroll/window/PayrollHost.h"
#include "platform/ControlBuilders.h"
#include "platform/DataCombo.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ModuleKeys.h"
#include "startup/CUI.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ControlBuilders;
using namespace Payroll;

ConfigureTab::ConfigureTab(PayrollHost& host, QWidget* parent) : ModuleTab(parent), m_host(host)
{
    createControls();
    setEditable(false);
}

void ConfigureTab::createControls()
{
    const QString general = m_host.generalDb().connectionName();
    const char types[3] = {'A', 'E', 'L'};
    for (int i = 0; i < 3; ++i) {
        m_sources[i] = new RecordSource(general, this);
        m_sources[i]->setObjectName(indexed("Data", 3 + i));
        m_sources[i]->setQuery(PayrollSources::accounts(QChar(types[i])));
        m_sources[i]->refresh();
    }
    auto list = [this](int index, RecordSource* source) {
        auto* combo = new DataCombo(this);
        combo->setObjectName(indexed("DBComboSys", index));
        combo->setListSource(source, "Number/Name", "Account Number");
        connect(combo, &DataCombo::clicked, this, [this] {
            if (m_host.recordMode() == ModuleMode::Browse)
                EditPayrollRecord();
        });
        return combo;
    };
    m_bank = list(0, m_sources[0]);
    m_premium = list(1, m_sources[1]);
    m_tax = list(2, m_sources[2]);
    const int widths[3] = {10, 30, 20};
    for (int i = 0; i < 3; ++i) {
        m_text1[size_t(i)] = box(this, indexed("Text1", i), widths[i]);
        m_text1[size_t(i)]->installEventFilter(this);
    }

    auto* accounts = new QFormLayout;
    accounts->addRow(label(this, indexed("Label1", 0), 334), m_bank);
    accounts->addRow(label(this, indexed("Label1", 1), 504), m_premium);
    accounts->addRow(label(this, indexed("Label1", 2), 384), m_tax);
    auto* texts = new QFormLayout;
    texts->addRow(label(this, indexed("Label1", 3), 383), m_text1[0]);
    texts->addRow(label(this, indexed("Label1", 4), 531), m_text1[1]);
    texts->addRow(label(this, indexed("Label1", 5), 532), m_text1[2]);
    auto* top = new QHBoxLayout;
    top->addLayout(accounts, 1);
    top->addLayout(texts, 1);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(indexed("fraSystem", 0));
    frame->setProperty("Tag", "533");
    auto* grid = new QGridLayout(frame);
    auto* heading = new QLabel("Maximum Yearly Deductions", frame);
    heading->setObjectName("Label3");
    grid->addWidget(heading, 0, 2);
    for (int k = 1; k <= DeductionSlots; ++k) {
        m_deduction[size_t(k - 1)] = list(10 + k, m_sources[2]);
        m_max[size_t(k - 1)] = box(frame, indexed("Text2", k));
        m_max[size_t(k - 1)]->setAlignment(Qt::AlignRight);
        limitToAmount(m_max[size_t(k - 1)]);
        m_max[size_t(k - 1)]->installEventFilter(this);
        grid->addWidget(label(frame, indexed("Label1", 13 + k), 533 + k), k, 0);
        grid->addWidget(m_deduction[size_t(k - 1)], k, 1);
        grid->addWidget(m_max[size_t(k - 1)], k, 2);
    }
    // The slots keep together at the left; a wide window leaves the room beyond them empty.
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addStretch(1);
}

void ConfigureTab::load()
{
    const Settings s = m_host.settings();
    m_bank->setBoundText(s.payrollBank);
    m_premium->setBoundText(s.employerPremium);
    m_tax->setBoundText(s.taxPayable);
    m_text1[0]->setText(s.checkNumber);
    m_text1[1]->setText(s.province);
    m_text1[2]->setText(s.employerNumber);
    for (int n = 0; n < DeductionSlots; ++n) {
        m_deduction[size_t(n)]->setBoundText(s.deductionAccount[size_t(n)]);
        m_max[size_t(n)]->setText(s.maxDeduction[size_t(n)] ? s.maxDeduction[size_t(n)]->format()
                                                            : QString());
    }
}

bool ConfigureTab::prepare()
{
    for (RecordSource* source : m_sources)
        source->refresh();
    load();
    return true;
}

void ConfigureTab::setEditable(bool editable)
{
    for (DataCombo* c : {m_bank, m_premium, m_tax})
        c->setLocked(!editable);
    for (DataCombo* c : m_deduction)
        c->setLocked(!editable);
    for (QLineEdit* b : m_text1)
        b->setReadOnly(!editable);
    for (QLineEdit* b : m_max)
        b->setReadOnly(!editable);
}

void ConfigureTab::EditPayrollRecord()
{
    if (!WriteAccess::require() || m_host.recordMode() != ModuleMode::Browse)
        return;
    m_host.enterEntryMode(ModuleMode::Edit);
    m_bank->setFocus();
}

Result<Settings> ConfigureTab::readBoxes() const
{
    Settings s = m_host.settings();
    s.payrollBank = m_bank->boundText().toString();
    s.employerPremium = m_premium->boundText().toString();
    s.taxPayable = m_tax->boundText().toString();
    s.checkNumber = m_text1[0]->text().trimmed();
    s.province = m_text1[1]->text();
    s.employerNumber = m_text1[2]->text();
    for (int n = 0; n < DeductionSlots; ++n) {
        s.deductionAccount[size_t(n)] = m_deduction[size_t(n)]->boundText().toString();
        const QString text = m_max[size_t(n)]->text().trimmed();
        if (text.isEmpty()) {
            s.maxDeduction[size_t(n)].reset();
            continue;
        }
        const auto amount = Currency::parse(text);
        if (!amount)
            return stringError(ErrorKind::InvalidInput, PayrollText::EnterCurrencyValue);
        s.maxDeduction[size_t(n)] = amount->roundedToCents();
    }
    return s;
}

void ConfigureTab::accept()
{
    auto s = readBoxes();
    if (!s) {
        MsgBox(s.error().message(), vbInformation, LoadResString(PayrollText::Payroll));
        return;
    }
    if (auto saved = saveSettings(m_host.othersDb(), s.value()); !saved) {
        if (saved.error().kind != ErrorKind::ReadOnly)
            MsgBox(saved.error().message());
        return;
    }
    load();
    m_host.leaveEntryMode();
}

void ConfigureTab::cancel()
{
    load();
    m_host.leaveEntryMode();
}

bool ConfigureTab::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return ModuleTab::eventFilter(watched, event);
    const bool browsing = m_host.recordMode() == ModuleMode::Browse;
    if (event->type() == QEvent::MouseButtonPress && browsing) {
        EditPayrollRecord();
        return m_host.recordMode() == ModuleMode::Browse;
    }
    if (event->type() == QEvent::FocusIn && focusMoved(event) && browsing) {
        m_host.focusHideCursor();
        return false;
    }
    if (event->type() == QEvent::FocusOut && focusMoved(event) && !browsing) {
        FocusHighlighter.onLostFocus(b);
        const int k = m_max.size();
        for (int n = 0; n < k; ++n) {
            if (b == m_max[size_t(n)]) {
                if (const auto amount = Currency::parse(b->text().trimmed()))
                    b->setText(amount->format());
            }
        }
    }
    if (event->type() == QEvent::KeyPress && !browsing) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return false;
}
