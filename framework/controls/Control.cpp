/*
 * A control built on a QWidget: an event filter turns the widget's events into hints, tool tips,
 * mouse, click, resize and drag events of the control, each run through CallHandler. A property on
 * the widget points back to its control, so ControlOfWidget finds the control from any widget.
 * Changes of parent, bounds, visibility and alignment ask the parent to lay out again only where
 * the control shapes that layout. Font and colour are held by the control and pushed into the
 * widget's font and palette. The parent's font is followed until the control's own font is
 * changed.
 */
#include "controls/Control.h"

#include "controls/WinControl.h"
#include "forms/Application.h"
#include "menus/Menus.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <utility>

TDragData::TDragData(TControl *source) : source_(source) {}

// The part of a hint before the first bar: "Save|Saves the file" gives "Save". A hint without a
// bar serves as both parts.
QString GetShortHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

// The part after the first bar: "Save|Saves the file" gives "Saves the file".
QString GetLongHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

namespace {
// The widget's pointer back to its control: a dynamic property, which Qt (one copy per process) keeps for every
// module alike, so a script or test in the host finds the plug-ins' controls too.
constexpr char ControlProperty[] = "ormelControl";

// Keys and held buttons become one shift state: Ctrl held with the left button gives ssCtrl |
// ssLeft.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

TMouseButton ButtonOf(Qt::MouseButton button)
{
    // Any button other than right or middle counts as left.
    return button == Qt::RightButton ? mbRight : button == Qt::MiddleButton ? mbMiddle : mbLeft;
}

// The roles take the colour while the control is enabled; a disabled control keeps the desktop's disabled look.
void SetEnabledColour(QPalette &palette, std::initializer_list<QPalette::ColorRole> roles, const QColor &colour)
{
    // Only the Active and Inactive groups change; the Disabled group keeps its colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : roles)
            palette.setColor(group, role, colour);
}
} // namespace

TControl::TControl(TComponent *owner, QWidget *widget) : TComponent(owner), widget_(widget), font_(new TFont)
{
    // The filter lets WidgetEvent see each event before the widget handles it. The control's
    // object name is copied to the widget whenever it changes.
    widget_->installEventFilter(this);
    widget_->setProperty(ControlProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    QObject::connect(this, &QObject::objectNameChanged, widget_.data(),
                     [widget = widget_.data()](const QString &name) { widget->setObjectName(name); });
    font_->OnChange = MakeEvent<&TControl::FontChange>(this);
}

// Null for a null widget or one without the property; dynamic_cast checks that the object is a
// control.
TControl *ControlOfWidget(const QWidget *widget)
{
    return widget ? dynamic_cast<TControl *>(widget->property(ControlProperty).value<QObject *>()) : nullptr;
}

TControl::~TControl()
{
    // The widget's signals run code of the derived control, which is gone by now.
    if (widget_)
        QObject::disconnect(widget_, nullptr, this, nullptr);
    // The parent drops the control from its list, and lays out again, while the widget still
    // exists.
    LeaveParent();
    // Deleted where it stands: taking it out of its window first would walk the window's focus chain, once for
    // each of the thousands of buttons a window may hold.
    delete widget_.data();
}

// Setting the same parent again does nothing. Without a parent, the widget stands on its own with
// the bounds it had. With a parent, the visibility that SetVisible only recorded is applied now,
// together with the parent's font and a new layout.
void TControl::SetParent(TWinControl *parent)
{
    if (parent == parent_)
        return;
    LeaveParent();
    parent_ = parent;
    if (!widget_)
        return;
    if (!parent) {
        const QRect bounds = widget_->geometry();
        widget_->setParent(nullptr);
        widget_->setGeometry(bounds);
        return;
    }
    parent->InsertControl(this);
    widget_->setVisible(visible_);
    AdoptParentFont();
    RequestAlign();
}

void TControl::LeaveParent()
{
    // parent_ is cleared before RemoveControl, so code run from it finds the control already
    // without a parent.
    TWinControl *parent = std::exchange(parent_, nullptr);
    if (!parent)
        return;
    parent->RemoveControl(this);
    if (ShapesLayoutOf(parent))
        parent->AlignControls();
}

int TControl::Left() const { return widget_ ? widget_->x() : 0; }

int TControl::Top() const { return widget_ ? widget_->y() : 0; }

int TControl::Width() const { return widget_ ? widget_->width() : 0; }

int TControl::Height() const { return widget_ ? widget_->height() : 0; }

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (!widget_)
        return;
    // Qt keeps a rectangle by its corners: a place or size beyond what a widget can take would overflow them.
    constexpr int most = QWIDGETSIZE_MAX;
    // A negative width or height becomes 0; a size beyond QWIDGETSIZE_MAX is cut to it.
    const QRect bounds(std::clamp(left, -most, most), std::clamp(top, -most, most), std::clamp(width, 0, most),
                       std::clamp(height, 0, most));
    if (bounds == widget_->geometry())
        return;
    const bool resized = bounds.size() != widget_->size();
    // A window is moved by its frame and sized by its client area, which is what move and resize
    // do with a window in Qt.
    if (widget_->isWindow()) {
        widget_->move(bounds.topLeft());
        widget_->resize(bounds.size());
    } else {
        widget_->setGeometry(bounds);
    }
    if (resized)
        Resized();
    RequestAlign();
}

