/*
 * Lays report rows out in millimetres, either as one tall band or page by page. Both ways first
 * fix where field values start and each row's natural height. They then group rows into blocks,
 * each whole-width row alone and a run of left and right column rows together, and stack the
 * blocks. Paging asks Lead and Tail how much must fit before a block may start on the current
 * page. PlaceOverPages spreads a long whole-width value over further pages with extra labels kept
 * in pieces_.
 */
#include "reports/ReportLayout.h"

#include "printing/RepPrintable.h"
#include "printing/ReportPage.h"

#include <algorithm>

namespace {
// The left column spans 0 to 105 mm and the right one 110 to the page's 190, so the two columns
// are 5 mm apart.
constexpr double LeftWidth = 105;
constexpr double RightLeft = 110;
// A caption wider than this breaks into lines rather than push the values over.
constexpr double MaxCaptionWidth = 50;
// Room between a caption and its value: ValueLeft adds it, and the caption widths subtract it
// again.
constexpr double CaptionGap = 3;
// A text broken over pages leaves at least this many lines on each of them.
constexpr qsizetype MinLinesApart = 2;

struct TColumnSpan {
    double Left, Width;
};
// By TReportColumn.
constexpr TColumnSpan Spans[] = {
    {0, TReportLayout::PageWidth}, {0, LeftWidth}, {RightLeft, TReportLayout::PageWidth - RightLeft}};

// Size is the font's point size; Indent moves a subfield's caption right and narrows it by the
// same amount.
struct TRowStyle {
    int Size;
    bool Bold;
    // From the row above, in millimetres.
    double Gap;
    double Indent = 0;
};
// By TReportRowKind.
constexpr TRowStyle Styles[] = {
    {18, true, 0}, {14, true, 6}, {12, true, 3}, {10, true, 2.5}, {10, false, 1},
    {10, false, 1, 5}, {10, false, 1}, {9, false, 1.5}, {8, false, 1}, {10, false, 1.5},
};

// The code below dereferences Label(row) and row.Value for these rows, so a field needs a label as
// Item and a Value set.
bool IsField(const TReportRow &row) { return row.Kind == rkField || row.Kind == rkSubfield; }

// Null for a picture or any other item that is not a label, which is how pictures are told apart
// from texts.
TRepLabel *Label(const TReportRow &row) { return dynamic_cast<TRepLabel *>(row.Item); }

void Style(TRepLabel *label, const TRowStyle &style)
{
    label->Font()->SetSize(style.Size);
    label->Font()->SetStyle(style.Bold ? TFontStyles(fsBold) : 0);
    label->SetWordWrap(true);
}
} // namespace

TReportLayout::TReportLayout() = default;

TReportLayout::~TReportLayout() = default;

void TReportLayout::Add(const TReportRow &row)
{
    if (TRepLabel *label = Label(row))
        Style(label, Styles[row.Kind]);
    if (row.Value)
        Style(row.Value, Styles[row.Kind]);
    rows_ << row;
}

// The first block sits at 0 without its gap; each later one sits its first row's gap below the
// previous block's bottom.
double TReportLayout::Arrange()
{
    const double valueLeft = ValueLeft();
    const QList<double> heights = NaturalHeights(valueLeft);
    double end = 0;
    const QList<TBlock> blocks = Blocks();
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const double top = i == 0 ? 0 : end + Gap(blocks[i], heights);
        end = top + Stack(blocks[i], heights, valueLeft, top, 0, true);
    }
    return end;
}

int TReportLayout::ArrangePages(double height)
{
    pieces_.clear();
    const double valueLeft = ValueLeft();
    const QList<double> heights = NaturalHeights(valueLeft);
    const QList<TBlock> blocks = Blocks();
    int page = 0;
    // The bottom of what the page holds so far; none yet at its top.
    double end = 0;
    bool empty = true;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const TBlock &block = blocks[i];
        double gap = empty ? 0 : Gap(block, heights);
        // A block goes to a new page when it is not the page's first and its lead would pass the
        // bottom; a page's first block stays there even when it is taller than the page.
        if (!empty && end + gap + Lead(blocks, i, heights, valueLeft, height) > height) {
            ++page;
            gap = 0;
            end = 0;
        }
        const double top = end + gap;
        end = top + Stack(block, heights, valueLeft, top, page, true);
        // A value that passes the page's bottom, or leaves no room there for what keeps to its last lines, is placed
        // anew over as many pages as it needs.
        if (GoesOn(block)) {
            const double tail = Tail(blocks, i, heights, valueLeft, height);
            if (end + tail > height)
                end = PlaceOverPages(rows_[block.First], valueLeft, top, page, height, tail);
        }
        empty = false;
    }
    return page + 1;
}

