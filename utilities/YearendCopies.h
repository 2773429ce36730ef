#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <memory>

// The past-year copies of a close. Each copy is written under a work name beside its final name
// and takes that name only once the close has committed, so a close killed part-way never leaves
// copies that look finished while the books are still open. A record in the data folder lists
// the work copies and the folders the close made, with the change counter each book file had
// before the close (the engine raises it at every commit); the next start or close settles what
// a killed close left: its copies go when the books were not changed, and take their names when
// the close had committed.
namespace YearendCopies {

// The record of the close under way in `dataFolder`.
QString recordFile(const QString& dataFolder);

class Run {
public:
    // `books`: the book files whose change counters tell whether the close committed.
    Run(const QString& dataFolder, const QStringList& books);
    // A run that was not finished takes its work copies and the folders it made away again.
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Makes `folder` with the folders above it that are missing.
    Result<void> makeFolder(const QString& folder);
    // Copies `file` into `folder` under its work name and checks its size; the record is
    // written before the copy starts.
    Result<void> copy(const QString& file, const QString& folder);
    // After the commit: the copies take their names, replacing older copies of those names.
    Result<void> finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Settles what a close killed part-way left in `dataFolder` (nothing while a close runs).
void settle(const QString& dataFolder);

} // namespace YearendCopies
