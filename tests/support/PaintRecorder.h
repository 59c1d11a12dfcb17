// SPDX-License-Identifier: GPL-3.0-or-later
// A paint device that draws nothing and keeps what a widget paints through
// it: each text with the font it is painted in, each filled outline (letters
// drawn as their outlines) and each filled rectangle, all in the painting
// widget's coordinates.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTransform>

class QWidget;

namespace testing {

// A text as painted: its ink, the font's tight bounds of it, and its line
// along the baseline, from the pen's start to its advance.
struct PaintedText {
    QString text;
    QFont font;
    QRectF ink;
    QLineF advance;
};

// A filled shape as painted: where its ink reaches (a stroking pen's half
// width included), and its colour.
struct PaintedShape {
    QRectF ink;
    QColor colour;
};

class PaintRecorder : public QPaintEngine {
public:
    PaintRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override;
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
    }
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF* rects, int count) override;
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedText> texts;
    QList<PaintedShape> outlines;
    QList<PaintedShape> rects;

private:
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

// A device as large as any window, at the screen's resolution.
class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const PaintRecorder& recorded() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    mutable PaintRecorder m_engine;
};

// What a widget paints, itself and not its children.
void recordPaintOf(QWidget* widget, RecordingDevice& device);

} // namespace testing
