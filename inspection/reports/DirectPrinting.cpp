// Printing one or all records of a table, a page each, as the table shows them.

#include "reports/DirectPrinting.h"

#include "mainwindow/LumbraTexts.h"
#include "mainwindow/LumbraWindow.h"
#include "reports/PartialPicture.h"
#include "reports/PrintFailure.h"
#include "tables/TableCells.h"

#include "LangEntry.h"
#include "Records.h"
#include "controls/StatusBar.h"
#include "forms/Cursors.h"
#include "graphics/Bitmap.h"
#include "graphics/Canvas.h"
#include "graphics/DrawText.h"
#include "menus/Menus.h"
#include "mlLngLnk.h"
#include "printing/PrintDialog.h"
#include "printing/Printer.h"
#include "rtl/SysUtils.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
QString ImageCaption(TmlCustomLang *lang) { return lang->LookupString(QStringLiteral("strImage")); }

constexpr int PrintFontSize = 10;
// Text stays left of this column, as far from the page's right edge as it starts from the left; the picture stays
// above this row, as far from the page's bottom as the text starts from its top.
constexpr int PrintTextRight = PrintPageWidth - PrintTextOrigin;
constexpr int PrintPictureBottom = PrintPageHeight - PrintTextOrigin;
// A tab moves the text on to the next of these stops that leaves this gap after the text before it.
constexpr int PrintTabStep = 56;
constexpr int PrintTabGap = 12;
// The least room left between two lines, or between the last line and the picture, when a page's text needs more
// room than its lines' spacing leaves.
constexpr int PrintMinGap = 4;
// An image's labels stand this far above its picture.
constexpr int PrintLabelRise = 14;
// A picture is drawn at its own size, at most this many pixels a side, then scaled to the room on the page.
constexpr qint64 PrintPictureSide = 4096;
// An impact grid whose drawing is larger than that is drawn in tiles of this many cells a side.
constexpr int PrintTileCells = 128;

// Moves on from a column to the next tab stop that leaves the gap after it.
int NextTabStop(int left)
{
    return PrintTextOrigin + (left - PrintTextOrigin + PrintTabGap + PrintTabStep - 1) / PrintTabStep * PrintTabStep;
}

// A piece of a page's text and where its top-left corner stands: on the page, or from the top of its line.
struct TPlacedText {
    TPoint At;
    QString Text;
};

// One of the page's lines as it wraps: its pieces from its own top, and the height its rows take.
struct TWrappedLine {
    QList<TPlacedText> Pieces;
    int Height = 0;
};

