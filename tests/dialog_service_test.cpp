// The real message boxes: caption, icon, text and their single button.
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "runtime/float_error.h"
#include "ui/dialog_service.h"
#include "ui/guard.h"

using namespace trigolo;

class DialogServiceTest : public QObject {
    Q_OBJECT

    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    };
    template <class Show>
    Seen Run(Show show) {
        Seen result;
        QTimer::singleShot(0, [&result] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            result = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())};
            box->buttons().first()->click();
        });
        show();
        return result;
    }

private slots:
    void messageKinds() {
        QtDialogService dialogs;
        Seen error = Run([&] { dialogs.MessageDlg(nullptr, DisplayText(ErrorText(1)), MessageKind::Error); });
        QCOMPARE(error.title, QString("Fehler"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.buttons, 1);
        QCOMPARE(error.text, QString::fromUtf8("Fehler  1 : c muß größer als a sein!"));
        Seen warning = Run([&] { dialogs.MessageDlg(nullptr, DisplayText(ErrorText(8)), MessageKind::Warning); });
        QCOMPARE(warning.title, QString("Warnung"));
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.text.count('\n'), 5);
    }

    void colourPickerStartsAtBlackEachTime() {
        QtDialogService dialogs;
        for (QColor pick : {QColor(255, 0, 0), QColor(0, 0, 255)}) {
            QColor startedAt, customAtStart;
            QTimer::singleShot(0, [&] {
                auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                if (!picker) return;
                startedAt = picker->currentColor();
                customAtStart = QColorDialog::customColor(0);
                picker->setCustomColor(0, Qt::red);
                picker->setCurrentColor(pick);
                picker->accept();
            });
            QCOMPARE(dialogs.ChooseColor(nullptr), std::optional<QColor>(pick));
            QCOMPARE(startedAt, QColor(Qt::black));
            QCOMPARE(customAtStart, QColor(Qt::white));  // custom colours of an earlier one forgotten
        }
    }

    void centralErrorBoxAddsTheFullStop() {
        QtDialogService dialogs;
        Seen seen = Run([&] { RunGuarded(dialogs, nullptr, [] { throw FloatError(FloatFault::DivideByZero); }); });
        QCOMPARE(seen.title, QString("Trigolo"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.text, QString("Gleitkommadivision durch Null."));
        seen = Run([&] { RunGuarded(dialogs, nullptr, [] { throw 42; }); });
        QCOMPARE(seen.text, QString("Unbekannter Fehler."));
    }
};

QTEST_MAIN(DialogServiceTest)
#include "dialog_service_test.moc"
