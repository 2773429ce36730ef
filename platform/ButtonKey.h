#pragma once

class QAbstractButton;

// A button pressed by its Alt key is pressed as a click presses it. It takes the keys first, so
// that the control that had them is left and that control's rules run (a date or an amount
// checked, a question asked). Where one of them refused what the control holds, the button is not
// pressed, as a click is spent on the message that refuses, and the keys stay where the refusal
// put them. A refusal is a notice shown as the control was left (a message with OK alone), the
// keys given back to the control, or a question answered after which the keys are elsewhere than
// on the button; a question after which the keys are on the button, and a rule that moves them on
// without a word, refuse nothing. The decision waits for the rules that run once the focus has
// settled (a data tool's boxes, a refusal that gives the keys back a moment later).
namespace ButtonKey {

// The rule for the buttons of every window of the program, on their own Alt keys as the toolkit
// delivers them; once is enough, more do no harm.
void install();

// `button`, reached by its Alt key, takes the keys and, unless the control it took them from
// refuses, is clicked afterwards.
void press(QAbstractButton* button);

} // namespace ButtonKey
