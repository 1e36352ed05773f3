#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs check on the file dialog once it is open. A dialog that check left
// open, as a failed check does, is cancelled so that the test goes on.
inline void whenOpen(std::function<void(QFileDialog *)> check)
{
    QTimer::singleShot(0, [check] {
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        check(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
