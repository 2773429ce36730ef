/*
 * Shows a modal dialog listing the revenue accounts from the General database and writes one
 * outstanding invoice off against the account chosen. OK copies the request it was given, adds the
 * chosen account number and calls WriteOff::writeOff; the outcome is kept in writtenOff and
 * refusedAsChanged for the caller to read once the dialog has closed. A read-only refusal closes
 * it without a message, a missing account keeps it open for another choice, and any other refusal
 * closes it after its message.
 */
#include "receivables/window/frmWriteOff.h"

#include "openitems/ChangedItems.h"
#include "platform/ControlBuilders.h"
#include "platform/MessageBox.h"
#include "platform/PickerCombo.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

frmWriteOff::frmWriteOff(const WriteOff::Request& invoice, const QSqlDatabase& generalDb, QWidget* parent)
    : QDialog(parent), m_request(invoice)
{
    setObjectName("frmWriteOff");
    setProperty("Tag", "333");
    // The title bar keeps only its title, so the dialog ends through its buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    createControls(generalDb);
    LocalizeForm(this);
    setWindowTitle(LoadResString(333));
    // The account is chosen first: the dialog opens on the list, where a typed account goes.
    m_dbCombo1->setFocus(Qt::OtherFocusReason);
}

void frmWriteOff::createControls(const QSqlDatabase& generalDb)
{
    auto* label1 = ControlBuilders::label(this, "Label1", 769);
    auto* accounts = new PickerCombo(this);
    accounts->setChoosesTypedRow(true);
    m_dbCombo1 = accounts;
    m_dbCombo1->setObjectName("DBCombo1");
    fillAccounts(generalDb);
    // An account typed that the list lacks is looked for in the chart as it stands now.
    accounts->setListReader([this, connection = generalDb.connectionName()] {
        fillAccounts(QSqlDatabase::database(connection, false));
    });
    // No account is proposed: the user chooses the one to debit.
    m_dbCombo1->setCurrentIndex(-1);
    m_cmdAccept = new QPushButton(this);
    m_cmdAccept->setObjectName("cmdAccept");
    m_cmdAccept->setProperty("Tag", "108");
    m_cmdAccept->setDefault(true);
    m_cmdCancel = new QPushButton(this);
    m_cmdCancel->setObjectName("cmdCancel");
    m_cmdCancel->setProperty("Tag", "109");

    auto* layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0, 1, 2);
    layout->addWidget(m_dbCombo1, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdAccept);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    setMinimumWidth(twipsToPixels(4005));

    connect(m_cmdAccept, &QPushButton::clicked, this, [this] { acceptClicked(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmWriteOff::fillAccounts(const QSqlDatabase& generalDb)
{
    m_dbCombo1->clear();
    if (auto accounts = WriteOff::revenueAccounts(generalDb)) {
        for (const WriteOff::Account& a : accounts.value())
            m_dbCombo1->addItem(a.shown, a.number);
    }
}

void frmWriteOff::acceptClicked()
{
    WriteOff::Request r = m_request;
    // No choice gives an empty account, and writeOff decides the refusal.
    r.account = m_dbCombo1->currentIndex() >= 0 ? m_dbCombo1->currentData().toString() : QString();
    auto done = WriteOff::writeOff(r);
    if (!done) {
        // A read-only refusal closes the dialog without a message.
        if (done.error().kind == ErrorKind::ReadOnly) {
            reject();
            return;
        }
        MsgBox(done.error().message());
        // Set before the dialog decides whether it stays open.
        m_refusedAsChanged = OpenItems::isChangedItem(done.error());
        // Without an account the user chooses one and tries again; any other refusal ends here.
        if (r.account.isEmpty()) {
            m_dbCombo1->setFocus();
            return;
        }
        reject();
        return;
    }
    // Set before accept(), so the caller finds it set as soon as the dialog returns.
    m_writtenOff = true;
    MsgBox(done->message);
    accept();
}
