// Precompiled for the runtime stack's larger targets (cmake/QoviPch.cmake):
// Qt's GUI headers are most of what each of their sources reads.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QVector>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
