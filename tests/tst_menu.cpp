// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu as a child meets it: the layout, the highlight that follows
// the pointer, the exit image, the quit confirmation, the entries and the
// scrolling of a narrow window.
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>

using namespace testing;

namespace {
// Labels carry their parent's colour as background: those in Panel4 are compared with kBanner, the
// others with kSurface. windowLook() checks the same two values on the window and on the banner,
// so a change of colour has to be made here once.
const QColor kSurface(0x29, 0xD6, 0xD1);
const QColor kBanner(0x07, 0xEB, 0xBD);

// The order matters: raisedPanels() walks this list, so its result and the expected lists in
// hoverSequences_data() are in this order, whatever order the pointer visited the panels in.
const QStringList kPanels = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6"};

// The panels whose outer bevel is raised now.
QStringList raisedPanels()
{
    // It reads each panel's bevel property, not the pixels drawn. After the moves bare, Panel6,
    // Panel4 it gives Panel4, Panel6, because the order is that of kPanels.
    QStringList raised;
    for (const QString& name : kPanels)
        if (child<tk::Panel>(Grandipeti, qPrintable(name))->bevelOuter() == tk::Bevel::Raised)
            raised << name;
    return raised;
}

// A point of the content area that no widget covers.
void hoverBareSurface()
{
    // No widget placed in the content area starts left of x 24 or above y 24, so the point (5, 5)
    // hits none while the content is not scrolled.
    hover(Grandipeti->content(), QPoint(5, 5));
}

// One pointer move, by the name of what lies under it.
void moveOver(const QString& where)
{
    // Two names need a chosen point. Image1 fills x 23 to 103 and y 25 to 105 of Panel3's client
    // area, so a move to the middle of the frame would land on the image; (8, 8) stays in the
    // margin around it. Any other name is looked up as a child of the menu.
    if (where == QLatin1String("bare"))
        hoverBareSurface();
    else if (where == QLatin1String("Panel3"))
        hover(Grandipeti->Panel3, QPoint(8, 8)); // the frame's margin
    else
        hover(child(Grandipeti, qPrintable(where)));
}

// One pixel is enough to tell which bitmap is loaded, because the tests that use this give their
// files different colours. The image must hold a picture when it is called.
QRgb topLeftPixel(const tk::Image* image)
{
    // The raw QRgb goes back to the caller, which wraps it in a QColor; that constructor ignores
    // the alpha bits, so the comparison with a plain Qt colour depends on red, green and blue
    // alone.
    return image->picture().toImage().pixel(0, 0);
}
} // namespace

// The tests drive the menu through the global window pointers, while m_fixture writes the picture
// files and collects the error messages. Qt Test runs a slot ending in _data first, then the slot
// of the same name once for each row. Hover tests go through moveOver() and read the result back
// with raisedPanels() and the source of Image1; tests of the quit box install their answer before
// the click that opens it.
class TestMenu : public FixtureSuite {
    Q_OBJECT

private slots:
    void widgetsAtTheirPlaces_data();
    void widgetsAtTheirPlaces();
    void stackingOrder();
    void windowLook();
    void makerLinesFitAndNameNoAddress();

    void hoverSequences_data();
    void hoverSequences();
    void exitImageFiles_data();
    void exitImageFiles();
    void exitImageFileIsReadAnewOnEveryMove();

    void quitAnswerOtherThanYesChangesNothing_data();
    void quitAnswerOtherThanYesChangesNothing();
    void quitYesEndsTheProgramWithWindowsOpen();

    void entriesShowTheirWindows_data();
    void entriesShowTheirWindows();

    void scrollOffsetAtFirstShowing_data();
    void scrollOffsetAtFirstShowing();
    void ownRestoreKeepsTheSizeAsked();
};

