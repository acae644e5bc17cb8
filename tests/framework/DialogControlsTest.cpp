/*
 * Checks the dialog-related controls through the Qt widgets behind them, their published
 * properties and pictures of how they draw. Each test builds a parentless TForm on the stack and
 * creates controls owned by it, so they are destroyed with the form when the test ends. Results
 * are read back through Widget(), Snapshot(), property() or direct Qt calls on the underlying
 * widget. Event handlers are plain structs bound with MakeEvent, which record their calls as
 * counts or strings for the test to compare. The colour dialog is answered by a TModalHookScope
 * callback instead of being shown.
 */
#include "controls/BitBtn.h"
#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/PaintBox.h"
#include "controls/Panel.h"
#include "controls/ScrollBox.h"
#include "controls/SpeedButton.h"
#include "controls/SpinButton.h"
#include "controls/SpinEdit.h"
#include "dialogs/ColorDialog.h"
#include "forms/Form.h"
#include "forms/ModalHook.h"
#include "menus/Menus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Records each OnDrawItem call as "index hHeight", adding " selected" and " edit" for those state
// flags, so item 0 drawn selected at height 20 gives "0 h20 selected". It then paints a swatch in
// the colour stored as the item's object.
struct TItemDrawings {
    TComboBox *combo = nullptr;
    QStringList calls;
    void DrawItem(TWinControl *control, int index, TRect rect, TOwnerDrawState state)
    {
        calls << QStringLiteral("%1 h%2%3%4")
                     .arg(index)
                     .arg(rect.Height())
                     .arg(state & odSelected ? " selected" : "")
                     .arg(state & odComboBoxEdit ? " edit" : "");
        // The handler assumes only a combo box sends it, since it casts the control to reach its
        // canvas.
        TCanvas *canvas = static_cast<TComboBox *>(control)->Canvas();
        canvas->FillRect(rect);
        // The colour was stored in the object pointer by AddObject, and this cast reverses that.
        canvas->Brush()->SetColor(TColor(reinterpret_cast<quintptr>(combo->Items()->Objects(index))));
        // The swatch is inset by 2 pixels and spans from x+2 to x+40, leaving the rest of the row
        // free.
        canvas->Rectangle(rect.Left + 2, rect.Top + 2, rect.Left + 40, rect.Bottom - 2);
    }
};

// Counts OnPaint calls and records the brush colour the canvas has when painting starts.
struct TPaintCounter {
    TPaintBox *box = nullptr;
    TColor brushAtStart = 0;
    int paints = 0;
    void Paint(TObject *)
    {
        ++paints;
        // The colour is read before this handler sets red, so it shows what the control gave the
        // canvas.
        brushAtStart = box->Canvas()->Brush()->Color();
        box->Canvas()->Brush()->SetColor(clRed);
        box->Canvas()->FillRect(Rect(0, 0, 10, 10));
    }
};

// Counts OnChange calls from the spin edit.
struct TSpinChanges {
    int count = 0;
    void Changed(TObject *) { ++count; }
};

// How many pixels of the picture's part have exactly that colour: a text's strokes have its colour.
int PixelsOf(const QImage &image, const QColor &color, const QRect &part = {})
{
    // A null part means the whole image. Any other part is clipped to the image, because a menu
    // entry's geometry can reach past the grabbed picture.
    const QRect area = part.isNull() ? image.rect() : part & image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// Records the direction and the sender's name, so a test can check that the right control is
// passed.
struct TSpinClicks {
    QStringList calls;
    void Up(TObject *sender) { calls << "up " + static_cast<TComponent *>(sender)->Name(); }
    void Down(TObject *sender) { calls << "down " + static_cast<TComponent *>(sender)->Name(); }
};
} // namespace

