#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// Announces every entry the journal writer committed, so that a window listing the journal or
// balances shows it without being opened again, and every check number used (posted or printed),
// so that a window proposing the next check number shows where the counter stands now. One
// object for the program; its signals are sent on the thread that wrote, after the commit.
class PostingNotice : public QObject {
    Q_OBJECT
public:
    static PostingNotice& instance();

    void announce(qint32 entryNumber, const QString& module);
    void announceCheck();

signals:
    void posted(qint32 entryNumber, const QString& module);
    // A posting used a check number or a check came out of the printer: a next check number
    // stored in General.mdb or Others.mdb may have moved on.
    void checkUsed();

private:
    PostingNotice() = default;
};
