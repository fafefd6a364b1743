#include "generator/generatorwindow.h"

#include "controls/builders.h"
#include "controls/design.h"
#include "generator/generate.h"
#include "windows/twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString GenerateTooltip = QStringLiteral("Click here to start fake error!");

// The icons stand in a row, a picture above its option, 600 twips apart.
constexpr int IconRowLeft = 4800, IconPitch = 600;
constexpr int PictureTop = 360, PictureSize = 615;
constexpr int OptionTop = 1080, OptionSize = 255;

QByteArray numbered(const char *kind, std::size_t index) { return kind + QByteArray::number(qulonglong(index + 1)); }

} // namespace

GeneratorWindow::GeneratorWindow(WindowSet &windows, WindowName name, QSize clientTwips, const QString &caption)
    : FormWindow(windows, name, clientTwips, caption)
{
    m_titleEdit = addTextBox(clientArea(), "Text2", twips(1440, 600, 3135, 285));
    m_titleEdit->setAccessibleName(QStringLiteral("Message title"));
    m_titleEdit->setAccessibleDescription(QStringLiteral("The title bar text of the fake error"));
    addFrame(clientArea(), "Frame1", twips(0, 480, 4695, 495), QStringLiteral("Message Title"),
             ClassicFrame::CaptionStyle::RedBold);
    QPushButton *generateAndEndButton = addButton(clientArea(), "Command2", twips(6360, 1440, 855, 495),
                                                  QStringLiteral("Do &Not Return"));
    generateAndEndButton->setToolTip(GenerateTooltip);

    // Option1 to Option4 and Picture1 to Picture4, in the order of the icons.
    for (std::size_t i = 0; i < MessageIcons.size(); ++i) {
        const MessageIcon &icon = MessageIcons[i];
        const int left = IconRowLeft + IconPitch * int(i);
        const QByteArray optionName = numbered("Option", i);
        QRadioButton *option = addOption(clientArea(), optionName.constData(),
                                         twips(left, OptionTop, OptionSize, OptionSize),
                                         QString::fromLatin1(optionName));
        const QString iconName = QLatin1String(icon.name);
        option->setAccessibleName(iconName);
        option->setAccessibleDescription(
            QStringLiteral("Shows the fake error with the %1 icon").arg(iconName.toLower()));
        m_options[i] = option;
        addPicture(clientArea(), numbered("Picture", i).constData(), twips(left, PictureTop, PictureSize, PictureSize),
                   icon.picture, true);
    }
    m_options.front()->setChecked(true);

    QPushButton *generateAndReturnButton = addButton(clientArea(), "Command1", twips(0, 1440, 855, 495),
                                                     QStringLiteral("Return &To Menu"));
    generateAndReturnButton->setToolTip(GenerateTooltip);
    m_messageEdit = addTextBox(clientArea(), "Text1", twips(1440, 1080, 3135, 285));
    m_messageEdit->setAccessibleName(QStringLiteral("Error message"));
    m_messageEdit->setAccessibleDescription(QStringLiteral("The text of the fake error"));
    addFrame(clientArea(), "Frame2", twips(0, 960, 7215, 495), QStringLiteral("Error Message"),
             ClassicFrame::CaptionStyle::RedBold);

    makeRedBold(addLabel(clientArea(), "Label5", twips(5160, 1560, 1095, 255), QStringLiteral("Generate-->")));
    makeRedBold(addLabel(clientArea(), "Label2", twips(960, 1560, 1095, 255), QStringLiteral("<--Generate")));
    addHorizontalLine(clientArea(), "Line1", twipsPoint(4680, 1440), twipsPoint(7200, 1440));
    ClickLabel *selectIconLabel = addLabel(clientArea(), "Label4", twips(4920, 120, 2175, 375),
                                           QStringLiteral("Select an icon"));
    makeRedBold(selectIconLabel);
    selectIconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ClickLabel *headingLabel = addLabel(
        clientArea(), "Label3", twips(120, 120, 4575, 615),
        QStringLiteral("When you generate, the error will be displayed on the screen!"));
    makeRedBold(headingLabel);
    headingLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    headingLabel->setWordWrap(true);
    addLabel(clientArea(), "Label1", twips(0, 1200, 1095, 255), QStringLiteral("Error message:"));

    connect(generateAndReturnButton, &QPushButton::clicked, this, &GeneratorWindow::generateAndReturn);
    connect(generateAndEndButton, &QPushButton::clicked, this, &GeneratorWindow::generateAndEnd);
}

QWidget *GeneratorWindow::generatorControl(const char *designName) const
{
    auto *control = findChild<QWidget *>(QLatin1String(designName));
    Q_ASSERT_X(control, "GeneratorWindow::generatorControl", designName);
    return control;
}

std::array<bool, MessageIcons.size()> GeneratorWindow::selectedOptions() const
{
    std::array<bool, MessageIcons.size()> selected{};
    for (std::size_t i = 0; i < m_options.size(); ++i)
        selected[i] = m_options[i]->isChecked();
    return selected;
}

void GeneratorWindow::generateAndReturn()
{
    generate(windows(), name(), selectedOptions(), *m_messageEdit, *m_titleEdit, GenerateVariant::Return);
}

void GeneratorWindow::generateAndEnd()
{
    generate(windows(), name(), selectedOptions(), *m_messageEdit, *m_titleEdit, GenerateVariant::NoReturn);
}