// Breaks the lines with the canvas's font, each column of a tab line from its tab stop. A column that does not
// fit the rest of its line goes on at the start of the next row; a text too long for a whole row breaks between
// words, and a word longer than that at the edge. Record texts stay as they are: an "&" in a comment is no
// accelerator.
QList<TWrappedLine> WrapLines(TCanvas *canvas, const QStringList &lines, int lineHeight)
{
    QList<TWrappedLine> wrapped;
    for (const QString &line : lines) {
        TWrappedLine &rows = wrapped.emplace_back();
        int left = PrintTextOrigin, top = 0;
        for (const QString &column : line.split(u'\t')) {
            if (left > PrintTextOrigin)
                left = NextTabStop(left);
            if (column.isEmpty())
                continue;
            const int width = canvas->TextWidth(column);
            if (left > PrintTextOrigin && left + width > PrintTextRight) {
                top += lineHeight;
                left = PrintTextOrigin;
            }
            if (left + width <= PrintTextRight) {
                rows.Pieces << TPlacedText{{left, top}, column};
                left += width;
                continue;
            }
            const QStringList parts = TextLines(canvas, column, PrintTextRight - PrintTextOrigin,
                                                DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
            for (qsizetype i = 0; i < parts.size(); ++i)
                rows.Pieces << TPlacedText{{PrintTextOrigin, top + int(i) * lineHeight}, parts[i]};
            top += int(parts.size() - 1) * lineHeight;
            // What follows a text of several lines starts a row of its own.
            left = PrintTextRight;
        }
        rows.Height = top + lineHeight;
    }
    return wrapped;
}

// A record's picture drawn on a bitmap of its own, with the pen and font of the page: the part of the bitmap that
// is the picture (the record's drawing with an image's outline and axis labels), where the picture's top-left
// corner lies in it, and whether the drawing outlines the whole canvas it is given, as a tuning's, an ordinary
// image's and an impact image's do: on the page that outline is the page's frame. Beside the picture the bitmap
// keeps a row or a column for that outline, which is not part of the picture; a tuning's or an image's bitmap
// starts at the page's left edge, where an image's left axis labels stand whatever its place, so there the
// outline falls on the page's frame.
struct TRecordPicture {
    TBitmap Bitmap;
    QRect Area;
    QPoint Corner;
    bool FramesPage = false;
};

// The picture of an impact grid whose drawing is larger than a picture may be: the drawing scaled down in its own
// proportions to that size, tile by tile, each tile's cells drawn on a bitmap of their own and shrunk by averaging
// into their place, so that the grid's lines and colours blend rather than drop out. Each tile is drawn as far as
// its data goes: the cells a damaged record cannot draw stay blank, as in a drawing at the grid's own size.
void DrawImpactTiles(const TLumbraImageMessage *image, qint64 width, qint64 height, TRecordPicture &picture)
{
    const double scale = double(PrintPictureSide) / std::max(width, height);
    const QSize size(std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale))));
    picture.Bitmap.SetSize(size.width() + 1, size.height() + 2);
    picture.Area = QRect(QPoint(0, 1), size);
    picture.Corner = picture.Area.topLeft();
    if (image->SizeX < 3 || image->SizeY < 3)
        return;
    // Where a pixel of the drawing at its own size lands on the picture, across and down: tiles meet without a gap.
    const auto across = [&](qint64 x) { return int(x * size.width() / width); };
    const auto down = [&](qint64 y) { return picture.Area.top() + int(y * size.height() / height); };
    constexpr int tileSide = PrintTileCells * ImpactCellSide;
    const TCanvas::TDrawScope painter(*picture.Bitmap.Canvas());
    for (qint64 left = 0; left < width; left += tileSide)
        for (qint64 top = 0; top < height; top += tileSide) {
            const int tileWidth = int(std::min<qint64>(tileSide, width - left));
            const int tileHeight = int(std::min<qint64>(tileSide, height - top));
            const QRect place(QPoint(across(left), down(top)),
                              QPoint(across(left + tileWidth) - 1, down(top + tileHeight) - 1));
            if (place.isEmpty())
                continue;
            // The drawing's rows start at its second, as they do on a picture at the grid's own size.
            TBitmap tile;
            tile.SetSize(tileWidth, tileHeight + 1);
            const int firstColumn = int(left / ImpactCellSide), firstRow = int(top / ImpactCellSide);
            const int lastColumn = firstColumn + tileWidth / ImpactCellSide - 1;
            const int lastB = image->SizeY - 2 - firstRow, firstB = lastB - tileHeight / ImpactCellSide + 1;
            DrawAsFarAsItGoes([&] {
                for (int a = firstColumn; a <= lastColumn; ++a)
                    for (int b = firstB; b <= lastB; ++b)
                        DrawSurfaceCell(a, b, -firstColumn, firstRow, ImpactCellSide, ImpactContourStep,
                                        tile.Canvas(), image);
            });
            tile.Canvas()->Release();
            painter->drawImage(place.topLeft(), tile.Image()
                                                    .copy(0, 1, tileWidth, tileHeight)
                                                    .scaled(place.size(), Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation));
        }
}

