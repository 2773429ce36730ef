#include "shell/CheckInUse.h"

#include "platform/MessageBox.h"
#include "shell/CheckPrint.h"

bool askPostCheckInUse(const QString& bank, const QStringList& numbers, const QString& title)
{
    return MsgBox(checkInUseQuestion(bank, numbers), vbYesNo + vbQuestion + vbDefaultButton2, title) == vbYes;
}
