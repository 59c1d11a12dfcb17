// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Accessible.h"

#include "toolkit/Activation.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Memo.h"
#include "toolkit/Widgets.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBasicTimer>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tk {

namespace {

// Dynamic properties: they cost nothing while no assistive technology asks,
// and keep the widgets' own classes free of what only it reads.
constexpr const char* kNameAfterText = "tkNameAfterText";
constexpr const char* kChoice = "tkChoice";
// Set on a choice button once its watcher exists, so that it gets one only.
constexpr const char* kChoiceWatched = "tkChoiceWatched";
// The hidden widget of a window through which its announcements go.
constexpr const char* kAnnouncer = "tkAnnouncer";

void tell(QObject* object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

// ---- What reaches assistive technology ------------------------------------
//
// Every event the program tells goes through here on its way to Qt's bridge:
// - a text box's text changes are told once per turn of the event loop, from
//   the text before to the text after: a draw writes its number into the
//   letter box and then the letter of that row, and only the letter is ever
//   told;
// - where Qt's name-change event carries the object instead of the new name
//   (Qt 6.4), a screen reader that speaks the focused control's new name gets
//   no text: on the focused control (whose text changes it hears anyway) the
//   event waits until the focus leaves, when it only refreshes what clients
//   keep of the name;
// - a widget's showing and hiding tells clients that it is visible or not,
//   besides the "showing" Qt tells (see tellVisible()).
class EventGate {
public:
    static void install()
    {
        previous() = QAccessible::installUpdateHandler(&EventGate::handle);
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget* old, QWidget*) { payOwedName(old); });
    }

    // Passes an event on to the bridge (or to the handler that was there).
    static void pass(QAccessibleEvent* event)
    {
        QAccessible::installUpdateHandler(previous());
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(&EventGate::handle);
    }

private:
    struct HeldBox {
        QPointer<Memo> box;
        QString before;
        bool nameChanged = false;
    };

    static QAccessible::UpdateHandler& previous()
    {
        static QAccessible::UpdateHandler handler = nullptr;
        return handler;
    }
    static std::vector<HeldBox>& held()
    {
        static std::vector<HeldBox> boxes;
        return boxes;
    }
    static std::vector<QPointer<QObject>>& owedNames()
    {
        static std::vector<QPointer<QObject>> objects;
        return objects;
    }

    static void handle(QAccessibleEvent* event)
    {
        QObject* object = event->object();
        auto* box = qobject_cast<Memo*>(object);
        const QAccessible::Event type = event->type();
        if (box && (type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                    type == QAccessible::TextUpdated)) {
            hold(box, textBefore(event, box->toPlainText()));
            return;
        }
        if (type == QAccessible::NameChanged) {
            for (HeldBox& h : held())
                if (h.box == object) {
                    h.nameChanged = true;
                    return;
                }
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
            if (object && object == QApplication::focusWidget()) {
                owedNames().emplace_back(object);
                return;
            }
#endif
        }
        pass(event);
        if (type == QAccessible::ObjectShow || type == QAccessible::ObjectHide)
            tellVisible(event, type == QAccessible::ObjectShow);
    }

    // Qt tells a widget's showing and hiding as its "showing" alone, though
    // it gives "visible" with it when asked: a client that first asked while
    // the widget was hidden keeps it "not visible" for good, and a screen
    // reader's review of the window passes over it. "visible" is told here
    // on the bridge's own connection to the accessibility bus (Qt names it
    // "a11y"), so that it comes from the program as Qt's events do; without
    // that connection nothing is told.
    static void tellVisible(QAccessibleEvent* event, bool visible)
    {
        const QDBusConnection bridge(QStringLiteral("a11y"));
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!bridge.isConnected() || !iface || iface->role() == QAccessible::Application)
            return;
        const QString objects = QStringLiteral("/org/a11y/atspi/accessible/");
        QDBusMessage changed = QDBusMessage::createSignal(
            objects + QString::number(QAccessible::uniqueId(iface)),
            QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
        QDBusArgument application;
        application.beginStructure();
        application << bridge.baseService() << QDBusObjectPath(objects + QStringLiteral("root"));
        application.endStructure();
        changed << QStringLiteral("visible") << int(visible) << 0
                << QVariant::fromValue(QDBusVariant(0)) << QVariant::fromValue(application);
        bridge.send(changed);
    }

