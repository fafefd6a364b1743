#pragma once

#include <initializer_list>

class QWidget;

// Stacks overlapping controls: `topFirst` lists boxed controls from the top
// down; `plainGraphics` go beneath every boxed control.
void stackControls(std::initializer_list<QWidget *> topFirst, std::initializer_list<QWidget *> plainGraphics = {});
// Sets the keyboard focus order: each control in turn, and round again; the
// first one has the focus when the window appears.
void setTabChain(std::initializer_list<QWidget *> chain);