// The row's tag is the object name of the widget, and the test finds the widget by it, so a tag
// must match a name exactly. An invalid QColor() means that the colour is not compared; for a
// panel it also marks one that is not a menu entry.
void TestMenu::widgetsAtTheirPlaces_data()
{
    // Positions are in the client area of the parent; labels size themselves
    // to their text (width 0 here).
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");

    const QColor teal(0x00, 0x80, 0x80), green(0x00, 0x80, 0x00), lime(0x00, 0xFF, 0x00);
    const QColor navy(0x00, 0x00, 0x80), blue(0x00, 0x00, 0xFF);
    // Blanks at the ends of a caption count: the label's expected width is measured from this very
    // text, so dropping the two trailing ones here would fail both the caption and the width.
    QTest::newRow("Label1") << "content" << QRect(24, 160, 0, 0) << "Exercice n°:1  " << 16 << false
                            << true << teal;
    QTest::newRow("Label2") << "content" << QRect(176, 216, 0, 0) << "Exercice n°:2  " << 16
                            << false << true << teal;
    QTest::newRow("Label7") << "content" << QRect(320, 272, 0, 0) << "Exercice n°:3 " << 16 << false
                            << true << green;
    QTest::newRow("Label3") << "content" << QRect(388, 517, 0, 0) << "QUITTER" << 19 << true
                            << false << navy;
    QTest::newRow("Label8") << "content" << QRect(464, 328, 0, 0) << " Exercice n°:4 " << 16
                            << false << true << teal;
    QTest::newRow("Panel1") << "content" << QRect(24, 184, 313, 25)
                            << "Est ce une majuscule ou une minuscule ?" << 13 << false << false
                            << lime;
    QTest::newRow("Panel2") << "content" << QRect(176, 240, 313, 25)
                            << "Trouver la majuscule ou la minuscule d'une lettre" << 13 << false
                            << false << lime;
    QTest::newRow("Panel4") << "content" << QRect(104, 24, 633, 105) << "" << 11 << false << false
                            << QColor();
    QTest::newRow("Label5") << "Panel4" << QRect(376, 80, 0, 0) << "© 2026 L'équipe Grandipeti"
                            << 13 << false << true << green;
    QTest::newRow("Label6") << "Panel4" << QRect(40, 80, 0, 0) << "Licence GNU GPL 3 ou ultérieure"
                            << 13 << false << true << green;
    QTest::newRow("Label4") << "Panel4" << QRect(112, 8, 0, 0) << "Grandipeti 1.1 " << 48 << true
                            << false << blue;
    QTest::newRow("Label9") << "Panel4" << QRect(40, 64, 0, 0) << "Logiciel libre" << 13 << false
                            << true << green;
    QTest::newRow("Panel5") << "content" << QRect(320, 296, 313, 25)
                            << "Mettre un mot en majuscule ou en minuscule" << 13 << false << false
                            << lime;
    QTest::newRow("Panel3") << "content" << QRect(368, 392, 130, 130) << "" << 11 << false << false
                            << QColor();
    QTest::newRow("Image1") << "Panel3" << QRect(23, 25, 81, 81) << "" << 11 << false << false
                            << QColor();
    QTest::newRow("Button1") << "content" << QRect(160, 440, 81, 33) << "AIDE" << 19 << true
                             << false << green;
    // The right edge is 472 + 313 = 785, which is the minimum width of the content in windowLook()
    // and the width below which the rows of scrollOffsetAtFirstShowing_data() expect a horizontal
    // bar.
    QTest::newRow("Panel6") << "content" << QRect(472, 352, 313, 25) << "Corriger la phrase" << 13
                            << false << false << lime;
}

