// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PaintRecorder.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include <limits>

namespace testing {

// The drawing calls carry no transform, pen or brush, so the latest of each is kept here for them.
// Only the parts flagged as dirty are copied.
void PaintRecorder::updateState(const QPaintEngineState& changed)
{
    if (changed.state() & QPaintEngine::DirtyTransform)
        m_transform = changed.transform();
    if (changed.state() & QPaintEngine::DirtyPen)
        m_pen = changed.pen();
    if (changed.state() & QPaintEngine::DirtyBrush)
        m_brush = changed.brush();
}

void PaintRecorder::drawPath(const QPainterPath& path)
{
    // Without a brush the path is only stroked, and only filled shapes are kept.
    if (m_brush.style() == Qt::NoBrush)
        return;
    const qreal half = m_pen.style() == Qt::NoPen ? 0 : m_pen.widthF() / 2;
    // Grown before mapping, so the pen's width is scaled with the shape: a pen 2 wide turns a 20 x
    // 20 box into 22 x 22.
    const QRectF ink = path.boundingRect().adjusted(-half, -half, half, half);
    outlines.append({m_transform.mapRect(ink), m_brush.color()});
}

// Integer rectangles arrive here as well, converted by the base class.
void PaintRecorder::drawRects(const QRectF* r, int count)
{
    for (int i = 0; i < count; ++i)
        rects.append({m_transform.mapRect(r[i]), m_brush.color()});
}

void PaintRecorder::drawTextItem(const QPointF& baseline, const QTextItem& item)
{
    // The tight bounds are relative to the baseline's origin, with negative y above it: ink
    // starting at -9 on a baseline at 20 begins at 11.
    const QRectF ink = QFontMetricsF(item.font()).tightBoundingRect(item.text());
    const QLineF advance(baseline, baseline + QPointF(item.width(), 0));
    texts.append({item.text(), item.font(), m_transform.mapRect(ink.translated(baseline)),
                  m_transform.map(advance)});
}

// The resolution is the primary screen's, so that fonts sized in points measure as they do there;
// a QGuiApplication with a screen must exist.
int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return 4000;
    case PdmWidthMM:
    case PdmHeightMM:
        return 1000;
    case PdmNumColors:
        return std::numeric_limits<int>::max();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return qRound(screen->logicalDotsPerInchX());
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return qRound(screen->logicalDotsPerInchY());
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The same ratio of 1, in the fixed-point scale Qt uses for this metric.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        // Metrics later Qt releases add (the exact pixel ratio, for one)
        // are told as a device of no ratio of its own tells them.
        return QPaintDevice::metric(metric);
    }
}

void recordPaintOf(QWidget* widget, RecordingDevice& device)
{
    // The empty flags replace render()'s defaults, which would also draw the window background and
    // the children. An empty region means the whole widget.
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
}

} // namespace testing
