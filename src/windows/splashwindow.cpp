#include "windows/splashwindow.h"

#include "controls/builders.h"
#include "controls/controlorder.h"
#include "controls/design.h"
#include "windows/twips.h"
#include "windows/windowset.h"

SplashWindow::SplashWindow(WindowSet &windows)
    : FormWindow(windows, WindowName::Splash, QSize(5055, 1290), QStringLiteral("Zorblat"), Border::None)
{
    PictureBox *rightPicture = addPicture(clientArea(), "Picture2", twips(3840, 480, 615, 615), Picture::Critical,
                                          false);
    PictureBox *leftPicture = addPicture(clientArea(), "Picture1", twips(600, 480, 615, 615), Picture::Critical, false);

    // The subtitle reaches below the window's bottom edge and is cut off there.
    ClickLabel *subtitle = addLabel(clientArea(), "Label2", twips(0, 840, 5055, 1335),
                                    QStringLiteral("The Ultimate Error Generator!"));
    makeRedBold(subtitle);
    subtitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    ClickLabel *title = addLabel(clientArea(), "Label1", twips(120, 120, 4815, 615), QStringLiteral("Zorblat"));
    title->setFont(designFont(13.5, true, true));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The pictures take the focus; Space or Enter on them opens the main window
    // as a click does, so the splash can be passed without a mouse.
    leftPicture->setPressable(true);
    rightPicture->setPressable(true);

    stackControls({rightPicture, leftPicture}, {subtitle, title});
    setTabChain({leftPicture, rightPicture});

    connect(title, &ClickLabel::clicked, this, &SplashWindow::openMainWindow);
    connect(subtitle, &ClickLabel::clicked, this, &SplashWindow::openMainWindow);
    connect(leftPicture, &PictureBox::clicked, this, &SplashWindow::openMainWindow);
    connect(rightPicture, &PictureBox::clicked, this, &SplashWindow::openMainWindow);
}

// The pointer is the program's icon, drawn for the window's scale.
void SplashWindow::scaleChanged(qreal devicePixelRatio) { setCursor(programIconCursor(devicePixelRatio)); }

void SplashWindow::openMainWindow()
{
    windows().hide(WindowName::Splash);
    windows().show(WindowName::Main);
}
