// The main window's life cycle, its texts and status line, and what the tables do on drawing, clicks and
// selection.

#include "LangEntry.h"
#include "entries/SettingsKey.h"
#include "images/PaletteStore.h"
#include "mainwindow/FailureReport.h"
#include "mainwindow/LumbraAboutBox.h"
#include "mainwindow/LumbraTexts.h"
#include "mainwindow/LumbraWindow.h"
#include "mainwindow/WarningBox.h"
#include "reports/PartialPicture.h"
#include "tables/GridRows.h"

#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Image.h"
#include "controls/ImageList.h"
#include "controls/Panel.h"
#include "controls/SpeedButton.h"
#include "controls/SpinEdit.h"
#include "controls/StatusBar.h"
#include "forms/Application.h"
#include "forms/Cursors.h"
#include "graphics/DrawEdge.h"
#include "menus/Menus.h"
#include "mlLngLnk.h"
#include "platform/Help.h"
#include "registry/Registry.h"
#include "registry/RegistryStore.h"
#include "rtl/Codec1251.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

#include <span>

namespace {
// The mask colour handed to ImageList1 with the MENUS glyph resource in FormCreate.
constexpr TColor MenuGlyphMask = clOlive;

// The header texts in the active language, one per title and in the same order. Each call reads
// them anew through LumbraText, so a language change only needs SetColumnTitles to run again.
std::vector<QString> Titles(std::span<const TLumbraText> titles)
{
    std::vector<QString> texts;
    texts.reserve(titles.size());
    for (TLumbraText title : titles)
        texts.push_back(LumbraText(title));
    return texts;
}

QString StatusText(const TStringGrid *grid, int total, TLumbraText format)
{
    // The second number is the count of records the criteria hide: total minus the rows holding a
    // record. For example, 10 records with 7 shown give {10, 3}. With no records, the blank row
    // holds none and both numbers are 0.
    total = qMax(total, 0);
    const int shown = grid->DataRowsWithObject();
    return Format(LumbraText(format), {total, total > 0 ? total - shown : 0});
}

// The sort mark: a small triangle in the header cell's top-right corner, its apex up for ascending.
void DrawSortMark(TCanvas *canvas, const TRect &rect, bool ascending)
{
    // Ascending puts the base 11 pixels below the cell top and the apex 2 below; descending swaps
    // them. The base runs from 3 to 13 pixels left of the right edge, and the apex sits between at
    // 8.
    const int base = ascending ? 11 : 2;
    const int apex = ascending ? 2 : 11;
    canvas->Pen()->SetColor(clBtnHighlight);
    canvas->MoveTo(rect.Right - 3, rect.Top + base);
    canvas->LineTo(rect.Right - 13, rect.Top + base);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->LineTo(rect.Right - 8, rect.Top + apex);
    canvas->Pen()->SetColor(clBtnHighlight);
    canvas->LineTo(rect.Right - 3, rect.Top + base);
}
} // namespace

// The order matters. Glyphs and texts come first. Then comes the warnings switch, which
// LinkWarnings needs. Then the palette, whose range error is shown with the texts already loaded.
void TfrmLumbra::FormCreate(TObject *)
{
    ImageList1->ResourceLoad(QStringLiteral("MENUS"), MenuGlyphMask);
    UpdateStrings();
    DoWarnings = true;
    try {
        TRegistry registry;
        // The key is made when missing. Any exception while opening or reading leaves the warnings
        // on, through the catch below.
        if (registry.OpenKey(LumbraSettingsKey, true))
            DoWarnings = registry.ReadBool(QStringLiteral("DoWarnings"));
    } catch (const Exception &) {
        DoWarnings = true;
    }
    // The warning box reads the switch through the getter and stores a change through
    // SetDoWarnings, so the window's field and the store stay together.
    LinkWarnings({[this] { return DoWarnings; }, [this](bool value) { SetDoWarnings(value); }, mlLangLinked1});
    try {
        // When LoadPalette raises, it has already left usable values in Palette: the user's
        // unstored palette, or the defaults. So the window can go on after either catch.
        LoadPalette(Palette);
    } catch (const ERangeError &error) {
        // A stored palette that cannot be used: the user learns which value; the defaults stand in.
        Application->ShowException(this, error);
    } catch (const ERegistryException &) {
        // As the window's place and the warnings switch: a store that fails now is reported by the action that
        // needs it, and the defaults standing in are not written over the stored palette.
    }
    // Every composite cell becomes unused and numbering restarts at 1. Both tables start with
    // their NoRecord flag clear.
    CompositeSlots.Reset();
    TuningsFlags.NoRecord = false;
    ImagesFlags.NoRecord = false;
}