std::unique_ptr<TRecordPicture> DrawRecordPicture(const TCustomLumbraMessage *record, const TCanvas *page)
{
    auto picture = std::make_unique<TRecordPicture>();
    TCanvas *canvas = picture->Bitmap.Canvas();
    const auto *image = dynamic_cast<const TLumbraImageMessage *>(record);
    const int type = image ? image->ImageType : 0;
    if (type > 2)
        return picture;
    picture->FramesPage = type != 1;
    if (type == 2) {
        // Drawn from the canvas's corner whatever the offsets, the surface's rows from the second on.
        const auto side = [](int cells) { return std::max<qint64>(ImpactCellSide * (qint64(cells) - 1), 1); };
        const qint64 width = side(image->SizeX), height = side(image->SizeY);
        if (std::max(width, height) > PrintPictureSide) {
            DrawImpactTiles(image, width, height, *picture);
            canvas->Release();
            return picture;
        }
        picture->Bitmap.SetSize(int(width) + 1, int(height) + 2);
        picture->Area = QRect(0, 1, int(width), int(height));
        picture->Corner = picture->Area.topLeft();
    } else {
        // A level image is square, its width giving both sides.
        const int width = int(std::min<qint64>(record->Width, PrintPictureSide));
        const int height = int(std::min<qint64>(image ? std::max(record->Height, record->Width) : record->Height,
                                                PrintPictureSide));
        picture->Corner = {PrintTextOrigin, image ? PrintLabelRise + 1 : 1};
        if (image) {
            // Outlined a pixel outside, the labels of the left axis at the canvas's first columns and the bottom
            // one a little above the picture's bottom, the scan length (five digits at most) over the right end;
            // the scanned area's right edge may stand farther right, up to the text's right edge.
            const TSize label = page->TextExtent(QStringLiteral("00000"));
            const int bottom = picture->Corner.y() + height + std::max(1, label.cy - 4);
            const int right = std::max({picture->Corner.x() + width + 1, picture->Corner.x() + width - 6 + label.cx,
                                        label.cx});
            const int scanned = std::max(right, std::min(picture->Corner.x() + image->SizeX + 1, PrintTextRight));
            picture->Bitmap.SetSize(scanned + 1, bottom + 1);
            picture->Area = QRect(0, 1, scanned, bottom - 1);
        } else {
            picture->Bitmap.SetSize(PrintTextOrigin + width + 1, height + 2);
            picture->Area = QRect(PrintTextOrigin, 1, width, height);
        }
    }
    canvas->SetFont(page->Font());
    canvas->Pen()->Assign(*page->Pen());
    canvas->Brush()->SetStyle(bsClear);
    // The drawing centres the picture in the canvas and adds the offsets to that: they take the centring back out.
    const TRect clip = canvas->ClipRect();
    DrawAsFarAsItGoes([&] {
        record->Draw(canvas, picture->Corner.x() - ((clip.Right - clip.Left) - record->Width) / 2,
                     picture->Corner.y() - ((clip.Bottom - clip.Top) - record->Height) / 2);
    });
    canvas->Release();
    return picture;
}

// The page's text and picture laid out: the lines from the text origin down, the picture under the last one. The
// lines lie a step apart (a wrapped line as much farther as its rows take) and the picture's top-left corner a
// step under the last line, as long as the picture fits above the page's bottom margin that way; otherwise the
// room comes from the spacing, down to a small gap, and only when that is not enough the picture is scaled down,
// in its own proportions, into the room left. A picture wider than the text is scaled to the text's width.
struct TPageLayout {
    QList<TPlacedText> Pieces;
    // Where the picture's area goes on the page.
    QRectF Picture;
};

TPageLayout LayOutPage(TCanvas *canvas, const QStringList &lines, const TRecordPicture &picture)
{
    const int lineHeight = canvas->TextExtent(QStringLiteral("Ag")).cy;
    const QList<TWrappedLine> wrapped = WrapLines(canvas, lines, lineHeight);
    const QRect &area = picture.Area;
    const int areaLeft = PrintTextOrigin - picture.Corner.x() + area.left();
    const double widthScale = std::min(1.0, double(PrintTextRight - areaLeft) / std::max(area.width(), 1));
    const double areaHeight = area.height() * widthScale;
    // The gaps under each line, the last one's down to the picture's area, as the step leaves them.
    QList<int> gaps(wrapped.size(), PrintLineStep - lineHeight);
    if (!gaps.isEmpty())
        gaps.last() -= picture.Corner.y() - area.top();
    int textHeight = 0, room = 0;
    for (qsizetype i = 0; i < wrapped.size(); ++i) {
        textHeight += wrapped[i].Height;
        gaps[i] = std::max(gaps[i], PrintMinGap);
        room += gaps[i] - PrintMinGap;
    }
    const int excess = int(std::ceil(PrintTextOrigin + textHeight + std::accumulate(gaps.begin(), gaps.end(), 0) +
                                     areaHeight - PrintPictureBottom));
    if (excess > 0)
        for (int &gap : gaps)
            gap = PrintMinGap + int(qint64(gap - PrintMinGap) * std::max(room - excess, 0) / std::max(room, 1));
    TPageLayout layout;
    int top = PrintTextOrigin;
    for (qsizetype i = 0; i < wrapped.size(); ++i) {
        for (const TPlacedText &piece : wrapped[i].Pieces)
            layout.Pieces << TPlacedText{{piece.At.X, top + piece.At.Y}, piece.Text};
        top += wrapped[i].Height + gaps[i];
    }
    const double heightScale = double(PrintPictureBottom - top) / std::max(area.height(), 1);
    const double scale = excess > room ? std::clamp(heightScale, 0.0, widthScale) : widthScale;
    layout.Picture = QRectF(areaLeft, top, area.width() * scale, area.height() * scale);
    return layout;
}

