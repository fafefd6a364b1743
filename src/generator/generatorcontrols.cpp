#include "generator/generatorcontrols.h"

#include "controls/builders.h"
#include "controls/design.h"
#include "pictures/messageicons.h"
#include "shell/twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {
const QString GenerateTooltip = QStringLiteral("Click here to start fake error!");
}

GeneratorControls::GeneratorControls(QWidget *form)
{
    titleEdit = addTextBox(form, "Text2", twips(1440, 600, 3135, 285));
    titleEdit->setAccessibleName(QStringLiteral("Message title"));
    titleEdit->setAccessibleDescription(QStringLiteral("The title bar text of the fake error"));
    titleFrame = addFrame(form, "Frame1", twips(0, 480, 4695, 495), QStringLiteral("Message Title"),
                          ClassicFrame::CaptionStyle::RedBold);
    generateAndEndButton = addButton(form, "Command2", twips(6360, 1440, 855, 495), QStringLiteral("Do &Not Return"));
    generateAndEndButton->setToolTip(GenerateTooltip);
    questionOption = addOption(form, "Option4", twips(6600, 1080, 255, 255), QStringLiteral("Option4"));
    informationOption = addOption(form, "Option3", twips(6000, 1080, 255, 255), QStringLiteral("Option3"));
    exclamationOption = addOption(form, "Option2", twips(5400, 1080, 255, 255), QStringLiteral("Option2"));
    criticalOption = addOption(form, "Option1", twips(4800, 1080, 255, 255), QStringLiteral("Option1"));
    criticalOption->setChecked(true);
    const std::array<QRadioButton *, MessageIcons.size()> options = {criticalOption, exclamationOption,
                                                                     informationOption, questionOption};
    for (std::size_t i = 0; i < options.size(); ++i) {
        const QString name = QLatin1String(MessageIcons[i].name);
        options[i]->setAccessibleName(name);
        options[i]->setAccessibleDescription(
            QStringLiteral("Shows the fake error with the %1 icon").arg(name.toLower()));
    }
    generateAndReturnButton = addButton(form, "Command1", twips(0, 1440, 855, 495), QStringLiteral("Return &To Menu"));
    generateAndReturnButton->setToolTip(GenerateTooltip);
    questionPicture = addPicture(form, "Picture4", twips(6600, 360, 615, 615), MessageIcons[3].picture, true);
    informationPicture = addPicture(form, "Picture3", twips(6000, 360, 615, 615), MessageIcons[2].picture, true);
    exclamationPicture = addPicture(form, "Picture2", twips(5400, 360, 615, 615), MessageIcons[1].picture, true);
    criticalPicture = addPicture(form, "Picture1", twips(4800, 360, 615, 615), MessageIcons[0].picture, true);
    messageEdit = addTextBox(form, "Text1", twips(1440, 1080, 3135, 285));
    messageEdit->setAccessibleName(QStringLiteral("Error message"));
    messageEdit->setAccessibleDescription(QStringLiteral("The text of the fake error"));
    messageFrame = addFrame(form, "Frame2", twips(0, 960, 7215, 495), QStringLiteral("Error Message"),
                            ClassicFrame::CaptionStyle::RedBold);

    rightGenerateLabel = addLabel(form, "Label5", twips(5160, 1560, 1095, 255), QStringLiteral("Generate-->"));
    makeRedBold(rightGenerateLabel);
    leftGenerateLabel = addLabel(form, "Label2", twips(960, 1560, 1095, 255), QStringLiteral("<--Generate"));
    makeRedBold(leftGenerateLabel);
    iconLine = addHorizontalLine(form, "Line1", twipsPoint(4680, 1440), twipsPoint(7200, 1440));
    selectIconLabel = addLabel(form, "Label4", twips(4920, 120, 2175, 375), QStringLiteral("Select an icon"));
    makeRedBold(selectIconLabel);
    selectIconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    headingLabel = addLabel(form, "Label3", twips(120, 120, 4575, 615),
                            QStringLiteral("When you generate, the error will be displayed on the screen!"));
    makeRedBold(headingLabel);
    headingLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    headingLabel->setWordWrap(true);
    messageLabel = addLabel(form, "Label1", twips(0, 1200, 1095, 255), QStringLiteral("Error message:"));
}

std::array<bool, 4> GeneratorControls::selectedOptions() const
{
    return {criticalOption->isChecked(), exclamationOption->isChecked(), informationOption->isChecked(),
            questionOption->isChecked()};
}