    // The box's text before the change the event tells, from its text now.
    static QString textBefore(QAccessibleEvent* event, const QString& now)
    {
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            return now.left(e->changePosition()) +
                   now.mid(e->changePosition() + e->textInserted().size());
        }
        case QAccessible::TextRemoved: {
            auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            return now.left(e->changePosition()) + e->textRemoved() + now.mid(e->changePosition());
        }
        default: {
            auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
            return now.left(e->changePosition()) + e->textRemoved() +
                   now.mid(e->changePosition() + e->textInserted().size());
        }
        }
    }

    static void hold(Memo* box, const QString& before)
    {
        for (const HeldBox& h : held())
            if (h.box == box)
                return;
        if (held().empty())
            QTimer::singleShot(0, qApp, &EventGate::release);
        held().push_back({box, before});
    }

    static void release()
    {
        std::vector<HeldBox> boxes;
        boxes.swap(held());
        for (const HeldBox& h : boxes) {
            if (!h.box)
                continue;
            const QString now = h.box->toPlainText();
            if (now != h.before) {
                QAccessibleTextUpdateEvent update(h.box, 0, h.before, now);
                pass(&update);
            }
            if (h.nameChanged)
                tell(h.box, QAccessible::NameChanged);
        }
    }

    static void payOwedName(QObject* old)
    {
        auto& owed = owedNames();
        if (!old || std::find(owed.begin(), owed.end(), old) == owed.end())
            return;
        owed.erase(std::remove(owed.begin(), owed.end(), old), owed.end());
        owed.erase(std::remove(owed.begin(), owed.end(), nullptr), owed.end());
        tell(old, QAccessible::NameChanged);
    }
};

// ---- Announcements ----------------------------------------------------------
//
// What a screen reader says without the focus moving. The texts given in one
// turn of the event loop go as one, in order: the praise, the reward and the
// tokens won are one announcement, not three that cut each other off.
//
// Qt 6.8 has an announcement event for it. Before it, each window has a
// hidden notification that shows itself with the text: a screen reader
// (Orca) says a notification as it appears, wherever the focus is.
class Announcements : public QObject {
public:
    static void add(QWidget* where, const QString& text)
    {
        Announcements& a = instance();
        if (a.m_texts.isEmpty())
            QTimer::singleShot(0, qApp, [] { instance().release(); });
        if (!a.m_where)
            a.m_where = where;
        a.m_texts << text;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_held && event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, [this] { sayHeld(); });
        return false;
    }

private:
    static Announcements& instance()
    {
        static Announcements* announcements = [] {
            auto* made = new Announcements;
            made->setParent(qApp);
            return made;
        }();
        return *announcements;
    }

    // The window a text belongs to: the one given, else an open box's or
    // dialog's, else the form the program has just made active (the window
    // system may not have brought it in front yet).
    QWidget* windowFor(QWidget* where) const
    {
        if (where)
            return where->window();
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        if (Form* form = activeForm())
            return form;
        if (QWidget* active = QApplication::activeWindow())
            return active;
        return Form::mainForm();
    }

    void release()
    {
        const QString text = m_texts.join(QLatin1Char(' '));
        QWidget* window = windowFor(m_where);
        m_texts.clear();
        m_where.clear();
        if (!window || !QAccessible::isActive())
            return;
        // A window just shown is said once it is in front: the screen
        // reader (Orca) then has its opening's events behind it, and a
        // notification that comes amid that flood is dropped unsaid. A
        // window system that never reports it in front has it said after
        // kHoldMs all the same.
        if (window->isVisible() && !window->isActiveWindow()) {
            sayHeld();
            m_held = window;
            m_heldText = text;
            window->installEventFilter(this);
            m_holdLimit.start(kHoldMs, this);
            return;
        }
        say(window, text);
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == m_holdLimit.timerId())
            sayHeld();
    }

    void sayHeld()
    {
        m_holdLimit.stop();
        if (m_held)
            m_held->removeEventFilter(this);
        const QPointer<QWidget> window = m_held;
        const QString text = m_heldText;
        m_held.clear();
        m_heldText.clear();
        if (window && !text.isEmpty() && QAccessible::isActive())
            say(window, text);
    }

    static void say(QWidget* where, const QString& text)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent event(where, text);
        QAccessible::updateAccessibility(&event);
#else
        QWidget* window = where->window();
        QWidget* announcer = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->property(kAnnouncer).toBool())
                announcer = child;
        if (!announcer) {
            announcer = new QWidget(window);
            announcer->setProperty(kAnnouncer, true);
            announcer->setObjectName(QStringLiteral("Announcer"));
            announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
            announcer->setFocusPolicy(Qt::NoFocus);
            announcer->setGeometry(0, 0, 0, 0);
            announcer->hide();
        }
        // Its new text, then its showing: that is what is said.
        announcer->hide();
        announcer->setAccessibleName(text);
        announcer->show();
#endif
    }

    static constexpr int kHoldMs = 2000;
    QPointer<QWidget> m_where;
    QStringList m_texts;
    QPointer<QWidget> m_held;
    QString m_heldText;
    QBasicTimer m_holdLimit;
};

// A window's notification: hidden but for the moment it is said.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