// The whole widget, unless a derived control says otherwise.
int TControl::ClientWidth() const { return Width(); }

int TControl::ClientHeight() const { return Height(); }

void TControl::SetAlign(TAlign align)
{
    if (align == align_)
        return;
    align_ = align;
    if (parent_)
        parent_->AlignControls();
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    // A control without a parent only records the flag; SetParent applies it.
    if (widget_ && parent_)
        widget_->setVisible(visible);
    RequestAlign();
}

bool TControl::Showing() const { return widget_ && widget_->isVisible(); }

void TControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void TControl::SetText(const QString &text)
{
    // Compared with GetText, which a derived control may read from its widget, rather than with
    // text_.
    if (text == GetText())
        return;
    text_ = text;
    TextChanged();
}

bool TControl::ShowHint() const
{
    // While parentShowHint_ is set, the answer comes from up the parent chain; SetShowHint breaks
    // that link.
    if (parentShowHint_ && parent_)
        return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool showHint)
{
    showHint_ = showHint;
    parentShowHint_ = false;
}

void TControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (!widget_)
        return;
    // crDefault unsets the cursor, so the widget shows its parent's cursor.
    if (cursor == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(CursorShapeOf(cursor));
}

void TControl::SetAction(TBasicAction *action) { SetReference(action_, action); }

void TControl::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    AdoptParentFont();
}

void TControl::AdoptParentFont()
{
    if (!parentFont_ || !parent_)
        return;
    // The flag keeps FontChange from taking the copied font for a change of the control's own,
    // which would stop it following the parent.
    adoptingFont_ = true;
    font_->Assign(*parent_->Font());
    adoptingFont_ = false;
    FontChanged();
}

void TControl::FontChange(TObject *)
{
    // Any other change to the font is the control's own, so the parent's font is no longer
    // followed.
    if (!adoptingFont_) {
        parentFont_ = false;
        FontChanged();
    }
}

void TControl::FontChanged()
{
    if (!widget_)
        return;
    widget_->setFont(font_->ToQFont());
    QPalette palette = widget_->palette();
    // A disabled control's text stays the desktop's grey, whatever colour its font has.
    SetEnabledColour(palette, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText},
                     ColorToQColor(font_->Color()));
    widget_->setPalette(palette);
    widget_->update();
}

void TControl::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    ColorChanged();
}

void TControl::ColorChanged()
{
    if (!widget_)
        return;
    QPalette palette = widget_->palette();
    const QColor color = ColorToQColor(color_);
    // The Window role takes the colour in every group, including Disabled.
    palette.setColor(QPalette::Window, color);
    // The face of a field or button shows the desktop's disabled look while the control is disabled.
    SetEnabledColour(palette, {QPalette::Base, QPalette::Button}, color);
    widget_->setPalette(palette);
    widget_->update();
}