TEST(DialogControls, GroupBoxFramesItsCaptionAndKeepsAlignedControlsInside)
{
    TForm form(nullptr);
    auto *group = new TGroupBox(&form);
    group->SetParent(&form);
    group->SetCaption("Field colors");
    // The caption reaches both the QGroupBox title and the published Caption property.
    EXPECT_EQ(static_cast<QGroupBox *>(group->Widget())->title(), "Field colors");
    EXPECT_EQ(group->property("Caption").toString(), "Field colors");
    auto *inside = new TPanel(&form);
    inside->SetParent(group);
    inside->SetAlign(alClient);
    // Parenting to the group box moves the panel's widget inside the group's widget.
    EXPECT_EQ(inside->Widget()->parentWidget(), group->Widget());
    // An alClient control fills the inside of the frame: 1 pixel from the left, below the caption,
    // and ending 1 pixel above the group's bottom edge.
    EXPECT_EQ(inside->Left(), 1);
    EXPECT_GT(inside->Top(), 5);
    EXPECT_EQ(inside->Top() + inside->Height(), group->Height() - 1);
}

TEST(DialogControls, SpinEditKeepsItsValueWithinTheLimitsAndReportsEveryChange)
{
    TForm form(nullptr);
    auto *spin = new TSpinEdit(&form);
    spin->SetParent(&form);
    TSpinChanges changes;
    spin->SetOnChange(MakeEvent<&TSpinChanges::Changed>(&changes));
    // Equal limits mean none.
    spin->SetValue(100000);
    // With both limits at 0, nothing is clamped.
    EXPECT_EQ(spin->Value(), 100000);
    spin->SetMaxValue(255);
    // Setting the maximum clamps the current value at once, from 100000 to 255.
    EXPECT_EQ(spin->Value(), 255);
    spin->SetValue(-4);
    // -4 is below the minimum of 0, so it is clamped to 0, and the text follows the value.
    EXPECT_EQ(spin->Value(), 0);
    EXPECT_EQ(spin->Text(), "0");
    // The 3 changes are to 100000, to 255 and to 0, so a clamp counts as a change.
    EXPECT_EQ(changes.count, 3);
    spin->SetText("17");
    EXPECT_EQ(spin->Value(), 17);
    spin->SetText("abc");
    // Text that does not parse leaves the last value, 17.
    EXPECT_EQ(spin->Value(), 17);
    // Typed and stepped changes count as well.
    auto *box = static_cast<QSpinBox *>(spin->Widget());
    // The count is taken here, so that changes made through the text above do not matter.
    const int before = changes.count;
    // The step goes through Qt directly, not through SetValue, and must still reach OnChange.
    box->stepUp();
    EXPECT_EQ(spin->Value(), 18);
    EXPECT_EQ(changes.count, before + 1);
    EXPECT_EQ(spin->property("MaxValue").toInt(), 255);
}

TEST(DialogControls, PaintBoxPaintsThroughItsCanvasInItsColour)
{
    TForm form(nullptr);
    auto *box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 40, 30);
    box->SetColor(clAqua);
    TPaintCounter counter;
    counter.box = box;
    box->SetOnPaint(MakeEvent<&TPaintCounter::Paint>(&counter));
    // Taking a snapshot renders the box, which runs OnPaint.
    const QImage shot = box->Snapshot();
    EXPECT_GE(counter.paints, 1);
    // The canvas starts with the control's colour as its brush.
    EXPECT_EQ(counter.brushAtStart, clAqua);
    // (5,5) lies inside the 10x10 square the handler filled with red.
    EXPECT_EQ(QColorToColor(shot.pixelColor(5, 5)), clRed);
}

