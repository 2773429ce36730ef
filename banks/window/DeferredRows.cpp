/*
 * Keeps a queue of row ids and computes one per event-loop turn through a zero-interval timer; the
 * timer runs only while rows wait. `start` and `startListed` add rows, `computeNow` and `finish`
 * compute them ahead of their turn, and `drop` removes one. Every path goes through `compute`,
 * which takes the row off the queue before the callback runs.
 */
#include "banks/window/DeferredRows.h"

DeferredRows::DeferredRows(std::function<bool(qint64 rowId)> compute, QObject* parent)
    : QObject(parent), m_compute(std::move(compute))
{
    // A zero interval fires each time the event loop is idle, so one row is computed per turn.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &DeferredRows::computeNext);
}

void DeferredRows::start(const QVector<qint64>& rowIds)
{
    for (qint64 rowId : rowIds) {
        // A row that already waits keeps its place in the queue.
        if (!m_waiting.contains(rowId))
            m_waiting.append(rowId);
    }
    if (!m_waiting.isEmpty())
        m_timer.start();
}

void DeferredRows::startListed(const QVector<BankBalances::ChartRow>& rows, QHash<qint64, QString>& listed)
{
    listed.clear();
    QVector<qint64> waiting;
    for (const BankBalances::ChartRow& row : rows) {
        // A row with no opening is neither listed nor computed.
        if (!row.opening)
            continue;
        listed.insert(row.rowId, row.account);
        waiting.append(row.rowId);
    }
    start(waiting);
}

void DeferredRows::computeNow(qint64 rowId)
{
    // A row already computed or dropped is not computed again.
    if (m_waiting.contains(rowId))
        compute(rowId);
}

void DeferredRows::finish()
{
    // `compute` always removes the row it is given and clears the queue on failure, so this loop
    // ends.
    while (!m_waiting.isEmpty())
        compute(m_waiting.front());
}

void DeferredRows::drop(qint64 rowId)
{
    m_waiting.removeAll(rowId);
    if (m_waiting.isEmpty())
        m_timer.stop();
}

void DeferredRows::computeNext()
{
    if (!m_waiting.isEmpty())
        compute(m_waiting.front());
}

// The turns stop while a row is computed: a message shown on a failure runs the event loop,
// which must not compute the rows after it.
void DeferredRows::compute(qint64 rowId)
{
    m_waiting.removeAll(rowId);
    m_timer.stop();
    // After a failure the queue is empty, so the timer is not restarted below.
    if (!m_compute(rowId))
        m_waiting.clear();
    if (!m_waiting.isEmpty())
        m_timer.start();
}
