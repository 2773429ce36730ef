#include "ledger/GeneralLayout.h"

GeneralLayout generalLayout(double windowWidth, double windowHeight)
{
    const double dw = windowWidth > GeneralDesignWidth ? windowWidth - GeneralDesignWidth : 0;
    const double dh = windowHeight > GeneralDesignHeight ? windowHeight - GeneralDesignHeight : 0;
    GeneralLayout l;
    l.tabWidth = dw + 9585;
    l.budgetWidth = dw + 8835;
    l.tabHeight = dh + 6015;
    l.chartHeight = dh + 4875;
    l.innerTabHeight = dh + 5505;
    l.budgetHeight = dh + 5325;
    return l;
}