void TfrmLumbra::FormShow(TObject *)
{
    // Each showing starts unsorted and ascending on both tables.
    ImagesSortColumn = -1;
    TuningsSortColumn = -1;
    ImagesAscending = true;
    TuningsAscending = true;
    sgTunings->SetRow(1);
    sgImages->SetRow(1);
    // The selection handler runs once per table on row 1, so the previews and NoRecord flags match
    // what is shown. The grid goes in as the sender because the handler picks the table by its
    // Tag.
    for (TStringGrid *grid : {sgTunings, sgImages}) {
        bool canSelect = true;
        sgTuningsSelectCell(grid, grid->Col(), grid->Row(), canSelect);
    }
}

// The settings go to the store in one rewrite. The window closes even when the store cannot take them now; the
// user is told why, and what the store did not take stays in effect for the next close to store.
void TfrmLumbra::FormClose(TObject *, TCloseAction &)
{
    // One TRegistryUpdate spans both saves, so the field settings and the palette reach the store
    // in the same rewrite.
    try {
        TRegistryUpdate update;
        SaveAllFieldSettings();
        SavePaletteAtClose(Palette);
    } catch (const Exception &error) {
        ReportLumbraFailure(error);
        // Returning here skips clearing the field settings, which is how the unstored settings
        // stay in effect until the next close.
        return;
    }
    // The settings are cleared only after they were stored. The next OnDataUpdate refills them
    // through LoadAllFieldSettings.
    TuningSettings.clear();
    ImageSettings.clear();
}

void TfrmLumbra::mlLangLinked1ChangeLanguage(TObject *)
{
    // The titles and status line are set here as well as in OnDataUpdate because OnDataUpdate
    // returns at once while the window has no data manager.
    UpdateStrings();
    SetColumnTitles();
    UpdateStatusBar();
    lumbra_u::OnDataUpdate();
}

void TfrmLumbra::UpdateStrings()
{
    // The texts are read from the linked language component, so LumbraText and the status formats
    // follow the active language.
    ReadLumbraTexts(mlLangLinked1);
    // The plug-in's dialogs that name no help file of their own (message boxes, the about box) show the window's.
    Application->SetHelpFile(HelpFile());
    ApplyHelpStrings(mlLangLinked1);
}

void TfrmLumbra::SetColumnTitles()
{
    // Each table gets its column count before its titles are written to row 0.
    sgTunings->SetColCount(TuningColumnCount);
    sgTunings->SetRowTexts(0, Titles(TuningTitles));
    sgImages->SetColCount(ImageColumnCount);
    sgImages->SetRowTexts(0, Titles(ImageTitles));
}

void TfrmLumbra::UpdateStatusBar()
{
    // Panel 0 is the tunings table and panel 1 the images table. Without a data manager both
    // totals count as 0.
    StatusBar1->Panels()->Items(0)->SetText(
        StatusText(sgTunings, DataManager ? DataManager->GetTuningCount() : 0, strSTUNSTAT));
    StatusBar1->Panels()->Items(1)->SetText(
        StatusText(sgImages, DataManager ? DataManager->GetImageCount() : 0, strSIMGSTAT));
}

void TfrmLumbra::sgTuningsDrawCell(TObject *sender, int col, int row, TRect rect, TGridDrawState state)
{
    auto *grid = static_cast<TStringGrid *>(sender);
    // A column of width -1 is hidden and gets no drawing of its own.
    if (grid->ColWidths(col) == -1)
        return;
    TCanvas *canvas = grid->Canvas();
    const bool tunings = grid->Tag() == 1;
    // Header cells keep their default look; only the sorted column gets the mark drawn over it.
    if (row == 0) {
        if (col == (tunings ? TuningsSortColumn : ImagesSortColumn))
            DrawSortMark(canvas, rect, tunings ? TuningsAscending : ImagesAscending);
        return;
    }
    const TFieldSettings &settings = tunings ? TuningSettings : ImageSettings;
    // Selected cells keep the grid's own colours. A column with no field setting is left as drawn
    // too, as happens after FormClose cleared the settings.
    if ((state & gdSelected) || col >= int(settings.size()))
        return;
    canvas->Font()->SetColor(settings[col].TxtColor);
    canvas->Brush()->SetColor(settings[col].BGColor);
    canvas->FillRect(rect);
    canvas->TextOut(rect.Left + 2, rect.Top + 2, grid->Cells(col, row));
}

