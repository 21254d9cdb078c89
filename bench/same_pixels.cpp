// SPDX-License-Identifier: GPL-3.0-or-later
// Whether two pictures are the same, pixel for pixel; if not, how many pixels differ and where.
//   same_pixels A.png B.png
#include <QImage>
#include <QRect>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: same_pixels A.png B.png\n", stderr);
        // Exit status 2 means no comparison was made; 0 means the same and 1 different.
        return 2;
    }
    // One common format lets files stored with different depths or palettes compare by colour. A
    // file that fails to load stays null through the conversion.
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull()) {
        std::fputs("same_pixels: cannot read both pictures\n", stderr);
        return 2;
    }
    // The loop below takes its bounds from a alone, so b must match them.
    if (a.size() != b.size()) {
        std::printf("different sizes: %dx%d and %dx%d\n", a.width(), a.height(), b.width(),
                    b.height());
        return 1;
    }
    long differing = 0;
    // Starts null, and uniting with a null rectangle gives the other one: differences at (2, 3)
    // and (5, 4) give 4x2 at (2, 3).
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Alpha counts too, even where the colours match.
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing == 0) {
        std::printf("the same %dx%d pixels\n", a.width(), a.height());
        return 0;
    }
    std::printf("%ld pixels differ, within %dx%d at (%d, %d)\n", differing, where.width(),
                where.height(), where.x(), where.y());
    return 1;
}
