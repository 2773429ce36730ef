/*
 * Runs the vendor record tab. m_vendors, a record source read in name order or find order, holds
 * the current row. showCurrent reads that vendor, fills the boxes through the Fields member
 * pointers and lists its purchases in m_purchases. The host's record mode drives the rest: 0 means
 * browsing, editRecord enters 1 and addRecord enters 2, and acceptVendor or cancel leaves entry
 * mode. Saving refreshes the source, shows the saved vendor and emits vendorsChanged. findVendor
 * and sortVendors reorder the source and keep the lookup panel open until lookupDone; key presses
 * in the boxes go to boxKeyPress.
 */
#include "payables/window/VendorsTab.h"

#include "payables/InvoiceEntry.h"
#include "payables/PayablesMessages.h"
#include "payables/PayablesSources.h"
#include "payables/window/PayablesHost.h"
#include "platform/BoxBehaviour.h"
#include "platform/ControlBuilders.h"
#include "platform/Currency.h"
#include "platform/DataGrid.h"
#include "platform/GridColumns.h"
#include "platform/MessageBox.h"
#include "platform/RecordSource.h"
#include "platform/RecordTable.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/BoxDialogs.h"
#include "shell/ModuleKeys.h"
#include "shell/ModuleWindow.h"
#include "shell/SortForm.h"
#include "shell/SpecialChar.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ControlBuilders;

namespace {

// The boxes of the vendor's credit line and e-mail address.
constexpr int CreditBox = 7;
// Box 7 (credit line) matches Fields[7] and box 10 (e-mail) matches Fields[10]. acceptVendor and
// createControls rely on these positions.
constexpr int EmailBox = 10;

// The record boxes and their widths; box 12 is the memo.
constexpr int Widths[12] = {40, 40, 40, 40, 5, 20, 20, 0, 30, 40, 40, 100};

// What the boxes show of a vendor, in box order.
using Vendors::Vendor;
// There are thirteen entries against twelve widths: entry 12, remarks, belongs to the memo box
// outside Widths. fillBoxes and readBoxes walk these in box order.
QString Vendor::*const Fields[13] = {
    &Vendor::companyName, &Vendor::address1, &Vendor::address2,   &Vendor::address3, &Vendor::areaCode,
    &Vendor::phone,       &Vendor::fax,      &Vendor::creditLine, &Vendor::terms,    &Vendor::contact,
    &Vendor::email,       &Vendor::products, &Vendor::remarks};

// The characters of a telephone number: "(", ")", "*", "+", ",", "-", ".", "/" and the digits.
bool dialledChar(QChar c)
{
    // The codes 40 through 57 run from "(" to "9" in ASCII, so a space (32) or a letter is
    // refused.
    return c.unicode() >= 40 && c.unicode() <= 57;
}

QString title()
{
    return LoadResString(335);
}

} // namespace

VendorsTab::VendorsTab(PayablesHost& host, QWidget* parent) : PartyTab(parent), m_host(host)
{
    createControls();
    connectSignals();
}