void TestMenu::widgetsAtTheirPlaces()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    showAndActivate(Grandipeti);
    // The tag of the current row names the widget under test; the lookup covers nested children
    // too, such as Image1 inside Panel3.
    QWidget* widget = child(Grandipeti, QTest::currentDataTag());
    QWidget* expectedParent = parent == QLatin1String("content")
                                  ? Grandipeti->content()
                                  : child(Grandipeti, qPrintable(parent));
    QCOMPARE(widget->parentWidget(), expectedParent);
    // Qt counts pos() from the parent's outer corner, while the table counts from inside the
    // parent's border and bevel. For a panel as parent the client origin is therefore taken off
    // both coordinates: with an origin of 4, Image1 at (27, 29) would match the row's (23, 25).
    QPoint at = widget->pos();
    if (auto* panel = qobject_cast<tk::Panel*>(expectedParent))
        at -= QPoint(panel->clientOrigin(), panel->clientOrigin());
    QCOMPARE(at, place.topLeft());

    QCOMPARE(widget->font().pixelSize(), pixels);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().italic(), italic);
    // The face follows from the size: the rows with 11 pixels are the widgets that keep the
    // window's own font, and the larger sizes are all set in the comic face.
    QCOMPARE(widget->font().family(), pixels == 11 ? tk::face::sans : tk::face::comic);

    if (auto* label = qobject_cast<tk::Label*>(widget)) {
        QCOMPARE(label->caption(), text);
        // The row's zero size is not used for a label. Its width must equal the advance of its
        // caption in its own font, which holds on a machine with other font metrics too.
        QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(text));
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // Its background is its parent's colour.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window),
                 parent == QLatin1String("Panel4") ? kBanner : kSurface);
    } else {
        QCOMPARE(widget->size(), place.size());
    }
    if (auto* panel = qobject_cast<tk::Panel*>(widget)) {
        QCOMPARE(panel->caption(), text);
        // Only the four entries, Panel1, Panel2, Panel5 and Panel6, have a valid colour in the
        // table, so the caption colour, green ground and bevel of an entry are checked on them and
        // not on the banner or the exit frame.
        if (colour.isValid()) {
            QCOMPARE(panel->palette().color(QPalette::WindowText), colour);
            QCOMPARE(panel->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x00));
            QCOMPARE(panel->bevelWidth(), 3);
            QCOMPARE(panel->borderStyle(), tk::BorderStyle::None);
        }
    }
    if (auto* button = qobject_cast<tk::Button*>(widget)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->palette().color(QPalette::ButtonText), colour);
    }
    // Entries, the exit image and the button show the hand.
    const bool hand =
        (widget->objectName().startsWith(QLatin1String("Panel")) && colour.isValid()) ||
        qobject_cast<tk::Image*>(widget) || qobject_cast<tk::Button*>(widget);
    // A widget without a cursor of its own reports its parent's, so the arrow expected on a label
    // also shows that no parent above it has set the hand.
    QCOMPARE(widget->cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TestMenu::stackingOrder()
{
    // Qt keeps a widget's children in stacking order, the last on top, and findChildren() returns
    // direct children in that order. Comparing the names therefore compares what covers what.
    auto names = [](QWidget* parent) {
        QStringList found;
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            found << w->objectName();
        return found;
    };
    QCOMPARE(names(Grandipeti->content()),
             QStringList({"Label1", "Label2", "Label7", "Label3", "Label8", "Panel1", "Panel2",
                          "Panel4", "Panel5", "Panel3", "Button1", "Panel6"}));
    QCOMPARE(names(Grandipeti->Panel4), QStringList({"Label5", "Label6", "Label4", "Label9"}));

    // The caption of the exit image lies partly under the exit frame.
    showAndActivate(Grandipeti);
    const QRect frame = Grandipeti->Panel3->geometry();
    const QRect caption = Grandipeti->Label3->geometry();
    // The frame ends at 392 + 130 = 522 and the caption starts at 517, so 5 pixel rows overlap.
    // Label3 comes before Panel3 in the list above, which puts the frame on top.
    QCOMPARE(frame.intersected(caption).height(), 5);
    // Two pixels below the caption's top is y 519, inside the overlap, and below the exit image,
    // so the topmost widget found there must be the frame itself.
    QCOMPARE(Grandipeti->content()->childAt(caption.center().x(), caption.top() + 2),
             static_cast<QWidget*>(Grandipeti->Panel3));
}

// The banner's maker lines: inside the banner, clear of each other, and no
// address a child could type and land on someone else's page or mailbox.
void TestMenu::makerLinesFitAndNameNoAddress()
{
    showAndActivate(Grandipeti);
    // The labels' geometry is counted from the banner's outer corner, so the border and bevel are
    // taken off all four sides of its rectangle before the test for containment.
    const int border = Grandipeti->Panel4->clientOrigin();
    const QRect inside = Grandipeti->Panel4->rect().adjusted(border, border, -border, -border);
    const QList<tk::Label*> makers = {Grandipeti->Label5, Grandipeti->Label6, Grandipeti->Label9};
    for (tk::Label* line : makers) {
        QVERIFY2(inside.contains(line->geometry()), qPrintable(line->objectName()));
        for (const char* address : {"@", "www", "://", ".org", ".fr", ".com", ".net"})
            QVERIFY2(!line->caption().contains(QLatin1String(address)),
                     qPrintable(line->caption()));
    }
    // Label6 shares its row with Label5: from x 40 to 376 it has at most 336 pixels. Label9 starts
    // 16 pixels above it at the same x, so a taller line there would run into it. A longer text or
    // a larger font fails here first.
    QVERIFY(!Grandipeti->Label6->geometry().intersects(Grandipeti->Label5->geometry()));
    QVERIFY(!Grandipeti->Label6->geometry().intersects(Grandipeti->Label9->geometry()));
}

void TestMenu::windowLook()
{
    QCOMPARE(Grandipeti->windowTitle(), QStringLiteral("Grandipeti"));
    // Read before this test shows the menu, so it is the state the window was set up with and not
    // one reported by the window system.
    QVERIFY(Grandipeti->windowState() & Qt::WindowMaximized);
    QCOMPARE(Grandipeti->palette().color(QPalette::Window), kSurface);
    QCOMPARE(Grandipeti->font().family(), tk::face::sans);
    QCOMPARE(Grandipeti->font().pixelSize(), 11);
    // This size decides when the window scrolls: a client area smaller than it in either direction
    // gets a scroll bar.
    QCOMPARE(Grandipeti->content()->minimumSize(), QSize(785, 544));

    // The banner and the exit frame.
    QCOMPARE(Grandipeti->Panel4->palette().color(QPalette::Window), kBanner);
    QCOMPARE(Grandipeti->Panel4->borderStyle(), tk::BorderStyle::Single);
    QCOMPARE(Grandipeti->Panel4->bevelWidth(), 3);
    QCOMPARE(Grandipeti->Panel3->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));
    QCOMPARE(Grandipeti->Panel3->borderStyle(), tk::BorderStyle::Single);
    QCOMPARE(Grandipeti->Panel3->bevelWidth(), 1);
    QCOMPARE(Grandipeti->Panel3->borderWidth(), 2);

    // The exit image: the stored picture from the top-left corner.
    QVERIFY(!Grandipeti->Image1->isCentred());
    // The source is a file name only after a picture file has been loaded; the built-in picture
    // leaves it unset, and the hover tests rely on that to tell the two apart.
    QCOMPARE(Grandipeti->Image1->source(), QString());
    // QPixmap has no comparison by content, so both pictures are turned into images, which are
    // compared pixel by pixel.
    QCOMPARE(Grandipeti->Image1->picture().toImage(),
             tk::storedPicture(QStringLiteral(":/assets/exit.bmp")).toImage());

    // Hints only on the exit image and "AIDE"; every control takes the focus
    // from the keyboard, and the menu opens with it on "AIDE".
    showAndActivate(Grandipeti);
    QStringList hinted, focusable;
    // The search goes through all levels, so it also meets the scroll area, whose default policy
    // in Qt accepts the focus. The list below matches only while that policy is switched off.
    for (QWidget* w : Grandipeti->findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty())
            hinted << w->objectName() + QLatin1Char('=') + w->toolTip();
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(Grandipeti))
            focusable << w->objectName();
    }
    // findChildren() follows the widget tree, so both lists are sorted to keep the expected values
    // independent of the order in which widgets are created.
    hinted.sort();
    QCOMPARE(hinted,
             QStringList({"Button1=Comment ça marche ???", "Image1=Click dessus pour sortir"}));
    focusable.sort();
    QCOMPARE(focusable, QStringList({"Button1", "Image1", "Panel1", "Panel2", "Panel5", "Panel6"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Grandipeti->Button1));
}

