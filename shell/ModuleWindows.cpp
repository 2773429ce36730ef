/*
 * Keeps two registries for the whole process in function-local statics, which are built on first
 * use whatever order other files' static objects are set up in: window factories keyed by module
 * index, and cost-center listeners each tied to a context object. Registering an index again
 * replaces its earlier factory.
 */
#include "shell/ModuleWindows.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace ModuleWindows {

namespace {
QHash<int, Factory>& factories()
{
    static QHash<int, Factory> f;
    return f;
}
struct CenterListener {
    QPointer<QObject> context;
    std::function<void()> listener;
};

QVector<CenterListener>& centerListeners()
{
    static QVector<CenterListener> l;
    return l;
}
} // namespace

void registerWindow(int index, Factory factory)
{
    factories().insert(index, std::move(factory));
}

bool has(int index)
{
    return factories().contains(index);
}

QWidget* create(int index)
{
    const auto it = factories().constFind(index);
    return it == factories().constEnd() ? nullptr : (*it)();
}

void costCentersChanged()
{
    auto& listeners = centerListeners();
    listeners.removeIf([](const CenterListener& l) { return l.context.isNull(); });
    // A listener may open or close windows; it works on a copy of the list.
    const QVector<CenterListener> now = listeners;
    for (const CenterListener& l : now) {
        // A context destroyed by an earlier listener during this same round is skipped here.
        if (!l.context.isNull())
            l.listener();
    }
}

void onCostCentersChanged(QObject* context, std::function<void()> listener)
{
    centerListeners().push_back({context, std::move(listener)});
}

} // namespace ModuleWindows
