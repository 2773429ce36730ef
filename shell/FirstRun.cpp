#include "shell/FirstRun.h"

void ShowFirstRunDialog(MDIForm1*)
{
}