void TestMenu::hoverSequences_data()
{
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("raised");
    QTest::addColumn<QString>("picture");

    // The menu opens with all six panels raised, so a row that never touches the bare surface
    // still expects all of them. Most rows start with "bare", which flattens everything but Panel4
    // and makes a later raise visible.
    const QStringList all = kPanels;
    const QString stored;
    const QString no = QStringLiteral("Grandinon.bmp");
    const QString yes = QStringLiteral("Grandioui.bmp");
    QTest::newRow("first display") << QStringList() << all << stored;
    QTest::newRow("bare surface") << QStringList{"bare"} << QStringList{"Panel4"} << stored;
    QTest::newRow("bare then entry 1")
        << QStringList{"bare", "Panel1"} << QStringList{"Panel1", "Panel4"} << stored;
    QTest::newRow("an entry left stays raised")
        << QStringList{"bare", "Panel2", "Panel5"} << QStringList{"Panel2", "Panel4", "Panel5"}
        << stored;
    QTest::newRow("bare again flattens")
        << QStringList{"bare", "Panel6", "bare"} << QStringList{"Panel4"} << stored;
    QTest::newRow("repeated moves over a raised entry")
        << QStringList{"Panel1", "Panel1"} << all << stored;
    QTest::newRow("labels are no bare surface")
        << QStringList{"Label1", "Label3", "Label5", "Label4"} << all << stored;
    QTest::newRow("a label after an entry")
        << QStringList{"bare", "Panel1", "Label2"} << QStringList{"Panel1", "Panel4"} << stored;
    QTest::newRow("the banner is no bare surface")
        << QStringList{"bare", "Panel6", "Panel4"} << QStringList{"Panel4", "Panel6"} << stored;
    QTest::newRow("the button is no bare surface")
        << QStringList{"bare", "Panel5", "Button1"} << QStringList{"Panel4", "Panel5"} << stored;
    QTest::newRow("exit image raises the frame")
        << QStringList{"bare", "Image1"} << QStringList{"Panel3", "Panel4"} << no;
    // Two effects are kept apart here: the image raises the frame and loads Grandinon.bmp, while
    // the margin only loads Grandioui.bmp. The frame is still raised because only the bare surface
    // lowers it.
    QTest::newRow("frame margin after the image")
        << QStringList{"bare", "Image1", "Panel3"} << QStringList{"Panel3", "Panel4"} << yes;
    QTest::newRow("frame margin does not raise")
        << QStringList{"bare", "Panel3"} << QStringList{"Panel4"} << yes;
    // Leaving for the bare surface lowers the frame but loads no picture, so the last one from the
    // margin stays.
    QTest::newRow("leaving the frame for the bare surface")
        << QStringList{"Image1", "Panel3", "bare"} << QStringList{"Panel4"} << yes;
    QTest::newRow("back onto the image") << QStringList{"Image1", "Panel3", "bare", "Image1"}
                                         << QStringList{"Panel3", "Panel4"} << no;
}