bool TfrmLumbra::HeaderHit(TStringGrid *grid, TMouseButton button, int x, int y, int &col) const
{
    // Only the left button counts. A press in the column sizing zone is a resize, not a sort.
    if (button != mbLeft || grid->InColumnSizingZone(x, y))
        return false;
    int row = -1;
    grid->MouseToCell(x, y, col, row);
    return row == 0 && col >= 0 && col < grid->ColCount();
}

// A header press is drawn as a sunken button straight on the canvas. The brush is then set back to
// solid window colour for the cells drawn next.
void TfrmLumbra::sgTuningsMouseDown(TObject *sender, TMouseButton button, TShiftState, int x, int y)
{
    auto *grid = static_cast<TStringGrid *>(sender);
    int col = -1;
    if (!HeaderHit(grid, button, x, y, col))
        return;
    TCanvas *canvas = grid->Canvas();
    TRect rect = grid->CellRect(col, 0);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(rect);
    DrawEdge(canvas, rect, EDGE_SUNKEN, BF_RECT);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(clWindowText);
    canvas->TextOut(rect.Left + 4, rect.Top + 4, grid->Cells(col, 0));
    canvas->Brush()->SetColor(clWindow);
    canvas->Brush()->SetStyle(bsSolid);
}

void TfrmLumbra::sgTuningsMouseUp(TObject *sender, TMouseButton button, TShiftState, int x, int y)
{
    auto *grid = static_cast<TStringGrid *>(sender);
    int col = -1;
    if (!HeaderHit(grid, button, x, y, col))
        return;
    const bool tunings = grid->Tag() == 1;
    int &sortColumn = tunings ? TuningsSortColumn : ImagesSortColumn;
    bool &ascending = tunings ? TuningsAscending : ImagesAscending;
    // Clicking the sorted column flips its direction, while a new column keeps the current one.
    // For example, after column 2 ascending, clicking 2 sorts it descending, and then clicking 3
    // sorts column 3 descending too.
    if (col == sortColumn)
        ascending = !ascending;
    sortColumn = col;
    const TBusyCursor busy;
    SortGridByColumn(grid, col, ascending);
}

void TfrmLumbra::sgTuningsSelectCell(TObject *sender, int, int row, bool &)
{
    auto *grid = static_cast<TStringGrid *>(sender);
    const bool tunings = grid->Tag() == 1;
    TTableFlags &flags = tunings ? TuningsFlags : ImagesFlags;
    // Row 0 and rows outside the grid hold no record. An emptied table counts as having none even
    // before its blank row is refilled, and the previews are then left unchanged.
    TObject *record = row > 0 && row < grid->RowCount() ? grid->Objects(0, row) : nullptr;
    flags.NoRecord = !record || flags.Emptied;
    if (flags.NoRecord)
        return;
    if (tunings) {
        DrawAsFarAsItGoes([&] { static_cast<TLumbraTuningMessage *>(record)->Draw(imgTun->Canvas(), 0, 0); });
        Panel1->SetCaption(QString());
        return;
    }
    auto *image = static_cast<TLumbraImageMessage *>(record);
    // Types 0 and 2 are drawn in the ordinary image panel and type 1 with the window's palette in
    // the level image panel. Only the panel that fits is shown.
    const bool ordinary = image->ImageType == 0 || image->ImageType == 2;
    paImage->SetVisible(ordinary);
    pnDynImg->SetVisible(image->ImageType == 1);
    DrawAsFarAsItGoes([&] {
        if (ordinary)
            image->Draw(imgImage->Canvas(), 0, 0);
        else
            DrawLevelImage(image, imgDynImg->Canvas(), 0, 0, Palette);
    });
    Panel2->SetCaption(QString());
}

void TfrmLumbra::seImgLevelChange(TObject *)
{
    // Re-selecting the current images row draws its preview again.
    bool canSelect = true;
    sgTuningsSelectCell(sgImages, sgImages->Col(), sgImages->Row(), canSelect);
}

