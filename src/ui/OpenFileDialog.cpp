#include "ui/OpenFileDialog.h"

#include <QFileDialog>
#include <QStringList>

std::unique_ptr<QFileDialog> MakeOpenFileDialog(const OpenFileFilter& filter) {
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // The type box shows only the caption; the patterns in the last parentheses do the matching.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QString::fromLatin1(filter.caption) + QStringLiteral(" (") +
                          QString::fromLatin1(filter.patterns) + QLatin1Char(')'));
    return dialog;
}

QString AskForOpenFile(const OpenFileFilter& filter) {
    const std::unique_ptr<QFileDialog> dialog = MakeOpenFileDialog(filter);
    if (dialog->exec() != QDialog::Accepted) return {};
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
