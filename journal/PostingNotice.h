#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// Announces every entry the journal writer committed, so that a window listing the journal or
// balances shows it without being opened again. One object for the program; its signal is sent
// on the thread that posted, after the commit.
class PostingNotice : public QObject {
    Q_OBJECT
public:
    static PostingNotice& instance();

    void announce(qint32 entryNumber, const QString& module);

signals:
    void posted(qint32 entryNumber, const QString& module);

private:
    PostingNotice() = default;
};
