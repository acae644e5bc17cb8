/*
 * Reports and drives the standard Qt dialogs for the automation script: file, print and colour
 * dialogs and the print preview. ReportCommonDialog reports every visible text of a file, print or
 * colour dialog as "shown" lines, then one summary line for a print dialog, preview or colour
 * dialog. ActOnCommonDialog carries out one answer action ("color", "pdf", "print" or "page") on
 * the window. It returns false only for other action names, and true for these four even when the
 * window is of a kind the action does not touch.
 */
#include "AutomationDialogs.h"

#include "AutomationReport.h"
#include "menus/Menus.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTabBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {
// The report's pdf field is empty whenever the printer is not set to PDF output.
QString PdfFile(const QPrinter *printer)
{
    return printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
}

void PrintToPdf(QPrinter *printer, const QString &file)
{
    // The format is switched to PDF before the file name is given.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
}

// The preview's own print button, found by the text Qt gives it in the program's language.
QAction *PreviewPrintAction(QPrintPreviewDialog *preview)
{
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : preview->findChildren<QAction *>())
        if (action->text() == text)
            return action;
    // With no action of that text, the "print" action does nothing.
    return nullptr;
}

void ReportShown(const QString &kind, const QString &text)
{
    // Texts of only white space give no line, so icon-only buttons and empty labels are left out.
    if (!text.trimmed().isEmpty())
        Report(QStringLiteral("shown"), {{"kind", kind}, {"text", text}});
}

// Every text the dialog shows, as it reads on the screen (a mnemonic's "&" underlines the next letter instead; a
// label that names no control shows a "&" as it is): its labels, buttons, group and tab titles, the columns of its
// views, and the places of a file dialog's side bar.
void ReportShownTexts(QWidget *window)
{
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        // Widgets hidden within the dialog, such as those on pages not shown, are skipped.
        if (!widget->isVisibleTo(window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            // Only a label with a buddy has its "&" taken as a mnemonic: "&Name" with a buddy
            // reports "Name", without one "&Name".
            ReportShown(QStringLiteral("label"), label->buddy() ? StripHotkey(label->text()) : label->text());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            ReportShown(QStringLiteral("button"), StripHotkey(button->text()));
        } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
            ReportShown(QStringLiteral("group"), StripHotkey(group->title()));
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                ReportShown(QStringLiteral("tab"), StripHotkey(tabs->tabText(i)));
        } else if (const auto *header = qobject_cast<const QHeaderView *>(widget)) {
            // The model check guards a header with none; hidden sections report no column, and
            // titles come from the model's header data in the header's orientation.
            for (int i = 0; header->model() && i < header->count(); ++i)
                if (!header->isSectionHidden(i))
                    ReportShown(QStringLiteral("column"),
                                header->model()->headerData(i, header->orientation()).toString());
        } else if (const auto *places = qobject_cast<const QListView *>(widget);
                   places && widget->objectName() == QLatin1String("sidebar")) {
            // Only a list view named "sidebar" counts, so other list views give no "place" lines.
            for (int i = 0; places->model() && i < places->model()->rowCount(); ++i)
                ReportShown(QStringLiteral("place"), places->model()->index(i, 0).data().toString());
        }
    }
}
} // namespace

void ReportCommonDialog(QWidget *window)
{
    // A print preview is not in this list, so it reports only its summary line.
    if (qobject_cast<QFileDialog *>(window) || qobject_cast<QPrintDialog *>(window)
        || qobject_cast<QColorDialog *>(window))
        ReportShownTexts(window);
    if (auto *dialog = qobject_cast<QPrintDialog *>(window)) {
        const QPrinter *printer = dialog->printer();
        Report(QStringLiteral("printdialog"), {{"title", dialog->windowTitle()},
                                               {"pdf", PdfFile(printer)},
                                               {"from", QString::number(printer->fromPage())},
                                               {"to", QString::number(printer->toPage())},
                                               {"copies", QString::number(printer->copyCount())}});
    } else if (auto *preview = qobject_cast<QPrintPreviewDialog *>(window)) {
        const auto *pages = preview->findChild<QPrintPreviewWidget *>();
        Report(QStringLiteral("preview"), {{"title", preview->windowTitle()},
                                           {"pages", QString::number(pages ? pages->pageCount() : 0)},
                                           {"pdf", PdfFile(preview->printer())}});
    } else if (auto *colors = qobject_cast<QColorDialog *>(window)) {
        Report(QStringLiteral("colordialog"),
               {{"title", colors->windowTitle()}, {"color", colors->currentColor().name()}});
    }
}

bool ActOnCommonDialog(QWidget *window, const QString &action, const QString &value)
{
    // Cast once, as "pdf", "print" and "page" all use the preview.
    auto *preview = qobject_cast<QPrintPreviewDialog *>(window);
    if (action == QLatin1String("color")) {
        if (auto *colors = qobject_cast<QColorDialog *>(window))
            colors->setCurrentColor(QColor(value));
    } else if (action == QLatin1String("pdf")) {
        // Confirming the dialog sets its printer up from the dialog's own choices, so the file is set after that.
        if (auto *dialog = qobject_cast<QPrintDialog *>(window))
            QObject::connect(dialog, qOverload<QPrinter *>(&QPrintDialog::accepted), dialog,
                             [value](QPrinter *printer) { PrintToPdf(printer, value); });
        // For a preview the file is set at once and printing starts from the preview widget
        // itself.
        if (preview) {
            PrintToPdf(preview->printer(), value);
            if (auto *pages = preview->findChild<QPrintPreviewWidget *>())
                pages->print();
        }
    } else if (action == QLatin1String("print")) {
        // The preview's own print action is triggered, as a user pressing that button would.
        if (QAction *print = preview ? PreviewPrintAction(preview) : nullptr)
            print->trigger();
    } else if (action == QLatin1String("page")) {
        if (auto *pages = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr)
            pages->setCurrentPage(value.toInt());
    } else {
        // Any other action name is left to the caller.
        return false;
    }
    return true;
}
