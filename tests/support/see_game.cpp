// SPDX-License-Identifier: GPL-3.0-or-later
// Tells whether a picture shows the game's window at its laid-out size: all 35 tiles, grey within
// grey borders, and the instructions' blue above them. A desktop test runs it first on what it
// grabbed, so that a blank screen or another window fails there, saying what the picture showed
// instead.
//   see_game PICTURE [LEFT TOP]
// With LEFT and TOP, the window's corner must be there; without, it is looked for. Prints where
// the window lies, exits 1 when it is not there.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTextStream>

#include <optional>
#include <vector>

namespace {

// The game window's layout, in pixels at 96 dots an inch: 15 twips a pixel.
constexpr int pixels(int twips) {
    return (twips + 7) / 15;
}

constexpr QRgb kTileFill = 0xffe0e0e0;
constexpr QRgb kTileBorder = 0xff808080;
constexpr int kRows = 5;
constexpr int kColumns = 7;
const QRect kInstructions(pixels(135), pixels(60), pixels(6135), pixels(435));

QRect tile(int row, int column) {
    return {pixels(180 + 540 * column), pixels(780 + 780 * row), pixels(495), pixels(435)};
}

struct Probe {
    QPoint at;
    QRgb colour;
};

// Two points of each tile's grey that neither its letter nor its value covers, near the bottom
// left and near the top right, and its border on each side: the board to the pixel.
std::vector<Probe> tileProbes() {
    std::vector<Probe> probes;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QRect t = tile(r, c);
            probes.push_back({{t.left() + 4, t.bottom() - 3}, kTileFill});
            probes.push_back({{t.right() - 4, t.top() + 4}, kTileFill});
            probes.push_back({{t.left(), t.top() + 14}, kTileBorder});
            probes.push_back({{t.right(), t.top() + 14}, kTileBorder});
            probes.push_back({{t.left() + 8, t.top()}, kTileBorder});
            probes.push_back({{t.left() + 8, t.bottom()}, kTileBorder});
        }
    }
    return probes;
}

// The instructions are drawn blue on grey; anti-aliasing mixes the two at the glyphs' edges.
bool blue(QRgb colour) {
    return qBlue(colour) >= qRed(colour) + 96 && qBlue(colour) >= qGreen(colour) + 96;
}

bool showsGameAt(const QImage& picture, QPoint corner, const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
        const QPoint at = corner + probe.at;
        if (!picture.valid(at) || picture.pixel(at) != probe.colour)
            return false;
    }
    // Text, not a blue background: a few dozen glyph pixels, never the whole band.
    const QRect band = kInstructions.translated(corner);
    int blues = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            blues += picture.valid(x, y) && blue(picture.pixel(x, y)) ? 1 : 0;
    return blues >= 50 && blues < band.width() * band.height() / 2;
}

// What the picture shows instead: its commonest colour, and how much of the tiles' grey and of
// the instructions' blue it holds at all.
QString describe(const QImage& picture) {
    QHash<QRgb, int> counts;
    int fill = 0;
    int blues = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            ++counts[colour];
            fill += colour == kTileFill ? 1 : 0;
            blues += blue(colour) ? 1 : 0;
        }
    }
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            commonest = it.key();
            most = it.value();
        }
    }
    const int all = picture.width() * picture.height();
    return QStringLiteral("%1 x %2 pixels, %3 of them (%4%) rgb(%5, %6, %7); %8 pixels of the "
                          "tiles' grey rgb(224, 224, 224), %9 blue")
        .arg(picture.width())
        .arg(picture.height())
        .arg(most)
        .arg(all > 0 ? 100.0 * most / all : 0.0, 0, 'f', 2)
        .arg(qRed(commonest))
        .arg(qGreen(commonest))
        .arg(qBlue(commonest))
        .arg(fill)
        .arg(blues);
}

std::optional<QPoint> findGame(const QImage& picture, const std::vector<Probe>& probes) {
    // Every place where the first tile's first probe could lie.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint corner = QPoint(x, y) - probes.front().at;
            if (picture.pixel(x, y) == kTileFill && showsGameAt(picture, corner, probes))
                return corner;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != 2 && argc != 4) {
        err << "usage: see_game PICTURE [LEFT TOP]\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        err << "see_game: cannot read " << path << "\n";
        return 2;
    }
    const std::vector<Probe> probes = tileProbes();
    std::optional<QPoint> corner;
    if (argc == 4) {
        const QPoint given(QString::fromLocal8Bit(argv[2]).toInt(),
                           QString::fromLocal8Bit(argv[3]).toInt());
        if (showsGameAt(picture, given, probes))
            corner = given;
    } else {
        corner = findGame(picture, probes);
    }
    if (!corner) {
        const QString where =
            argc == 4 ? QStringLiteral(" at %1, %2").arg(argv[2], argv[3]) : QString();
        err << "no game window" << where << " in " << path << ": " << describe(picture) << "\n";
        return 1;
    }
    out << "the game window is at " << corner->x() << ", " << corner->y() << " in " << path << "\n";
    return 0;
}