// The white page bitmap, its font the text's.
std::unique_ptr<TBitmap> BlankPage()
{
    auto page = std::make_unique<TBitmap>();
    page->SetSize(PrintPageWidth, PrintPageHeight);
    page->Canvas()->Font()->SetSize(PrintFontSize);
    page->Canvas()->Brush()->SetStyle(bsClear);
    return page;
}

// The canvas the job that prints lays its pages out with, in the page's font: a job of thousands of pages would
// otherwise spend much of its time making it anew and measuring the same texts again.
TBitmap *JobPage = nullptr;

QList<QRect> FrameSides()
{
    return {QRect(0, 0, PrintPageWidth, 1), QRect(0, PrintPageHeight - 1, PrintPageWidth, 1),
            QRect(0, 0, 1, PrintPageHeight), QRect(PrintPageWidth - 1, 0, 1, PrintPageHeight)};
}

// Draws in page units the picture's area in its place, its own pixels scaled alike across and down, and then the
// page's frame, when the record's drawing outlines its canvas: the picture's white ground, which reaches the
// page's left edge where the left axis labels stand, would otherwise blank the frame beside it.
void DrawPicture(QPainter &painter, const TRecordPicture &picture, const QRectF &place, const QColor &frame)
{
    if (!picture.Area.isEmpty())
        painter.drawImage(place, picture.Bitmap.Image(), picture.Area);
    if (picture.FramesPage)
        for (const QRect &side : FrameSides())
            painter.fillRect(side, frame);
}

// Which page of how many the job prints, in the status line, drawn at once: the job leaves the window no time
// to draw it otherwise. The first and the last page are shown, and at most some two hundred between them, so
// that a long job does not spend its time on the status line.
void ShowPrintProgress(TfrmLumbra *form, const QString &title, int page, int pages)
{
    if (page != 1 && page != pages && page % std::max(1, pages / 200) != 0)
        return;
    TStatusPanels *panels = form->StatusBar1->Panels();
    panels->Items(0)->SetText(PrintProgressText(form->mlLangLinked1, page, pages));
    panels->Items(1)->SetText(title);
    form->StatusBar1->Repaint();
}

// Prints the records of the rows that hold one, a page each, as one job under the title; rows without a record
// are skipped, and a job without a record is not started. A job that cannot be written is told to the user.
template <class Compose>
void PrintRows(TfrmLumbra *form, TStringGrid *grid, int firstRow, int lastRow, const QString &titleName,
               Compose compose)
{
    QList<int> rows;
    for (int row = firstRow; row <= lastRow; ++row)
        if (grid->Objects(0, row))
            rows << row;
    if (rows.isEmpty())
        return;
    TPrinter *printer = Printer();
    const std::unique_ptr<TBitmap> page = BlankPage();
    JobPage = page.get();
    const auto forgetPage = qScopeGuard([] { JobPage = nullptr; });
    const QString title = form->mlLangLinked1->LookupString(titleName);
    printer->SetTitle(title);
    try {
        const auto restoreStatus = qScopeGuard([form] { form->UpdateStatusBar(); });
        printer->BeginDoc();
        auto abort = qScopeGuard([printer] { printer->Abort(); });
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i > 0)
                printer->NewPage();
            ShowPrintProgress(form, title, int(i + 1), int(rows.size()));
            compose(printer->Canvas(), rows[i]);
        }
        abort.dismiss();
        printer->EndDoc();
    } catch (const EPrintFailed &failure) {
        ShowPrintFailure(form->mlLangLinked1, failure);
    }
}
} // namespace

QStringList TuningPrintLines(const TLumbraTuningMessage *t, TmlCustomLang *lang)
{
    const auto text = [](TLumbraText name) { return LumbraText(name); };
    return {
        Format("%s: %s", {text(strSDEVICETYPE), t->GetDeviceType()}),
        Format("%s: %d", {text(strSDEVICENUMBER), int(t->DeviceNumber)}),
        Format("%s: %d", {text(strSTUNINGID), int(t->TuningID)}),
        Format("%s: %s",
               {text(strSDATE), DateTimeText(t->Day, t->Month, t->Year, t->Hour, t->Minute, t->Second, false)}),
        Format("%s: %s", {text(strSNAME), t->GetRecordName()}),
        Format("%s: %s\t%s: %d\t%s: %d",
               {text(strSFREQUENCY), FrequencyText(t->Frequency), text(strSAMPLITUDE), int(t->Amplitude),
                text(strSPERIOD), int(t->Period)}),
        Format("%s: %s", {text(strSCOMMENTS), t->GetComments()}),
        ImageCaption(lang),
    };
}

