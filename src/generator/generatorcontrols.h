#pragma once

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
// Each window keeps them to itself, and stacks them and orders their focus as
// its own design says.
struct GeneratorControls
{
    explicit GeneratorControls(QWidget *form);

    // The four icon options in their order: critical, exclamation,
    // information, question.
    std::array<bool, 4> selectedOptions() const;

    QLineEdit *titleEdit;
    QGroupBox *titleFrame;
    QPushButton *generateAndEndButton;
    QRadioButton *questionOption;
    QRadioButton *informationOption;
    QRadioButton *exclamationOption;
    QRadioButton *criticalOption;
    QPushButton *generateAndReturnButton;
    PictureBox *questionPicture;
    PictureBox *informationPicture;
    PictureBox *exclamationPicture;
    PictureBox *criticalPicture;
    QLineEdit *messageEdit;
    QGroupBox *messageFrame;
    ClickLabel *rightGenerateLabel;
    ClickLabel *leftGenerateLabel;
    Line *iconLine;
    ClickLabel *selectIconLabel;
    ClickLabel *headingLabel;
    ClickLabel *messageLabel;
};
