#pragma once

#include <QDialog>

// The about box: the program's title and version and the organisation that uses it.
class AboutForm : public QDialog {
public:
    explicit AboutForm(QWidget* parent = nullptr);
};

// The program's version as "major.minor.revision", without leading zeros.
QString ProgramVersion();