QStringList ImagePrintLines(const TLumbraImageMessage *i, TmlCustomLang *lang)
{
    const auto text = [](TLumbraText name) { return LumbraText(name); };
    return {
        Format("%s: %s", {text(strSDEVICETYPE), i->GetDeviceType()}),
        Format("%s: %d", {text(strSDEVICENUMBER), int(i->DeviceNumber)}),
        Format("%s: %d\t%s: %d", {text(strSIMAGEID), int(i->ImageID), text(strSTUNINGID), int(i->TuningID)}),
        Format("%s: %s", {text(strSBEGINDATE), DateTimeText(i->BeginDay, i->BeginMonth, i->BeginYear, i->BeginHour,
                                                            i->BeginMinute, i->BeginSecond, false)}),
        Format("%s: %s", {text(strSENDDATE), DateTimeText(i->EndDay, i->EndMonth, i->EndYear, i->EndHour, i->EndMinute,
                                                          i->EndSecond, false)}),
        Format("%s: %s", {text(strSNAME), i->GetRecordName()}),
        Format("%s: %d\t%s: %d", {text(strSSIZEX), int(i->SizeX), text(strSSIZEY), int(i->SizeY)}),
        Format("%s: %d\t%s: %d\t", {text(strSSTEPX), int(i->StepX), text(strSSTEPY), int(i->StepY)}),
        Format("%s: %s", {text(strSCOMMENTS), i->GetComments()}),
        ImageCaption(lang),
    };
}

std::unique_ptr<TBitmap> ComposePrintPage(const TCustomLumbraMessage *record, const QStringList &lines)
{
    std::unique_ptr<TBitmap> page = BlankPage();
    TCanvas *canvas = page->Canvas();
    const std::unique_ptr<TRecordPicture> picture = DrawRecordPicture(record, canvas);
    const TPageLayout layout = LayOutPage(canvas, lines, *picture);
    for (const TPlacedText &piece : layout.Pieces)
        canvas->TextOut(piece.At.X, piece.At.Y, piece.Text);
    {
        const TCanvas::TDrawScope painter(*canvas);
        DrawPicture(*painter.Painter(), *picture, layout.Picture, ColorToQColor(canvas->Pen()->Color()));
    }
    canvas->Release();
    return page;
}

void PrintRecordPage(TCanvas *canvas, const TCustomLumbraMessage *record, const QStringList &lines,
                     const TRect &target)
{
    std::unique_ptr<TBitmap> ownPage;
    TBitmap *page = JobPage;
    if (!page) {
        ownPage = BlankPage();
        page = ownPage.get();
    }
    TCanvas *pageCanvas = page->Canvas();
    const std::unique_ptr<TRecordPicture> picture = DrawRecordPicture(record, pageCanvas);
    const TPageLayout layout = LayOutPage(pageCanvas, lines, *picture);
    // The text goes as text in the font it was laid out in, the picture as its own pixels, both stretched alike,
    // so that the printed text stays sharp and can be searched and the job holds no page of white pixels.
    TCanvas::TDrawScope painter(*canvas);
    if (!painter)
        return;
    painter->translate(target.Left, target.Top);
    painter->scale(double(target.Right - target.Left) / PrintPageWidth,
                   double(target.Bottom - target.Top) / PrintPageHeight);
    DrawPicture(*painter.Painter(), *picture, layout.Picture, ColorToQColor(pageCanvas->Pen()->Color()));
    const QFont font = pageCanvas->DeviceFont();
    const int ascent = QFontMetrics(font, pageCanvas->Device()).ascent();
    painter->setFont(font);
    painter->setPen(ColorToQColor(pageCanvas->Font()->Color()));
    for (const TPlacedText &piece : layout.Pieces)
        painter->drawText(piece.At.X, piece.At.Y + ascent, piece.Text);
}