void VendorsTab::createControls()
{
    const QString others = m_host.othersDb().connectionName();
    // Both sources use the connection of the others database held by the host.
    m_vendors = new RecordSource(others, this);
    m_vendors->setQuery(PayablesSources::vendorsByName());
    m_purchases = new RecordSource(others, this);

    // Twelve single-line boxes are created; the memo m_remarks is the thirteenth field.
    createBoxes("txtVendor", 12, Widths);
    // The company name keeps the width its capitals need.
    for (int i = 1; i < 12; ++i) {
        // Boxes with width 0 (the credit line, box 7) are left unlimited, and the loop starts at 1
        // so the company name (box 0) is never limited.
        if (Widths[i] > 0)
            ControlBuilders::limitToLength(m_boxes[i]);
    }
    // The e-mail box keeps its letters as typed.
    BoxBehaviour::keepLettersAsTyped(m_boxes[EmailBox]);

    auto* navigator = new QWidget(this);
    navigator->setObjectName("Data1");
    auto* nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    const char* glyphs[4] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        m_navigator[i] = pictureButton(navigator, indexed("Data1Button", i), glyphs[i]);
        // The navigator buttons take no focus, so clicking them leaves the keys in the box that
        // had them.
        m_navigator[i]->setFocusPolicy(Qt::NoFocus);
    }
    m_caption = new QLabel(navigator);
    m_caption->setObjectName("Data1Caption");
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Sunken);
    nav->addWidget(m_navigator[0]);
    nav->addWidget(m_navigator[1]);
    nav->addWidget(m_caption, 1);
    nav->addWidget(m_navigator[2]);
    nav->addWidget(m_navigator[3]);
    m_lblID = new QLabel(this);
    m_lblID->setObjectName("lblID");

    auto* record = new QFormLayout;
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(navigator, 1);
    idRow->addWidget(label(this, indexed("lblPayable", 0), 247));
    idRow->addWidget(m_lblID);
    record->addRow(idRow);
    record->addRow(label(this, indexed("lblPayable", 1), 439), m_boxes[0]);
    record->addRow(label(this, indexed("lblPayable", 2), 179), m_boxes[1]);
    record->addRow(QString(), m_boxes[2]);
    record->addRow(QString(), m_boxes[3]);

    auto* phone = new QGroupBox(this);
    phone->setObjectName("SSFrame3");
    phone->setProperty("Tag", "437");
    auto* phoneLayout = new QFormLayout(phone);
    phoneLayout->addRow(label(this, indexed("lblPayable", 3), 440), m_boxes[4]);
    phoneLayout->addRow(label(this, indexed("lblPayable", 8), 131), m_boxes[5]);
    phoneLayout->addRow(label(this, indexed("lblPayable", 9), 132), m_boxes[6]);
    auto* terms = new QGroupBox(this);
    terms->setObjectName("SSFrame2");
    terms->setProperty("Tag", "436");
    auto* termsLayout = new QFormLayout(terms);
    termsLayout->addRow(label(this, indexed("lblPayable", 13), 434), m_boxes[7]);
    termsLayout->addRow(label(this, indexed("lblPayable", 14), 435), m_boxes[8]);
    auto* frames = new QHBoxLayout;
    frames->addWidget(phone);
    frames->addWidget(terms);
    record->addRow(frames);
    record->addRow(label(this, indexed("lblPayable", 11), 431), m_boxes[9]);
    record->addRow(label(this, indexed("lblPayable", 10), 133), m_boxes[10]);
    record->addRow(label(this, indexed("lblPayable", 12), 432), m_boxes[11]);
    // The memo is m_remarks, the field reached as box 12 by boxWidget.
    record->addRow(label(this, indexed("lblPayable", 15), 433), m_remarks);

    PanelLook look;
    look.columns = {{"Invoice Number", LoadResString(429), true, GridColumn::Plain, 900},
                    {"Date", LoadResString(207), true, GridColumn::Date, 900},
                    {"Amount", LoadResString(205), true, GridColumn::Amount, 1000},
                    {"Check Number", LoadResString(206), true, GridColumn::Plain, 700},
                    {"Date Paid", "Paid", true, GridColumn::Date, 900},
                    {"Balance", "Balance", true, GridColumn::Amount, 1000}};
    look.flush = true;
    look.boldFieldName = true;
    look.gridWidensToColumns = true;
    // The purchases panel reads from m_purchases, which showPurchases, addRecord and the header
    // click below give new queries.
    createPanels(m_purchases, look);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(record, 3);
    layout->addWidget(m_pnlPurchases, 2);
    layout->addWidget(m_pnlLookup, 2);
}

