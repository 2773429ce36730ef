#pragma once

#include <QCoreApplication>

namespace ApplicationFilter {

// The one filter of type `Rule` that sees the events of every object of the application, made and
// installed on the first call. The application owns it, so it goes with the application.
template <class Rule> Rule& installOnce()
{
    static Rule* rule = [] {
        auto* r = new Rule;
        r->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(r);
        return r;
    }();
    return *rule;
}

} // namespace ApplicationFilter
