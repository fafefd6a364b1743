#pragma once

#include "pictures/messageicons.h"
#include "windows/formwindow.h"

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

// What the main and the extra-mode window share: the fake-error generator.
// The title and message boxes with their frames, a picture and an option for
// each of the four icons, the two generate buttons with the labels around
// them, and the generate commands behind the buttons. Each window adds its own
// controls and stacks and orders them all as its design says.
class GeneratorWindow : public FormWindow
{
    Q_OBJECT

public slots:
    // "Return &To Menu" and "Do &Not Return".
    void generateAndReturn();
    void generateAndEnd();

protected:
    GeneratorWindow(WindowSet &windows, WindowName name, QSize clientTwips, const QString &caption);

    // A control of the generator by its design name, for the window's
    // stacking and focus orders.
    QWidget *generatorControl(const char *designName) const;

private:
    std::array<bool, MessageIcons.size()> selectedOptions() const;

    QLineEdit *m_messageEdit;
    QLineEdit *m_titleEdit;
    std::array<QRadioButton *, MessageIcons.size()> m_options{};
};