void VendorsTab::connectSignals()
{
    connect(m_navigator[0], &QToolButton::clicked, this, [this] {
        // An empty source has no row 0, so nothing moves.
        if (m_vendors->rowCount() > 0)
            m_vendors->setCurrentRow(0);
    });
    connect(m_navigator[1], &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_navigator[2], &QToolButton::clicked, this, [this] { step(1); });
    connect(m_navigator[3], &QToolButton::clicked, this, [this] {
        // Rows are read lazily, so every remaining batch is fetched before the true last row is
        // known.
        while (m_vendors->canFetchMore())
            m_vendors->fetchMore();
        if (m_vendors->rowCount() > 0)
            m_vendors->setCurrentRow(m_vendors->rowCount() - 1);
    });
    // Binding the rows ties the current row of m_vendors to the shown record.
    bindRows(m_vendors);
    connect(m_dbgActivities->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // With no current vendor, the header click does nothing.
        const auto id = currentId();
        if (!id)
            return;
        // The purchases are re-sorted by the clicked column and keep the outstanding-only choice
        // and the tab's SortOrder.
        auto query = PayablesSources::vendorInvoices(m_host.othersDb(), *id, m_pnlOutstanding->isChecked(),
                                                     m_activityColumns->column(column).field, SortOrder);
        if (!query)
            return;
        m_purchases->setQuery(query.value());
        m_purchases->refresh();
    });
}

void VendorsTab::load()
{
    // Any find order left by findVendor is dropped, and the name order is read again.
    m_vendors->setQuery(PayablesSources::vendorsByName());
    if (auto read = m_vendors->refresh(); !read)
        MsgBox(read.error().message(), vbCritical);
    showCurrent();
}

bool VendorsTab::prepare()
{
    m_host.acceptButton()->setText(LoadResString(108));
    m_host.acceptButton()->setEnabled(true);
    // An invoice or a payment posted on another tab has moved the vendor's balances.
    showCurrentNumbers();
    return true;
}

int VendorsTab::recordCount() const
{
    // A failed count reads as 0 vendors.
    return int(vendorCount());
}

qint64 VendorsTab::vendorCount() const
{
    auto n = Vendors::count(m_host.othersDb());
    return n ? n.value() : 0;
}

void VendorsTab::showCurrent()
{
    const auto vendor =
        findCurrent<Vendors::Vendor>([this](qint32 id) { return Vendors::find(m_host.othersDb(), id); });
    // m_shown is the vendor as read, and heldFields compares against it. With no vendor, empty
    // boxes and an empty ID are shown.
    m_shown = vendor;
    m_caption->setText(vendor ? vendor->companyName : QString());
    m_lblID->setText(vendor ? QString::number(vendor->id) : QString());
    fillBoxes(vendor.value_or(Vendors::Vendor{}), Fields);
    // In add mode (2) the purchases are left as addRecord set them.
    if (m_host.recordMode() == 2)
        return;
    if (m_lblID->text().isEmpty())
        m_lblID->setText("0");
    showPurchases(m_pnlOutstanding->isChecked());
}

EditedRow::Fields VendorsTab::heldFields() const
{
    // heldFields gives the fields as last read and shownFields gives what the boxes hold now.
    // heldFields is empty when no vendor was shown.
    return m_shown ? Vendors::table().fields(*m_shown) : EditedRow::Fields();
}

EditedRow::Fields VendorsTab::shownFields() const
{
    return Vendors::table().fields(readBoxes(Fields));
}

EditedRow::Labels VendorsTab::fieldLabels() const
{
    return boxLabels(Vendors::table(), Fields);
}

void VendorsTab::showPurchases(bool outstanding)
{
    showPurchasesCaption(outstanding);
    const qint32 id = currentId().value_or(0);
    auto query = PayablesSources::vendorInvoices(m_host.othersDb(), id, outstanding);
    if (!query)
        return;
    m_purchases->setQuery(query.value());
    m_purchases->refresh();
}