bool TControl::DialogKey(int) { return false; }

void TControl::SetPopupMenu(TPopupMenu *menu) { SetReference(popupMenu_, menu); }

TPoint TControl::ScreenToClient(const TPoint &point) const
{
    const QWidget *client = widget_;
    // A windowed control maps the point against its client widget; without a widget the point
    // comes back unchanged.
    if (const auto *control = dynamic_cast<const TWinControl *>(this))
        client = control->ClientWidget();
    const QPoint local = client ? client->mapFromGlobal(QPoint(point.X, point.Y)) : QPoint(point.X, point.Y);
    return {local.x(), local.y()};
}

QImage TControl::Snapshot() const { return widget_ ? widget_->grab().toImage() : QImage(); }

void TControl::Invalidate()
{
    if (widget_)
        widget_->update();
}

void TControl::Repaint()
{
    if (widget_)
        widget_->repaint();
}

void TControl::Update()
{
    // Unlike Repaint, a hidden widget is not painted; Invalidate only schedules a paint.
    if (widget_ && widget_->isVisible())
        widget_->repaint();
}

void TControl::Click() { onClick_(this); }

void TControl::Resized() { onResize_(this); }

// Only aligned controls take part in most parents' layout: a tool bar of thousands of buttons placed by hand
// is built without laying it out again for each one.
bool TControl::ShapesLayoutOf(const TWinControl *parent) const
{
    return align_ != alNone || parent->FollowsEveryControl();
}

void TControl::RequestAlign()
{
    if (parent_ && ShapesLayoutOf(parent_))
        parent_->AlignControls();
}

// References to an action or a pop-up menu that is being removed are cleared, so the control keeps
// none to a freed component.
void TControl::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    if (component == action_)
        action_ = nullptr;
    if (component == popupMenu_)
        popupMenu_ = nullptr;
}

// The first non-empty hint up the parent chain: a button without a hint on a panel whose hint is
// "Tools|Edit tools" takes the panel's.
QString TControl::EffectiveHint() const
{
    for (const TControl *control = this; control; control = control->parent_)
        if (!control->hint_.isEmpty())
            return control->hint_;
    return {};
}

bool TControl::eventFilter(QObject *watched, QEvent *event)
{
    // Events of any other object pass through untouched.
    if (watched != widget_)
        return false;
    bool handled = false;
    CallHandler(this, [&] { handled = WidgetEvent(event); });
    return handled;
}

// Returns true only where the widget must not handle the event itself.
bool TControl::WidgetEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        Application->SetHint(GetLongHint(EffectiveHint()));
        return false;
    case QEvent::Leave:
        // The pointer is back over the parent, so the status hint becomes the parent's.
        Application->SetHint(parent_ ? GetLongHint(parent_->EffectiveHint()) : QString());
        return false;
    case QEvent::ToolTip:
        ShowToolTip(event);
        return true;
    case QEvent::Resize:
        // Only a real change of size counts as a resize.
        if (static_cast<QResizeEvent *>(event)->size() != static_cast<QResizeEvent *>(event)->oldSize())
            Resized();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        MouseEvent(event);
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return DragEvent(event);
    default:
        return false;
    }
}

void TControl::ShowToolTip(QEvent *event)
{
    const QString tip = GetShortHint(EffectiveHint());
    // With hints off or an empty short hint, any tip already showing is hidden.
    if (ShowHint() && !tip.isEmpty())
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, widget_);
    else
        QToolTip::hideText();
}

