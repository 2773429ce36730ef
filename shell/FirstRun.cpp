/*
 * Shows ChurchInfoForm modally over the main window until it closes.
 */
#include "shell/FirstRun.h"

#include "shell/ChurchInfoForm.h"
#include "shell/MDIForm1.h"

void ShowFirstRunDialog(MDIForm1* main)
{
    ChurchInfoForm form(main);
    form.exec();
}
