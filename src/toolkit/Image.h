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
    // file was found); on failure the picture stays.
    void loadFromFile(const QString& fileName, const QString& path = QString());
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
    bool m_centred = false;
};

} // namespace tk
