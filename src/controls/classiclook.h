#pragma once

class QPalette;
class QStyle;
class QWidget;

// The classic look of the program's windows: the Fusion style drawing on the
// grey face (WindowFace) that the pictures were drawn for. It belongs to the
// windows and their controls only; message boxes and everything else keep the
// desktop's own look.
QStyle *classicStyle();
QPalette classicPalette();

// Gives `widget` and every widget inside it the classic style. (A style, unlike
// a palette or a font, is not passed on from a window to its controls.)
void applyClassicStyle(QWidget *widget);