// A press from assistive technology is carried out on the next turn of the
// event loop, as Qt's own buttons do: the click may open a modal box (the
// quit question, the champion dialog), whose loop would otherwise hold the
// caller's request unanswered until the box is closed.
template <class W> void pressLater(W* widget)
{
    if (!widget->isEnabled())
        return;
    QMetaObject::invokeMethod(
        widget, [widget] { widget->click(); }, Qt::QueuedConnection);
}

// What a text says when read out: the text on one line, without the blanks
// that only place it.
QString spoken(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

// The run of text attributes around an offset: the whole text, which has
// none. (A screen reader reads a line run by run: empty runs would leave
// out its last character.)
QString wholeRun(int offset, int length, int* startOffset, int* endOffset)
{
    const bool inside = offset >= 0 && offset <= length;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? length : -1;
    return QString();
}

// The text interface of a text that is only read: no caret, no selection.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return shown().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return int(shown().size()); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        return wholeRun(offset, characterCount(), startOffset, endOffset);
    }

protected:
    virtual QString shown() const = 0;
};

// ---- Panels and images: buttons where a click does something -------------

// A panel is a push button when it has a click handler (the menu's entries,
// the answer panels), a label when it only shows a caption, and a plain
// container otherwise.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(Panel* panel) : QAccessibleWidget(panel) {}

    QAccessible::Role role() const override
    {
        if (panel()->onClick)
            return QAccessible::Button;
        return panel()->caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && panel()->accessibleName().isEmpty())
            return spoken(panel()->caption());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (panel()->onClick && panel()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && panel()->onClick)
            pressLater(panel());
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Panel* panel() const { return static_cast<Panel*>(widget()); }
};

// An image is a push button when it has a click handler (the menu's exit
// picture, the mascot that checks an answer), a picture otherwise.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(Image* image) : QAccessibleWidget(image) {}

    QAccessible::Role role() const override
    {
        return image()->onClick ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (image()->onClick && image()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && image()->onClick)
            pressLater(image());
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Image* image() const { return static_cast<Image*>(widget()); }
};

// ---- Labels: named by their text, whatever it becomes --------------------

class LabelAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // The text interface's text(start, end) beside the widget's text(t).
    using ReadOnlyText::text;
    QString text(QAccessible::Text t) const override
    {
        // The text itself, never a name given once: a name set on a label
        // would stay as its text changes.
        if (t == QAccessible::Name)
            return spoken(label()->text());
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QRect characterRect(int offset) const override
    {
        const QString line = label()->text();
        if (offset < 0 || offset >= line.size())
            return QRect();
        const QFontMetrics metrics(label()->font());
        const int lineStart = int(line.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
        const int row = int(line.left(offset).count(QLatin1Char('\n')));
        const int left = metrics.horizontalAdvance(line.mid(lineStart, offset - lineStart));
        const QRect local(left, row * metrics.height(), metrics.horizontalAdvance(line.at(offset)),
                          metrics.height());
        return QRect(label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }

protected:
    QString shown() const override { return label()->text(); }

private:
    Label* label() const { return static_cast<Label*>(widget()); }
};

// ---- Text boxes -----------------------------------------------------------

// A text box's text and caret, and edits that take the road of typed keys:
// what its key filter refuses, or its maximum length leaves no room for, is
// refused here too.
class MemoAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit MemoAccessible(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText)
    {
        // A box named after its text: each change of the text is one of its
        // name. (Qt tells the text's own changes.) The box may be made so
        // after this interface, which Qt makes as soon as the box exists.
        m_name = text(QAccessible::Name);
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this] {
            if (!this->memo()->property(kNameAfterText).toBool())
                return;
            const QString now = text(QAccessible::Name);
            if (now == m_name)
                return;
            m_name = now;
            tell(widget(), QAccessible::NameChanged);
        });
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && memo()->property(kNameAfterText).toBool()) {
            const QString shownText = spoken(memo()->toPlainText());
            if (shownText.isEmpty())
                return memo()->accessibleName();
            return QStringLiteral("%1 : %2").arg(memo()->accessibleName(), shownText);
        }
        if (t == QAccessible::Value)
            return memo()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = memo()->isReadOnly();
        s.editable = !memo()->isReadOnly();
        s.multiLine = memo()->document()->blockCount() > 1;
        s.selectableText = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = memo()->textCursor();
        const bool any = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = any ? cursor.selectionStart() : 0;
        *endOffset = any ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = memo()->textCursor();
        cursor.clearSelection();
        memo()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(clamped(position));
        memo()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        return memo()->toPlainText().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return int(memo()->toPlainText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString all = memo()->toPlainText();
        if (offset < 0 || offset >= all.size())
            return QRect();
        QTextCursor cursor(memo()->document());
        cursor.setPosition(offset);
        const QRect caret = memo()->cursorRect(cursor);
        const QFontMetrics metrics(memo()->document()->defaultFont());
        const QRect local(caret.left(), caret.top(), metrics.horizontalAdvance(all.at(offset)),
                          caret.height());
        return QRect(memo()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(local))
            return -1;
        return memo()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(clamped(startIndex));
        const QTextCursor kept = memo()->textCursor();
        memo()->setTextCursor(cursor);
        memo()->ensureCursorVisible();
        memo()->setTextCursor(kept);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        return wholeRun(offset, characterCount(), startOffset, endOffset);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        memo()->eraseAsTyped(clamped(startOffset), clamped(endOffset));
    }
    // A read-only box refuses the text as it refuses keys: after its key
    // hook has seen them.
    void insertText(int offset, const QString& text) override
    {
        setCursorPosition(offset);
        memo()->typeText(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (text.isEmpty()) {
            deleteText(startOffset, endOffset);
            return;
        }
        // As typing over a selection: the first character let through takes
        // the place of the text replaced.
        setSelection(0, startOffset, endOffset);
        memo()->typeText(text);
    }

private:
    Memo* memo() const { return static_cast<Memo*>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    QString m_name;
};

// ---- Buttons that stand for a choice ---------------------------------------

QString choiceDescription(const QAbstractButton* button)
{
    const QString state =
        button->isEnabled() ? QStringLiteral("pas choisi") : QStringLiteral("choisi");
    const QString hint = button->toolTip();
    if (hint.isEmpty() || hint == button->text())
        return state;
    return QStringLiteral("%1 : %2").arg(hint, state);
}

// Tells assistive technology when the choice in force changes, as the
// buttons' enabled states do.
class ChoiceWatcher : public QObject {
public:
    explicit ChoiceWatcher(QAbstractButton* button) : QObject(button)
    {
        button->setProperty(kChoiceWatched, true);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && QAccessible::isActive()) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent checked(watched, changed);
            QAccessible::updateAccessibility(&checked);
            tell(watched, QAccessible::DescriptionChanged);
        }
        return false;
    }
};

