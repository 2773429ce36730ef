#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

class QWidget;

// Whether the user has keyed anything into a record since it was opened: text typed or deleted in
// a box or a memo, an entry chosen from a list. Values the program fills in (proposals, a record
// read for editing) do not count, so that an untouched record can be dropped at once; an option
// or a tick alone is no typed work.
class EntryWatch : public QObject {
    Q_OBJECT

public:
    explicit EntryWatch(QObject* parent = nullptr) : QObject(parent) {}

    // Starts watching the controls of `page` afresh; nothing is keyed yet.
    void start(QWidget* page);
    // Stops watching; nothing is keyed.
    void stop();
    bool keyed() const { return m_keyed; }

private:
    void mark() { m_keyed = true; }

    QList<QMetaObject::Connection> m_connections;
    bool m_keyed = false;
};
