// The viewer's image tools: the defect area of a marked zone and the impact surface's zoom and shifts.

#include "viewer/RecordViewer.h"

#include "RecordSamples.h"
#include "controls/BitBtn.h"
#include "controls/Edit.h"
#include "controls/Image.h"
#include "forms/ModalHook.h"
#include "graphics/Canvas.h"

#include <gtest/gtest.h>

namespace {
// The hook's request carries the viewer form as its source; dynamic_cast yields null if the source
// is some other kind of form.
TfrmEditRecord *Viewer(const TModalRequest &request) { return dynamic_cast<TfrmEditRecord *>(request.Source); }

// Simulates one left-button drag on the overlay: press at the start, a move with the left button
// held, then release at the end point.
void Drag(TControl *overlay, int fromX, int fromY, int toX, int toY)
{
    MouseAt(overlay, QEvent::MouseButtonPress, fromX, fromY, Qt::LeftButton, Qt::LeftButton);
    MouseAt(overlay, QEvent::MouseMove, toX, toY, Qt::NoButton, Qt::LeftButton);
    MouseAt(overlay, QEvent::MouseButtonRelease, toX, toY, Qt::LeftButton, Qt::NoButton);
}

// Counts the pixels whose colour is not white; the 0xFFFFFF mask drops the alpha byte so only the
// RGB part is compared.
int Painted(TImage *image)
{
    const QImage &pixels = image->Picture()->Bitmap()->Image();
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            count += (pixels.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return count;
}
} // namespace

// The picture holds 200 black pixels (columns 40..49, rows 10..29, drawn 20 pixels in) and 200 silver ones.
TEST(ImageTools, DefectAreaCountsTheBlackPixelsOfTheClampedZoneOnceTheFirstMovementArmed)
{
    JournalFixture fixture;
    auto image = SampleImage(5, 9, 7, 0);
    // Two bit planes of 120 x 120 pixels, each 14400 bits or 1800 bytes; the second plane starts
    // at byte 1800.
    image->BitImage.SetLength(3600);
    // Bits run least significant first within each byte: pixel p sits in byte p / 8 at bit p % 8,
    // so row 10, column 40 (p = 1240) is bit 0 of byte 155.
    for (int p = 0; p < 120 * 120; ++p) {
        const int row = p / 120, column = p % 120;
        if (row >= 10 && row < 30 && column >= 40 && column < 50)
            image->BitImage[p / 8] |= quint8(1u << (p % 8));
        if (row >= 50 && row < 60 && column < 20)
            image->BitImage[1800 + p / 8] |= quint8(1u << (p % 8));
    }
    const TViewerContext context = ContextOf(fixture.Manager.get(), image.get());

    QStringList areas;
    int insidePicture = 0;
    // Drives the viewer that ViewImageRecord opens, reading the defect area after each step, and
    // returns mrNone as the modal result.
    TModalHookScope scope([&](const TModalRequest &request) {
        TfrmEditRecord *viewer = Viewer(request);
        TImage *overlay = viewer->Image1;
        MouseAt(overlay, QEvent::MouseButtonPress, 20, 20, Qt::LeftButton, Qt::LeftButton);
        // The first movement only arms the zone, so the area read right after it is still empty.
        MouseAt(overlay, QEvent::MouseMove, 130, 130, Qt::NoButton, Qt::LeftButton);
        areas << viewer->Defectarea->Text();
        // The zone is clamped at 120: black columns 40..49 and rows 10..29 show at 60..69 and
        // 30..49, all inside 20..120, giving 200; the silver pixels fall inside too but are not
        // counted.
        MouseAt(overlay, QEvent::MouseMove, 300, 300, Qt::NoButton, Qt::LeftButton);
        areas << viewer->Defectarea->Text();
        // This branch runs only on the second view, after the sizes are set to 500; it counts the
        // drawn pixels that are neither white nor silver.
        if (image->SizeX > 160) {
            // Sizes past the picture let the zone leave it: only the picture's own pixels count.
            const QImage &drawn = viewer->imgImage->Picture()->Bitmap()->Image();
            for (int x = 20; x < 160; ++x)
                for (int y = 20; y < 160; ++y)
                    insidePicture += (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF &&
                                     (drawn.pixel(x, y) & 0xFFFFFF) != 0xC0C0C0;
            return int(mrNone);
        }
        EXPECT_EQ(ViewerTools.ZoneEndX, 120);
        TCanvas *marks = overlay->Canvas();
        // The zone's outline is black at the start corner and along x = 119; (22,22) is black
        // while (23,22) is white, and nothing is drawn past 120.
        EXPECT_EQ(QList<TColor>({marks->Pixels(20, 20), marks->Pixels(119, 70), marks->Pixels(22, 22),
                                 marks->Pixels(23, 22), marks->Pixels(121, 70)}),
                  QList<TColor>({clBlack, clBlack, clBlack, clWhite, clWhite}));
        // A move with no button held leaves the zone and its area as they were.
        MouseAt(overlay, QEvent::MouseMove, 60, 60, Qt::NoButton, Qt::NoButton);
        areas << viewer->Defectarea->Text();
        // Overlay 60..65 by 30..40 maps to picture columns 40..44 and rows 10..19, a 5 x 10 box of
        // black pixels, so 50.
        Drag(overlay, 65, 40, 60, 30);
        areas << viewer->Defectarea->Text();
        // The same drag with its endpoints swapped gives the same box and the same 50.
        Drag(overlay, 60, 30, 65, 40);
        areas << viewer->Defectarea->Text();
        // A zone from 20,20 back to 10,10 lies before the picture's origin, so the area is 0.
        Drag(overlay, 20, 20, 10, 10);
        areas << viewer->Defectarea->Text();
        // Presses outside the frame or with another button keep the last zone.
        Drag(overlay, 121, 50, 60, 60);
        MouseAt(overlay, QEvent::MouseButtonPress, 50, 50, Qt::RightButton, Qt::RightButton);
        areas << viewer->Defectarea->Text();
        return int(mrNone);
    });
    ViewImageRecord(context, image.get());
    // Seven readings: the armed first move, the clamped zone, the buttonless move, both drag
    // directions, the zone before the origin, then the ignored presses.
    EXPECT_EQ(areas, QStringList({"", "200", "200", "50", "50", "0", "0"}));

    // With sizes of 500 the zone is no longer clamped at 120 and can run to 300, past the picture.
    image->SetSizeX(500);
    image->SetSizeY(500);
    areas.clear();
    ViewImageRecord(context, image.get());
    EXPECT_GT(insidePicture, 200);
    // The second view records only the empty first reading and the clamped-free area, which must
    // equal the non-white, non-silver count.
    EXPECT_EQ(areas, QStringList({"", QString::number(insidePicture)}));
}

// Zoom 2..100 and shifts within the surface; each view starts unshifted with the zoom the last one left.
TEST(ImageTools, ImpactZoomAndShiftsStayInTheirLimitsAndTheZoomCarriesOver)
{
    JournalFixture fixture;
    auto impact = SampleImage(5, 9, 7, 2);
    impact->SetSizeX(5);
    impact->SetSizeY(4);
    impact->BitImage.SetLength(20);
    for (int i = 0; i < 20; ++i)
        impact->BitImage[i] = quint8(i * 12);
    const TViewerContext context = ContextOf(fixture.Manager.get(), impact.get());

    // Values left from before: the view must keep the scale but start with offset 0.
    ViewerTools.ImpactScale = 99;
    ViewerTools.ImpactOffsetX = 2;
    QList<int> steps;
    TModalHookScope scope([&](const TModalRequest &request) {
        TfrmEditRecord *viewer = Viewer(request);
        steps << ViewerTools.ImpactOffsetX << Painted(viewer->Image2);
        // The value is taken by reference, so it is read after the clicks.
        const auto click = [&](TBitBtn *button, int times, const int &value) {
            for (int i = 0; i < times; ++i)
                ClickWidget(button);
            steps << value;
        };
        // From 99, two zoom-ins stop at 100; from 3, three zoom-outs stop at 2.
        click(viewer->BitBtn5, 2, ViewerTools.ImpactScale);
        ViewerTools.ImpactScale = 3;
        click(viewer->BitBtn6, 3, ViewerTools.ImpactScale);
        // Four right shifts stop at 3, the last of the 4 cell columns; four left shifts stop at 0.
        // Y shifts run from 0 down to -2 and back.
        click(viewer->BitBtn3, 4, ViewerTools.ImpactOffsetX);
        click(viewer->BitBtn2, 4, ViewerTools.ImpactOffsetX);
        click(viewer->BitBtn4, 3, ViewerTools.ImpactOffsetY);
        click(viewer->BitBtn1, 3, ViewerTools.ImpactOffsetY);
        // At 20 pixels a cell the 4 x 3 cells cover 80 x 60 pixels; one shift right drops a column of cells.
        ViewerTools.ImpactScale = 19;
        ClickWidget(viewer->BitBtn5);
        TCanvas *canvas = viewer->Image2->Canvas();
        steps << (canvas->Pixels(10, 10) != clWhite) << (canvas->Pixels(100, 10) != clWhite)
              << (canvas->Pixels(10, 100) != clWhite);
        ClickWidget(viewer->BitBtn3);
        steps << (canvas->Pixels(70, 10) != clWhite) << (canvas->Pixels(50, 10) != clWhite);
        return int(mrNone);
    });
    ViewImpactImageRecord(context, impact.get());
    // 13 entries: the opening offset and paint count, six clicks, then five pixel checks.
    ASSERT_EQ(steps.size(), 13);
    EXPECT_EQ(steps[0], 0);
    EXPECT_GT(steps[1], 0);
    EXPECT_EQ(steps.mid(2), QList<int>({100, 2, 3, 0, -2, 0, 1, 0, 0, 0, 1}));

    // A surface of 2 x 2 grid values has no cell: nothing drawn, nothing to shift.
    impact->SetSizeX(2);
    impact->SetSizeY(2);
    TModalHookScope tiny([&](const TModalRequest &request) {
        TfrmEditRecord *viewer = Viewer(request);
        steps = {ViewerTools.ImpactScale, ViewerTools.ImpactOffsetX};
        ClickWidget(viewer->BitBtn3);
        ClickWidget(viewer->BitBtn4);
        steps << ViewerTools.ImpactOffsetX << ViewerTools.ImpactOffsetY << Painted(viewer->Image2);
        return int(mrNone);
    });
    ViewImpactImageRecord(context, impact.get());
    // The scale 20 carries over, the offset starts at 0, neither shift moves, and nothing is
    // painted.
    EXPECT_EQ(steps, QList<int>({20, 0, 0, 0, 0}));
}

// Only the cells that land on the surface are drawn, and the picture is the one that drawing every cell gave:
// all of them when the view opens, those whose corner lies on it after a zoom or a shift.
TEST(ImageTools, ImpactSurfaceLargerThanItsPictureDrawsExactlyWhatEveryCellWould)
{
    JournalFixture fixture;
    auto impact = SampleImage(5, 9, 7, 2);
    impact->SetSizeX(60);
    impact->SetSizeY(45);
    impact->BitImage.SetLength(60 * 45);
    for (int i = 0; i < 60 * 45; ++i)
        impact->BitImage[i] = quint8((i * 37 + i / 45 * 11) % 90);
    const TViewerContext context = ContextOf(fixture.Manager.get(), impact.get());

    // The picture as every cell drawn gave it, on a fresh surface of the viewer's size.
    const auto everyCell = [&](const TImage *surface, bool onlyCorners) {
        TImage reference(nullptr);
        reference.SetBounds(0, 0, surface->Width(), surface->Height());
        TCanvas *canvas = reference.Canvas();
        const TViewerToolState &view = ViewerTools;
        if (onlyCorners) {
            canvas->Pen()->SetColor(clWhite);
            canvas->Rectangle(0, 0, surface->Width(), surface->Height());
        }
        for (int i = 0; i <= impact->SizeX - 2; ++i)
            for (int j = 0; j <= impact->SizeY - 2; ++j) {
                const int px = (i - view.ImpactOffsetX) * view.ImpactScale;
                // Rows are flipped so j = 0 is at the bottom: with SizeY 45, scale 7 and no
                // offset, py = 43 * 7 = 301.
                const int py = (impact->SizeY - 2 - j + view.ImpactOffsetY) * view.ImpactScale;
                // When comparing after a click, cells whose corner lies off the surface are
                // skipped, matching what the viewer draws.
                if (!onlyCorners || (px >= 0 && px <= surface->Width() && py >= 0 && py <= surface->Height()))
                    DrawSurfaceCell(i, j, -view.ImpactOffsetX, -view.ImpactOffsetY, view.ImpactScale, ImpactContourStep,
                                    canvas, impact.get());
            }
        return reference.Picture()->Bitmap()->Image();
    };
    int compared = 0;
    TModalHookScope scope([&](const TModalRequest &request) {
        TfrmEditRecord *viewer = Viewer(request);
        TImage *surface = viewer->Image2;
        EXPECT_GT(Painted(surface), 5000);
        // On opening the view, every cell is drawn.
        EXPECT_EQ(surface->Picture()->Bitmap()->Image(), everyCell(surface, false));
        // Each of the five clicks redraws the surface, which must then match drawing only the
        // cells whose corner lands on it.
        for (TBitBtn *button : {viewer->BitBtn3, viewer->BitBtn3, viewer->BitBtn4, viewer->BitBtn6, viewer->BitBtn1}) {
            ClickWidget(button);
            EXPECT_EQ(surface->Picture()->Bitmap()->Image(), everyCell(surface, true)) << compared;
            ++compared;
        }
        return int(mrNone);
    });
    for (const int scale : {30, 7, 2}) {
        ViewerTools.ImpactScale = scale;
        ViewImpactImageRecord(context, impact.get());
    }
    // Three views, at scales 30, 7 and 2, with five clicks each, give 15 comparisons.
    EXPECT_EQ(compared, 15);
}
