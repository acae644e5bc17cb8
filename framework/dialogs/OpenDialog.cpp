/*
 * Runs an open-file dialog on Qt's widget-based QFileDialog. Execute fills the dialog from the
 * component's title, filter, filter index, default extension, initial folder and file name. When
 * the dialog is accepted, it writes back the chosen file and the 1-based filter index. Filter
 * strings of the form "name|masks|name|masks" are turned into Qt name filters by QtNameFilters.
 * For the length of Execute, dialog_ points at the dialog on the stack, so an OnShow handler can
 * relabel it through SetControlText.
 */
#include "dialogs/OpenDialog.h"

#include "forms/Form.h"
#include "forms/ModalHook.h"
#include "forms/Screen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <utility>

QStringList QtNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // The list is walked in name/mask pairs. A trailing name with no masks after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt separates masks with spaces, so "*.txt;*.log" becomes "*.txt *.log", and empty pieces
        // such as a trailing ";" are dropped.
        const QString masks = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString &name = parts[i];
        // A name that already shows its masks in parentheses keeps them; Qt reads the masks from there.
        if (name.endsWith(QStringLiteral("(%1)").arg(parts[i + 1])))
            result << name.left(name.lastIndexOf(u'(')) + "(" + masks + ")";
        else
            result << QStringLiteral("%1 (%2)").arg(name, masks);
    }
    return result;
}

namespace {
// Qt's dialog leaves its "Look in" and "Files of type" labels without the box they name, so a mnemonic given
// to them would show as a plain "&"; with it they underline the letter and Alt and the letter go to the box.
void GiveLabelsTheirBoxes(QFileDialog &dialog)
{
    for (const auto &[label, box] :
         {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
        // A label or box that cannot be found by its object name is passed over, and a label that
        // already has a buddy keeps it.
        auto *shown = dialog.findChild<QLabel *>(QLatin1String(label));
        if (shown && !shown->buddy())
            shown->setBuddy(dialog.findChild<QWidget *>(QLatin1String(box)));
    }
}
} // namespace

TOpenDialog::TOpenDialog(TComponent *owner) : TComponent(owner) {}

TOpenDialog::~TOpenDialog() { delete dialog_.data(); }

void TOpenDialog::DoShow() { onShow_(this); }

// Returns false outside Execute. Every id is remembered in controlTexts_, which is cleared at the
// start of each Execute, and an id not listed here still returns true. Which id names the "Look
// in" label depends on ofOldStyleDialog.
bool TOpenDialog::SetControlText(int control, const QString &text)
{
    if (!dialog_)
        return false;
    controlTexts_[control] = text;
    const bool oldStyle = options_ & ofOldStyleDialog;
    switch (control) {
    case stc2:
        dialog_->setLabelText(QFileDialog::FileType, text);
        break;
    case stc3:
        dialog_->setLabelText(QFileDialog::FileName, text);
        break;
    case stc4:
        if (!oldStyle)
            dialog_->setLabelText(QFileDialog::LookIn, text);
        break;
    case stcNoId:
        if (oldStyle)
            dialog_->setLabelText(QFileDialog::LookIn, text);
        break;
    case IDOK_BUTTON:
        dialog_->setLabelText(QFileDialog::Accept, text);
        break;
    case IDCANCEL_BUTTON:
        dialog_->setLabelText(QFileDialog::Reject, text);
        break;
    default:
        break;
    }
    return true;
}

bool TOpenDialog::Execute()
{
    const TForm *active = Screen->ActiveForm();
    // The active form's window becomes the parent, and an empty title falls back to "Open".
    QFileDialog dialog(active ? active->Widget() : nullptr, title_.isEmpty() ? QStringLiteral("Open") : title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Called only after the dialog has been set to use Qt's own widgets, since the labels are
    // looked up by their names.
    GiveLabelsTheirBoxes(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((options_ & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(filter_);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex_ is 1-based and clamped to the list. With three filters, an index of 0
        // selects the first and 5 selects the third.
        dialog.selectNameFilter(filters.value(std::clamp(filterIndex_, 1, int(filters.size())) - 1));
    }
    if (!defaultExt_.isEmpty())
        dialog.setDefaultSuffix(defaultExt_);
    // InitialDir wins. Otherwise the folder of the current file name is used, if that folder
    // exists. Either way, only the name part of the file is preselected.
    const QFileInfo current(fileName_);
    if (!initialDir_.isEmpty())
        dialog.setDirectory(initialDir_);
    else if (!fileName_.isEmpty() && current.dir().exists())
        dialog.setDirectory(current.absolutePath());
    if (!fileName_.isEmpty())
        dialog.selectFile(current.fileName());

    // Set before OnShow runs and cleared right after the dialog closes, because the dialog dies
    // when Execute returns.
    dialog_ = &dialog;
    controlTexts_.clear();
    DoShow();
    const bool accepted = ExecuteCommonDialog(this, dialog);
    dialog_ = nullptr;
    if (!accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = QDir::toNativeSeparators(dialog.selectedFiles().first());
    // A selected filter that is not in the list gives indexOf -1, which is stored as 0.
    filterIndex_ = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}