void TestMenu::hoverSequences()
{
    QFETCH(QStringList, moves);
    QFETCH(QStringList, raised);
    QFETCH(QString, picture);

    showAndActivate(Grandipeti);
    for (const QString& where : moves)
        moveOver(where);
    QCOMPARE(raisedPanels(), raised);
    QCOMPARE(Grandipeti->Image1->source(), picture);
    // Image1 and the frame's margin read a file on each move, so an empty list also shows that
    // both bitmaps were found and valid.
    QCOMPARE(m_fixture->errors, QStringList());
    // The bevel widths never change.
    QCOMPARE(Grandipeti->Panel3->bevelWidth(), 1);
    QCOMPARE(Grandipeti->Panel1->bevelWidth(), 3);
}

// Each of the two places is tried with its file missing, broken and good. frameRaised differs by
// place and not by the state of the file: entering the image raises the frame even when the load
// fails.
void TestMenu::exitImageFiles_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("frameRaised");

    QTest::newRow("image, missing") << "Image1"
                                    << "Grandinon.bmp"
                                    << "missing"
                                    << "Impossible d'ouvrir le fichier Grandinon.bmp" << true;
    QTest::newRow("image, invalid") << "Image1"
                                    << "Grandinon.bmp"
                                    << "invalid"
                                    << "Image bitmap non valide" << true;
    QTest::newRow("image, present") << "Image1"
                                    << "Grandinon.bmp"
                                    << "present"
                                    << "" << true;
    QTest::newRow("margin, missing") << "Panel3"
                                     << "Grandioui.bmp"
                                     << "missing"
                                     << "Impossible d'ouvrir le fichier Grandioui.bmp" << false;
    QTest::newRow("margin, invalid") << "Panel3"
                                     << "Grandioui.bmp"
                                     << "invalid"
                                     << "Image bitmap non valide" << false;
    QTest::newRow("margin, present") << "Panel3"
                                     << "Grandioui.bmp"
                                     << "present"
                                     << "" << false;
}

