#pragma once

#include "startup/CommonRoutines.h"

#include <QString>

// A dialog that writes its own text into the status bar's first panel leaves the bar as it
// found it: the text shown when the dialog opened is kept, and restore() puts it back beside
// the second panel's text as it then stands.
class KeptStatusText {
public:
    KeptStatusText() : m_text(StatusText(1)) {}

    void restore() const { SetStatusText(m_text, StatusText(2)); }

private:
    QString m_text;
};
