// Shows one message box as the program shows it, for screenshots of the
// styles that the program itself reaches only by chance (the slot machine's
// Yes/No jackpot box). Usage: zorblat_showbox PROMPT STYLE TITLE, STYLE in the
// design's codes (52 for the jackpot's Yes/No box with the exclamation icon).
// Prints the answer's code (6 Yes, 7 No, 1 OK) once the box is dismissed.
// zorblat_showbox --icon-side prints the side of the square, in pixels at
// 100 %, that the program's message boxes give their icon on this desktop;
// zorblat_showbox --icon-picture NAME SIDE FILE writes the program's own
// picture of the icon NAME (dialog-error, ...) in a square of SIDE device
// pixels to FILE (PNG), as its boxes draw it where no icon theme has it.
#include "boxes/desktopbox.h"
#include "boxes/messagebox.h"
#include "generator/stylecodes.h"
#include "pictures/messageicons.h"
#include "platform/application.h"
#include "platform/processend.h"

#include <QApplication>
#include <QStyle>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char *argv[])
{
    if (argc == 2 && std::string_view(argv[1]) == "--icon-side") {
        QApplication app(argc, argv);
        configureApplication(app);
        std::printf("%d\n", QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize));
        return finishProgram(0);
    }
    if (argc == 5 && std::string_view(argv[1]) == "--icon-picture") {
        QApplication app(argc, argv);
        int status = 2; // no such icon
        for (const MessageIcon &icon : MessageIcons) {
            if (std::string_view(argv[2]) == icon.themeName) {
                const int side = std::atoi(argv[3]);
                const QPixmap drawn = messageBoxIcon(icon.picture).pixmap(QSize(side, side));
                status = drawn.save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
            }
        }
        return finishProgram(status);
    }
    if (argc != 4) {
        std::fputs("usage: zorblat_showbox PROMPT STYLE TITLE | --icon-side | --icon-picture NAME SIDE FILE\n", stderr);
        return 2;
    }
    // Taken before QApplication, which removes the arguments it knows.
    const MessageBoxRequest request = StyleCodes::request(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]),
                                                          QString::fromLocal8Bit(argv[3]));
    QApplication app(argc, argv);
    configureApplication(app);

    // The desktop's box, as the program picks it: GTK's on GTK desktops
    // (the GTK module beside this program), Qt's elsewhere.
    {
        const auto messageBoxes = desktopMessageBoxService(StartBoxes::Now);
        std::printf("%d\n", StyleCodes::answerCode(messageBoxes->messageBox(request)));
    }
    return finishProgram(0);
}