TEST(DialogControls, OwnerDrawnComboDrawsItsItemsAndItsClosedBoxThroughOnDrawItem)
{
    TForm form(nullptr);
    auto *combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csOwnerDrawFixed);
    combo->SetItemHeight(20);
    // Each item's colour is carried as its object pointer, through quintptr.
    combo->Items()->AddObject("clRed", reinterpret_cast<TObject *>(quintptr(clRed)));
    combo->Items()->AddObject("clBlue", reinterpret_cast<TObject *>(quintptr(clBlue)));
    // Item 1, blue, is current, so the closed box must draw item 1.
    combo->SetItemIndex(1);
    TItemDrawings drawings;
    drawings.combo = combo;
    combo->SetOnDrawItem(MakeEvent<&TItemDrawings::DrawItem>(&drawings));
    EXPECT_EQ(combo->property("ItemHeight").toInt(), 20);

    // The closed box is drawn through OnDrawItem, flagged with odComboBoxEdit.
    const QImage closed = combo->Snapshot();
    ASSERT_FALSE(drawings.calls.isEmpty());
    EXPECT_TRUE(drawings.calls.last().startsWith("1 ")) << drawings.calls.last().toStdString();
    EXPECT_TRUE(drawings.calls.last().endsWith(" edit"));
    bool swatch = false;
    // The swatch's x position is not fixed, so the whole middle row is scanned for a blue pixel.
    for (int x = 0; x < closed.width() && !swatch; ++x)
        swatch = QColorToColor(closed.pixelColor(x, closed.height() / 2)) == clBlue;
    EXPECT_TRUE(swatch);

    drawings.calls.clear();
    // The form is shown so that the popup can open.
    form.Show();
    auto *box = static_cast<QComboBox *>(combo->Widget());
    box->showPopup();
    QAbstractItemView *list = box->view();
    // Making item 0 current is what makes it draw with odSelected.
    list->setCurrentIndex(list->model()->index(0, 0));
    const QImage shown = list->grab().toImage();
    box->hidePopup();
    EXPECT_TRUE(drawings.calls.contains("0 h20 selected")) << drawings.calls.join("|").toStdString();
    EXPECT_TRUE(drawings.calls.contains("1 h20")) << drawings.calls.join("|").toStdString();
    // Rows are 20 high, so (10,10) falls in item 0's red swatch and (10,30) in item 1 (rows 20 to
    // 39), both within the swatch's 2 to 40 pixel span.
    EXPECT_EQ(QColorToColor(shown.pixelColor(10, 10)), clRed);
    EXPECT_EQ(QColorToColor(shown.pixelColor(10, 30)), clBlue);

    // Back to a plain list: the items show their texts again.
    combo->SetStyle(csDropDownList);
    drawings.calls.clear();
    // Grabbing redraws the list, and no call may reach OnDrawItem once the style is plain.
    list->grab();
    EXPECT_TRUE(drawings.calls.isEmpty());
}

TEST(DialogControls, FlatSpeedButtonDropsItsHoverLookOnMouseLeave)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto *button = new TSpeedButton(&form);
    button->SetParent(&form);
    button->SetFlat(true);
    button->SetCaption("Find");
    form.Show();
    const QImage plain = button->Snapshot();
    // The hover state is set directly, without moving a real mouse.
    button->Widget()->setAttribute(Qt::WA_UnderMouse, true);
    // The hover look must differ from the plain one, or the check below would prove nothing.
    ASSERT_NE(button->Snapshot(), plain);
    // MouseLeave must restore exactly the plain picture.
    button->MouseLeave();
    EXPECT_EQ(button->Snapshot(), plain);
}

TEST(DialogControls, SpinButtonSplitsItsHeightBetweenUpAndDownAndReportsEachClick)
{
    TForm form(nullptr);
    auto *spin = new TSpinButton(&form);
    spin->SetName("SpinButton3");
    spin->SetParent(&form);
    spin->SetBounds(48, 8, 16, 23);
    // The height of 23 is split so the up button gets 23/2 = 11 pixels and the down button the
    // remaining 12, starting at y 11.
    EXPECT_EQ(spin->UpButton()->geometry(), QRect(0, 0, 16, 11));
    EXPECT_EQ(spin->DownButton()->geometry(), QRect(0, 11, 16, 12));
    // Both buttons repeat while held.
    EXPECT_TRUE(spin->UpButton()->autoRepeat() && spin->DownButton()->autoRepeat());
    TSpinClicks clicks;
    spin->SetOnUpClick(MakeEvent<&TSpinClicks::Up>(&clicks));
    spin->SetOnDownClick(MakeEvent<&TSpinClicks::Down>(&clicks));
    spin->UpButton()->click();
    spin->DownButton()->click();
    spin->DownButton()->click();
    // Each click is reported in order, with the sender's name.
    EXPECT_EQ(clicks.calls, QStringList({"up SpinButton3", "down SpinButton3", "down SpinButton3"}));
}