void TestMenu::exitImageFiles()
{
    QFETCH(QString, where);
    QFETCH(QString, file);
    QFETCH(QString, state);
    QFETCH(QString, error);
    QFETCH(bool, frameRaised);

    // Starting without the file gives the "missing" rows their state; the other two states write
    // it afresh.
    QFile::remove(file);
    if (state == QLatin1String("invalid"))
        m_fixture->writeFile(file, QByteArray("BM this is no bitmap"));
    else if (state == QLatin1String("present"))
        m_fixture->writeBitmap(file, Qt::darkRed, {80, 80});

    // What the pupil sees at the moment the error box opens.
    QStringList shown;
    QList<tk::Bevel> frameAtError;
    // The reporter notes the frame's bevel together with the message. A check after the move could
    // not tell whether the frame was raised before the file was opened; this one can.
    tk::setErrorReporter([&](const QString& message) {
        shown << message;
        frameAtError << Grandipeti->Panel3->bevelOuter();
    });

    showAndActivate(Grandipeti);
    // The menu opens with the frame raised, so it has to be flattened first; otherwise the bevel
    // check after the move would say nothing about the move.
    hoverBareSurface();
    // Kept as an image for the failing rows, where the picture must be the same, pixel for pixel,
    // after the error.
    const QImage before = Grandipeti->Image1->picture().toImage();
    moveOver(where);
    QCOMPARE(Grandipeti->Panel3->bevelOuter(), frameRaised ? tk::Bevel::Raised : tk::Bevel::None);
    if (error.isEmpty()) {
        QCOMPARE(shown, QStringList());
        QCOMPARE(Grandipeti->Image1->source(), file);
        QCOMPARE(QColor(topLeftPixel(Grandipeti->Image1)), QColor(Qt::darkRed));
        return;
    }
    QCOMPARE(shown, QStringList({error}));
    QCOMPARE(frameAtError, QList<tk::Bevel>({frameRaised ? tk::Bevel::Raised : tk::Bevel::None}));
    // The exit image keeps its picture.
    QCOMPARE(Grandipeti->Image1->picture().toImage(), before);
    QCOMPARE(Grandipeti->Image1->source(), QString());

    // Every later move there tries the file again; the box comes back.
    moveOver(where);
    hoverBareSurface();
    moveOver(where);
    // One message from the first move, one from a second move on the same spot and one after a
    // detour over the bare surface: a failed load is neither remembered nor reported just once.
    QCOMPARE(shown, QStringList({error, error, error}));
}

// The colours trace the reads: magenta from the file already there, blue after it is rewritten,
// and still blue once it is deleted, since a failed load keeps the last picture. Only that third
// move reports an error, hence one message.
void TestMenu::exitImageFileIsReadAnewOnEveryMove()
{
    showAndActivate(Grandipeti);
    moveOver(QStringLiteral("Image1"));
    QCOMPARE(QColor(topLeftPixel(Grandipeti->Image1)), QColor(Qt::magenta));
    // The file changes beside the program between two moves.
    m_fixture->writeBitmap(QStringLiteral("Grandinon.bmp"), Qt::blue);
    moveOver(QStringLiteral("Image1"));
    QCOMPARE(QColor(topLeftPixel(Grandipeti->Image1)), QColor(Qt::blue));
    QFile::remove(QStringLiteral("Grandinon.bmp"));
    moveOver(QStringLiteral("Image1"));
    QCOMPARE(QColor(topLeftPixel(Grandipeti->Image1)), QColor(Qt::blue));
    QCOMPARE(m_fixture->takeErrors(),
             QStringList({"Impossible d'ouvrir le fichier Grandinon.bmp"}));
}

void TestMenu::quitAnswerOtherThanYesChangesNothing_data()
{
    // "Escape" and "close" select an action in the test; any other value is taken as the text of
    // the button to press.
    QTest::addColumn<QString>("answer");
    QTest::newRow("Non") << "Non";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("the box's close button") << "close";
}