void TfrmLumbra::pnTunBarMouseMove(TObject *, TShiftState, int, int)
{
    // Each speed button on both bars is told the mouse has left it.
    for (TPanel *bar : {pnImgBar, pnTunBar})
        for (int i = 0; i < bar->ControlCount(); ++i)
            if (auto *button = dynamic_cast<TSpeedButton *>(bar->Controls(i)))
                button->MouseLeave();
}

void TfrmLumbra::sbTunSearchClick(TObject *sender)
{
    // One search panel serves both tables. The sender's Tag picks the bar it moves to, its button
    // and its grid.
    const bool tunings = static_cast<TComponent *>(sender)->Tag() == 1;
    TPanel *bar = tunings ? pnTunBar : pnImgBar;
    TSpeedButton *own = tunings ? sbTunSearch : sbImgSearch;
    TSpeedButton *other = tunings ? sbImgSearch : sbTunSearch;
    TStringGrid *grid = tunings ? sgTunings : sgImages;
    // Moving the panel takes the focus out of its edit; the panel is not left by that.
    const TNotifyEvent onExit = pnTunSearch->OnExit();
    pnTunSearch->SetOnExit({});
    pnTunSearch->SetParent(bar);
    pnTunSearch->SetOnExit(onExit);
    // A menu command always opens the panel. From a button, the button's own Down state decides,
    // and the other table's button is released either way.
    if (dynamic_cast<TMenuItem *>(sender))
        own->SetDown(true);
    pnTunSearch->SetVisible(own->Down());
    other->SetDown(false);
    if (!pnTunSearch->Visible()) {
        grid->SetFocus();
        return;
    }
    // The panel sits 5 pixels right of its button. The column list is refilled with the table's
    // current header texts and starts at the first column.
    pnTunSearch->SetLeft(own->Left() + own->Width() + 5);
    edTunSrch->SetText(QString());
    edTunSrch->SetFocus();
    TStrings *columns = cbTunSrchCol->Items();
    columns->Clear();
    for (int col = 0; col < grid->ColCount(); ++col)
        columns->Add(grid->Cells(col, 0));
    cbTunSrchCol->SetItemIndex(0);
}

void TfrmLumbra::edTunSrchChange(TObject *)
{
    // The table is the one whose bar now holds the panel. A panel without a parent, or on the bar
    // with Tag 2, searches the images.
    TStringGrid *grid = pnTunSearch->Parent() && pnTunSearch->Parent()->Tag() == 1 ? sgTunings : sgImages;
    const int col = cbTunSrchCol->ItemIndex();
    // While the panel is being filled no column is chosen yet.
    if (col < 0 || col >= grid->ColCount())
        return;
    // Typed as a base letter and a combining mark, a letter still finds the one the table holds.
    const int row = FindRowInColumn(grid, col, ComposedText(edTunSrch->Text()));
    // Only a data row is selected. The header never counts, and on no match the selection stays.
    if (row > 0) {
        grid->SetRow(row);
        grid->SetCol(col);
    }
}

void TfrmLumbra::pnTunSearchExit(TObject *)
{
    // Leaving the panel hides it and releases both search buttons, whichever table it served.
    pnTunSearch->SetVisible(false);
    sbTunSearch->SetDown(false);
    sbImgSearch->SetDown(false);
}

// Help uses the application's help file, which UpdateStrings sets to the window's.
void TfrmLumbra::Contents1Click(TObject *) { Application->HelpCommand(HELP_FINDER, 0); }

void TfrmLumbra::About1Click(TObject *) { ShowLumbraAbout(mlLangLinked1); }

void TfrmLumbra::SetDoWarnings(bool value)
{
    // An unchanged value writes nothing. A key that cannot be opened changes only the field, not
    // the store.
    if (value == DoWarnings)
        return;
    DoWarnings = value;
    TRegistry registry;
    if (registry.OpenKey(LumbraSettingsKey, true))
        registry.WriteBool(QStringLiteral("DoWarnings"), value);
}

void TfrmLumbra::Index1Click(TObject *)
{
    static const char emptyKey[] = "";
    Application->HelpCommand(HELP_PARTIALKEY, reinterpret_cast<quintptr>(emptyKey));
}