TEST(DialogControls, ScrollBoxRangeFollowsItsControlsAndAlignedControlsFillItsClientArea)
{
    TForm form(nullptr);
    auto *box = new TScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 200, 100);
    // The frame takes part of the 200 pixels.
    EXPECT_LT(box->ClientWidth(), 200);
    // With no controls, the range is empty.
    EXPECT_EQ(box->Range(), QSize(0, 0));

    auto *wide = new TPanel(&form);
    wide->SetParent(box);
    // Children go into the client widget that scrolls, not into the box's own widget.
    EXPECT_EQ(wide->Widget()->parentWidget(), box->ClientWidget());
    wide->SetBounds(50, 20, 300, 40);
    // The range reaches the controls' far edges: 50+300 = 350 wide and 20+40 = 60 high.
    EXPECT_EQ(box->Range(), QSize(350, 60));
    wide->SetBounds(10, 20, 30, 400);
    // After the move, the range is 10+30 = 40 by 20+400 = 420, so it also shrinks.
    EXPECT_EQ(box->Range(), QSize(40, 420));
    wide->Hide();
    // A hidden control does not count toward the range.
    EXPECT_EQ(box->Range(), QSize(0, 0));

    // An aligned control takes the client area, not the scrolled range, and follows the box's size.
    wide->Show();
    auto *filling = new TPanel(&form);
    filling->SetParent(box);
    filling->SetAlign(alClient);
    // The filling panel sits at the client origin with the client size.
    EXPECT_EQ(filling->Widget()->geometry(), QRect(0, 0, box->ClientWidth(), box->ClientHeight()));
    box->SetBounds(0, 0, 300, 200);
    // After the box is resized, the filling panel follows the new client size.
    EXPECT_EQ(filling->Widget()->geometry(), QRect(0, 0, box->ClientWidth(), box->ClientHeight()));
    // The width comes from the filling panel, since the tall panel ends at 40. The height of 420
    // comes from the tall panel, shown again.
    EXPECT_EQ(box->Range(), QSize(box->ClientWidth(), 420));
}

TEST(DialogControls, ColorDialogOpensOnItsColourAndTakesTheChoiceOnlyWhenConfirmed)
{
    TColorDialog dialog(nullptr);
    dialog.SetOptions(cdSolidColor);
    dialog.SetColor(clBtnFace);
    QColor opened;
    {
        // The callback answers in place of a user. It checks the request, records the colour the
        // dialog opened on, picks a new colour and returns 1 to confirm.
        TModalHookScope scope([&](const TModalRequest &request) {
            EXPECT_EQ(request.Kind, mkCommonDialog);
            EXPECT_EQ(request.Source, &dialog);
            auto *window = qobject_cast<QColorDialog *>(request.Window);
            opened = window->currentColor();
            window->setCurrentColor(QColor(0x12, 0x34, 0x56));
            return 1;
        });
        // The scope ends here, so the later Execute uses the cancelling hook instead.
        EXPECT_TRUE(dialog.Execute());
    }
    // A system colour opens as the colour it stands for.
    EXPECT_EQ(QColorToColor(opened), ColorToRGB(clBtnFace));
    // A confirmed choice becomes the dialog's Color.
    EXPECT_EQ(dialog.Color(), RGB(0x12, 0x34, 0x56));

    // Returning 0 cancels, so the red chosen in the window must be dropped.
    TModalHookScope cancel([](const TModalRequest &request) {
        qobject_cast<QColorDialog *>(request.Window)->setCurrentColor(Qt::red);
        return 0;
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), RGB(0x12, 0x34, 0x56));
}

