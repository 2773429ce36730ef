#pragma once

#include "support/TestBook.h"

#include "banks/BankImport.h"

#include <gtest/gtest.h>

// Account 1010: opening 5000, checks 99 (250) and 100 (984.50), deposits 200 and 40, all in
// November 2026 and imported into the statement. 1020 is a second bank with one check (500, 7).
class TwoBanksBook : public TestBook {
protected:
    // Fills the book; `firstBank` names the bank of 1010 (none where empty).
    void fillTwoBanks(const QString& firstBank = {})
    {
        addAccount("1010", "R", {}, "5000");
        addAccount("1020", "R");
        addBank("1010", firstBank);
        addBank("1020");
        check("2026-11-03", "1010", "250", "99");
        check("2026-11-04", "1010", "984.50", "100");
        debit("2026-11-05", "1010", "200");
        debit("2026-11-06", "1010", "40");
        check("2026-11-06", "1020", "7", "500");
        ASSERT_TRUE(BankImport::importAccount(generalDb(), "1010").ok());
        ASSERT_TRUE(BankImport::importAccount(generalDb(), "1020").ok());
    }
};
