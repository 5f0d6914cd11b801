// png_compare A.png B.png: compares two images pixel for pixel. Exit 0 when
// they have the same size and the same ARGB value at every pixel; otherwise
// exit 1 with where and how they differ, for the test's message.
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

QString argb(QRgb value) { return QStringLiteral("#%1").arg(value, 8, 16, QLatin1Char('0')); }

int channelDelta(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                     std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 3) {
        out << "usage: png_compare A.png B.png\n";
        return 2;
    }
    const QString names[2] = {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = QImage(names[i]).convertToFormat(QImage::Format_ARGB32);
        if (images[i].isNull()) {
            out << names[i] << ": not a readable image\n";
            return 1;
        }
    }
    if (images[0].size() != images[1].size()) {
        out << "sizes differ: " << images[0].width() << "x" << images[0].height() << " and "
            << images[1].width() << "x" << images[1].height() << "\n";
        return 1;
    }
    const QImage &a = images[0];
    const QImage &b = images[1];
    long differing = 0;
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
    out << differing << " of " << a.width() * a.height() << " pixels differ, within (" << box.left()
        << ", " << box.top() << ")-(" << box.right() << ", " << box.bottom()
        << "), largest channel difference " << largest << "; first: " << first.join(QStringLiteral("; "))
        << "\n";
    return 1;
}
