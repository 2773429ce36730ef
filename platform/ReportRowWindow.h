#pragma once

#include "platform/ReportLayout.h"

#include <deque>
#include <optional>

// The rows of the layout, fetched as the layout reaches them: rows before the ones still in use
// are let go, so a report of any length keeps few rows in memory. Group headers with totals
// read ahead to the end of their group.
class RowWindow {
public:
    explicit RowWindow(const LayoutInput& input) : m_in(input) {}

    // Whether row `i` exists, reading up to it; a failure to read ends the rows with an error.
    bool has(int i);
    // Row `i`; an empty row past the end.
    const ReportRow& at(int i);
    // Rows before `i` are not needed again.
    void release(int i);

    const std::optional<Error>& error() const { return m_error; }

private:
    const LayoutInput& m_in;
    std::deque<ReportRow> m_rows;
    int m_base = 0;
    bool m_done = false;
    std::optional<Error> m_error;
};
