#pragma once

// The number of a text of the string table. It is made only from a named constant, so code says
// which text it means: each folder names the numbers it uses in a header of its own
// (ledger/LedgerMessages.h, shell/ShellMessages.h). A number of 0 stands for no text.
struct MessageNumber {
    int value = 0;

    constexpr MessageNumber() = default;
    constexpr explicit MessageNumber(int number) : value(number) {}
    constexpr bool operator==(const MessageNumber&) const = default;
    constexpr explicit operator bool() const { return value != 0; }
};
