#pragma once

#include <QObject>

#include <array>

class ClickLabel;
class Line;
class PictureBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls that both generator windows carry, built at their design
// geometry: the title and message boxes with their frames, the four icon
// pictures and options, the two generate buttons and the labels around them.
// Each window stacks them and orders their focus as its own design says.
class GeneratorControls
{
public:
    explicit GeneratorControls(QWidget *form);

    std::array<bool, 4> selectedOptions() const;

    QLineEdit *Text2;
    QGroupBox *Frame1;
    QPushButton *Command2;
    QRadioButton *Option4;
    QRadioButton *Option3;
    QRadioButton *Option2;
    QRadioButton *Option1;
    QPushButton *Command1;
    PictureBox *Picture4;
    PictureBox *Picture3;
    PictureBox *Picture2;
    PictureBox *Picture1;
    QLineEdit *Text1;
    QGroupBox *Frame2;
    ClickLabel *Label5;
    ClickLabel *Label2;
    Line *Line1;
    ClickLabel *Label4;
    ClickLabel *Label3;
    ClickLabel *Label1;
};
