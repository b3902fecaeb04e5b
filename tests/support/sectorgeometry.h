#pragma once

#include <QPointF>
#include <QtMath>

// Where the sector keyboards draw their eight sectors, in design units (1920 x 1080): each apex lies
// at (960, 305) moved twice by its rest position, and a flashed sector slides to its outward one.
namespace SectorGeometry {

inline const QPointF REST[8] = {{0, 165}, {-5, 165}, {-5, 160}, {-5, 155}, {0, 155}, {5, 155}, {5, 160}, {5, 165}};
inline const QPointF OUTWARD[8] = {{0, 215},  {-30, 190}, {-55, 160}, {-30, 130},
                                   {0, 105},  {30, 130},  {55, 160},  {30, 190}};

// The design point at distance d along sector k's axis from its apex at rest, moved by offset;
// the axis is (0, 1) turned by 45 k degrees: sector 0 points down, sector 2 left.
inline QPointF alongAxis(int k, double d, const QPointF &offset = QPointF())
{
    const double a = qDegreesToRadians(k * 45.0);
    return QPointF(960, 305) + 2 * REST[k] + offset + d * QPointF(-qSin(a), qCos(a));
}

} // namespace SectorGeometry
