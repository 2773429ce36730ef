/*
 * Serves rows by index, either from the input's full list or, with a nextRow reader, from a deque
 * whose front is row m_base: has reads ahead, at reads through has, and release drops the front.
 */
#include "platform/ReportRowWindow.h"

bool RowWindow::has(int i)
{
    if (!m_in.nextRow)
        return i >= 0 && i < m_in.rows.size();
    while (!m_done && i >= m_base + int(m_rows.size())) {
        auto next = m_in.nextRow();
        if (!next) {
            m_error = next.error();
            m_done = true;
        } else if (!next.value()) {
            m_done = true;
        } else {
            m_rows.push_back(std::move(*next.value()));
        }
    }
    // A row already released, below m_base, now reads as absent.
    return i >= m_base && i < m_base + int(m_rows.size());
}

const ReportRow& RowWindow::at(int i)
{
    static const ReportRow none;
    if (!has(i))
        return none;
    return m_in.nextRow ? m_rows[i - m_base] : m_in.rows[i];
}

void RowWindow::release(int i)
{
    while (m_in.nextRow && m_base < i && !m_rows.empty()) {
        m_rows.pop_front();
        ++m_base;
    }
}
