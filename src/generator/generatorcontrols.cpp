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
    Text2 = addTextBox(form, "Text2", twips(1440, 600, 3135, 285));
    Text2->setAccessibleName(QStringLiteral("Message title"));
    Text2->setAccessibleDescription(QStringLiteral("The title bar text of the fake error"));
    Frame1 = addFrame(form, "Frame1", twips(0, 480, 4695, 495), QStringLiteral("Message Title"),
                      ClassicFrame::CaptionStyle::RedBold);
    Command2 = addButton(form, "Command2", twips(6360, 1440, 855, 495), QStringLiteral("Do &Not Return"));
    Command2->setToolTip(GenerateTooltip);
    Option4 = addOption(form, "Option4", twips(6600, 1080, 255, 255), QStringLiteral("Option4"));
    Option3 = addOption(form, "Option3", twips(6000, 1080, 255, 255), QStringLiteral("Option3"));
    Option2 = addOption(form, "Option2", twips(5400, 1080, 255, 255), QStringLiteral("Option2"));
    Option1 = addOption(form, "Option1", twips(4800, 1080, 255, 255), QStringLiteral("Option1"));
    Option1->setChecked(true);
    const std::array<QRadioButton *, MessageIcons.size()> options = {Option1, Option2, Option3, Option4};
    for (std::size_t i = 0; i < options.size(); ++i) {
        const QString name = QLatin1String(MessageIcons[i].name);
        options[i]->setAccessibleName(name);
        options[i]->setAccessibleDescription(
            QStringLiteral("Shows the fake error with the %1 icon").arg(name.toLower()));
    }
    Command1 = addButton(form, "Command1", twips(0, 1440, 855, 495), QStringLiteral("Return &To Menu"));
    Command1->setToolTip(GenerateTooltip);
    Picture4 = addPicture(form, "Picture4", twips(6600, 360, 615, 615), MessageIcons[3].picture, true);
    Picture3 = addPicture(form, "Picture3", twips(6000, 360, 615, 615), MessageIcons[2].picture, true);
    Picture2 = addPicture(form, "Picture2", twips(5400, 360, 615, 615), MessageIcons[1].picture, true);
    Picture1 = addPicture(form, "Picture1", twips(4800, 360, 615, 615), MessageIcons[0].picture, true);
    Text1 = addTextBox(form, "Text1", twips(1440, 1080, 3135, 285));
    Text1->setAccessibleName(QStringLiteral("Error message"));
    Text1->setAccessibleDescription(QStringLiteral("The text of the fake error"));
    Frame2 = addFrame(form, "Frame2", twips(0, 960, 7215, 495), QStringLiteral("Error Message"),
                      ClassicFrame::CaptionStyle::RedBold);

    Label5 = addLabel(form, "Label5", twips(5160, 1560, 1095, 255), QStringLiteral("Generate-->"));
    makeRedBold(Label5);
    Label2 = addLabel(form, "Label2", twips(960, 1560, 1095, 255), QStringLiteral("<--Generate"));
    makeRedBold(Label2);
    Line1 = addHorizontalLine(form, "Line1", twipsPoint(4680, 1440), twipsPoint(7200, 1440));
    Label4 = addLabel(form, "Label4", twips(4920, 120, 2175, 375), QStringLiteral("Select an icon"));
    makeRedBold(Label4);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3 = addLabel(form, "Label3", twips(120, 120, 4575, 615),
                      QStringLiteral("When you generate, the error will be displayed on the screen!"));
    makeRedBold(Label3);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setWordWrap(true);
    Label1 = addLabel(form, "Label1", twips(0, 1200, 1095, 255), QStringLiteral("Error message:"));
}

std::array<bool, 4> GeneratorControls::selectedOptions() const
{
    return {Option1->isChecked(), Option2->isChecked(), Option3->isChecked(), Option4->isChecked()};
}
