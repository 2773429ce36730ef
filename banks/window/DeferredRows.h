#pragma once

#include "banks/BankBalances.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <QVector>
#include <functional>

// The rows whose figures a window computes from the journal, one row each turn of the event loop
// once the window is up, in the order given: opening waits only for the rows a tab shows, which
// it asks for at once. The work ends at its first failure.
class DeferredRows : public QObject {
public:
    // `compute` computes and keeps the figures of one row; false ends the work.
    DeferredRows(std::function<bool(qint64 rowId)> compute, QObject* parent);

    // Starts the work on `rowIds`, after what waits already (a row waits once).
    void start(const QVector<qint64>& rowIds);
    // Lists afresh in `listed` the rows of `rows` whose account is in the chart (row id to
    // account) and starts the work on them; a row without its account is left out.
    void startListed(const QVector<BankBalances::ChartRow>& rows, QHash<qint64, QString>& listed);
    // Computes row `rowId` now when it still waits.
    void computeNow(qint64 rowId);
    // Computes every row that still waits.
    void finish();
    // Takes row `rowId` off the work: its figures came another way.
    void drop(qint64 rowId);

private:
    void computeNext();
    void compute(qint64 rowId);

    std::function<bool(qint64)> m_compute;
    QVector<qint64> m_waiting;
    QTimer m_timer;
};
