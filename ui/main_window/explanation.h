#pragma once

class QString;
class QWidget;

// Gives a control a plain-text tooltip, one step a line, which a screen
// reader reads as its description. On screen the tooltip wraps long lines.
void SetExplanation(QWidget *control, const QString &text);
