// SPDX-License-Identifier: GPL-3.0-or-later
// An image: shows a stored or loaded picture, centred or from the top-left
// corner, never stretched. Clicks and pointer moves reach its handlers only
// while it is enabled.
#pragma once

#include "toolkit/ClickArea.h"

#include <QIODevice>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QPainter;

namespace tk {

// Reads a Windows bitmap from path, where it was found, or by its bare file
// name from the current directory without one. Throws tk::Error: "Impossible
// d'ouvrir le fichier NAME" when the file cannot be opened, "Image bitmap non
// valide" when it is not a bitmap Qt can read.
QImage readBitmapFile(const QString& fileName, const QString& path = QString());
// The same check on bytes already in memory.
QImage decodeBitmap(const QByteArray& bytes);
QImage decodeBitmap(QIODevice& device);

// A picture at twice the size of a bitmap of bitmapSize, read from path: a
// PNG of exactly twice the bitmap's width and height, in a regular file.
// Null for anything else (missing, not a regular file, damaged, another
// size): the bitmap then serves alone.
QImage readLargerPicture(const QString& path, const QSize& bitmapSize);

// A picture drawn out to deviceSize pixels keeping its edges: each pixel
// repeated to the largest whole multiple of its size that fits, then
// smoothed only the rest of the way (less than twice). Smoothed all the way,
// a bitmap drawn 3.44 times larger blurs each edge over three or four device
// pixels; repeated pixels alone would be uneven at a fraction (some one
// device pixel wide, some two at 1.69).
QImage scaledKeepingEdges(const QImage& picture, const QSize& deviceSize);

// A picture stored with the program (a Qt resource path), read by Qt's own
// decoder for its suffix: left to guess, Qt would load every image plugin
// and ask each first.
QPixmap storedPicture(const QString& resource);

// Paints the picture as it is, with its top-left corner at `at`, and
// carries it on over the whole of `area` where it ends before the area does
// (a picture of a scene made for the area leaves nothing to carry on):
// beside it, its outer columns drawn out to the area's edges (sky goes on as
// sky, grass as grass); above and below, the mean colour of its top and
// bottom rows.
void paintContinued(QPainter& painter, const QRect& area, const QPixmap& picture, const QPoint& at);

// A picture; pointer moves and clicks count only while it is enabled.
class Image : public ClickArea {
    Q_OBJECT
public:
    Image(QWidget* parent, const QString& name);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    // Loads a bitmap file into the picture, from path when given (where the
    // file was found); on failure the picture stays. Where the windows are
    // drawn at the larger stored pictures' ratio, the picture at twice the
    // size at largerPath (readLargerPicture) is taken instead when it
    // serves, with that ratio: the same size in the layout. A picture from a
    // file is drawn keeping its edges (scaledKeepingEdges).
    void loadFromFile(const QString& fileName, const QString& path = QString(),
                      const QString& largerPath = QString());
    void setCentred(bool centred);
    bool isCentred() const { return m_centred; }
    // Where the picture's top-left corner lies, in the image's coordinates:
    // centred, a picture larger than the image reaches past its edges.
    QPoint pictureOrigin() const;
    // Name of the file last loaded, empty for a stored picture.
    QString source() const { return m_source; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QString m_source;
    // A picture from a file as last drawn at the device's pixels.
    QImage m_drawn;
    qint64 m_drawnFrom = 0;
    bool m_centred = false;
};

} // namespace tk