void TControl::MouseEvent(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    TShiftState shift = ShiftOf(mouse->modifiers(), mouse->buttons());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only a left press can turn into a click.
        pressed_ = mouse->button() == Qt::LeftButton;
        onMouseDown_(this, ButtonOf(mouse->button()), shift, at.x(), at.y());
        break;
    case QEvent::MouseButtonDblClick:
        // A double click reaches onMouseDown_ with ssDouble as well; only the left button fires
        // onDblClick_.
        onMouseDown_(this, ButtonOf(mouse->button()), shift | ssDouble, at.x(), at.y());
        if (mouse->button() == Qt::LeftButton)
            onDblClick_(this);
        break;
    case QEvent::MouseButtonRelease: {
        // Releasing a button ends any drag that was waiting for the pointer to move.
        dragPending_ = false;
        // A click is a left press and release with the release inside the widget; ClicksOnMouseUp
        // lets a derived control fire Click some other way.
        const bool click = pressed_ && mouse->button() == Qt::LeftButton && widget_->rect().contains(at);
        pressed_ = false;
        onMouseUp_(this, ButtonOf(mouse->button()), shift, at.x(), at.y());
        if (click && ClicksOnMouseUp())
            Click();
        if (mouse->button() == Qt::RightButton && popupMenu_ && widget_->rect().contains(at))
            popupMenu_->Popup(int(mouse->globalPosition().x()), int(mouse->globalPosition().y()));
        break;
    }
    default:
        onMouseMove_(this, shift, at.x(), at.y());
        // A waiting drag starts once the pointer is the threshold from its origin, counted as x
        // plus y distance: from (10,10) with threshold 5, (13,12) starts it.
        if (dragPending_ && (mouse->buttons() & Qt::LeftButton) &&
            (at - dragOrigin_).manhattanLength() >= dragThreshold_)
            StartDrag();
        break;
    }
}

void TControl::SetOnMouseMove(TMouseMoveEvent event)
{
    onMouseMove_ = event;
    // Tracking makes moves with no button held reach the handler; clearing the handler leaves
    // tracking on.
    if (widget_ && event.Assigned())
        widget_->setMouseTracking(true);
}

void TControl::BeginDrag(bool immediate, int threshold)
{
    if (immediate) {
        StartDrag();
        return;
    }
    dragPending_ = true;
    // The origin is where the cursor is now, in the widget's coordinates; a negative threshold
    // takes Qt's start-drag distance.
    dragOrigin_ = widget_ ? widget_->mapFromGlobal(QCursor::pos()) : QPoint();
    dragThreshold_ = threshold < 0 ? QApplication::startDragDistance() : threshold;
}

void TControl::StartDrag()
{
    dragPending_ = false;
    if (!widget_)
        return;
    // Qt owns the drag once it ran and frees it.
    auto *drag = new QDrag(widget_);
    drag->setMimeData(new TDragData(this));
    // exec runs until the drag ends, and offers only a copy.
    drag->exec(Qt::CopyAction);
}

void TControl::SetOnDragOver(TDragOverEvent event)
{
    onDragOver_ = event;
    // The widget takes drops only while a drag-over handler is set.
    if (widget_)
        widget_->setAcceptDrops(event.Assigned());
}

bool TControl::DragEvent(QEvent *event)
{
    // A leave passes on to the widget.
    if (event->type() == QEvent::DragLeave)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    // A drag of another module carries its own class: dynamic_cast, not qobject_cast.
    const auto *data = dynamic_cast<const TDragData *>(drop->mimeData());
    TControl *source = data ? data->Source() : nullptr;
    // Only drags that began at a control, over a control with a drag-over handler, are handled
    // here.
    if (!source || !onDragOver_.Assigned())
        return false;
    const QPoint at = drop->position().toPoint();
    bool accept = false;
    // A drop is always accepted and goes to onDragDrop_; an enter or move is accepted only if the
    // drag-over handler sets accept.
    if (event->type() == QEvent::Drop) {
        accept = true;
        onDragDrop_(this, source, at.x(), at.y());
    } else {
        onDragOver_(this, source, at.x(), at.y(), event->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove,
                    accept);
    }
    drop->setDropAction(Qt::CopyAction);
    drop->setAccepted(accept);
    return true;
}
