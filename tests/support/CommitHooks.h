#pragma once

#include <QString>
#include <functional>

// A file system under the engine for tests that act at the moments of a commit across several
// files. While an instance lives it is the engine's default file system, so every connection
// opened meanwhile (the program's own included) goes through it; connections opened before keep
// the engine's own. One instance at a time.
class CommitHooks {
public:
    CommitHooks();
    ~CommitHooks();
    CommitHooks(const CommitHooks&) = delete;
    CommitHooks& operator=(const CommitHooks&) = delete;

    // Runs once, when a commit is about to delete its master journal (its commit point), with
    // the master journal's path.
    std::function<void(const QString& master)> atCommitPoint;
    // Making a master journal fails: the commit fails before its commit point.
    bool refuseMasterJournal = false;
    // Whether a commit got as far as its commit point.
    bool reachedCommitPoint() const { return m_reached; }

private:
    friend struct CommitHooksFiles;
    bool m_reached = false;
};
