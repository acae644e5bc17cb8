/*
 * A combo box control over a QComboBox. It has an owner-drawn mode in which each list row and the
 * closed box's field are painted by DrawItem; DrawItem either calls the user's draw handler or
 * fills the row and writes the item's text. The item list lives in a TStringList, and each change
 * to it is copied into the widget by ItemsChanged. The style decides whether the widget is
 * editable and which item delegate it uses. A user's pick or typing reaches onChange_ through
 * CallHandler. One canvas serves both the delegate and the closed box, and holds a painter only
 * during a DrawItem call.
 */
#include "controls/ComboBox.h"

#include "forms/Application.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStylePainter>

namespace {
// Dark text on a light field comes out about as grey as the desktop's disabled text; colours stay recognisable.
constexpr qreal DisabledItemOpacity = 0.4;

// Maps Qt's view-item state to owner-draw flags: a selected, focused, enabled row gives odSelected
// | odFocused.
TOwnerDrawState DrawStateOf(const QStyleOptionViewItem &option)
{
    TOwnerDrawState state = 0;
    if (option.state & QStyle::State_Selected)
        state |= odSelected;
    if (option.state & QStyle::State_HasFocus)
        state |= odFocused;
    if (!(option.state & QStyle::State_Enabled))
        state |= odDisabled;
    return state;
}

// The items of an owner-drawn list, each drawn by the control.
class TOwnerDrawDelegate : public QAbstractItemDelegate {
public:
    TOwnerDrawDelegate(QObject *parent, TComboBox *combo) : QAbstractItemDelegate(parent), combo_(combo) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        combo_->DrawItem(*painter, option.rect, index.row(), DrawStateOf(option));
    }
    // Every row is as high as the control's ItemHeight, whatever it holds; only the width follows
    // the view.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), combo_->ItemHeight()};
    }

private:
    TComboBox *combo_;
};
} // namespace

// The closed box of an owner-drawn list shows its item as the control draws it.
class TComboBoxWidget : public QComboBox {
public:
    explicit TComboBoxWidget(TComboBox *combo) : combo_(combo) {}

protected:
    // The frame and arrow are drawn with no text or icon, and the current item is painted into the
    // edit field's rectangle. With no current item, only the empty frame shows.
    void paintEvent(QPaintEvent *event) override
    {
        if (!combo_->OwnerDrawn()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Emptied so the style writes no text or icon of its own under the owner's drawing.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0)
            return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState state = odComboBoxEdit;
        // A focused closed box is drawn as a highlighted item.
        if (hasFocus())
            state |= odSelected | odFocused;
        if (!isEnabled()) {
            // Faded, as the desktop shows a disabled field, whatever colours the handler draws with.
            state |= odDisabled;
            painter.setOpacity(DisabledItemOpacity);
        }
        combo_->DrawItem(painter, field, currentIndex(), state);
    }

private:
    TComboBox *combo_;
};

// activated is emitted only for a user's pick, so setting the index in code calls no onChange_.
TComboBox::TComboBox(TComponent *owner)
    : TWinControl(owner, new TComboBoxWidget(this)), items_(new TStringList), canvas_(new TCanvas)
{
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    SetStyle(csDropDown);
    items_->SetOnChange(MakeEvent<&TComboBox::ItemsChanged>(this));
    QObject::connect(Combo(), &QComboBox::activated, this,
                     [this] { CallHandler(this, [this] { onChange_(this); }); });
}

// Unhooks the list so no change it reports after this body has run reaches ItemsChanged.
TComboBox::~TComboBox() { items_->SetOnChange({}); }

QComboBox *TComboBox::Combo() const { return static_cast<QComboBox *>(Widget()); }

// The delegate Qt had is kept before the owner-draw one replaces it, so turning owner-draw off
// restores it. The owner-draw delegate is made once, as a child of the combo widget. A line edit
// is connected each time the box turns editable; textEdited reports typing only, not setEditText.
void TComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    QComboBox *combo = Combo();
    if (!combo)
        return;
    if (OwnerDrawn() && combo->itemDelegate() != ownerDelegate_) {
        plainDelegate_ = combo->itemDelegate();
        if (!ownerDelegate_)
            ownerDelegate_ = new TOwnerDrawDelegate(combo, this);
        combo->setItemDelegate(ownerDelegate_);
    } else if (!OwnerDrawn() && ownerDelegate_ && combo->itemDelegate() == ownerDelegate_) {
        combo->setItemDelegate(plainDelegate_);
    }
    combo->update();
    const bool editable = style == csDropDown || style == csSimple;
    if (editable == combo->isEditable())
        return;
    combo->setEditable(editable);
    if (editable)
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                         [this] { CallHandler(this, [this] { onChange_(this); }); });
}

int TComboBox::ItemIndex() const { return Combo() ? Combo()->currentIndex() : -1; }

// An index outside the list, such as 5 with 3 items, clears the selection to -1.
void TComboBox::SetItemIndex(int index)
{
    if (Combo())
        Combo()->setCurrentIndex(index >= 0 && index < Combo()->count() ? index : -1);
}

QString TComboBox::GetText() const { return Combo() ? Combo()->currentText() : QString(); }

void TComboBox::TextChanged()
{
    QComboBox *combo = Combo();
    if (!combo)
        return;
    // An editable box shows the text as it is; a fixed list selects the item whose text it is.
    if (combo->isEditable())
        combo->setEditText(text_);
    else
        combo->setCurrentIndex(items_->IndexOf(text_));
}

// Rebuilds the widget's items from items_ and keeps the current index where it still exists: index
// 4 with only 3 items left becomes -1. syncing_ stops a change made during the rebuild from
// starting another.
void TComboBox::ItemsChanged(TObject *)
{
    QComboBox *combo = Combo();
    if (!combo || syncing_)
        return;
    syncing_ = true;
    const int index = combo->currentIndex();
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items_->ToStringList());
    combo->setCurrentIndex(index < combo->count() ? index : -1);
    // clear() wiped the typed text, so an editable box with nothing selected gets it back.
    if (combo->isEditable() && index < 0)
        combo->setEditText(text);
    syncing_ = false;
}

void TComboBox::SetItemHeight(int height)
{
    // At least 1; laying out the items again makes an open list ask sizeHint for the new height.
    itemHeight_ = std::max(height, 1);
    if (Combo())
        Combo()->view()->doItemsLayout();
}

void TComboBox::DrawItem(QPainter &painter, const QRect &rect, int index, TOwnerDrawState state)
{
    // An index outside the list draws nothing.
    if (index < 0 || index >= items_->Count())
        return;
    painter.save();
    // Clipped to the row, so a handler cannot draw over its neighbours; restore() undoes the clip
    // and any opacity the caller set.
    painter.setClipRect(rect, Qt::IntersectClip);
    TCanvas *canvas = canvas_.get();
    canvas->SetPainter(&painter);
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(state & odSelected ? clHighlight : Color());
    if (state & odSelected)
        canvas->Font()->SetColor(clHighlightText);
    const TRect itemRect = TRect::FromQRect(rect);
    // A handler draws the whole row itself, with the brush and font prepared above; without one
    // the row is filled and its text is written 2 pixels in.
    if (onDrawItem_.Assigned()) {
        CallHandler(this, [&] { onDrawItem_(this, index, itemRect, state); });
    } else {
        canvas->FillRect(itemRect);
        canvas->TextOut(itemRect.Left + 2, itemRect.Top, items_->Strings(index));
    }
    // The painter lives only for this paint, so the canvas lets go of it.
    canvas->SetPainter(nullptr);
    painter.restore();
}
