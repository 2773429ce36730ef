#include "shell/ModuleWindows.h"

#include <QHash>

namespace ModuleWindows {

namespace {
QHash<int, Factory>& factories()
{
    static QHash<int, Factory> f;
    return f;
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

} // namespace ModuleWindows
