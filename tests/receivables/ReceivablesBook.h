#pragma once

#include "platform/Database.h"
#include "platform/UserRights.h"
#include "startup/OthersSchema.h"
#include "support/TestBook.h"

#include <QSqlDatabase>
#include <QString>

// A test book (`Book`: TestBook, or WindowTest for the window tests) with its system open and
// General.mdb open as "GeneralDb" and Others.mdb as "OthersDb", as the receivables window has
// them; Others.mdb is brought to the latest schema the way start-up brings it. The chart holds
// the receivable 1200, the revenues 4100 and 4200 and the tax accounts 2310 (local) and 2320
// (federal), which the settings name; the customers are 1 "Acme Church Supply" and 2 "Bethel
// Hall"; the default item credits 4100.
template <typename Book> class ReceivablesBookOn : public Book {
protected:
    void SetUp() override
    {
        Book::SetUp();
        this->openSystem();
        this->addAccounts({"1200|Accounts Receivable|L|A", "2310|State Tax Payable|L|A",
                           "2320|Federal Tax Payable|L|A", "4100|Sales|R|A", "4200|Hall Rentals|R|A"});
        this->setLedgerSetting("Receivable", "1200");
        this->setLedgerSetting("Local Account", "2310");
        this->setLedgerSetting("Federal Account", "2320");
        this->createOthers();
        ASSERT_TRUE(PrepareOthersDb(this->othersPath()).ok());
        this->run(this->othersDb(), "UPDATE [Sales Items] SET [Revenue Account] = '4100'");
        this->addCustomer(1, "Acme Church Supply");
        this->addCustomer(2, "Bethel Hall");
        ASSERT_TRUE(Db::open(this->generalPath(), "GeneralDb").ok());
        ASSERT_TRUE(Db::open(this->othersPath(), "OthersDb").ok());
    }
    void TearDown() override
    {
        UserPermission = 0;
        Book::TearDown();
    }

    // The window's connections.
    QSqlDatabase general() const { return QSqlDatabase::database("GeneralDb", false); }
    QSqlDatabase others() const { return QSqlDatabase::database("OthersDb", false); }
};

using ReceivablesBook = ReceivablesBookOn<TestBook>;