// Made only once assistive technology is there: by the button's interface,
// or by markAsChoice() where the interface came first.
void watchChoice(QAbstractButton* button)
{
    if (button->property(kChoice).toBool() && !button->property(kChoiceWatched).toBool())
        new ChoiceWatcher(button);
}

// A strip button: Qt's own would do, but a button that stands for a choice
// is told as checked or not, which the program may say after Qt has made the
// interface (as soon as the button exists).
class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(SpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
        watchChoice(button);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return spoken(button()->text().remove(QLatin1Char('&')));
        if (t == QAccessible::Description && isChoice())
            return choiceDescription(button());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (isChoice()) {
            s.checkable = true;
            s.checked = !button()->isEnabled();
        }
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
    bool isChoice() const { return button()->property(kChoice).toBool(); }
};

// ---- Windows ----------------------------------------------------------------

// A window is told as a window, or as a dialog where it has a dialog's frame
// (the help, the champion dialogs), named by its title.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form) {}

    QAccessible::Role role() const override
    {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    // Named by its title here: not every Qt release takes a window's title
    // for its name.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* toolkitInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QWidget") && object->property(kAnnouncer).toBool())
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("tk::Panel"))
        return new PanelAccessible(static_cast<Panel*>(object));
    if (className == QLatin1String("tk::Image"))
        return new ImageAccessible(static_cast<Image*>(object));
    if (className == QLatin1String("tk::Label"))
        return new LabelAccessible(static_cast<Label*>(object));
    if (className == QLatin1String("tk::Form"))
        return new FormAccessible(static_cast<Form*>(object));
    if (className == QLatin1String("tk::Memo"))
        return new MemoAccessible(static_cast<Memo*>(object));
    if (className == QLatin1String("tk::SpeedButton"))
        return new SpeedButtonAccessible(static_cast<SpeedButton*>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(toolkitInterface);
    EventGate::install();
}

void announce(QWidget* where, const QString& text)
{
    if (QAccessible::isActive() && !text.isEmpty())
        Announcements::add(where, text);
}

void tellTextChanged(QWidget* widget, const QString& before)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return;
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        QAccessibleTextUpdateEvent update(widget, 0, before, text->text(0, text->characterCount()));
        QAccessible::updateAccessibility(&update);
    }
    tell(widget, QAccessible::NameChanged);
}

void nameAfterText(Memo* box, const QString& what)
{
    box->setProperty(kNameAfterText, true);
    box->setAccessibleName(what);
}

void markAsChoice(SpeedButton* button)
{
    button->setProperty(kChoice, true);
    if (QAccessible::isActive())
        watchChoice(button);
}

bool isMarkedAsChoice(const QWidget* button)
{
    return button->property(kChoice).toBool();
}

void nameBoxIcon(QMessageBox* box, const QString& name)
{
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(name);
}

} // namespace tk