double TReportLayout::ValueLeft() const
{
    // Example: a 40 mm caption gives 43; a subfield caption of 42 mm with its 5 mm indent gives 47
    // + 3 = 50; anything past 50 is capped, so values start at 53 and the caption wraps.
    double widest = 0;
    for (const TReportRow &row : rows_)
        if (IsField(row))
            widest = std::max(widest, Label(row)->TextWidth() + Styles[row.Kind].Indent);
    return std::min(widest, MaxCaptionWidth) + CaptionGap;
}

// With valueLeft 48, a whole-width field's value wraps at 142 mm and its caption at 45 mm less any
// indent.
QList<double> TReportLayout::NaturalHeights(double valueLeft) const
{
    QList<double> heights;
    for (const TReportRow &row : rows_) {
        const TColumnSpan &span = Spans[row.Column];
        if (IsField(row))
            heights << std::max(Label(row)->TextHeight(valueLeft - CaptionGap - Styles[row.Kind].Indent),
                                row.Value->TextHeight(span.Width - valueLeft));
        else if (const TRepLabel *label = Label(row))
            heights << label->TextHeight(span.Width);
        else
            heights << row.Item->Height();
    }
    return heights;
}

QList<TReportLayout::TBlock> TReportLayout::Blocks() const
{
    // A block starts at the first row, at each whole-width row and at the row after one; every
    // other row joins the block before it.
    QList<TBlock> blocks;
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (i == 0 || rows_[i].Column == rcPage || rows_[i - 1].Column == rcPage)
            blocks << TBlock{i, i + 1};
        else
            blocks.last().Last = i + 1;
    return blocks;
}

double TReportLayout::Gap(const TBlock &block, const QList<double> &heights) const
{
    // A row with nothing to show keeps no room either.
    return heights[block.First] > 0 ? Styles[rows_[block.First].Kind].Gap : 0;
}

// Each column keeps its own bottom, so left and right rows stack separately from the block's top
// and the block ends at the lower of them; with place false it only measures.
double TReportLayout::Stack(const TBlock &block, const QList<double> &heights, double valueLeft, double top,
                            int page, bool place) const
{
    // The bottom of each column of the block so far.
    double bottoms[std::size(Spans)] = {};
    bool started[std::size(Spans)] = {};
    double end = top;
    for (qsizetype i = block.First; i < block.Last; ++i) {
        const TReportRow &row = rows_[i];
        const TRowStyle &style = Styles[row.Kind];
        const double gap = heights[i] > 0 ? style.Gap : 0;
        const double y = started[row.Column] ? bottoms[row.Column] + gap : top;
        if (place) {
            const TColumnSpan &span = Spans[row.Column];
            if (IsField(row)) {
                row.Item->SetBounds(span.Left + style.Indent, y, valueLeft - CaptionGap - style.Indent, heights[i]);
                row.Value->SetBounds(span.Left + valueLeft, y, span.Width - valueLeft, heights[i]);
                // Undoes a split that an earlier paging made, so the value shows again from its
                // first line.
                row.Value->SetFirstLine(0);
                row.Value->SetPageIndex(page);
            } else if (Label(row)) {
                row.Item->SetBounds(span.Left, y, span.Width, heights[i]);
            } else {
                row.Item->SetBounds(span.Left, y, row.Item->Width(), row.Item->Height());
            }
            row.Item->SetPageIndex(page);
        }
        bottoms[row.Column] = y + heights[i];
        started[row.Column] = true;
        end = std::max(end, bottoms[row.Column]);
    }
    return end - top;
}

double TReportLayout::Height(const QList<TBlock> &blocks, qsizetype first, qsizetype last,
                             const QList<double> &heights, double valueLeft) const
{
    double height = 0;
    for (qsizetype i = first; i < last; ++i)
        height += (i > first ? Gap(blocks[i], heights) : 0) + Stack(blocks[i], heights, valueLeft, 0, 0, false);
    return height;
}