void VendorsTab::step(int direction)
{
    const int count = m_vendors->rowCount();
    if (count == 0)
        return;
    int row = m_vendors->currentRow() + direction;
    // Past the end with more rows to read, the next batch is fetched and the new row is taken from
    // it.
    if (row >= count && m_vendors->canFetchMore()) {
        m_vendors->fetchMore();
    } else if (row >= count) {
        row = 0;
    } else if (row < 0) {
        while (m_vendors->canFetchMore())
            m_vendors->fetchMore();
        row = m_vendors->rowCount() - 1;
    }
    m_vendors->setCurrentRow(row);
}

void VendorsTab::addRecord()
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return;
    m_host.enterEntryMode(2);
    auto next = Vendors::nextId(m_host.othersDb());
    if (!next) {
        MsgBox(next.error().message());
        return;
    }
    // The ID shown for the new vendor is only the next free number. acceptVendor saves with it and
    // tells the user if another number was taken.
    m_nextNumber = next.value();
    // The current row is remembered so cancel can return to it.
    rememberRow();
    fillBoxes(Vendors::Vendor{}, Fields);
    m_caption->clear();
    m_lblID->setText(QString::number(m_nextNumber));
    // The records of purchases are the new vendor's: none yet.
    if (auto none =
            PayablesSources::vendorInvoices(m_host.othersDb(), m_nextNumber, m_pnlOutstanding->isChecked())) {
        m_purchases->setQuery(none.value());
        m_purchases->refresh();
    }
    m_boxes[0]->setFocus();
}

void VendorsTab::editRecord()
{
    if (!mayEditCurrent(title()))
        return;
    m_host.enterEntryMode(1);
    m_boxes[0]->setFocus();
}

bool VendorsTab::acceptVendor()
{
    // Mode 2 is adding. A new vendor must first pass the shared-name check, and an edited one
    // keeps the current ID.
    const bool isNew = m_host.recordMode() == 2;
    if (isNew && !nameMayBeShared(true))
        return false;
    auto vendor = readBoxes(Fields);
    vendor.id = isNew ? m_nextNumber : currentId().value_or(0);
    auto saved = Vendors::save(m_host.othersDb(), vendor, isNew, opened());
    if (!saved) {
        // Read-only errors return quietly, without a message.
        if (isReadOnly(saved.error()))
            return false;
        if (EditedRow::isChangedMeanwhile(saved.error())) {
            changedMeanwhile(saved.error(), title());
            return false;
        }
        // Error number 458 is the one answered with an information box captioned with the tab
        // title; every other save error gets a plain message.
        const bool nameMissing = saved.error().number.value == 458;
        if (nameMissing)
            MsgBox(saved.error().message(), vbInformation, title());
        else
            MsgBox(saved.error().message());
        // The keys go to the box to mend: the name, or a credit line that is no amount.
        const QString credit = m_boxes[CreditBox]->text().trimmed();
        // The credit box gets the focus only when the name is not the problem and the credit text
        // is present but no amount. For example, "12x" sends the focus to the credit line, while
        // an empty credit sends it to the name.
        QLineEdit* mend =
            !nameMissing && !credit.isEmpty() && !Currency::parse(credit) ? m_boxes[CreditBox] : m_boxes[0];
        mend->setFocus(Qt::OtherFocusReason);
        mend->selectAll();
        return false;
    }
    // The source is read again before showParty so the saved vendor can be found among its rows.
    m_vendors->refresh();
    m_host.leaveEntryMode();
    showParty(saved.value());
    showCurrent();
    emit vendorsChanged();
    // Another copy that added a vendor meanwhile took the ID shown: this one took the next.
    if (isNew && saved.value() != m_nextNumber)
        MsgBox(RecordTable::savedAsText(QStringLiteral("vendor"), saved.value(), m_nextNumber), vbInformation,
               title());
    return true;
}

