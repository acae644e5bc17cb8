/*
 * Paints a panel and reserves room for its frame. Paint fills the client area with the panel's
 * colour, draws the outer bevel, steps in by the border width, draws the inner bevel, then writes
 * the caption, engraved when the panel is disabled. AdjustClientRect shrinks the area given to
 * child controls by the same total frame. The bevel and border setters therefore re-align the
 * children before they repaint.
 */
#include "controls/Panel.h"

#include <QPainter>

TPanel::TPanel(TComponent *owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel bevel)
{
    bevelInner_ = bevel;
    AlignControls();
    Invalidate();
}

void TPanel::SetBevelOuter(TPanelBevel bevel)
{
    bevelOuter_ = bevel;
    AlignControls();
    Invalidate();
}

void TPanel::SetBevelWidth(int width)
{
    bevelWidth_ = width;
    AlignControls();
    Invalidate();
}

void TPanel::SetBorderWidth(int width)
{
    borderWidth_ = width;
    AlignControls();
    Invalidate();
}

void TPanel::AdjustClientRect(QRect &rect) const
{
    // A bvSpace bevel counts here like a drawn one, because Paint also steps in by its width. For
    // example, bevel width 1 with both bevels raised and border width 2 gives a frame of 4, so a
    // 185x41 rectangle becomes 4..181 by 4..37.
    const int bevels = (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
    const int frame = borderWidth_ + bevels;
    rect.adjust(frame, frame, -frame, -frame);
}

void TPanel::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    const auto bevel = [&](TPanelBevel kind) {
        if (kind == bvNone)
            return;
        if (kind == bvSpace) {
            // A space bevel draws nothing but leaves a gap of bevelWidth_, so the inner bevel and
            // caption sit where a drawn bevel would put them.
            InflateRect(rect, -bevelWidth_, -bevelWidth_);
            return;
        }
        const bool raised = kind == bvRaised;
        // Raised and lowered bevels pass the same two colours in swapped order.
        Frame3D(canvas, rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight,
                bevelWidth_);
    };
    bevel(bevelOuter_);
    // The border gap lies between the two bevels, in the same order as the sum in
    // AdjustClientRect.
    InflateRect(rect, -borderWidth_, -borderWidth_);
    bevel(bevelInner_);
    if (Caption().isEmpty())
        return;
    // There is no painter when the canvas has no device to draw on, so the caption is skipped.
    TCanvas::TDrawScope painter(*canvas);
    if (!painter)
        return;
    painter->setFont(canvas->DeviceFont());
    const Qt::Alignment horizontal = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                     : alignment_ == taRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignHCenter;
    const auto drawCaption = [&](const QRect &place, TColor color) {
        painter->setPen(ColorToQColor(color));
        // With TextShowMnemonic, an "&" in the caption underlines the letter after it instead of
        // being drawn.
        painter->drawText(place, int(horizontal | Qt::AlignVCenter | Qt::TextShowMnemonic), Caption());
    };
    if (Enabled()) {
        drawCaption(rect.ToQRect(), Font()->Color());
        return;
    }
    // Engraved, as a disabled label's text.
    drawCaption(rect.ToQRect().translated(1, 1), clBtnHighlight);
    // The light copy is drawn one pixel down and right, and the shadow copy goes on top of it at
    // the true place.
    drawCaption(rect.ToQRect(), clBtnShadow);
}
