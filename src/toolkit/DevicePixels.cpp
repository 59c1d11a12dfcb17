// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/DevicePixels.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

namespace tk {

namespace {
// Only a painter that scales and moves (every widget's) has device pixels
// its rectangles map onto whole.
bool mapsOntoPixels(const QTransform& transform)
{
    return transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m22() > 0;
}

// Fills a rectangle of device pixels through a painter that maps the
// painter's coordinates onto the device by `transform`.
void fillDeviceRect(QPainter& painter, const QTransform& transform, const QRect& device,
                    const QColor& colour)
{
    if (device.isEmpty())
        return;
    // Back to the painter's coordinates, where the edges fall between two
    // device pixels: the fill covers exactly the pixels between them.
    painter.fillRect(transform.inverted().mapRect(QRectF(device)), colour);
}
} // namespace

QRect devicePixelsOf(const QPainter& painter, const QRect& rect)
{
    const QTransform transform = painter.deviceTransform();
    const QPointF topLeft = transform.map(QPointF(rect.topLeft()));
    const QPointF farCorner =
        transform.map(QPointF(rect.x() + rect.width(), rect.y() + rect.height()));
    return QRect(QPoint(qRound(topLeft.x()), qRound(topLeft.y())),
                 QPoint(qRound(farCorner.x()) - 1, qRound(farCorner.y()) - 1));
}

void fillDevicePixels(QPainter& painter, const QRect& rect, const QColor& colour)
{
    fillDevicePixelsBetween(painter, rect, QRect(), colour);
}

void fillDevicePixelsBetween(QPainter& painter, const QRect& outer, const QRect& inner,
                             const QColor& colour)
{
    const QTransform transform = painter.deviceTransform();
    if (!mapsOntoPixels(transform)) {
        // Turned or sheared: no rounding holds, the plain fill does.
        QRegion band(outer);
        painter.save();
        painter.setClipRegion(band.subtracted(inner), Qt::IntersectClip);
        painter.fillRect(outer, colour);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect o = devicePixelsOf(painter, outer);
    const QRect i = inner.isEmpty() ? QRect() : devicePixelsOf(painter, inner) & o;
    if (i.isEmpty()) {
        fillDeviceRect(painter, transform, o, colour);
    } else {
        // Above, below, then beside the inner rectangle.
        fillDeviceRect(painter, transform,
                       QRect(QPoint(o.left(), o.top()), QPoint(o.right(), i.top() - 1)), colour);
        fillDeviceRect(painter, transform,
                       QRect(QPoint(o.left(), i.bottom() + 1), QPoint(o.right(), o.bottom())),
                       colour);
        fillDeviceRect(painter, transform,
                       QRect(QPoint(o.left(), i.top()), QPoint(i.left() - 1, i.bottom())), colour);
        fillDeviceRect(painter, transform,
                       QRect(QPoint(i.right() + 1, i.top()), QPoint(o.right(), i.bottom())),
                       colour);
    }
    painter.restore();
}

void alignToDevicePixels(QPainter& painter, const QSize& size)
{
    const QTransform transform = painter.deviceTransform();
    if (!mapsOntoPixels(transform) || size.isEmpty())
        return;
    const QRect device = devicePixelsOf(painter, QRect(QPoint(0, 0), size));
    const QTransform wanted(qreal(device.width()) / size.width(), 0, 0,
                            qreal(device.height()) / size.height(), device.left(), device.top());
    // The device transform is the world transform followed by the rest (the
    // widget's place and the device pixel ratio); only the world one is the
    // painter's to change.
    painter.setWorldTransform(wanted * transform.inverted() * painter.worldTransform());
}

} // namespace tk