void VendorsTab::cancel()
{
    m_host.leaveEntryMode();
    // With no remembered row to return to, the first vendor is shown.
    if (!restoreRow() && m_vendors->rowCount() > 0)
        m_vendors->setCurrentRow(0);
    showCurrent();
}

void VendorsTab::deleteVendor()
{
    if (auto allowed = WriteAccess::require(); !allowed)
        return;
    if (!confirmDelete(m_boxes[0]->text()))
        return;
    const auto id = currentId();
    // Without a current vendor, the removal becomes an error, so the message path below handles
    // both cases.
    auto removed =
        id ? Vendors::remove(m_host.othersDb(), *id) : Result<void>(Error::fromText("No current record."));
    if (!removed) {
        if (!isReadOnly(removed.error()))
            MsgBox(removed.error().message());
        return;
    }
    // The deleted ID is also taken out of the lookup list so it cannot be chosen there.
    dropFromLookup(*id);
    m_vendors->refresh();
    showCurrent();
}

void VendorsTab::findVendor()
{
    // Fewer than two vendors leave nothing to look up, and the user is told.
    if (vendorCount() < 2) {
        MsgBox(LoadResString(464), vbInformation, title());
        return;
    }
    auto entries = Vendors::lookup(m_host.othersDb(), SortField, SortOrder);
    auto order = PayablesSources::vendorsInFindOrder(m_host.othersDb(), SortField, SortOrder);
    if (!entries || !order) {
        // The message shows whichever of the two queries failed, the lookup's error first.
        MsgBox(entries ? order.error().message() : entries.error().message(), vbCritical, LoadResString(380));
        return;
    }
    m_vendors->setQuery(order.value());
    m_vendors->refresh();
    // Outside name order the source is read to its end, and its last row is made current.
    if (SortField != "Company Name") {
        while (m_vendors->canFetchMore())
            m_vendors->fetchMore();
        m_vendors->setCurrentRow(m_vendors->rowCount() - 1);
    }
    fillLookup(SortField == "Company Name" ? LoadResString(465) : SortField + " - " + LoadResString(465),
               entries.value());
    // The navigator stays disabled while the lookup panel is open; lookupDone enables it again.
    showLookupPanel(true);
    for (QToolButton* b : m_navigator)
        b->setEnabled(false);
    emit lookupShown(true);
    m_dbcLookup->setFocus();
}

void VendorsTab::lookupDone(bool move)
{
    showLookupPanel(false);
    for (QToolButton* b : m_navigator)
        b->setEnabled(true);
    if (move) {
        // Only a confirmed choice moves the record. Without a chosen ID the user gets the "No
        // current record." message.
        if (const auto id = chosenId())
            showParty(*id);
        else
            MsgBox(QStringLiteral("No current record."), vbCritical);
    }
    emit lookupShown(false);
    m_host.focusHideCursor();
}

void VendorsTab::sortVendors()
{
    auto opened = SortForm::OpenForm(1, "Vendors", OthersDbPath());
    if (!opened) {
        MsgBox(opened.error().message(), vbCritical, LoadResString(380));
        return;
    }
    SortForm* form = opened.value();
    form->exec();
    // The direction is taken even from a cancelled dialog; only the field needs a choice.
    const auto* ascending = form->findChild<QRadioButton*>("OptionOrder(0)");
    // The direction is read from the dialog's first order option: checked means ascending,
    // anything else descending.
    SortOrder =
        ascending && ascending->isChecked() ? Vendors::SortOrder::Ascending : Vendors::SortOrder::Descending;
    const auto choice = form->choice();
    if (!choice)
        return;
    // Option 0 sorts by company name, option 1 by ID, and any other option by the field picked in
    // the dialog. An empty field ends the sort here.
    SortField = choice->option == 0   ? QStringLiteral("Company Name")
                : choice->option == 1 ? "ID"
                                      : choice->field;
    UnloadForm(form);
    if (SortField.isEmpty())
        return;
    // If the find order cannot be built, the name order is restored through load.
    if (auto order = Vendors::findOrder(m_host.othersDb(), SortField, SortOrder); !order) {
        MsgBox(order.error().message(), vbCritical, LoadResString(380));
        load();
        return;
    }
    findVendor();
}