void TestMenu::quitAnswerOtherThanYesChangesNothing()
{
    QFETCH(QString, answer);

    showAndActivate(Grandipeti);
    moveOver(QStringLiteral("bare"));
    moveOver(QStringLiteral("Image1"));
    const QStringList raisedBefore = raisedPanels();

    QString caption, text, defaultButton, escapeButton;
    // No icon of QMessageBox has the value -1, so if the box never opens the comparisons below
    // fail instead of passing on leftovers.
    int icon = -1;
    QPoint boxCentre;
    // The callback has to be in place before the click, because the click does not return until
    // the modal box is answered. Everything is read from the box before it is answered, as it may
    // be gone afterwards.
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        defaultButton = box->defaultButton()->text();
        escapeButton = box->escapeButton()->text();
        boxCentre = box->frameGeometry().center();
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("close"))
            box->close();
        else
            pressBoxButton(box, answer);
    });
    click(Grandipeti->Image1);

    QCOMPARE(caption, QStringLiteral("Confirmation"));
    QCOMPARE(text, QStringLiteral("Ouh...la...Tu veux vraiment me quitter?"));
    QCOMPARE(icon, int(QMessageBox::Question));
    // The ampersand marks the shortcut letter and is part of the button's text. Enter would say
    // yes, while Escape and the close button count as no.
    QCOMPARE(defaultButton, QStringLiteral("&Oui"));
    QCOMPARE(escapeButton, QStringLiteral("&Non"));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // Centred, give or take the width of the window frame.
    QVERIFY2(qAbs(boxCentre.x() - screenCentre.x()) <= 2 &&
                 qAbs(boxCentre.y() - screenCentre.y()) <= 2,
             qPrintable(QStringLiteral("box centre %1,%2").arg(boxCentre.x()).arg(boxCentre.y())));

    QVERIFY(Grandipeti->isVisible());
    // The moves before the click left Panel3 and Panel4 raised and Grandinon.bmp in the image; a
    // refused quit must leave just that.
    QCOMPARE(raisedPanels(), raisedBefore);
    QCOMPARE(Grandipeti->Image1->source(), QStringLiteral("Grandinon.bmp"));
    QCOMPARE(m_fixture->errors, QStringList());
}

void TestMenu::quitYesEndsTheProgramWithWindowsOpen()
{
    showAndActivate(Grandipeti);
    // A second window and the help are opened first, so the exit has to work while they are still
    // showing. The menu is then brought forward again to take the click.
    click(Grandipeti->Panel1);
    click(Grandipeti->Button1);
    QVERIFY(Form1->isVisible());
    QVERIFY(OKBottomDlg1->isVisible());
    activate(Grandipeti);

    whenModalOpens([](QWidget* box) { pressBoxButton(box, QStringLiteral("Oui")); });
    // The click is queued so that it happens inside the event loop started on the next line; a
    // request to quit made before a Qt loop runs has no effect on it.
    QTimer::singleShot(0, Grandipeti, [] { click(Grandipeti->Image1); });
    QCOMPARE(runEventLoopUntilExit(), 0);
    QVERIFY(!Grandipeti->isVisible());
}

void TestMenu::entriesShowTheirWindows_data()
{
    // The row's tag is the control to click and the value is the object name of the window it must
    // show.
    QTest::addColumn<QString>("window");
    QTest::newRow("Panel1") << "Form1";
    QTest::newRow("Panel2") << "Form2";
    QTest::newRow("Panel5") << "Form111";
    QTest::newRow("Panel6") << "Form1111";
    QTest::newRow("Button1") << "OKBottomDlg1";
}

void TestMenu::entriesShowTheirWindows()
{
    QFETCH(QString, window);
    auto windowsNamed = [&] {
        QWidgetList found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window)
                found << w;
        return found;
    };
    // The window must exist once before the click: an entry shows a window already made and
    // creates none. The list is kept to be compared by pointer at the end.
    const QWidgetList before = windowsNamed();
    QCOMPARE(before.size(), 1);
    QWidget* shown = before.first();

    showAndActivate(Grandipeti);
    QWidget* entry = child(Grandipeti, QTest::currentDataTag());
    click(entry);
    // Lets the pending show and activation events arrive before the active window is read.
    QCoreApplication::processEvents();
    QVERIFY(shown->isVisible());
    QCOMPARE(QApplication::activeWindow(), shown);
    QVERIFY(Grandipeti->isVisible());

    // The main menu in front again, then a second click: the same window
    // comes back to the front, and no second one opens.
    activate(Grandipeti);
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Grandipeti));
    click(entry);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), shown);
    // The lists hold pointers, so equality means the same single window object, not just another
    // one with the same name.
    QCOMPARE(windowsNamed(), before);
}

