// png_compare [--shift-by-one] A.png B.png: compares two images pixel for
// pixel. Exit 0 when they have the same size and the same ARGB value at every
// pixel; otherwise exit 1 with where and how they differ, for the test's
// message. With --shift-by-one a differing pixel passes when each image has
// the other's value within one pixel of it (a position moved by one).
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

QString argb(QRgb value)
{
    return QStringLiteral("#%1").arg(value, 8, 16, QLatin1Char('0'));
}

int channelDelta(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Whether `image` holds `value` at (x, y) or at one of its eight neighbours.
bool nearby(const QImage &image, int x, int y, QRgb value)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) == value)
                return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bool shiftByOne = argc == 4 && QByteArray(argv[1]) == "--shift-by-one";
    if (argc != 3 && !shiftByOne) {
        out << "usage: png_compare [--shift-by-one] A.png B.png\n";
        return 2;
    }
    const QString names[2] = {QString::fromLocal8Bit(argv[argc - 2]), QString::fromLocal8Bit(argv[argc - 1])};
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = QImage(names[i]).convertToFormat(QImage::Format_ARGB32);
        if (images[i].isNull()) {
            out << names[i] << ": not a readable image\n";
            return 1;
        }
    }
    if (images[0].size() != images[1].size()) {
        out << "sizes differ: " << images[0].width() << "x" << images[0].height() << " and " << images[1].width() << "x"
            << images[1].height() << "\n";
        return 1;
    }
    const QImage &a = images[0];
    const QImage &b = images[1];
    long differing = 0;
    long beyondShift = 0;
    int largest = 0;
    QRect box;
    QStringList first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            if (pa == pb)
                continue;
            ++differing;
            if (!nearby(b, x, y, pa) || !nearby(a, x, y, pb))
                ++beyondShift;
            largest = std::max(largest, channelDelta(pa, pb));
            box |= QRect(x, y, 1, 1);
            if (first.size() < 8)
                first << QStringLiteral("(%1, %2) %3 / %4").arg(x).arg(y).arg(argb(pa), argb(pb));
        }
    }
    if (differing == 0) {
        out << a.width() << "x" << a.height() << ", identical\n";
        return 0;
    }
    if (shiftByOne && beyondShift == 0) {
        out << a.width() << "x" << a.height() << ", " << differing << " pixels differ, each matched within one pixel\n";
        return 0;
    }
    out << differing << " of " << a.width() * a.height() << " pixels differ, within (" << box.left() << ", "
        << box.top() << ")-(" << box.right() << ", " << box.bottom() << "), largest channel difference " << largest;
    if (shiftByOne)
        out << ", " << beyondShift << " not matched within one pixel";
    out << "; first: " << first.join(QStringLiteral("; ")) << "\n";
    return 1;
}
