#include "ledger/GeneralDialogs.h"

#include <QLineEdit>

namespace GeneralDialogs
{

namespace
{

Request& last()
{
    static Request request;
    return request;
}

void record(const char* dialog, QLineEdit* box, double y, double x, QWidget* frameForm)
{
    last() = Request{dialog, box ? box->objectName() : QString(), y, x,
                     frameForm ? frameForm->objectName() : QString()};
}

} // namespace

void openCalendar(QLineEdit* box, double y, double x, QWidget* /*tabForm*/, QWidget* frameForm)
{
    record("Calendar", box, y, x, frameForm);
}

void openCalculator(QLineEdit* box, double y, double x, QWidget* /*tabForm*/, QWidget* frameForm)
{
    record("Calculator", box, y, x, frameForm);
}

int askNewEditDelete()
{
    record("AddEdit", nullptr, 0, 0, nullptr);
    return 0;
}

const Request& lastRequest()
{
    return last();
}

void clearLastRequest()
{
    last() = Request{};
}

} // namespace GeneralDialogs