void TestMenu::scrollOffsetAtFirstShowing_data()
{
    // The client size the menu is first shown in, and the offsets expected;
    // "plusBar" adds the thickness of the vertical scroll bar beside.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontalBar");
    QTest::addColumn<bool>("verticalBar");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("plusBar");

    QTest::newRow("1280 x 800") << QSize(1280, 800) << false << false << 0 << false;
    QTest::newRow("785 x 544, all of it") << QSize(785, 544) << false << false << 0 << false;
    // The offset is what is missing from the content's 785 pixels, up to 257: 785 - 784 = 1 and
    // 785 - 600 = 185. At 400 wide 385 are missing, but the offset stays at 257. A height of 700
    // leaves room for the 544 rows, so no vertical bar joins in.
    QTest::newRow("784 wide") << QSize(784, 700) << true << false << 1 << false;
    QTest::newRow("600 wide") << QSize(600, 700) << true << false << 185 << false;
    QTest::newRow("528 wide, exactly 257") << QSize(528, 700) << true << false << 257 << false;
    QTest::newRow("400 wide") << QSize(400, 700) << true << false << 257 << false;
    QTest::newRow("only lower") << QSize(1024, 400) << false << true << 0 << false;
    // The width alone would fit, but the vertical bar needed for the height takes some of it,
    // which brings the horizontal bar too. The offset is then 0 plus the bar's thickness.
    QTest::newRow("785 wide and lower") << QSize(785, 400) << true << true << 0 << true;
    QTest::newRow("600 x 400") << QSize(600, 400) << true << true << 185 << true;
}

void TestMenu::scrollOffsetAtFirstShowing()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontalBar);
    QFETCH(bool, verticalBar);
    QFETCH(int, offset);
    QFETCH(bool, plusBar);

    // The menu is set up maximised, so it has to leave that state before the resize, and both must
    // come before the first showing, when the offset is set.
    Grandipeti->setWindowState(Qt::WindowNoState);
    Grandipeti->resize(client);
    showAndActivate(Grandipeti);
    // Guards the numbers that follow: had the window system given another size, the expected bars
    // and offsets would not apply.
    QCOMPARE(Grandipeti->size(), client);

    auto* area = Grandipeti->findChild<QScrollArea*>();
    QVERIFY(area);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontalBar);
    QCOMPARE(area->verticalScrollBar()->isVisible(), verticalBar);
    // The thickness comes from the running style, so the table holds no figure that depends on the
    // platform.
    const int bar = plusBar ? Grandipeti->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    QCOMPARE(Grandipeti->contentScroll(), QPoint(offset + bar, 0));

    // The bare surface of the scrolled content is still the window's.
    showAndActivate(Grandipeti);
    // The point is given in the viewport: after a scroll of 185 it is (187, 2) in the content,
    // still above the banner at y 24 and so on bare surface. Only the banner may stay raised.
    hover(area->viewport(), QPoint(2, 2));
    QCOMPARE(raisedPanels(), QStringList({"Panel4"}));
}

// Expands to main(), which creates the application and runs the test slots. It needs only the
// class declaration, so a test method may still be defined below it.
QTEST_MAIN(TestMenu)
void TestMenu::ownRestoreKeepsTheSizeAsked()
{
    // The program itself takes the menu out of maximised and sizes it before
    // its first showing: the window system's report of the state, coming a
    // little later, is not the user's restore, and the restored bounds do
    // not come back over the size asked.
    QVERIFY(Grandipeti->windowState() & Qt::WindowMaximized);
    // The order is part of the case: the state is changed and the size asked for while the window
    // has not been shown yet.
    Grandipeti->setWindowState(Qt::WindowNoState);
    Grandipeti->resize(700, 500);
    showAndActivate(Grandipeti);
    // Keeps the event loop running for 600 ms so that a late state report can arrive; a check
    // straight after the showing would pass before the size could be overwritten.
    QTest::qWait(600);
    QCOMPARE(Grandipeti->size(), QSize(700, 500));
}

#include "tst_menu.moc"