std::optional<Question> VendorsTab::sharedNameQuestion(const QString& name) const
{
    auto asked = InvoiceEntry::duplicateVendor(m_host.othersDb(), name);
    // A failed duplicate check is treated as no question to ask.
    return asked ? asked.value() : std::nullopt;
}

bool VendorsTab::eventFilter(QObject* watched, QEvent* event)
{
    // Lookup keys are handled first, before any box handling.
    if (lookupKeyPress(watched, event))
        return true;
    const int index = boxIndex(watched);
    // Objects that are not record boxes go to the base filter.
    if (index < 0)
        return PartyTab::eventFilter(watched, event);
    // A read-only user is not offered the chooser at all.
    if (boxFocusOrClick(boxWidget(index), event, Chooser{false, true}))
        return true;
    switch (event->type()) {
    case QEvent::FocusOut:
        // Leaving the name box while adding checks at once whether another vendor already has that
        // name.
        if (leftInEntry(event) && index == 0 && m_host.recordMode() == 2)
            nameMayBeShared();
        return false;
    case QEvent::MouseButtonDblClick:
        // Outside browsing, double-clicking a single-line box (not the memo) opens the
        // special-character dialog for it.
        if (!browsing() && index < 12) {
            SpecialChar::OpenSpecialChar(m_boxes[index])->exec();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        return boxKeyPress(index, static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool VendorsTab::boxKeyPress(int index, QKeyEvent* key)
{
    // The window's keys that it leaves to a box in browse mode (PageUp, PageDown and Del move
    // and delete); in add and edit mode it takes PageDown and Esc first.
    static const WindowKeys windowKeys{{Qt::Key_Escape, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_F3,
                                        Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8,
                                        Qt::Key_Delete},
                                       {}};
    // Window keys are passed on before any box handling sees them.
    if (passWindowKey(key, windowKeys))
        return true;
    const bool browsing = m_host.recordMode() == 0;
    switch (key->key()) {
    case Qt::Key_Up:
        if (!browsing && index >= 1 && index <= 12) {
            boxWidget(index - 1)->setFocus();
            return true;
        }
        // Reached in browse mode, or from the name box. Up is swallowed there, except in the memo,
        // which gets it back to move its own cursor.
        return index != 12;
    case Qt::Key_Down:
        // In add or edit mode, Down moves from boxes 1–11 to the next box. The memo gets Down
        // back, and Down in the name box is swallowed.
        if (!browsing && index >= 1 && index <= 11) {
            boxWidget(index + 1)->setFocus();
            return true;
        }
        return index != 12;
    case Qt::Key_F2:
        if (!browsing && index < 12)
            SpecialChar::OpenSpecialChar(m_boxes[index])->exec();
        // F2 is always swallowed; it opens the special-character dialog only outside browse mode
        // and not in the memo.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (browsing)
            return true;
        // Return moves from a single-line box to the next one, the last of them to the memo. In
        // the memo, Return is left to the memo itself.
        if (index < 12) {
            boxWidget(index + 1)->setFocus();
            return true;
        }
        return false;
    default:
        break;
    }
    // In browse mode all other keys are swallowed, so the boxes cannot be typed into.
    if (browsing)
        return true;
    // The memo takes its keys unfiltered.
    if (index == 12)
        return false;
    // The area code, phone and fax take only the characters of a telephone number.
    const Letters letters = index == 5 || index == 7 ? Letters::AllUpper : Letters::FirstUpper;
    const bool dialled = index == 4 || index == 5 || index == 6;
    return typeIntoBox(m_boxes[index], key, letters, dialled ? dialledChar : nullptr);
}