double TReportLayout::Lead(const QList<TBlock> &blocks, qsizetype index, const QList<double> &heights,
                           double valueLeft, double height) const
{
    const TBlock &block = blocks[index];
    // A part heading takes its whole part, up to the next part heading, when that fits a page; a
    // taller part falls through to the rules below.
    if (rows_[block.First].Kind == rkPart) {
        qsizetype end = index + 1;
        while (end < blocks.size() && rows_[blocks[end].First].Kind != rkPart)
            ++end;
        const double part = Height(blocks, index, end, heights, valueLeft);
        if (part <= height)
            return part;
    }
    if (GoesOn(block)) {
        // Its caption with the first lines of its value; a value too short to leave lines on both pages counts
        // whole, as any other block.
        const TReportRow &row = rows_[block.First];
        const QList<double> lines = row.Value->LineBottoms(Spans[row.Column].Width - valueLeft);
        // Line bottoms are measured from the value's top. A value of 4 or more lines needs only
        // its caption and first two lines to fit here, while a 3-line value counts whole with its
        // tail.
        if (lines.size() >= 2 * MinLinesApart)
            return std::max(Label(row)->TextHeight(valueLeft - CaptionGap - Styles[row.Kind].Indent),
                            lines[MinLinesApart - 1]);
    }
    return Stack(block, heights, valueLeft, 0, 0, false) + Tail(blocks, index, heights, valueLeft, height);
}

double TReportLayout::Tail(const QList<TBlock> &blocks, qsizetype index, const QList<double> &heights,
                           double valueLeft, double height) const
{
    if (index + 1 >= blocks.size())
        return 0;
    const TReportRow &row = rows_[blocks[index].First];
    const TBlock &next = blocks[index + 1];
    const bool single = blocks[index].Last == blocks[index].First + 1;
    const bool caption = single && (row.Kind == rkPart || row.Kind == rkHeading || row.Kind == rkSection);
    // Lead and Tail call each other, so a part, heading and section in a row add up, down to the
    // first block that keeps nothing.
    const bool closes = single && row.Column == rcPage && IsField(row) && next.Last > next.First + 1 &&
                        rows_[next.First].Column != rcPage;
    if (!caption && !closes)
        return 0;
    return Gap(next, heights) + Lead(blocks, index + 1, heights, valueLeft, height);
}

bool TReportLayout::GoesOn(const TBlock &block) const
{
    const TReportRow &row = rows_[block.First];
    // A whole-width row is always a block of its own, and a value with empty text never goes on
    // over pages.
    return block.Last == block.First + 1 && row.Column == rcPage && IsField(row) && !row.Value->Caption().isEmpty();
}

double TReportLayout::PlaceOverPages(const TReportRow &row, double valueLeft, double top, int &page, double height,
                                     double tail)
{
    const TRowStyle &style = Styles[row.Kind];
    const TColumnSpan &span = Spans[row.Column];
    const double captionWidth = valueLeft - CaptionGap - style.Indent;
    const double captionHeight = Label(row)->TextHeight(captionWidth);
    row.Item->SetBounds(span.Left + style.Indent, top, captionWidth, captionHeight);
    row.Item->SetPageIndex(page);
    const int captionPage = page;

    const double width = span.Width - valueLeft;
    // start is the bottom of the last line already placed, so bottoms[last] - start is how tall
    // the lines from first to last are on a new piece.
    const QList<double> bottoms = row.Value->LineBottoms(width);
    TRepLabel *piece = row.Value;
    qsizetype first = 0;
    double start = 0, y = top;
    for (;;) {
        qsizetype last = first;
        while (last < bottoms.size() && bottoms[last] - start <= height - y)
            ++last;
        // The value closes here only when its remaining lines and the tail both fit.
        const bool closing = last == bottoms.size() && y + bottoms.last() - start + tail <= height;
        if (!closing) {
            // Lines enough on this page and on the next; what keeps to the last lines goes on with them. One line
            // at least, so that a line higher than a page still moves on.
            const qsizetype rest = bottoms.size() - first;
            // Example: with 10 lines of which 9 fit, last = min(9, 8) = 8, so two lines move on;
            // with only 3 lines left, the fitting ones stay.
            if (rest >= 2 * MinLinesApart)
                last = std::min(last, bottoms.size() - MinLinesApart);
            last = std::max(last, first + 1);
        }
        const double pieceHeight = bottoms[last - 1] - start;
        piece->SetFirstLine(int(first));
        piece->SetBounds(span.Left + valueLeft, y, width, pieceHeight);
        piece->SetPageIndex(page);
        if (last >= bottoms.size())
            return page == captionPage ? std::max(y + pieceHeight, top + captionHeight) : y + pieceHeight;
        first = last;
        start = bottoms[last - 1];
        y = 0;
        ++page;
        // Each further page gets a new label with the same text, font and band, showing from the
        // first line not yet placed.
        pieces_.push_back(std::make_unique<TRepLabel>(nullptr));
        piece = pieces_.back().get();
        piece->SetFont(row.Value->Font());
        piece->SetWordWrap(true);
        piece->SetCaption(row.Value->Caption());
        piece->SetBand(row.Value->Band());
    }
}