TRect PrintTargetRect(int pageWidth, int pageHeight)
{
    // As wide as the page, unless that makes it higher than the page.
    qint64 width = pageWidth;
    qint64 height = width * PrintPageHeight / PrintPageWidth;
    if (height > pageHeight) {
        height = pageHeight;
        width = height * PrintPageWidth / PrintPageHeight;
    }
    const int left = int((pageWidth - width) / 2);
    return {left, 0, left + int(width), int(height)};
}

QString PrintProgressText(TmlCustomLang *lang, int page, int pages)
{
    return Format(lang->LookupString(QStringLiteral("strPrintProgress")), {page, pages});
}

void AddPrintStrings(TmlCustomLang *lang)
{
    const char *const entries[][3] = {
        {"strPrinterTitleForTuning", "LUMBRA's tuning record", "Параметры настройки ЛУМБРА"},
        {"strPrinterTitleForTunings", "LUMBRA's tuning records report", "Отчет по параметрам настроек ЛУМБРА"},
        {"strPrinterTitleForImage", "LUMBRA's C-image parameters", "Параметры С-изображения ЛУМБРА"},
        {"strPrinterTitleForImages", "LUMBRA's C-image records report", "Отчет по параметрам С-изображений ЛУМБРА"},
        {"strImage", "Image:", "Изображение:"},
        {"strPrintProgress", "Printing page %d of %d", "Печать: страница %d из %d"},
    };
    for (const auto &[name, english, russian] : entries)
        AddLangEntry(lang, lang->Strings(), QString::fromUtf8(name), QString::fromUtf8(english),
                     QString::fromUtf8(russian));
}

void TfrmLumbra::BuildPrinting()
{
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName(QStringLiteral("PrintDialog1"));
    TunPrint1->SetOnClick(MakeEvent<&TfrmLumbra::Print1Click>(this));
    TunPrintAll1->SetOnClick(MakeEvent<&TfrmLumbra::PrintAll1Click>(this));
    ImgPrint1->SetOnClick(MakeEvent<&TfrmLumbra::Print2Click>(this));
    ImgPrintAll1->SetOnClick(MakeEvent<&TfrmLumbra::PrintAll2Click>(this));
    AddPrintStrings(mlLangLinked1);
}

namespace {
TRect PrinterTarget()
{
    const TPrinter *printer = Printer();
    return PrintTargetRect(printer->PageWidth(), printer->PageHeight());
}
} // namespace

void TfrmLumbra::PrintTunings(TCanvas *canvas, int row)
{
    const auto *tuning = dynamic_cast<const TLumbraTuningMessage *>(sgTunings->Objects(0, row));
    if (!tuning)
        return;
    PrintRecordPage(canvas, tuning, TuningPrintLines(tuning, mlLangLinked1), PrinterTarget());
}

void TfrmLumbra::PrintImages(TCanvas *canvas, int row)
{
    const auto *image = dynamic_cast<const TLumbraImageMessage *>(sgImages->Objects(0, row));
    if (!image)
        return;
    PrintRecordPage(canvas, image, ImagePrintLines(image, mlLangLinked1), PrinterTarget());
}

void TfrmLumbra::Print1Click(TObject *)
{
    const TBusyCursor busy;
    if (PrintDialog1->Execute())
        PrintRows(this, sgTunings, sgTunings->Row(), sgTunings->Row(), QStringLiteral("strPrinterTitleForTuning"),
                  [this](TCanvas *canvas, int row) { PrintTunings(canvas, row); });
}

void TfrmLumbra::PrintAll1Click(TObject *)
{
    const TBusyCursor busy;
    if (PrintDialog1->Execute())
        PrintRows(this, sgTunings, 1, sgTunings->RowCount() - 1, QStringLiteral("strPrinterTitleForTunings"),
                  [this](TCanvas *canvas, int row) { PrintTunings(canvas, row); });
}

void TfrmLumbra::Print2Click(TObject *)
{
    const TBusyCursor busy;
    if (PrintDialog1->Execute())
        PrintRows(this, sgImages, sgImages->Row(), sgImages->Row(), QStringLiteral("strPrinterTitleForImage"),
                  [this](TCanvas *canvas, int row) { PrintImages(canvas, row); });
}

void TfrmLumbra::PrintAll2Click(TObject *)
{
    const TBusyCursor busy;
    if (PrintDialog1->Execute())
        PrintRows(this, sgImages, 1, sgImages->RowCount() - 1, QStringLiteral("strPrinterTitleForImages"),
                  [this](TCanvas *canvas, int row) { PrintImages(canvas, row); });
}
