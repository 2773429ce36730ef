#include "platform/BoxCaption.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

// The label a form shows beside each box, however the form lays it out: a row of a form layout
// (the address lines after the first under its label), a grid with its labels left of the boxes
// or above them, a box in a row with its calculator button, a label placed apart naming its buddy,
// and a check box, which carries its own.
TEST(BoxCaption, EachBoxIsCalledByTheLabelBesideIt)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto box = [&form] { return new QLineEdit(&form); };

    auto* rows = new QFormLayout;
    QLineEdit* company = box();
    QLineEdit* address[3] = {box(), box(), box()};
    QLineEdit* principal = box();
    rows->addRow(new QLabel("&Company:", &form), company);
    rows->addRow(new QLabel("Address", &form), address[0]);
    rows->addRow(QString(), address[1]);
    rows->addRow(QString(), address[2]);
    auto* withButton = new QHBoxLayout;
    withButton->addWidget(principal);
    withButton->addWidget(new QToolButton(&form));
    rows->addRow(new QLabel("Principal", &form), withButton);
    layout->addLayout(rows);

    auto* grid = new QGridLayout;
    QLineEdit* description = box();
    QLineEdit* unit = box();
    QLineEdit* customer = box();
    QLineEdit* customerAddress[2] = {box(), box()};
    grid->addWidget(new QLabel("Description", &form), 0, 0);
    grid->addWidget(new QLabel("Unit", &form), 0, 1);
    grid->addWidget(description, 1, 0);
    grid->addWidget(unit, 1, 1);
    grid->addWidget(new QLabel("Customer", &form), 2, 0);
    grid->addWidget(customer, 2, 1);
    grid->addWidget(new QLabel("Address", &form), 3, 0);
    grid->addWidget(customerAddress[0], 3, 1);
    grid->addWidget(customerAddress[1], 4, 1);
    layout->addLayout(grid);

    QLineEdit* placed = box();
    auto* placedLabel = new QLabel("Fiscal Year Start", &form);
    placedLabel->setBuddy(placed);
    auto* check = new QCheckBox("Print &Checks", &form);
    QLineEdit* unlabelled = box();
    layout->addWidget(unlabelled);

    const struct {
        const QWidget* box;
        const char* caption;
    } cases[] = {
        {company, "Company"},
        {address[0], "Address"},
        {address[1], "Address"},
        {address[2], "Address"},
        {principal, "Principal"},
        {description, "Description"},
        {unit, "Unit"},
        {customer, "Customer"},
        {customerAddress[0], "Address"},
        {customerAddress[1], "Address"},
        {placed, "Fiscal Year Start"},
        {check, "Print Checks"},
        {unlabelled, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxCaption::of(c.box), c.caption) << c.caption;

    // A column whose box has no label keeps its name.
    EXPECT_EQ(BoxCaption::labels({{"Address2", address[1]}, {"Remarks", unlabelled}}),
              (EditedRow::Labels{{"Address2", "Address"}}));
}
