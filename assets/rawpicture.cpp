// rawpicture PNG RAW
//
// Turns one of the program's PNG pictures into the form the program reads at
// run time: the pixels ready to use, so that showing a picture needs no image
// decoder (Qt loads every image format plugin it has for the first picture it
// decodes, which costs the start-up several milliseconds and half a megabyte).
// The form: "ZRAW", the width and the height as 32-bit numbers, then the rows
// of premultiplied 32-bit ARGB pixels, all in the byte order of the machine
// that builds the program (the one that runs it).
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: rawpicture PNG RAW\n", stderr);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "rawpicture: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile raw(QString::fromLocal8Bit(argv[2]));
    if (!raw.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    const quint32 size[2] = {quint32(image.width()), quint32(image.height())};
    bool written = raw.write("ZRAW", 4) == 4
        && raw.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size);
    for (int y = 0; written && y < image.height(); ++y) {
        const qint64 row = qint64(image.width()) * 4;
        written = raw.write(reinterpret_cast<const char *>(image.constScanLine(y)), row) == row;
    }
    if (!written || !raw.flush()) {
        std::fprintf(stderr, "rawpicture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