TEST(DialogControls, DisabledControlsAreDrawnGreyWhateverTheirFontColour)
{
    TForm form(nullptr);
    // There are 10 pairs at 40 pixels each, so the last row spans y 360 to 390 and fits in 440.
    form.SetBounds(0, 0, 400, 440);
    // An enabled control and a disabled twin below it, both with a font colour no frame or face of the desktop has.
    QList<std::pair<TControl *, TControl *>> twins;
    // A generic lambda. Each pair gets the next 40-pixel row, with the enabled control at x 0 and
    // its twin at x 200. Both get a maroon font and the same set-up, and only the second is
    // disabled.
    const auto both = [&]<typename T>(T *enabled, T *disabled, const auto &setUp) {
        const int top = 40 * int(twins.size());
        for (T *control : {enabled, disabled}) {
            control->SetParent(&form);
            control->SetBounds(control == enabled ? 0 : 200, top, 150, 30);
            control->Font()->SetColor(clMaroon);
            setUp(control);
        }
        disabled->SetEnabled(false);
        twins.append(std::pair<TControl *, TControl *>(enabled, disabled));
    };
    // "Mmm" gives many stroke pixels to count.
    const auto texted = [](TControl *control) { control->SetText(QStringLiteral("Mmm")); };
    both(new TButton(&form), new TButton(&form), texted);
    both(new TBitBtn(&form), new TBitBtn(&form), texted);
    both(new TSpeedButton(&form), new TSpeedButton(&form), texted);
    both(new TEdit(&form), new TEdit(&form), texted);
    both(new TCheckBox(&form), new TCheckBox(&form), texted);
    both(new TLabel(&form), new TLabel(&form), texted);
    both(new TPanel(&form), new TPanel(&form), texted);
    // A spin edit shows its value, here the digits 111, instead of a set text.
    both(new TSpinEdit(&form), new TSpinEdit(&form), [](TSpinEdit *spin) { spin->SetValue(111); });
    // Returns a set-up for the given style. It selects the only item, so the closed box shows its
    // text.
    const auto listed = [](TComboBoxStyle style) {
        return [style](TComboBox *combo) {
            combo->SetStyle(style);
            combo->Items()->Add(QStringLiteral("Mmm"));
            combo->SetItemIndex(0);
        };
    };
    both(new TComboBox(&form), new TComboBox(&form), listed(csDropDownList));
    // No OnDrawItem is set here, yet the enabled owner-drawn combo is still expected to show
    // maroon text.
    both(new TComboBox(&form), new TComboBox(&form), listed(csOwnerDrawFixed));
    form.Show();
    const QColor fontColour = ColorToQColor(clMaroon);
    for (const auto &[enabled, disabled] : twins) {
        // The class name is attached to failures, so a failing pair can be told apart.
        SCOPED_TRACE(enabled->ClassName().toStdString());
        EXPECT_GT(PixelsOf(enabled->Snapshot(), fontColour), 0);
        // Not one pixel of the disabled twin may carry the font colour.
        EXPECT_EQ(PixelsOf(disabled->Snapshot(), fontColour), 0);
    }

    // Menu entries take the desktop's text colour, and its grey when disabled.
    TPopupMenu popup(nullptr);
    // Both entries have the same caption, so only their enabled state differs.
    for (const char *caption : {"Mmm", "Mmm"}) {
        auto *item = new TMenuItem(&popup);
        item->SetCaption(QString::fromLatin1(caption));
        popup.Items()->Add(item);
    }
    popup.Items()->Items(1)->SetEnabled(false);
    QMenu *menu = popup.Menu();
    // adjustSize lays out the menu without popping it up, so that grab and actionGeometry have
    // sizes to work with.
    menu->adjustSize();
    const QImage entries = menu->grab().toImage();
    // The first entry's part must contain the active text colour, and the disabled second entry
    // none of it.
    const QColor text = menu->palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_GT(PixelsOf(entries, text, menu->actionGeometry(menu->actions()[0])), 0);
    EXPECT_EQ(PixelsOf(entries, text, menu->actionGeometry(menu->actions()[1])), 0);
}
