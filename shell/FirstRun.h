#pragma once

class MDIForm1;

// The first run: asks for the organisation's information modally.
void ShowFirstRunDialog(MDIForm1* main);
